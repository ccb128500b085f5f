#include "engine/platform/window/Window.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include "engine/platform/Screen.h"

namespace engine {

namespace {

std::string lastGlfwError;
void OnGlfwError(int, const char* description) { lastGlfwError = description ? description : "unknown error"; }

GLFWwindow* TryOpen(int width, int height, const std::string& title, int creationApi) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, creationApi);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  return glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
}

}  // namespace

std::unique_ptr<Window> Window::Open(int width, int height, const std::string& title, std::string* error) {
  glfwSetErrorCallback(OnGlfwError);
  if (!glfwInit()) {
    if (error) *error = "the window system cannot start: " + lastGlfwError;
    return nullptr;
  }
  // The window system's own contexts first (GLX on X11): with a software renderer their buffer swap
  // costs a fraction of EGL's there. The GLES library dispatches to either, through libglvnd.
  GLFWwindow* w = TryOpen(width, height, title, GLFW_NATIVE_CONTEXT_API);
  if (!w) w = TryOpen(width, height, title, GLFW_EGL_CONTEXT_API);
  if (!w) {
    if (error) *error = "no OpenGL ES 3.0 window can be opened: " + lastGlfwError;
    glfwTerminate();
    return nullptr;
  }
  auto window = std::unique_ptr<Window>(new Window());
  window->window_ = w;
  glfwSetWindowUserPointer(w, window.get());
  glfwMakeContextCurrent(w);
  glfwSwapInterval(1);

  glfwSetMouseButtonCallback(w, [](GLFWwindow* gw, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_1) return;
    Window& self = Of(gw);
    double x = 0, y = 0;
    glfwGetCursorPos(gw, &x, &y);
    if (action == GLFW_PRESS)
      self.input_->PointerDown(self.PixelOf(x, y));
    else if (action == GLFW_RELEASE)
      self.input_->PointerUp(self.PixelOf(x, y));
  });
  glfwSetCursorPosCallback(w, [](GLFWwindow* gw, double x, double y) {
    Window& self = Of(gw);
    self.input_->PointerMove(self.PixelOf(x, y));
  });
  glfwSetKeyCallback(w, [](GLFWwindow* gw, int key, int, int action, int) {
    Window& self = Of(gw);
    if (action == GLFW_REPEAT) return;
    if (key == GLFW_KEY_F3) {
      if (action == GLFW_PRESS) ++self.overlayToggles_;
      return;
    }
    self.input_->Key(WindowInput::KeyFor(key), action == GLFW_PRESS);
  });
  glfwSetWindowFocusCallback(w, [](GLFWwindow* gw, int focused) {
    Window& self = Of(gw);
    self.focused_ = focused == GLFW_TRUE;
    if (!self.focused_) self.input_->CancelPointer();  // a drag does not go on in the background
  });
  glfwSetWindowIconifyCallback(w, [](GLFWwindow* gw, int iconified) {
    Window& self = Of(gw);
    self.iconified_ = iconified == GLFW_TRUE;
    if (self.iconified_) self.input_->CancelPointer();
  });
  glfwSetFramebufferSizeCallback(w, [](GLFWwindow* gw, int, int) { Of(gw).SyncScreen(); });
  // Window managers may open unfocused (or there is none, under Xvfb): it counts as in front
  // until told otherwise.
  window->focused_ = true;
  window->SyncScreen();
  return window;
}

Window::~Window() {
  if (window_) glfwDestroyWindow(window_);
  glfwTerminate();
}

Window& Window::Of(GLFWwindow* w) { return *static_cast<Window*>(glfwGetWindowUserPointer(w)); }

void Window::SetIcon(const std::vector<IconImage>& images) {
  std::vector<GLFWimage> glfwImages;
  for (const IconImage& image : images)
    if (image.size > 0 && image.rgba.size() == static_cast<size_t>(image.size) * image.size * 4)
      glfwImages.push_back({image.size, image.size, const_cast<unsigned char*>(image.rgba.data())});
  // Under Wayland the desktop entry's icon is shown instead; GLFW ignores this call there.
  if (!glfwImages.empty())
    glfwSetWindowIcon(window_, static_cast<int>(glfwImages.size()), glfwImages.data());
}

bool Window::ShouldClose() const { return glfwWindowShouldClose(window_) == GLFW_TRUE; }
void Window::PollEvents() { glfwPollEvents(); }
double Window::Now() { return glfwGetTime(); }

int Window::TakeOverlayToggles() {
  int n = overlayToggles_;
  overlayToggles_ = 0;
  return n;
}

Vector2 Window::PixelOf(double x, double y) const {
  // Cursor positions are in window units from the top-left; the game reads framebuffer pixels from
  // the bottom-left (they differ on high-density screens).
  int ww = 1, wh = 1, fw = 1, fh = 1;
  glfwGetWindowSize(window_, &ww, &wh);
  glfwGetFramebufferSize(window_, &fw, &fh);
  const double sx = ww > 0 ? static_cast<double>(fw) / ww : 1, sy = wh > 0 ? static_cast<double>(fh) / wh : 1;
  return Vector2(static_cast<float>(x * sx), static_cast<float>((wh - y) * sy));
}

void Window::SyncScreen() {
  int fw = 0, fh = 0;
  glfwGetFramebufferSize(window_, &fw, &fh);
  if (fw > 0 && fh > 0) Screen::SetResolution(fw, fh);
}

bool Window::BeginFrame(int& width, int& height) {
  glfwMakeContextCurrent(window_);
  glfwGetFramebufferSize(window_, &width, &height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return width > 0 && height > 0;
}

void Window::EndFrame() { glfwSwapBuffers(window_); }

}  // namespace engine

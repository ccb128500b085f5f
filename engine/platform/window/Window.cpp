/*
 * Opens a GLFW window with an OpenGL ES 3.0 context, turns its callbacks and the gamepad into
 * WindowInput events, and puts finished frames on screen. PollEvents runs the callbacks, then
 * reads the pad, then applies Screen::fullScreen. BeginFrame binds either the window's own
 * framebuffer or an offscreen one the size of the play area; EndFrame copies the offscreen one
 * into the window and swaps. SyncScreen ties them together by setting area_ and direct_, which
 * PixelOf, BeginFrame and EndFrame read, so it has to run whenever the framebuffer changes size.
 */
#include "engine/platform/window/Window.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/HeapPolicy.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {

// GLFW hands its error text to a callback, so the latest one is kept here for Open to add to its
// own message.
std::string lastGlfwError;
void OnGlfwError(int, const char* description) { lastGlfwError = description ? description : "unknown error"; }

GLFWwindow* TryOpen(int width, int height, const std::string& title, int creationApi) {
  // Hints persist from one glfwCreateWindow call to the next, so each attempt starts from the
  // defaults.
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, creationApi);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  return glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
}

// The pad's buttons as keys, through the same key state as the keyboard.
KeyCode PadKey(int button) {
  switch (button) {
    case GLFW_GAMEPAD_BUTTON_A: return KeyCode::Return;
    case GLFW_GAMEPAD_BUTTON_START: return KeyCode::Escape;
    case GLFW_GAMEPAD_BUTTON_DPAD_UP: return KeyCode::UpArrow;
    case GLFW_GAMEPAD_BUTTON_DPAD_DOWN: return KeyCode::DownArrow;
    case GLFW_GAMEPAD_BUTTON_DPAD_LEFT: return KeyCode::LeftArrow;
    case GLFW_GAMEPAD_BUTTON_DPAD_RIGHT: return KeyCode::RightArrow;
    // WindowInput::Key drops None, so the remaining buttons have no effect.
    default: return KeyCode::None;
  }
}

// Sticks rest a little off centre.
constexpr float kStickDeadZone = 0.2f;

}  // namespace

void Window::DefaultSize(int workWidth, int workHeight, int& width, int& height) {
  // A work area 1080 high gives floor(972) = 972, capped to 960, and so a width of 540.
  height = std::min(960, static_cast<int>(std::floor(std::max(workHeight, 64) * kMonitorShare)));
  width = height * PlayArea::kAspectWidth / PlayArea::kAspectHeight;
  // On a narrow monitor the width rules instead: 360 x 1000 first gives 506 x 900, then 360 x 640.
  // A work width of zero or less sets no limit.
  if (workWidth > 0 && width > workWidth) {
    width = workWidth;
    height = width * PlayArea::kAspectHeight / PlayArea::kAspectWidth;
  }
}

std::unique_ptr<Window> Window::Open(const Placement& placement, const std::string& title, std::string* error) {
  // The driver's per-frame storage is reused rather than mapped and cleared again each frame.
  HeapPolicy::KeepForFrames();
  // Set before glfwInit, which GLFW allows, so that a failed start also leaves its reason in
  // lastGlfwError.
  glfwSetErrorCallback(OnGlfwError);
  if (!glfwInit()) {
    if (error) *error = "the window system cannot start: " + lastGlfwError;
    return nullptr;
  }
  int width = placement.width, height = placement.height;
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  // One missing dimension is enough to replace both, which keeps the shape that of the play area.
  if (width <= 0 || height <= 0) {
    int wx = 0, wy = 0, ww = 0, wh = 0;
    if (monitor) glfwGetMonitorWorkarea(monitor, &wx, &wy, &ww, &wh);
    // DefaultSize takes nine tenths of 1067, which is 960.3 and floors to 960, with a width of 540
    // that just fits.
    if (ww <= 0 || wh <= 0) ww = 540, wh = 1067;  // no monitor to ask: the old 540x960
    DefaultSize(ww, wh, width, height);
  }
  // The window system's own contexts first (GLX on X11): with a software renderer their buffer swap
  // costs a fraction of EGL's there. The GLES library dispatches to either, through libglvnd.
  GLFWwindow* w = TryOpen(width, height, title, GLFW_NATIVE_CONTEXT_API);
  if (!w) w = TryOpen(width, height, title, GLFW_EGL_CONTEXT_API);
  if (!w) {
    if (error) *error = "no OpenGL ES 3.0 window can be opened: " + lastGlfwError;
    // No Window exists yet whose destructor would do this.
    glfwTerminate();
    return nullptr;
  }
  auto window = std::unique_ptr<Window>(new Window());
  // From here the Window owns the GLFW window, and its destructor destroys it.
  window->window_ = w;
  if (placement.x >= 0 && placement.y >= 0) glfwSetWindowPos(w, placement.x, placement.y);
  // Read back rather than taken from `placement`, since the window system may have chosen
  // otherwise. SyncFullScreen returns to these values.
  glfwGetWindowPos(w, &window->windowedX_, &window->windowedY_);
  glfwGetWindowSize(w, &window->windowedWidth_, &window->windowedHeight_);
  // Of() reads this pointer in the callbacks. The Window lives on the heap, so its address holds
  // when the unique_ptr is handed to the caller.
  glfwSetWindowUserPointer(w, window.get());
  glfwMakeContextCurrent(w);
  // Applies to the current context, so it has to follow glfwMakeContextCurrent. Swaps then wait
  // for the display's refresh.
  glfwSwapInterval(1);

  glfwSetMouseButtonCallback(w, [](GLFWwindow* gw, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_1) return;
    Window& self = Of(gw);
    // The button callback carries no position, so the cursor is asked for it.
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
    // A held key therefore gives one down and one up.
    if (action == GLFW_REPEAT) return;
    if (key == GLFW_KEY_F3) {
      if (action == GLFW_PRESS) ++self.overlayToggles_;
      return;
    }
    if (key == GLFW_KEY_F11) {
      // Only the flag flips here; SyncFullScreen makes the switch once glfwPollEvents has
      // returned.
      if (action == GLFW_PRESS) Screen::fullScreen = !Screen::fullScreen;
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
    // Losing focus may already have lifted the pointer; a second cancel does nothing.
    if (self.iconified_) self.input_->CancelPointer();
  });
  glfwSetFramebufferSizeCallback(w, [](GLFWwindow* gw, int, int) { Of(gw).SyncScreen(); });
  // Window managers may open unfocused (or there is none, under Xvfb): it counts as in front
  // until told otherwise.
  window->focused_ = true;
  // The framebuffer callback reports changes only, so the first size is read here.
  window->SyncScreen();
  Screen::fullScreen = placement.fullScreen;
  window->SyncFullScreen();
  return window;
}

Window::~Window() {
  if (window_) {
    // The GL objects can be deleted only while their context is current and the window still
    // exists.
    glfwMakeContextCurrent(window_);
    FreeOffscreen();
    glfwDestroyWindow(window_);
  }
  glfwTerminate();
}

void Window::FreeOffscreen() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make BeginFrame build the buffers anew and leave a repeated call nothing to
  // delete.
  framebuffer_ = color_ = depth_ = 0;
  offscreenWidth_ = offscreenHeight_ = 0;
}

Window::Placement Window::placement() const {
  Placement p;
  p.fullScreen = fullScreen_;
  // In fullscreen GLFW would report the size that covers the monitor, so the remembered windowed
  // values are given instead.
  if (fullScreen_) {
    p.x = windowedX_, p.y = windowedY_, p.width = windowedWidth_, p.height = windowedHeight_;
  } else {
    glfwGetWindowPos(window_, &p.x, &p.y);
    glfwGetWindowSize(window_, &p.width, &p.height);
  }
  return p;
}

void Window::SyncFullScreen() {
  if (Screen::fullScreen == fullScreen_) return;
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  if (Screen::fullScreen) {
    if (!mode) {  // nothing to cover: stay windowed and say so
      Screen::fullScreen = false;
      return;
    }
    // Saved before glfwSetWindowMonitor, which overwrites the window's position and size.
    glfwGetWindowPos(window_, &windowedX_, &windowedY_);
    glfwGetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
  } else {
    glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, std::max(windowedWidth_, 90),
                         std::max(windowedHeight_, 160), GLFW_DONT_CARE);
  }
  // Updated only after a switch was made, so the comparison at the top stays true to the window's
  // real state.
  fullScreen_ = Screen::fullScreen;
  SyncScreen();
}

void Window::PollGamepad() {
  // A pad once chosen is kept while it stays connected; otherwise the lowest-numbered gamepad is
  // taken.
  if (gamepad_ < 0 || !glfwJoystickIsGamepad(gamepad_)) {
    gamepad_ = -1;
    for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST && gamepad_ < 0; ++jid)
      if (glfwJoystickIsGamepad(jid)) gamepad_ = jid;
    if (gamepad_ < 0) {
      // A pad pulled out mid-press lets go of everything it held.
      for (int b = 0; b < 15; ++b)
        if (pad_[b]) input_->Key(PadKey(b), false), pad_[b] = 0;
      if (padSteer_ != 0) input_->Steer(padSteer_ = 0);
      return;
    }
  }
  GLFWgamepadstate state;
  if (!glfwGetGamepadState(gamepad_, &state)) return;
  for (int b = 0; b < 15; ++b) {
    // Only changes become key events, with pad_ holding the state last sent.
    if (state.buttons[b] == pad_[b]) continue;
    pad_[b] = state.buttons[b];
    input_->Key(PadKey(b), pad_[b] == GLFW_PRESS);
  }
  float x = state.axes[GLFW_GAMEPAD_AXIS_LEFT_X];
  // What lies beyond the dead zone is stretched back to the full range, so steering starts from
  // zero without a jump: 0.2 gives 0, 0.6 gives 0.4 / 0.8 = 0.5, and -1 stays -1.
  x = std::fabs(x) < kStickDeadZone ? 0.0f : std::clamp((x - std::copysign(kStickDeadZone, x)) / (1 - kStickDeadZone), -1.0f, 1.0f);
  if (x != padSteer_) input_->Steer(padSteer_ = x);
}

Window& Window::Of(GLFWwindow* w) { return *static_cast<Window*>(glfwGetWindowUserPointer(w)); }

// Images whose byte count does not match their size are skipped: 32 needs 32 * 32 * 4 = 4096
// bytes. The GLFWimage entries only borrow the pixels, which GLFW copies during the call. An empty
// list is not passed on, because GLFW would take it as a request for the default icon.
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
void Window::PollEvents() {
  glfwPollEvents();
  // Follows glfwPollEvents, which also refreshes GLFW's joystick state.
  PollGamepad();
  SyncFullScreen();
}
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
  // A window side of zero gives a scale of 1 instead of a division by zero.
  const double sx = ww > 0 ? static_cast<double>(fw) / ww : 1, sy = wh > 0 ? static_cast<double>(fh) / wh : 1;
  // Then into the play area: a press in the bars lands outside the game's screen and hits nothing.
  return Vector2(static_cast<float>(x * sx) - static_cast<float>(area_.x),
                 static_cast<float>((wh - y) * sy) - static_cast<float>(area_.y));
}

void Window::SyncScreen() {
  int fw = 0, fh = 0;
  glfwGetFramebufferSize(window_, &fw, &fh);
  if (fw <= 0 || fh <= 0) return;  // minimised: keep the last size
  area_ = PlayArea::Fit(fw, fh);
  // True when there are no bars, so frames can go straight to the window without the copy.
  direct_ = area_.width == fw && area_.height == fh;
  Screen::SetResolution(area_.width, area_.height);
}

bool Window::BeginFrame(int& width, int& height) {
  glfwMakeContextCurrent(window_);
  int fw = 0, fh = 0;
  glfwGetFramebufferSize(window_, &fw, &fh);
  // With nothing to draw into, false is returned and `width` and `height` are left as they were.
  if (fw <= 0 || fh <= 0) return false;
  // Catches a size change that no callback has reported yet, before the buffers are sized from
  // area_.
  if (PlayArea::Fit(fw, fh) != area_) SyncScreen();
  width = area_.width;
  height = area_.height;
  if (direct_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
  }
  // The buffers are kept between frames and rebuilt only when the play area's size changes.
  if (!framebuffer_ || offscreenWidth_ != width || offscreenHeight_ != height) {
    FreeOffscreen();
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    offscreenWidth_ = width;
    offscreenHeight_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void Window::EndFrame() {
  if (!direct_ && framebuffer_) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Scissor and colour mask both limit glClear, so state left over from drawing could keep the
    // bars from turning black. The scissor would also cut the copy below.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Source and destination are the same size, so pixels are copied one to one. Depth is not
    // needed in the window.
    glBlitFramebuffer(0, 0, area_.width, area_.height, area_.x, area_.y, area_.x + area_.width,
                      area_.y + area_.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glfwSwapBuffers(window_);
}

}  // namespace engine

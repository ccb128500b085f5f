// The browser's window: the page's canvas with a WebGL 2 context (OpenGL ES 3.0 to the renderer).
// Pointer input comes through the page's mouse and touch events as one pointer: the first finger
// down is the pointer until it lifts, other fingers are ignored, and a touch is never also taken as
// a mouse press. The page's visibility is the window's focus: a hidden tab is in the background.
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/platform/window/Window.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kMaxPixelRatio = 2.0;  // drawing-buffer pixels per CSS pixel, at most
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
long touchId = -1;  // the finger that is the pointer, -1 when none

// DOM key codes of the keys the game reads, as the desktop window's GLFW key numbers.
int GlfwKeyOf(unsigned long domKey) {
  if ((domKey >= 'A' && domKey <= 'Z') || (domKey >= '0' && domKey <= '9') || domKey == ' ') return static_cast<int>(domKey);
  switch (domKey) {
    case 8: return 259;     // backspace
    case 9: return 258;     // tab
    case 13: return 257;    // enter
    case 27: return 256;    // escape
    case 46: return 261;    // delete
    case 37: return 263;    // left
    case 38: return 265;    // up
    case 39: return 262;    // right
    case 40: return 264;    // down
    case 112: return 290;   // F1
    case 113: return 291;   // F2
    case 114: return 292;   // F3
    default: return -1;
  }
}

}  // namespace

// The page's canvas decides the size; the desktop's window placement does not apply.
void Window::DefaultSize(int, int, int& width, int& height) {
  width = 540;
  height = 960;
}

Window::Placement Window::placement() const { return Placement{}; }

std::unique_ptr<Window> Window::Open(const Placement&, const std::string&, std::string* error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_FALSE;
  attributes.alpha = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_FALSE;  // each frame draws everything anew
  context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    if (error) *error = "this browser offers no WebGL 2 context";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  auto window = std::unique_ptr<Window>(new Window());
  Window* self = window.get();

  emscripten_set_mousedown_callback(kCanvas, self, EM_TRUE, [](int, const EmscriptenMouseEvent* e, void* user) -> EM_BOOL {
    if (e->button != 0) return EM_FALSE;
    Window& w = *static_cast<Window*>(user);
    w.input_->PointerDown(w.PixelOf(e->clientX, e->clientY));
    return EM_TRUE;
  });
  // Moves and the release count outside the canvas too, so a drag that leaves it still ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE,
                                    [](int, const EmscriptenMouseEvent* e, void* user) -> EM_BOOL {
                                      Window& w = *static_cast<Window*>(user);
                                      if (touchId >= 0) return EM_FALSE;
                                      w.input_->PointerMove(w.PixelOf(e->clientX, e->clientY));
                                      return EM_FALSE;
                                    });
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE,
                                  [](int, const EmscriptenMouseEvent* e, void* user) -> EM_BOOL {
                                    Window& w = *static_cast<Window*>(user);
                                    if (e->button != 0 || touchId >= 0 || !w.input_->pointerHeld()) return EM_FALSE;
                                    w.input_->PointerUp(w.PixelOf(e->clientX, e->clientY));
                                    return EM_TRUE;
                                  });
  auto touch = [](int type, const EmscriptenTouchEvent* e, void* user) -> EM_BOOL {
    Window& w = *static_cast<Window*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      const Vector2 at = w.PixelOf(t.clientX, t.clientY);
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (touchId >= 0 || w.input_->pointerHeld()) continue;
        touchId = t.identifier;
        w.input_->PointerDown(at);
      } else if (t.identifier == touchId) {
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
          w.input_->PointerMove(at);
        } else {
          w.input_->PointerUp(at);
          touchId = -1;
        }
      }
    }
    return EM_TRUE;  // no mouse events made from touches, no scrolling or zooming
  };
  emscripten_set_touchstart_callback(kCanvas, self, EM_TRUE, touch);
  emscripten_set_touchmove_callback(kCanvas, self, EM_TRUE, touch);
  emscripten_set_touchend_callback(kCanvas, self, EM_TRUE, touch);
  emscripten_set_touchcancel_callback(kCanvas, self, EM_TRUE, touch);

  auto key = [](int type, const EmscriptenKeyboardEvent* e, void* user) -> EM_BOOL {
    Window& w = *static_cast<Window*>(user);
    if (e->repeat) return EM_FALSE;
    const int glfwKey = GlfwKeyOf(e->keyCode);
    if (glfwKey < 0) return EM_FALSE;
    if (glfwKey == 292) {  // F3: the frame-time overlay
      if (type == EMSCRIPTEN_EVENT_KEYDOWN) ++w.overlayToggles_;
      return EM_TRUE;
    }
    w.input_->Key(WindowInput::KeyFor(glfwKey), type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_FALSE;
  };
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, key);

  emscripten_set_visibilitychange_callback(self, EM_FALSE,
                                           [](int, const EmscriptenVisibilityChangeEvent* e, void* user) -> EM_BOOL {
                                             Window& w = *static_cast<Window*>(user);
                                             w.focused_ = !e->hidden;
                                             if (e->hidden) {
                                               w.input_->CancelPointer();
                                               touchId = -1;
                                             }
                                             return EM_FALSE;
                                           });
  EmscriptenVisibilityChangeEvent visibility;
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) self->focused_ = !visibility.hidden;
  self->SyncScreen();
  return window;
}

Window::~Window() {
  emscripten_html5_remove_all_event_listeners();
  if (context > 0) emscripten_webgl_destroy_context(context);
  context = 0;
  window_ = nullptr;
}

bool Window::ShouldClose() const { return false; }  // a page closes with its tab
void Window::PollEvents() {}                        // the browser delivers events between frames
double Window::Now() { return emscripten_get_now() / 1000.0; }

int Window::TakeOverlayToggles() {
  int n = overlayToggles_;
  overlayToggles_ = 0;
  return n;
}

// Page coordinates (CSS pixels from the top-left) to drawing-buffer pixels from the bottom-left.
Vector2 Window::PixelOf(double x, double y) const {
  const double left = EM_ASM_DOUBLE({ return document.querySelector(UTF8ToString($0)).getBoundingClientRect().left; }, kCanvas);
  const double top = EM_ASM_DOUBLE({ return document.querySelector(UTF8ToString($0)).getBoundingClientRect().top; }, kCanvas);
  double cssWidth = 1, cssHeight = 1;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  int width = 1, height = 1;
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
  const double sx = cssWidth > 0 ? width / cssWidth : 1, sy = cssHeight > 0 ? height / cssHeight : 1;
  return Vector2(static_cast<float>((x - left) * sx), static_cast<float>((cssHeight - (y - top)) * sy));
}

// The drawing buffer follows the canvas's size on the page, in device pixels, but at most two per
// CSS pixel: a phone's third doubles again what every frame shades (2.25 times the pixels of two)
// for a sharpness few can see at arm's length, and filling pixels is what a phone's GPU is slowest at.
void Window::SyncScreen() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
  const int width = static_cast<int>(cssWidth * ratio + 0.5), height = static_cast<int>(cssHeight * ratio + 0.5);
  int current = 0, currentHeight = 0;
  emscripten_get_canvas_element_size(kCanvas, &current, &currentHeight);
  if (width > 0 && height > 0 && (width != current || height != currentHeight))
    emscripten_set_canvas_element_size(kCanvas, width, height);
  if (width > 0 && height > 0 && (width != Screen::width() || height != Screen::height()))
    Screen::SetResolution(width, height);
}

bool Window::BeginFrame(int& width, int& height) {
  SyncScreen();
  emscripten_webgl_make_context_current(context);
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return width > 0 && height > 0;
}

void Window::EndFrame() {}  // the browser shows the frame when the frame callback returns

}  // namespace engine

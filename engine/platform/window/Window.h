#pragma once
// engine/platform/window: the desktop window (GLFW and its GL context), its pointer and key input, and
// the application's focus and pause (sound stops with it). The top of the engine: it may use input,
// audio and the GL drawing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlayArea.h"
#include "engine/platform/window/WindowInput.h"
#include "engine/render/gl/RenderTarget.h"

struct GLFWwindow;

namespace engine {

// The desktop window (GLFW) with an OpenGL ES 3.0 context, of any size and shape: the game draws into
// its 9:16 play area (PlayArea), centred with black bars, and the engine's Screen is that area's size,
// so the UI and the cameras never see the window's shape; the pointer is mapped into it. It feeds a
// WindowInput from the mouse, the keys and the first gamepad (GLFW's mappings: the left stick steers,
// the d-pad steers and moves between buttons, A presses, start pauses), and tells whether the game is
// in the foreground (focused and not minimised). Its own keys: F3 toggles the frame-time overlay, F11
// fullscreen (as does Screen::fullScreen, which it follows every frame).
class Window : public RenderTarget {
 public:
  // Where and how big the window is in windowed mode (screen units), and whether it is fullscreen.
  struct Placement {
    int x = -1, y = -1;           // -1: where the window system puts it
    int width = 0, height = 0;    // 0: fitted to the monitor (see DefaultSize)
    bool fullScreen = false;
  };
  // A portrait window at most kMonitorShare of the monitor's working height (and never taller than
  // 960), for a monitor of `workWidth` x `workHeight`.
  static constexpr float kMonitorShare = 0.9f;
  static void DefaultSize(int workWidth, int workHeight, int& width, int& height);

  // Null when there is no display or no GLES 3.0 context to be had (`error` says why).
  static std::unique_ptr<Window> Open(const Placement& placement, const std::string& title, std::string* error);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The window's icon, in as many sizes as given (square, straight-alpha RGBA): the desktop picks
  // the best fit for the title bar and the task switcher.
  struct IconImage {
    int size;
    std::vector<uint8_t> rgba;
  };
  void SetIcon(const std::vector<IconImage>& images);

  bool ShouldClose() const;
  void PollEvents();
  // Focused and not minimised: the game runs only then.
  bool foreground() const { return focused_ && !iconified_; }
  const std::shared_ptr<WindowInput>& input() const { return input_; }
  // F3 presses since the last call.
  int TakeOverlayToggles();
  static double Now();
  // The windowed place and size to remember, and whether it is fullscreen now.
  Placement placement() const;
  const PlayArea& playArea() const { return area_; }

  bool BeginFrame(int& width, int& height) override;
  void EndFrame() override;

 private:
  Window() = default;
  static Window& Of(GLFWwindow* w);
  Vector2 PixelOf(double x, double y) const;
  void SyncScreen();
  void SyncFullScreen();
  void PollGamepad();
  void FreeOffscreen();

  // The play area is drawn offscreen and copied into the window's centre, unless it fills the window.
  PlayArea area_;
  bool direct_ = true;
  unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
  int offscreenWidth_ = 0, offscreenHeight_ = 0;

  bool fullScreen_ = false;
  int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;

  int gamepad_ = -1;
  unsigned char pad_[15] = {};  // button states last seen
  float padSteer_ = 0;

  GLFWwindow* window_ = nullptr;
  std::shared_ptr<WindowInput> input_ = std::make_shared<WindowInput>();
  bool focused_ = true;
  bool iconified_ = false;
  int overlayToggles_ = 0;
};

}  // namespace engine

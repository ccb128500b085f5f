#pragma once
// engine/platform/window: the desktop window (GLFW and its GL context), its pointer and key input, and
// the application's focus and pause (sound stops with it). The top of the engine: it may use input,
// audio and the GL drawing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/RenderTarget.h"
#include "engine/platform/window/WindowInput.h"

struct GLFWwindow;

namespace engine {

// The desktop window (GLFW) with an OpenGL ES 3.0 context: resizable, it keeps the engine's Screen
// at its framebuffer's size, feeds a WindowInput, and tells whether the game is in the foreground
// (focused and not minimised). F3 is the window's own key: it toggles the frame-time overlay.
class Window : public RenderTarget {
 public:
  // Null when there is no display or no GLES 3.0 context to be had (`error` says why).
  static std::unique_ptr<Window> Open(int width, int height, const std::string& title, std::string* error);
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

  bool BeginFrame(int& width, int& height) override;
  void EndFrame() override;

 private:
  Window() = default;
  static Window& Of(GLFWwindow* w);
  Vector2 PixelOf(double x, double y) const;
  void SyncScreen();

  GLFWwindow* window_ = nullptr;
  std::shared_ptr<WindowInput> input_ = std::make_shared<WindowInput>();
  bool focused_ = true;
  bool iconified_ = false;
  int overlayToggles_ = 0;
};

}  // namespace engine

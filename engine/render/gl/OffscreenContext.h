#pragma once
#include <string>

namespace engine {

// A GLES 3.0 context with no window and no X display: EGL on Mesa's surfaceless platform (or a
// pbuffer of the default display where that is missing). Screenshots, tests and the benchmark draw
// into framebuffers of their own under it. One per process, made on first use and kept to the end.
class OffscreenContext {
 public:
  // The process's context, made current; null when EGL cannot give one (`error` says why).
  static OffscreenContext* Shared(std::string* error = nullptr);
  bool MakeCurrent();

 private:
  OffscreenContext() = default;
  bool Open(std::string& error);

  void* display_ = nullptr;  // EGLDisplay
  void* context_ = nullptr;  // EGLContext
  void* surface_ = nullptr;  // EGLSurface, only for the pbuffer fallback
};

}  // namespace engine

/*
 * Opens an EGL context for OpenGL ES 3 that needs no window and hands the same one to every
 * caller. Shared makes the single attempt through Open and keeps either the context or the failure
 * text in function statics, so later calls repeat that outcome without asking EGL again. Open
 * works in the order EGL demands: display, initialisation, API, configuration, context, then a
 * surface if one is needed. MakeCurrent binds the stored handles and is run again on each
 * successful call to Shared.
 */
#include "engine/render/gl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <memory>

namespace engine {

namespace {

// Matches a whole name in a space-separated list, since one extension name can begin another:
// looking for EGL_KHR_image must not stop at EGL_KHR_image_base, where the next character is '_'.
// A null list counts as empty, which is what EGL returns for client extensions it does not
// support.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  const size_t n = std::strlen(name);
  for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

}  // namespace

OffscreenContext* OffscreenContext::Shared(std::string* error) {
  static std::unique_ptr<OffscreenContext> shared;
  static std::string failure;
  static bool tried = false;
  if (!tried) {
    // Set before the attempt, so a failed Open is not retried and its message is kept for later
    // callers.
    tried = true;
    auto context = std::unique_ptr<OffscreenContext>(new OffscreenContext());
    if (context->Open(failure)) shared = std::move(context);
  }
  if (!shared) {
    if (error) *error = failure;
    return nullptr;
  }
  // EGL's current context belongs to the calling thread and may have been replaced since the last
  // call, so it is bound again here.
  shared->MakeCurrent();
  return shared.get();
}

bool OffscreenContext::Open(std::string& error) {
  EGLDisplay display = EGL_NO_DISPLAY;
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  bool surfaceless = false;
  if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
      display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
      surfaceless = display != EGL_NO_DISPLAY;
    }
  }
  if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    error = "no EGL display can be opened";
    return false;
  }
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    error = "EGL offers no OpenGL ES";
    return false;
  }
  // The surface type must be given even when no surface is wanted: left out, EGL defaults to
  // asking for window support, which a surfaceless display need not offer. A mask of 0 asks for
  // nothing.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                     surfaceless ? 0 : EGL_PBUFFER_BIT,
                                     EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_ES3_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
    error = "EGL has no OpenGL ES 3 configuration";
    return false;
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    error = "EGL cannot create an OpenGL ES 3.0 context";
    return false;
  }
  EGLSurface surface = EGL_NO_SURFACE;
  if (!surfaceless || !HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
    // One pixel is enough, as this surface only lets the context be made current.
    const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
  }
  // Stored before MakeCurrent, which reads the handles from these members.
  display_ = display;
  context_ = context;
  surface_ = surface;
  if (!MakeCurrent()) {
    error = "the EGL context cannot be made current";
    return false;
  }
  return true;
}

bool OffscreenContext::MakeCurrent() {
  return eglMakeCurrent(static_cast<EGLDisplay>(display_), static_cast<EGLSurface>(surface_),
                        static_cast<EGLSurface>(surface_), static_cast<EGLContext>(context_)) == EGL_TRUE;
}

}  // namespace engine

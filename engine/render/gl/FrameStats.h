#pragma once

namespace engine {

// What the last frame cost, for the frame-time overlay and the benchmark. Times in milliseconds.
struct FrameStats {
  double frameMs = 0;   // whole frame, wait included
  double updateMs = 0;  // the game's phases
  double drawMs = 0;    // building and submitting the draw
  double renderMs = 0;  // the whole render phase: the draw and showing it (a vsync wait included)
  int drawCalls = 0;
  int meshes = 0;     // meshes drawn after culling
  int triangles = 0;  // of those meshes
};

}  // namespace engine

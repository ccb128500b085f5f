// Build-time tool: writes the game's icon as PNGs in the hicolor theme's layout,
// <out>/<size>x<size>/apps/org.bellstrike.Bellstrike.png, for the install.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/gl/PngWriter.h"
#include "game/art/AppIcon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  for (int size : AppIcon::kSizes) {
    const std::string folder = std::string(argv[1]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !engine::PngWriter::Write(folder + "/org.bellstrike.Bellstrike.png", size, size, AppIcon::Draw(size))) {
      std::fprintf(stderr, "cannot write the %d pixel icon in %s\n", size, folder.c_str());
      return 1;
    }
  }
  return 0;
}

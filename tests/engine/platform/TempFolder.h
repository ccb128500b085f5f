#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it at the end.
#include <string>

namespace engine::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return folder; }
  std::string operator/(const std::string& name) const { return folder + "/" + name; }

 private:
  std::string folder;
};

}  // namespace engine::test

#include "game/level/ColumSetup.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

// The shortest text that reads back as the same float: "100", not "100.000000".
std::string AsNumber(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

}  // namespace

void ColumSetup::GenerateThuoc2() {
  for (size_t i = m_TextMeshs.size(); i-- > 0;) {
    // A missing mark keeps its value slot, so the marks around it still read their heights.
    if (TextMesh* mark = m_TextMeshs[i].get()) {
      mark->SetColor(Color(1, 0, 0, 1));
      mark->text = AsNumber(start);
    } else {
      Log::Error("ColumSetup on '" + gameObject()->name + "' has no text mesh at mark " + std::to_string(i));
    }
    start -= 2;
  }
}

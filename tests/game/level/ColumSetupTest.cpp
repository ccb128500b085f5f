/*
 * Checks how a column writes number labels on its list of text marks, falling by 2 from the last
 * mark to the first. The fixture builds a column with any number of marks and reads their texts
 * back in list order, and the count carries over between runs on the same column.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelObjectScene.h"
#include "engine/platform/LogCapture.h"
#include "game/level/ColumSetup.h"

using namespace engine;

namespace {

class ColumScene : public LevelObjectScene {
 protected:
  ColumSetup* MakeColumn(int marks) {
    auto* column = Make("column")->AddComponent<ColumSetup>();
    for (int i = 0; i < marks; ++i)
      column->m_TextMeshs.emplace_back(Make("mark" + std::to_string(i))->AddComponent<TextMesh>());
    return column;
  }
  static std::vector<std::string> Texts(const ColumSetup* column) {
    std::vector<std::string> out;
    // A placeholder keeps missing marks in the result, so positions still match the column's list.
    for (const Ref<TextMesh>& mark : column->m_TextMeshs) out.push_back(mark ? mark->text : "<none>");
    return out;
  }
};

// Ten marks use up 100 to 82, so the second run starts at 80 and does not go back to 100.
TEST_F(ColumScene, LabelsCountDownFromTheLastMarkAndASecondRunGoesOn) {
  ColumSetup* column = MakeColumn(10);
  column->GenerateThuoc2();
  EXPECT_EQ(Texts(column),
            (std::vector<std::string>{"82", "84", "86", "88", "90", "92", "94", "96", "98", "100"}));
  for (const Ref<TextMesh>& mark : column->m_TextMeshs) EXPECT_EQ(mark->color(), Color(1, 0, 0, 1));
  column->GenerateThuoc2();
  EXPECT_EQ(Texts(column),
            (std::vector<std::string>{"62", "64", "66", "68", "70", "72", "74", "76", "78", "80"}));
}

TEST_F(ColumScene, AMissingMarkIsLoggedAndKeepsItsPlaceInTheCount) {
  LogCapture log;
  ColumSetup* column = MakeColumn(3);
  column->m_TextMeshs[1] = nullptr;
  column->GenerateThuoc2();
  // The empty middle mark still uses up 98, which is why the first one reads 96.
  EXPECT_EQ(Texts(column), (std::vector<std::string>{"96", "<none>", "100"}));
  EXPECT_EQ(log.Count(LogLevel::Error, "no text mesh at mark 1"), 1u);
}

}  // namespace

// The ways a user changes a box's text without typing a character into it: the box's own
// menu (Delete, Cut) and the keys that type nothing (Delete, Ctrl+X). A window must count
// each of them as a change, as it counts a typed key.
#pragma once

#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

#include "tests/frontend/shell/typed_paste_support.h"

namespace kalvano::shell::test {

enum class EditWay { MenuDelete, MenuCut, DeleteKey, CtrlX };

inline std::string EditWayName(EditWay way) {
  switch (way) {
    case EditWay::MenuDelete: return "the menu's Delete";
    case EditWay::MenuCut: return "the menu's Cut";
    case EditWay::DeleteKey: return "the Delete key";
    case EditWay::CtrlX: return "Ctrl+X";
  }
  return {};
}

inline const std::vector<EditWay>& EditWays() {
  static const std::vector<EditWay> ways{EditWay::MenuDelete, EditWay::MenuCut, EditWay::DeleteKey,
                                         EditWay::CtrlX};
  return ways;
}

// Removes the last character of `box` by `way`, as the user selects it and removes it; the
// keys come as the window system gives them, with their control characters.
inline void RemoveLastCharacter(QLineEdit* box, EditWay way) {
  box->setSelection(static_cast<int>(box->text().size()) - 1, 1);
  switch (way) {
    case EditWay::MenuDelete: EXPECT_TRUE(ChooseInContextMenu(box, "Delete")); break;
    case EditWay::MenuCut: EXPECT_TRUE(ChooseInContextMenu(box, "Cu&t")); break;
    case EditWay::DeleteKey:
      QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
      break;
    case EditWay::CtrlX:
      QTest::sendKeyEvent(QTest::Click, box, Qt::Key_X, QString(QChar(0x18)), Qt::ControlModifier);
      break;
  }
}

}  // namespace kalvano::shell::test

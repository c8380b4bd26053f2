// Editing windows and the changes they hold. The project's windows are modeless, so the main
// menu's Exit can be chosen while a window holds what the user typed and its OK has not stored
// yet. Each editing window tells whether it holds such changes, in one of two ways: it marks
// what it loaded (MarkEditsLoaded) and is compared with that, or it gives its own test
// (WatchEdits). The Exit asks the shown ones before anything is saved or ended.
#pragma once

#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QWidget;

namespace kalvano::shell {

inline constexpr const char* kUnstoredEditsTitle = "Exit";

// What an editing window holds, as texts to compare.
using EditState = std::function<QStringList()>;

// The values of a window's own controls that the user types or sets: the texts of line edits,
// text boxes and spin boxes that are not read-only and of clickable labels (the Y/N switches),
// the check of check and radio buttons, and the cells of editable item views. A list that only
// picks (a combo box) is left out: what it picks shows in the window's boxes. Controls of
// another window inside it (a dialog that belongs to it) are not its own.
QStringList FieldTexts(const QWidget* window);

// Takes what `window` holds now as what it loaded (or has just stored): from now on it holds
// unstored changes while what it holds differs. `state` is what it holds (FieldTexts of the
// window when none is given); the first call decides it, later calls mark again.
void MarkEditsLoaded(QWidget* window, EditState state = {});

// Makes `window` an editing window that tells by `unstored` whether it holds changes that its
// OK has not stored.
void WatchEdits(QWidget* window, std::function<bool()> unstored);

// What `window` has put into the project before its OK (so that the windows it opens see it),
// taken back by `drop` when the Exit goes on without that OK: after "No", or when there was
// nothing to ask.
void DropOnExit(QWidget* window, std::function<void()> drop);

// Names the button of `window` whose click stores what it holds, for the Exit's question. A
// window that names none stores by its own push button labelled "OK", if it has one.
void NameStoringButton(QWidget* window, const QAbstractButton* button);

// The label of the button that stores what `window` holds, as the window shows it (without
// its shortcut mark); empty when the window has none.
QString StoringButtonLabel(const QWidget* window);

// Whether `window` is an editing window that holds unstored changes (shown or not).
bool HoldsUnstoredEdits(const QWidget* window);

// The shown windows of the program that hold unstored changes, by their names (WindowName).
std::vector<QWidget*> WindowsWithUnstoredEdits();

// The name of a window in a message: its caption without the project file that ends it after
// " -- ".
QString WindowName(const QWidget* window);

// The question of the Exit when windows hold unstored changes, naming them and the button of
// each that stores them, by its label.
std::string UnstoredEditsQuestion(const std::vector<QWidget*>& windows);

// The Exit's first step: when shown windows hold unstored changes, says so, naming them, and
// asks whether to go back to them. Yes brings them to the front and the exit stops; Cancel (or
// closing the box) stops it too; No goes on without them. Whether the exit goes on; when it
// does, every shown window's DropOnExit has taken back what its OK has not stored.
bool ExitPassesEditingWindows();

}  // namespace kalvano::shell

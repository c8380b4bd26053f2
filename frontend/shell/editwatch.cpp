/*
 * Tracks, for each top-level window, whether it holds edits that its storing button has not saved,
 * and decides whether the Exit may go on. A hidden EditWatch child, found by its object name,
 * holds one of two things: a snapshot of field texts taken by Mark, later compared with a fresh
 * reading, or the caller's own test. It also keeps a drop callback and the storing button.
 * WindowsWithUnstoredEdits gathers the visible windows whose watch reports changes.
 * UnstoredEditsQuestion words the question about them, and ExitPassesEditingWindows asks it; when
 * the exit goes on, it runs the drop callback of each visible watched window.
 */
#include "frontend/shell/editwatch.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "frontend/shell/messagebox.h"
#include "frontend/shell/widgets.h"

namespace kalvano::shell {

namespace {

constexpr const char* kWatchName = "kalvanoEditWatch";

// The watch that an editing window carries as its child: it goes with the window.
class EditWatch final : public QObject {
 public:
  // The window is the parent, so Qt deletes the watch with it; the object name is what WatchOf
  // searches for.
  explicit EditWatch(QWidget* window) : QObject(window) { setObjectName(kWatchName); }

  // A non-empty state replaces the one kept, and an empty one keeps it. Only when none was ever
  // given does the state fall back to FieldTexts of the window. The snapshot is then taken anew.
  void Mark(EditState state) {
    if (state) state_ = std::move(state);
    if (!state_) {
      const QWidget* window = static_cast<const QWidget*>(parent());
      // The raw window pointer is enough because the watch, as the window's child, never outlives
      // it.
      state_ = [window] { return FieldTexts(window); };
    }
    loaded_ = state_();
  }
  void Watch(std::function<bool()> unstored) { unstored_ = std::move(unstored); }
  void DropOnExit(std::function<void()> drop) { drop_ = std::move(drop); }
  void Drop() const {
    if (drop_) drop_();
  }
  void NameButton(const QAbstractButton* button) { button_ = button; }
  const QAbstractButton* Button() const { return button_; }
  // A test given by Watch overrides the snapshot comparison. A watch made only by DropOnExit or
  // NameButton has neither, so it never reports changes.
  bool Unstored() const {
    if (unstored_) return unstored_();
    return state_ && state_() != loaded_;
  }

 private:
  EditState state_;
  QStringList loaded_;
  std::function<bool()> unstored_;
  std::function<void()> drop_;
  // QPointer turns null when the button is destroyed, so StoringButtonLabel then falls back to
  // searching for an OK button.
  QPointer<const QAbstractButton> button_;
};

// Only a watch bears its name among a window's children.
EditWatch* WatchOf(const QWidget* window) {
  // Only direct children are searched, so the watch of a dialog parented to this window is not
  // taken for this window's own.
  return static_cast<EditWatch*>(window->findChild<QObject*>(kWatchName, Qt::FindDirectChildrenOnly));
}

EditWatch& MadeWatch(QWidget* window) {
  EditWatch* watch = WatchOf(window);
  // The watch is made on first use; later calls return the same one.
  return watch != nullptr ? *watch : *new EditWatch(window);
}

// Cells are read row by row and joined with tabs: a 2x2 model holding a, b / c, d gives
// "a\tb\tc\td".
QString ItemTexts(const QAbstractItemModel& model) {
  QStringList cells;
  for (int r = 0; r < model.rowCount(); ++r) {
    for (int c = 0; c < model.columnCount(); ++c) cells << model.index(r, c).data().toString();
  }
  return cells.join('\t');
}

// The value of one control that the user can change; nothing for another control.
std::optional<QString> FieldText(const QWidget* control) {
  // Read-only controls and buttons that cannot be checked yield nothing, so they never count as
  // changed. A ClickLabel's text always counts.
  if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
    if (!box->isReadOnly()) return box->text();
  } else if (const auto* text = qobject_cast<const QPlainTextEdit*>(control)) {
    if (!text->isReadOnly()) return text->toPlainText();
  } else if (const auto* rich = qobject_cast<const QTextEdit*>(control)) {
    if (!rich->isReadOnly()) return rich->toPlainText();
  } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control)) {
    if (!spin->isReadOnly()) return spin->text();
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
    if (button->isCheckable()) return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  } else if (const auto* label = qobject_cast<const ClickLabel*>(control)) {
    return label->text();
  } else if (const auto* view = qobject_cast<const QAbstractItemView*>(control)) {
    if (view->editTriggers() != QAbstractItemView::NoEditTriggers && view->model() != nullptr) {
      return ItemTexts(*view->model());
    }
  }
  return std::nullopt;
}

}  // namespace

QStringList FieldTexts(const QWidget* window) {
  QStringList texts;
  // Each entry reads objectName=value, so two readings of the same widget tree line up entry by
  // entry when compared.
  for (const QWidget* control : window->findChildren<QWidget*>()) {
    // A list that picks (a combo box) is no field: what it picks shows in the window's boxes.
    // A line edit inside a spin box is read through the spin box.
    if (qobject_cast<const QLineEdit*>(control) != nullptr &&
        (qobject_cast<const QComboBox*>(control->parentWidget()) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(control->parentWidget()) != nullptr)) {
      continue;
    }
    // This skips controls whose top window is another window, such as a dialog parented to this
    // one.
    if (control->window() != window) continue;
    if (std::optional<QString> text = FieldText(control)) texts << control->objectName() + '=' + *text;
  }
  return texts;
}

void MarkEditsLoaded(QWidget* window, EditState state) { MadeWatch(window).Mark(std::move(state)); }

void WatchEdits(QWidget* window, std::function<bool()> unstored) {
  MadeWatch(window).Watch(std::move(unstored));
}

void DropOnExit(QWidget* window, std::function<void()> drop) { MadeWatch(window).DropOnExit(std::move(drop)); }

void NameStoringButton(QWidget* window, const QAbstractButton* button) { MadeWatch(window).NameButton(button); }

QString StoringButtonLabel(const QWidget* window) {
  const EditWatch* watch = WatchOf(window);
  const QAbstractButton* button = watch != nullptr ? watch->Button() : nullptr;
  // Without a named button, the last own push button whose text reads "OK" once '&' is removed
  // (for example "&OK") is taken, since each match overwrites the one before.
  if (button == nullptr) {
    for (const QPushButton* own : window->findChildren<QPushButton*>()) {
      if (own->window() == window && QString(own->text()).remove('&') == QStringLiteral("OK")) button = own;
    }
  }
  return button != nullptr ? QString(button->text()).remove('&') : QString();
}

bool HoldsUnstoredEdits(const QWidget* window) {
  const EditWatch* watch = WatchOf(window);
  return watch != nullptr && watch->Unstored();
}

std::vector<QWidget*> WindowsWithUnstoredEdits() {
  std::vector<QWidget*> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && HoldsUnstoredEdits(window)) windows.push_back(window);
  }
  // stable_sort keeps the topLevelWidgets order among windows with the same name.
  std::stable_sort(windows.begin(), windows.end(), [](const QWidget* a, const QWidget* b) {
    return WindowName(a) < WindowName(b);
  });
  return windows;
}

QString WindowName(const QWidget* window) {
  QString caption = window->windowTitle();
  // "Edit Sites -- run.prj" becomes "Edit Sites". An empty caption falls back to the object name.
  if (const qsizetype cut = caption.lastIndexOf(" -- "); cut >= 0) caption.truncate(cut);
  caption = caption.trimmed();
  return caption.isEmpty() ? window->objectName() : caption;
}

std::string UnstoredEditsQuestion(const std::vector<QWidget*>& windows) {
  if (windows.size() == 1) {
    const QString button = StoringButtonLabel(windows.front());
    return "The window \"" + ToLocal(WindowName(windows.front())) + "\" holds changes that " +
           (button.isEmpty() ? std::string("it has") : "its \"" + ToLocal(button) + "\" button has") +
           " not stored.\n\nGo back to it?  (No: exit without them.)";
  }
  std::string text = "These windows hold changes that the button named beside each has not stored:\n";
  for (const QWidget* window : windows) {
    const QString button = StoringButtonLabel(window);
    text += "\n    " + ToLocal(WindowName(window)) + (button.isEmpty() ? "" : ": \"" + ToLocal(button) + '"');
  }
  return text + "\n\nGo back to them?  (No: exit without them.)";
}

namespace {

// The exit goes on without the OK of any window still open.
bool PassedEditingWindows() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (const EditWatch* watch = WatchOf(window); watch != nullptr && window->isVisible()) watch->Drop();
  }
  return true;
}

}  // namespace

bool ExitPassesEditingWindows() {
  const std::vector<QWidget*> windows = WindowsWithUnstoredEdits();
  if (windows.empty()) return PassedEditingWindows();
  const MsgAnswer answer = Messages().ask(UnstoredEditsQuestion(windows), kUnstoredEditsTitle,
                                          MsgIcon::Exclamation, MsgButtons::YesNoCancel);
  // Cancel, or closing the box, falls through to return false just as Yes does.
  if (answer == MsgAnswer::No) return PassedEditingWindows();
  if (answer == MsgAnswer::Yes) {
    // The first one named ends in front, ready for the keyboard.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
      QWidget* window = *it;
      // Only the minimized bit is cleared; other state flags such as maximized are kept.
      window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
      window->raise();
      window->activateWindow();
    }
  }
  return false;
}

}  // namespace kalvano::shell

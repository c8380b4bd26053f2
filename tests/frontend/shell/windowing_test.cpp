// Window placement and the blocking of an owner while a dialog is open.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "frontend/shell/messagebox.h"
#include "frontend/shell/run/rundispatch.h"
#include "frontend/shell/windowing.h"
#include "shell_test_support.h"

namespace kalvano::shell {
namespace {

TEST(Windowing, a_blocking_dialog_disables_its_owner_until_it_is_hidden_or_closed) {
  QWidget owner;
  owner.show();
  for (bool byClose : {false, true}) {
    QWidget dialog(nullptr, Qt::Window);
    ShowBlocking(&dialog, &owner);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(owner.isEnabled());
    if (byClose) dialog.close();
    else dialog.hide();
    EXPECT_TRUE(owner.isEnabled()) << byClose;
    // Shown again without an owner, it leaves the former owner alone.
    owner.setEnabled(false);
    ShowModeless(&dialog);
    dialog.hide();
    EXPECT_FALSE(owner.isEnabled());
    owner.setEnabled(true);
  }
}

// A blocking dialog belongs to its owner's window for the window system, as a dialog (window
// managers keep only a dialog above the window it belongs to), where the program placed it.
// Shown modeless again, it is a plain window of its own.
TEST(Windowing, a_blocking_dialog_belongs_to_its_owners_window_until_shown_modeless) {
  QWidget owner;
  auto* control = new QWidget(&owner);
  owner.show();
  const QPoint placed = owner.screen()->availableGeometry().topLeft() + QPoint(37, 41);
  for (QWidget* named : {&owner, control}) {
    SCOPED_TRACE(named == &owner ? "the owner" : "a control of the owner");
    QWidget dialog(nullptr, Qt::Window);
    dialog.resize(200, 100);
    dialog.move(placed);
    ShowBlocking(&dialog, named);
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_EQ(dialog.windowHandle()->type(), Qt::Dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.pos(), placed);
    dialog.hide();
    ShowModeless(&dialog);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), nullptr);
    EXPECT_EQ(dialog.windowHandle()->type(), Qt::Window);
    EXPECT_TRUE(dialog.isVisible());
    // Blocking again, it belongs to the owner again.
    dialog.hide();
    ShowBlocking(&dialog, named);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), owner.windowHandle());
  }
}

// A window shown owned belongs to its owner's window for the window system while the owner
// stays usable. When the owner is hidden or goes, the window passes to the window shown in
// its place, or to none; shown modeless again, it is a window of its own.
TEST(Windowing, an_owned_window_stays_with_its_owner_and_passes_to_the_window_shown_in_its_place) {
  auto owner = std::make_unique<QWidget>();
  QWidget next, dialog(nullptr, Qt::Window);
  ShowModeless(owner.get());
  ShowOwned(&dialog, owner.get());
  ASSERT_NE(dialog.windowHandle(), nullptr);
  EXPECT_EQ(dialog.windowHandle()->transientParent(), owner->windowHandle());
  EXPECT_EQ(dialog.windowHandle()->type(), Qt::Dialog);
  EXPECT_TRUE(owner->isEnabled());
  EXPECT_TRUE(dialog.isVisible());

  // Another window takes the owner's place (a chart replaced by another, the main menu).
  ShowModeless(&next);
  owner->hide();
  ASSERT_TRUE(test::WaitFor([&] { return dialog.windowHandle()->transientParent() == next.windowHandle(); }, 2000));
  EXPECT_TRUE(dialog.isVisible());
  // Opened again from itself, it keeps its owner.
  ShowOwned(&dialog, &dialog);
  EXPECT_EQ(dialog.windowHandle()->transientParent(), next.windowHandle());

  // An owner that goes, with no window shown in its place: a window of its own.
  owner->show();
  ShowOwned(&dialog, owner.get());
  EXPECT_EQ(dialog.windowHandle()->transientParent(), owner->windowHandle());
  next.hide();
  owner.reset();
  ASSERT_TRUE(test::WaitFor([&] { return dialog.windowHandle()->type() == Qt::Window; }, 2000));
  EXPECT_EQ(dialog.windowHandle()->transientParent(), nullptr);
  EXPECT_TRUE(dialog.isVisible());

  // A hidden window no longer follows the owner it had.
  ShowOwned(&dialog, &next);
  dialog.hide();
  next.hide();
  QTest::qWait(20);
  EXPECT_FALSE(dialog.isVisible());
  ShowModeless(&dialog);
  EXPECT_EQ(dialog.windowHandle()->transientParent(), nullptr);
  EXPECT_EQ(dialog.windowHandle()->type(), Qt::Window);
}

// Long work runs while the program stays alive: the event loop serves the windows (here a
// timer due at once) before the work is done, under the busy pointer; the user's input waits.
TEST(Windowing, the_windows_are_served_while_long_work_runs_under_the_busy_pointer) {
  std::atomic<bool> served{false};
  bool busy = false;
  QTimer::singleShot(0, [&served, &busy] {
    const QCursor* pointer = QGuiApplication::overrideCursor();
    busy = pointer != nullptr && pointer->shape() == Qt::WaitCursor;
    served = true;
  });
  bool servedDuringWork = false;
  WhileBusy([&served, &servedDuringWork] {
    // The work lasts until the windows were served (a minute at most: never, without them).
    for (int i = 0; i < 6000 && !served; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    servedDuringWork = served;
  });
  EXPECT_TRUE(servedDuringWork);
  EXPECT_TRUE(busy);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // A failure of the work reaches the caller, with the pointer back to normal.
  EXPECT_THROW(WhileBusy([] { throw std::runtime_error("failed"); }), std::runtime_error);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Windowing, centring_puts_the_window_in_the_middle_of_its_screen) {
  QWidget window(nullptr, Qt::Window);
  window.resize(300, 200);
  window.show();
  CentreOnScreen(&window);
  const QRect screen = window.screen()->geometry();
  const QPoint centre = window.frameGeometry().center();
  EXPECT_LE(std::abs(centre.x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(centre.y() - screen.center().y()), 1);
}

// Return and Enter click the button in focus of an ordinary window, once a press, as Space
// does; a disabled button takes none, and a dialog keeps its own handling.
TEST(Windowing, return_clicks_the_button_in_focus_outside_dialogs) {
  ReturnClicksButtons();
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool enabled;
    int clicks;
  };
  const Case cases[] = {
      {"Return", Qt::Key_Return, Qt::NoModifier, true, 1},
      {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier, true, 1},
      {"Space, as before", Qt::Key_Space, Qt::NoModifier, true, 1},
      {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, true, 0},
      {"a letter", Qt::Key_A, Qt::NoModifier, true, 0},
      {"Return on a disabled button", Qt::Key_Return, Qt::NoModifier, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window(nullptr, Qt::Window);
    auto* button = new QPushButton("Continue >>", &window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    button->setEnabled(c.enabled);
    window.show();
    button->setFocus();
    QTest::keyClick(button, static_cast<Qt::Key>(c.key), c.modifiers);
    EXPECT_EQ(clicks, c.clicks);
  }
}

// Windows larger than the screen's available area are fitted into it as they are shown, their
// bottom-right corner with it; a window that fits keeps its size, one placed beyond an edge
// comes back inside. A window whose contents cannot shrink that far keeps its top-left corner
// on the screen.
TEST(Windowing, windows_are_fitted_into_the_screen_as_they_are_shown) {
  FitWindowsOnScreen();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* what;
    QSize size;
    QPoint at;  // where the program put it; (-1, -1) for nowhere
  };
  const Case cases[] = {
      {"fits", {300, 200}, {-1, -1}},
      {"too high", {400, area.height() + 150}, {-1, -1}},
      {"too wide and high", area.size() + QSize(280, 160), {-1, -1}},
      {"beyond the bottom right", {300, 200}, area.bottomRight() - QPoint(100, 50)},
      {"above the top left", {300, 200}, area.topLeft() - QPoint(40, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window(nullptr, Qt::Window);
    window.resize(c.size);
    if (c.at != QPoint(-1, -1)) window.move(c.at);
    window.show();
    // As large as it was, or as the area less the window's frame allows.
    const QSize room = area.size().shrunkBy(window.windowHandle()->frameMargins());
    EXPECT_EQ(window.size(), c.size.boundedTo(room));
    if (c.at != QPoint(-1, -1) || c.size != window.size()) {
      EXPECT_TRUE(area.contains(window.frameGeometry()))
          << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
          << window.frameGeometry().width() << "x" << window.frameGeometry().height();
    }
  }
  {
    SCOPED_TRACE("contents larger than the screen");
    QWidget window(nullptr, Qt::Window);
    window.setMinimumSize(area.size() + QSize(100, 100));
    window.move(area.topLeft() - QPoint(20, 20));
    window.show();
    EXPECT_EQ(window.frameGeometry().topLeft(), area.topLeft());
  }
  FitWindowsOnScreen(false);
  QWidget later(nullptr, Qt::Window);
  later.resize(area.size() + QSize(50, 50));
  later.show();
  EXPECT_EQ(later.size(), area.size() + QSize(50, 50));
}

// A window as large as the zone description window: a block of boxes that cannot shrink,
// with OK and Cancel at its bottom right, and a box hidden on purpose.
struct LargeWindow {
  QWidget window{nullptr, Qt::Window};
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QLineEdit* hidden = nullptr;
  std::vector<QWidget*> tabOrder;

  LargeWindow() {
    auto* layout = new QGridLayout(&window);
    auto* block = new QLineEdit(&window);
    block->setMinimumSize(1130, 720);
    layout->addWidget(block, 0, 0, 1, 3);
    hidden = new QLineEdit(&window);
    layout->addWidget(hidden, 1, 0);
    hidden->hide();
    ok = new QPushButton("OK", &window);
    cancel = new QPushButton("Cancel", &window);
    layout->addWidget(ok, 2, 1);
    layout->addWidget(cancel, 2, 2);
    // Tab's order differs from the layout's on purpose.
    QWidget::setTabOrder(cancel, ok);
    QWidget::setTabOrder(ok, block);
    tabOrder = {cancel, ok, block};
    cancel->setFocus();
  }
};

// A window larger than the screen's available area fits it and scrolls its contents, so
// that each control can be reached; on a screen large enough it stays as it was.
TEST(Windowing, a_window_larger_than_the_screen_scrolls_its_contents_and_keeps_its_layout_where_it_fits) {
  LargeWindow reference;
  reference.window.show();
  const QSize natural = reference.window.size();
  const QRect okAt = test::PlaceIn(reference.window, *reference.ok);
  for (const test::ScreenArea& c : test::ScreenAreas()) {
    SCOPED_TRACE(c.Name());
    LargeWindow w;
    w.window.show();
    const QRect area(QPoint(0, 0), c.size);
    FitInto(&w.window, area);
    QCoreApplication::processEvents();
    EXPECT_EQ(ContentScroll(&w.window) != nullptr, c.scrollsLargeWindow);
    EXPECT_TRUE(area.contains(w.window.frameGeometry()));
    if (!c.scrollsLargeWindow) {
      EXPECT_EQ(w.window.size(), natural);
      EXPECT_EQ(test::PlaceIn(w.window, *w.ok), okAt);
      continue;
    }
    // Each control is reached: scrolled to, it lies in the part of the window that is seen.
    for (QWidget* control : {static_cast<QWidget*>(w.ok), static_cast<QWidget*>(w.cancel)}) {
      ContentScroll(&w.window)->ensureWidgetVisible(control);
      EXPECT_TRUE(test::SeenPart(w.window).contains(test::PlaceIn(w.window, *control)));
      EXPECT_TRUE(control->isVisible());
    }
    // As the window is made as large as its contents again, they lie as before.
    w.window.resize(natural);
    QCoreApplication::processEvents();
    EXPECT_EQ(test::SeenPart(w.window), w.window.rect());
    EXPECT_EQ(test::PlaceIn(w.window, *w.ok), okAt);
    // Tab keeps its order and the focus stays where it was; a hidden control stays hidden.
    EXPECT_EQ(w.window.focusWidget(), w.cancel);
    std::vector<QWidget*> order{w.tabOrder.front()};
    for (QWidget* next = order.front()->nextInFocusChain(); next != order.front();
         next = next->nextInFocusChain()) {
      if (std::find(w.tabOrder.begin(), w.tabOrder.end(), next) != w.tabOrder.end()) order.push_back(next);
    }
    EXPECT_EQ(order, w.tabOrder);
    EXPECT_TRUE(w.hidden->isHidden());
    // Fitted again, it keeps the one scroll area.
    FitInto(&w.window, area);
    EXPECT_EQ(w.window.findChildren<QScrollArea*>().size(), 1);
  }
}

// What the user sees of a message box: its whole text, wrapped where it is long, and each of
// its buttons, inside the box and inside the screen's area; nothing of it scrolls.
void ExpectWholeBox(const QMessageBox& box, const QRect& area, const QString& text) {
  EXPECT_EQ(ContentScroll(&box), nullptr);
  EXPECT_TRUE(area.contains(box.frameGeometry()))
      << box.frameGeometry().width() << "x" << box.frameGeometry().height();
  const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), text);
  EXPECT_TRUE(label->isVisible());
  EXPECT_TRUE(box.rect().contains(test::PlaceIn(box, *label)));
  EXPECT_TRUE(label->wordWrap());
  EXPECT_GE(label->height(), label->heightForWidth(label->width()));
  EXPECT_LE(label->width(), area.width());
  for (const QAbstractButton* button : box.buttons()) {
    SCOPED_TRACE(button->text().toStdString());
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(box.rect().contains(test::PlaceIn(box, *button)));
  }
}

// A message box with a long text (step 6's question before a run, and a longer one) is as
// large as its text and buttons need, as it is shown and once fitted into a small screen or a
// usual one: the fitting of large windows neither squeezes it nor scrolls it.
TEST(Windowing, a_message_box_shows_its_whole_text_and_buttons_at_every_screen_size) {
  FitWindowsOnScreen();
  const std::string question(kSketchedZonesQuestion);
  const std::string texts[] = {question, question + "  " + question + "\n\n" + question};
  for (const std::string& text : texts) {
    const QString shown = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      seen = true;
      {
        SCOPED_TRACE("as shown");
        ExpectWholeBox(*box, box->screen()->availableGeometry(), shown);
      }
      const QSize shownSize = box->size();
      for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        const QRect area(QPoint(0, 0), size);
        FitInto(box, area);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->size(), shownSize);
        ExpectWholeBox(*box, area, shown);
      }
      box->done(QMessageBox::No);
    });
    poll.start(10);
    QtMessageBoxes boxes;
    EXPECT_EQ(boxes.ask(text, "Run", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::No);
    poll.stop();
    EXPECT_TRUE(seen);
  }
  FitWindowsOnScreen(false);
}

// A window with a Cancel that Escape clicks and a default button that Return clicks, a
// drop-down list, a box with a completer and a menu.
struct ListWindow {
  QWidget window{nullptr, Qt::Window};
  QComboBox* list = new QComboBox(&window);
  QLineEdit* box = new QLineEdit(&window);
  QMenu* menu = new QMenu(&window);
  QPushButton* ok = new QPushButton("OK", &window);
  QPushButton* cancel = new QPushButton("Cancel", &window);
  int oks = 0;
  int cancels = 0;

  ListWindow() {
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{list, box, ok, cancel}) layout->addWidget(w);
    list->addItems({"Alabama", "Colorado", "Ontario"});
    box->setCompleter(new QCompleter(QStringList{"Anniston", "Auburn"}, box));
    menu->addAction("Tutorial");
    QObject::connect(ok, &QPushButton::clicked, [this] { ++oks; });
    QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancels; });
    EscapeClicks(cancel);
    DefaultButton(ok);
  }
};

// Escape in an open drop-down list, menu or completer closes that only: the window's Cancel
// stays unclicked and the window open. Return in an open list chooses in it, without the
// window's default button. With nothing open, Escape is Cancel and Return the default button.
TEST(Windowing, escape_in_an_open_list_menu_or_completer_closes_only_that) {
  ListWindow w;
  ASSERT_TRUE(test::MakeActive(&w.window));
  const struct {
    const char* what;
    std::function<void()> open;
  } cases[] = {
      {"drop-down list", [&w] { w.list->showPopup(); }},
      {"menu", [&w] { w.menu->popup(w.window.mapToGlobal(QPoint(10, 10))); }},
      {"completer", [&w] {
         w.box->setFocus();
         w.box->clear();
         QTest::keyClicks(w.box, "A");
       }},
  };
  for (const auto& c : cases) {
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
      SCOPED_TRACE(std::string(c.what) + (key == Qt::Key_Escape ? " Escape" : " Return"));
      c.open();
      QWidget* popup = QApplication::activePopupWidget();
      ASSERT_NE(popup, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
      // Where the keys go while the list is open: to the list, or its part in focus.
      QWidget* target = popup->focusWidget();
      if (target == nullptr || target->window() != popup) target = popup;
      if (key == Qt::Key_Return) QTest::keyClick(target, Qt::Key_Down);
      QTest::keyClick(target, key);
      EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
      EXPECT_TRUE(w.window.isVisible());
      EXPECT_EQ(w.cancels, 0);
      EXPECT_EQ(w.oks, 0);
    }
  }
  // Return in the list chose its next entry.
  EXPECT_EQ(w.list->currentText(), "Colorado");
  ASSERT_TRUE(test::MakeActive(&w.window));
  w.list->setFocus();
  test::PressKey(Qt::Key_Return);
  EXPECT_EQ(w.oks, 1);
  test::PressKey(Qt::Key_Escape);
  EXPECT_EQ(w.cancels, 1);
}

// The default button is drawn as such; a push button in focus takes Return itself.
TEST(Windowing, return_clicks_the_default_button_unless_another_button_has_the_focus) {
  ListWindow w;
  EXPECT_TRUE(w.ok->isDefault());
  ASSERT_TRUE(test::MakeActive(&w.window));
  w.cancel->setFocus();
  test::PressKey(Qt::Key_Return);
  EXPECT_EQ(w.cancels, 1);
  EXPECT_EQ(w.oks, 0);
  w.box->setFocus();
  test::PressKey(Qt::Key_Enter);
  EXPECT_EQ(w.oks, 1);
  w.ok->setEnabled(false);
  test::PressKey(Qt::Key_Return);
  EXPECT_EQ(w.oks, 1);
}

// A window opened over its owner shares the middle of the owner's frame, kept on the screen.
TEST(Windowing, a_window_centred_on_its_owner_shares_its_middle) {
  QWidget owner(nullptr, Qt::Window);
  owner.resize(500, 400);
  owner.move(40, 30);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  QWidget window(nullptr, Qt::Window);
  window.resize(200, 100);
  CentreOn(&window, &owner);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_LE((window.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 2);
  // An owner not shown: the middle of the screen.
  owner.hide();
  window.hide();
  CentreOn(&window, &owner);
  window.show();
  EXPECT_TRUE(test::CentredOnScreen(window));
}

TEST(Windowing, a_window_kept_behind_stays_below_the_others) {
  QWidget window(nullptr, Qt::Window);
  window.show();
  KeepBehind(&window);
  EXPECT_TRUE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnBottomHint));
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnBottomHint));
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace kalvano::shell

// Window placement and the blocking of an owner while a dialog is open.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QGridLayout>
#include <QLineEdit>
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
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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

// The data-base windows that the program shows once at a time: opening a catalogue or a type
// table again replaces the open window of its kind with a new one, loaded afresh; opening the
// HVAC selections again brings back the open window as it is. Each opens centred and shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <functional>
#include <string>

#include "envelope_test_support.h"
#include "frontend/envelope/catalog.h"
#include "frontend/envelope/hvacwin.h"
#include "frontend/envelope/wallwin.h"

namespace kalvano::envelope {
namespace {

class OneWindowTest : public test::EnvelopeTest {
 protected:
  void SetUp() override {
    test::EnvelopeTest::SetUp();
    base.install("profiles/bprof6.dat");
    base.install("profiles/bprof7.dat");
  }
  void TearDown() override {
    delete CatalogWindow();
    delete TypeTableWindow();
    test::EnvelopeTest::TearDown();
  }
};

struct Case {
  const char* name;
  std::function<bool(int)> open;  // opens the window of the given kind (1 walls, 2 windows)
  std::function<QWidget*()> window;
  const char* file;                // what the window loads for kind 1
  bool replaces;                   // a second opening replaces the open window
};

const Case kCases[] = {
    {"catalogue", OpenCatalog, [] { return static_cast<QWidget*>(CatalogWindow()); }, "profiles/bprof6.dat", true},
    {"type table", OpenTypeTable, [] { return static_cast<QWidget*>(TypeTableWindow()); }, "profiles/bprof6.dat",
     true},
    {"HVAC selections", [](int) { return OpenHvacWindow(); }, [] { return static_cast<QWidget*>(HvacWindow()); },
     "btype/tcool.dat", false},
};

// The program's shown windows of the same kind as `window`.
int ShownOfKind(const QWidget* window) {
  int n = 0;
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->metaObject() == window->metaObject()) ++n;
  }
  return n;
}

TEST_F(OneWindowTest, a_second_opening_replaces_or_brings_back_the_one_open_window) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.open(1));
    const QPointer<QWidget> first = c.window();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(shell::test::CentredOnScreen(*first));
    const QString title = first->windowTitle();

    // Hidden behind the user's back, it is shown again by the next opening.
    first->hide();
    ASSERT_TRUE(c.open(2));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* second = c.window();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(ShownOfKind(second), 1);
    if (c.replaces) {
      EXPECT_TRUE(first.isNull()) << "the earlier window is still there";
      EXPECT_NE(second->windowTitle(), title) << "the new window is not of the kind asked for";
      EXPECT_TRUE(shell::test::CentredOnScreen(*second));
    } else {
      EXPECT_EQ(second, first.data());
      EXPECT_EQ(second->windowTitle(), title);
    }
    delete second;
  }
}

// With its file gone, a second opening of a catalogue or a type table closes the open window
// and opens none; the HVAC selections come back as they were, not read again.
TEST_F(OneWindowTest, a_second_opening_that_cannot_load_leaves_no_window_or_the_open_one) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.open(1));
    const QPointer<QWidget> first = c.window();
    const std::string installed = base.read(c.file);
    base.remove(c.file);
    boxes.asked.clear();
    EXPECT_EQ(c.open(1), !c.replaces);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (c.replaces) {
      EXPECT_EQ(boxes.asked.size(), 1u);
      EXPECT_TRUE(first.isNull());
      EXPECT_EQ(c.window(), nullptr);
    } else {
      EXPECT_TRUE(boxes.asked.empty());
      EXPECT_EQ(c.window(), first.data());
      EXPECT_TRUE(first->isVisible());
    }
    base.write(c.file, installed);
    delete c.window();
  }
}

}  // namespace
}  // namespace kalvano::envelope

namespace kalvano::envelope {
namespace {

// Escape leaves each of these windows as its Cancel (the type table, which has none, as its
// close box) does: the window goes and nothing is asked.
TEST_F(OneWindowTest, escape_leaves_each_window_as_its_cancel_does) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.open(1));
    const QPointer<QWidget> window = c.window();
    ASSERT_FALSE(window.isNull());
    ASSERT_TRUE(shell::test::MakeActive(window));
    shell::test::PressKey(Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_TRUE(boxes.asked.empty());
  }
}

}  // namespace
}  // namespace kalvano::envelope

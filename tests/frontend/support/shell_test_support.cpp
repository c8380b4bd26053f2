/*
 * Test scaffolding for the shell. A gtest global environment owns the single QApplication,
 * BaseFolder builds a throwaway base folder of fixture data, and ShellTest points the session,
 * message boxes and program end at that folder and the scripted boxes for each test. The other
 * helpers drive Qt as a user would, by activating windows, typing keys, clicking through the
 * window system and closing Qt's own boxes by polling. They also check layout, and WaitFor pumps
 * events until a condition holds.
 */
#include "shell_test_support.h"

#include <QScrollArea>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QTimer>
#include <QWindow>

#include <cstdlib>

#include "frontend/model/atomic_file.h"
#include "frontend/model/project_file.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/menucore.h"
#include "frontend/shell/openers.h"
#include "frontend/shell/run/runsim.h"
#include "frontend/shell/warning.h"

namespace kalvano::shell::test {

namespace {

// The one QApplication of the test program.
class QtEnvironment : public ::testing::Environment {
 public:
  // argc and argv are static because QApplication keeps referring to them for its whole life.
  void SetUp() override {
    static int argc = 1;
    static char name[] = "test_frontend_shell";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
    // Keeps the application running when a test closes its last window.
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void TearDown() override {
    // The session is reset before the application is deleted, so its widgets go first.
    ResetSession();
    delete app_;
  }

 private:
  QApplication* app_ = nullptr;
};

// Registering during static initialisation sets the environment up before any test runs; gtest
// owns the object.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

BaseFolder::BaseFolder(const std::string& under) {
  // mkdtemp replaces the XXXXXX in place in the string's buffer and creates the folder.
  std::string tmpl = (std::filesystem::temp_directory_path() / "kvshellXXXXXX").string();
  root_ = ::mkdtemp(tmpl.data());
  dir_ = under.empty() ? root_ : root_ / under;
  for (const char* folder : {"temp", "btype", "profiles", "helpinfo", "sketch"}) {
    std::filesystem::create_directories(dir_ / folder);
  }
  // The code is the number as two digits: 7 gives "07", 42 gives "42".
  for (int n = 1; n <= 42; ++n) {
    char code[3];
    code[0] = static_cast<char>('0' + n / 10);
    code[1] = static_cast<char>('0' + n % 10);
    code[2] = '\0';
    write("btype/bdtype" + std::to_string(n) + ".dat",
          "Building type " + std::to_string(n) + " " + code + "\r\nsecond line\r\n");
  }
  for (int k = 1; k <= 4; ++k) {
    std::string lines = "Profile library " + std::to_string(k) + "\r\n";
    // Each library is a title line plus 42 profile lines, 43 in all.
    for (int n = 1; n <= 42; ++n) lines += ProfileLine(k, n) + "\r\n";
    write("profiles/bprof" + std::to_string(k) + ".dat", lines);
  }
  write("helpinfo/mainhlp1.txt", "About the program.\r\nSecond line.\r\n");
  write("helpinfo/mainhlp2.txt", "Introduction text.\r\n");
  write("helpinfo/help1.txt", "Learning text.\r\n");
  write("helpinfo/license.txt", "License text.\r\n");
  write("helpinfo/tmy2.txt", "TMY2 example\r\n 12345 6789\r\n");
  write("helpinfo/custom.txt", "Custom example\r\n");
}

BaseFolder::~BaseFolder() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(root_, ec);
}

void BaseFolder::write(const std::string& rel, const std::string& bytes) const {
  std::ofstream(path(rel), std::ios::binary) << bytes;
}

// overwrite_existing lets a test replace a fixture file already written.
void BaseFolder::install(const std::string& rel) const {
  std::filesystem::copy_file(std::string(KALVANO_SOURCE_DIR) + "/data/" + rel, path(rel),
                             std::filesystem::copy_options::overwrite_existing);
}

std::string BaseFolder::read(const std::string& rel) const {
  std::ifstream in(path(rel), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// After the kind and type, hours 3 to 24 alternate " 1" on odd hours and " .5" on even ones; kind
// 2, type 5 begins " 2 5 1 .5 1".
std::string BaseFolder::ProfileLine(int kind, int type) {
  // Its kind and type, then 22 more hours: 24 values, as a library line holds.
  std::string line = " " + std::to_string(kind) + " " + std::to_string(type);
  for (int h = 3; h <= 24; ++h) line += h % 2 == 0 ? " .5" : " 1";
  return line;
}

std::filesystem::path PictureFolder() {
  // An empty variable counts as unset.
  if (const char* dir = std::getenv("KALVANO_SCREENS_DIR"); dir != nullptr && *dir != '\0') {
    return dir;
  }
  return std::filesystem::path(KALVANO_BASE_DIR).parent_path() / "screens";
}

void ShellTest::SetUp() {
  ResetSession();
  previousDir_ = std::filesystem::current_path();
  // Entering the base folder makes the front end's relative paths land there; the previous folder
  // is kept for TearDown.
  std::filesystem::current_path(base.dir());
  SetMessages(&boxes);
  SetEndProgram([this](int status) { endRequests.push_back(status); });
}

void ShellTest::TearDown() {
  ResetSession();
  SetEndProgram({});
  SetMessages(nullptr);
  // The current folder is restored last, before the BaseFolder member is destroyed and its folder
  // removed.
  std::filesystem::current_path(previousDir_);
}

QtBox FirstQtBox(const std::function<void()>& act) {
  // With no scripted boxes set, the front end shows Qt's own boxes; the scripted ones are put back
  // after act.
  MessageBoxes* scripted = SetMessages(nullptr);
  QtBox first;
  bool seen = false;
  QTimer poll;
  // A box shown by act runs its own modal loop, in which this 10 ms timer keeps firing. Every
  // modal QMessageBox found is closed with OK, and only the first one's text and owner are kept.
  QObject::connect(&poll, &QTimer::timeout, [&first, &seen] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      if (!seen) {
        first.text = box->text();
        first.owner = box->windowHandle() != nullptr ? box->windowHandle()->transientParent() : nullptr;
        seen = true;
      }
      box->done(QMessageBox::Ok);
    }
  });
  poll.start(10);
  act();
  poll.stop();
  SetMessages(scripted);
  return first;
}

QString FirstQtBoxText(const std::function<void()>& act) { return FirstQtBox(act).text; }

const std::vector<ScreenArea>& ScreenAreas() {
  static const std::vector<ScreenArea> areas{
      {{1024, 768}, true}, {{1366, 740}, true}, {{1920, 1080}, false}, {{3840, 2160}, false}};
  return areas;
}

bool MakeActive(QWidget* window) {
  window->show();
  window->activateWindow();
  // qWaitFor processes events until the window is active or its default timeout passes.
  return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

void PressKey(Qt::Key key) {
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr) target = QApplication::activeWindow();
  // A failed ASSERT here returns from PressKey without sending the key.
  ASSERT_NE(target, nullptr) << "no window takes the keys";
  QTest::keyClick(target, key);
}

QRect SeenPart(const QWidget& window) {
  const QScrollArea* scroll = ContentScroll(&window);
  if (scroll == nullptr) return window.rect();
  // The viewport's top-left corner, mapped into the window, with the viewport's size; a window
  // without a content scroll area is seen whole.
  return {scroll->viewport()->mapTo(&window, QPoint(0, 0)), scroll->viewport()->size()};
}

QRect PlaceIn(const QWidget& window, const QWidget& control) {
  return {control.mapTo(&window, QPoint(0, 0)), control.size()};
}

bool CentredOnScreen(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return false;
  const QRect frame = window.frameGeometry();
  const QRect area = screen->geometry();
  // Centred along each direction in which the frame fits; against the screen's edge in one
  // in which it does not.
  auto centred = [](int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) return std::abs(start - areaStart) <= 2;
    return std::abs(2 * (start - areaStart) + length - areaLength) <= 4;
  };
  return centred(frame.left(), frame.width(), area.left(), area.width()) &&
         centred(frame.top(), frame.height(), area.top(), area.height());
}

void UserClick(QWidget* control) {
  QWidget* top = control->window();
  // The click goes to the top-level window handle at the control's centre mapped into that window,
  // so modality applies as for a real click.
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    control->mapTo(top, control->rect().center()));
}

void ChooseExit() {
  MakeActive(&MainMenu());
  auto* exit = qobject_cast<QAction*>(MainMenu().Control(MenuItem::exititem));
  ASSERT_NE(exit, nullptr);
  exit->trigger();
}

void ExpectExitWentBackTo(const ScriptedBoxes& boxes, const std::vector<int>& endRequests,
                          const std::string& window) {
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_NE(boxes.asked[0].text.find('"' + window + '"'), std::string::npos) << boxes.asked[0].text;
  EXPECT_EQ(boxes.asked[0].title, "Exit");
  EXPECT_FALSE(ExitDialog().isVisible());
  EXPECT_TRUE(endRequests.empty());
}

bool WaitFor(const std::function<bool()>& done, int ms) {
  // Waits in 20 ms steps and checks once more after the loop, so ms 0 still tests done once.
  for (int waited = 0; waited < ms && !done(); waited += 20) QTest::qWait(20);
  return done();
}

void StopRunWindowEngine() {
  // Does nothing when the run window was never loaded or its engine has already ended.
  if (!RunWindowLoaded() || !RunWindow().IsEngineRunning()) return;
  RunWindow().Command2_Click();
  WaitFor([] { return !RunWindow().IsEngineRunning(); });
}

void InstallRealEngine(const BaseFolder& base) {
  const std::filesystem::path installed(KALVANO_BASE_DIR);
  // Each copy overwrites what the fixture folder already holds.
  for (const char* f : {"kvan64", "btype/tcool.dat", "btype/theat.dat", "temp/tab.sym",
                        "temp/ltshlf.dat"}) {
    std::filesystem::copy_file(installed / f, base.path(f),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

std::string AsReportLines(const std::string& bytes) {
  std::string out;
  for (const std::string& line : model::SplitLines(bytes)) out += line + "\r\n";
  return out;
}

model::ProjectModel& RunnableSample(const BaseFolder& base, const std::string& name) {
  // Clearing the openers first gives each test a run from an empty registry.
  ClearWindowOpeners();
  model::ProjectModel& m = Model();
  m.AppDir = base.dir().string();
  m.ProjectFile = std::string(KALVANO_SOURCE_DIR) + "/data/sample/" + name;
  model::ReadInputFile(m, m.ProjectFile);
  return m;
}

}  // namespace kalvano::shell::test

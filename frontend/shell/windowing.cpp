#include "frontend/shell/windowing.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QObject>
#include <QPushButton>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

namespace kalvano::shell {

namespace {

// Marks a window that OwnBy made a dialog, so that it becomes a plain window again.
constexpr const char* kMadeDialog = "kalvanoOwnedDialog";

std::function<void(int)>& EndHook() {
  static std::function<void(int)> hook;
  return hook;
}

// Enables the owner again when the watched dialog is hidden or closed, then removes itself.
class EnableOwnerOnClose final : public QObject {
 public:
  EnableOwnerOnClose(QWidget* dialog, QWidget* owner) : QObject(dialog), owner_(owner) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide || event->type() == QEvent::Close) {
      if (owner_ != nullptr) owner_->setEnabled(true);
      watched->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<QWidget> owner_;
};

// Makes the watched window modeless again once it is hidden, then removes itself.
class ModelessOnHide final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) {
      static_cast<QWidget*>(watched)->setWindowModality(Qt::NonModal);
      watched->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};

}  // namespace

namespace {

QScreen* ScreenOf(const QWidget* window) {
  QScreen* screen = window->screen();
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// The window's frame: its own once the window system has framed it, before that the largest
// frame of the program's shown windows.
QMargins FrameMargins(const QWidget* window) {
  if (const QWindow* own = window->windowHandle(); own != nullptr && !own->frameMargins().isNull()) {
    return own->frameMargins();
  }
  QMargins frame;
  for (const QWindow* other : QGuiApplication::topLevelWindows()) {
    if (!other->isVisible()) continue;
    const QMargins m = other->frameMargins();
    frame = QMargins(std::max(frame.left(), m.left()), std::max(frame.top(), m.top()),
                     std::max(frame.right(), m.right()), std::max(frame.bottom(), m.bottom()));
  }
  return frame;
}

// The top-left corner that keeps a frame of `size` inside `area`, as near `at` as it can.
QPoint Inside(const QRect& area, QPoint at, QSize size) {
  return {std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())),
          std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()))};
}

// Centres the window across its screen; `top` gives its top edge from the screen's height
// and the window's frame height. The frame stays inside the screen's available area.
void PlaceOnScreen(QWidget* window, int (*top)(int screenHeight, int frameHeight)) {
  QScreen* screen = ScreenOf(window);
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  const QSize frame = window->size().grownBy(FrameMargins(window));
  const QPoint centred(area.left() + (area.width() - frame.width()) / 2,
                       area.top() + top(area.height(), frame.height()));
  window->move(Inside(screen->availableGeometry(), centred, frame));
}

// A message box sizes itself to its text as it is shown (after the program's filters saw
// the showing), wrapping the text to its screen's width, and places itself over its owner.
// It is never made smaller than its text, nor are its text and buttons taken into a scroll
// area: it is only kept inside the screen.
bool SizesItself(const QWidget* window) { return qobject_cast<const QMessageBox*>(window) != nullptr; }

// Fits each window of the program as it is shown, before the window system maps it.
class FitOnShow final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      const Qt::WindowType type = widget->windowType();
      const bool fitted = widget->isWindow() && (type == Qt::Window || type == Qt::Dialog);
      if (fitted && !SizesItself(widget)) FitOnScreen(widget);
    }
    return false;
  }
};

// Outside dialogs a push button takes only Space: Return and Enter click it too.
class ReturnClicks final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button == nullptr || qobject_cast<QDialog*>(button->window()) != nullptr) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool press = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!press || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (button->isEnabled() && !key->isAutoRepeat()) button->click();
    return true;
  }
};

// The menu bar of `window` that shows, with a menu that can open: null when it has none.
QMenuBar* ShownMenuBar(const QWidget* window) {
  for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
    if (bar->window() != window || !bar->isVisible() || !bar->isEnabled()) continue;
    for (QAction* menu : bar->actions()) {
      if (menu->isVisible() && menu->isEnabled() && menu->menu() != nullptr) return bar;
    }
  }
  return nullptr;
}

// F10 opens the first menu of the window's menu bar that can open.
class MenuBarOnF10 final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || QApplication::activePopupWidget() != nullptr) return false;
    QMenuBar* bar = ShownMenuBar(widget->window());
    if (bar == nullptr) return false;
    if (key->isAutoRepeat()) return true;
    for (QAction* menu : bar->actions()) {
      if (!menu->isVisible() || !menu->isEnabled() || menu->menu() == nullptr) continue;
      bar->setActiveAction(menu);
      break;
    }
    return true;
  }
};

// While a drop-down list, a menu or a completer's list is open, Escape, Return and Enter are
// its keys: Escape closes that list only, Return and Enter choose in it. No shortcut of the
// window under it (its Cancel, its default button) takes them meanwhile.
class PopupKeys final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride || QApplication::activePopupWidget() == nullptr) {
      return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter) key->accept();
    return false;
  }
};

void GivePopupsTheirKeys() {
  static QPointer<PopupKeys> filter;
  if (filter.isNull() && QCoreApplication::instance() != nullptr) {
    filter = new PopupKeys(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
  }
}

QPointer<FitOnShow>& Fitter() {
  static QPointer<FitOnShow> fitter;
  return fitter;
}

}  // namespace

void KeepBehind(QWidget* window) {
  window->overrideWindowFlags(window->windowFlags() | Qt::WindowStaysOnBottomHint);
  if (QWindow* handle = window->windowHandle()) handle->setFlag(Qt::WindowStaysOnBottomHint, true);
}

namespace {

// The name of the scroll area that holds a window's contents.
constexpr const char* kContentScroll = "kalvanoContentScroll";

// The smallest size that the window's contents allow: its minimum size where one is set,
// else what its layout needs.
QSize LeastSize(const QWidget* window) {
  const QSize set = window->minimumSize();
  const QSize needed = window->minimumSizeHint();
  return {set.width() > 0 ? set.width() : std::max(needed.width(), 0),
          set.height() > 0 ? set.height() : std::max(needed.height(), 0)};
}

// Puts the window's frame at `at`. The window is placed by its inside, which the window
// system takes as it is also before it has framed the window (it would put an unframed
// window's inside where its frame was asked, with the title bar above the screen).
void PlaceFrame(QWidget* window, QPoint at, const QMargins& frame) {
  window->setGeometry(QRect(at + QPoint(frame.left(), frame.top()), window->size()));
}

}  // namespace

QScrollArea* ContentScroll(const QWidget* window) {
  return window->findChild<QScrollArea*>(kContentScroll, Qt::FindDirectChildrenOnly);
}

void ScrollContents(QWidget* window) {
  if (ContentScroll(window) != nullptr) return;
  // Moving a control clears the window's focus: the control that had it gets it back.
  const QPointer<QWidget> focus = window->focusWidget();
  const QSize least = LeastSize(window);
  auto* scroll = new QScrollArea(window);
  scroll->setObjectName(kContentScroll);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidgetResizable(true);
  if (auto* main = qobject_cast<QMainWindow*>(window)) {
    // The menu bar stays where it is; the window's middle scrolls.
    if (QWidget* central = main->takeCentralWidget()) scroll->setWidget(central);
    main->setCentralWidget(scroll);
  } else {
    // Made inside the window, so that the controls keep their order for Tab as they move.
    auto* contents = new QWidget(window);
    contents->setObjectName(QStringLiteral("kalvanoContents"));
    if (QLayout* own = window->layout()) {
      // The window's margins, which a style may give a window and its parts differently.
      const QMargins margins = own->contentsMargins();
      contents->setLayout(own);  // with the controls in it
      own->setContentsMargins(margins);
    }
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child == contents || child == scroll || child->isWindow()) continue;
      child->setParent(contents);  // a control placed by hand keeps its place
    }
    contents->setMinimumSize(least);
    window->setMinimumSize(0, 0);
    auto* fill = new QVBoxLayout(window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroll);
    scroll->setWidget(contents);
  }
  if (window->isVisible()) scroll->show();
  if (focus != nullptr) focus->setFocus();
}

void FitInto(QWidget* window, const QRect& area) {
  if (window->isMaximized() || window->isFullScreen()) return;
  const QMargins frame = FrameMargins(window);
  if (SizesItself(window)) {
    const QPoint at = Inside(area, window->pos(), window->size().grownBy(frame));
    if (at != window->pos()) PlaceFrame(window, at, frame);
    return;
  }
  const QSize room = area.size().shrunkBy(frame);
  const QSize least = LeastSize(window);
  if (least.width() > room.width() || least.height() > room.height()) ScrollContents(window);
  QSize size = window->size();
  if (const QScrollArea* scroll = ContentScroll(window)) {
    // Scrolled one way only, the window takes in the scroll bar where there is room, so that
    // the other way needs none.
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    if (size.height() > room.height() && size.width() <= room.width()) {
      size.setWidth(std::min(size.width() + bar, room.width()));
    } else if (size.width() > room.width() && size.height() <= room.height()) {
      size.setHeight(std::min(size.height() + bar, room.height()));
    }
  }
  if (size != window->size() || size.width() > room.width() || size.height() > room.height()) {
    window->resize(size.boundedTo(room));
    const QSize framed = window->size().grownBy(frame);
    const QPoint centred(area.left() + (area.width() - framed.width()) / 2,
                         area.top() + (area.height() - framed.height()) / 2);
    PlaceFrame(window, Inside(area, centred, framed), frame);
    return;
  }
  // A window placed by the program is moved inside the area; the window system places the
  // others.
  if (window->testAttribute(Qt::WA_Moved)) {
    const QPoint at = Inside(area, window->pos(), window->size().grownBy(frame));
    if (at != window->pos()) PlaceFrame(window, at, frame);
  }
}

void FitOnScreen(QWidget* window) {
  if (QScreen* screen = ScreenOf(window)) FitInto(window, screen->availableGeometry());
}

void CentreOn(QWidget* window, const QWidget* owner) {
  const QWidget* over = owner != nullptr ? owner->window() : nullptr;
  if (over == nullptr || !over->isVisible()) {
    CentreOnScreen(window);
    return;
  }
  const QMargins frame = FrameMargins(window);
  const QSize framed = window->size().grownBy(frame);
  const QRect under = over->frameGeometry();
  const QPoint centred(under.left() + (under.width() - framed.width()) / 2,
                       under.top() + (under.height() - framed.height()) / 2);
  PlaceFrame(window, Inside(ScreenOf(over)->availableGeometry(), centred, framed), frame);
}

void EscapeClicks(QAbstractButton* button) {
  GivePopupsTheirKeys();
  // Belongs to the button: it acts only while the button is shown and enabled.
  new QShortcut(QKeySequence(Qt::Key_Escape), button, [button] { button->click(); },
                Qt::WindowShortcut);
}

void EscapeCloses(QWidget* window) {
  GivePopupsTheirKeys();
  new QShortcut(QKeySequence(Qt::Key_Escape), window, [window] { window->close(); },
                Qt::WindowShortcut);
}

void DefaultButton(QPushButton* button) {
  GivePopupsTheirKeys();
  // The frame of a default button, as a dialog draws it.
  button->setDefault(true);
  const auto click = [button] {
    // A push button in focus takes Return itself, as in a dialog.
    auto* focus = qobject_cast<QPushButton*>(QApplication::focusWidget());
    QPushButton* clicked = focus != nullptr && focus->window() == button->window() ? focus : button;
    if (clicked->isEnabled()) clicked->click();
  };
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    new QShortcut(QKeySequence(key), button, click, Qt::WindowShortcut);
  }
}

void FitWindowsOnScreen(bool on) {
  QPointer<FitOnShow>& fitter = Fitter();
  if (on && fitter.isNull() && QCoreApplication::instance() != nullptr) {
    fitter = new FitOnShow(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(fitter);
  } else if (!on && !fitter.isNull()) {
    delete fitter.data();
  }
}

void ReturnClicksButtons() {
  static QPointer<ReturnClicks> filter;
  if (filter.isNull() && QCoreApplication::instance() != nullptr) {
    filter = new ReturnClicks(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
  }
}

void OpenMenusOnF10() {
  static QPointer<MenuBarOnF10> filter;
  if (filter.isNull() && QCoreApplication::instance() != nullptr) {
    filter = new MenuBarOnF10(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
  }
}

void CentreOnScreen(QWidget* window) {
  PlaceOnScreen(window, [](int h, int fh) { return (h - fh) / 2; });
}

void PlaceFileDialog(QWidget* window) {
  PlaceOnScreen(window, [](int h, int fh) { return static_cast<int>(h * 1.05 / 2) - fh / 2; });
}

namespace {

// Makes `window` a dialog of `owner`'s window for the window system (its transient window), so
// that every window manager keeps it above that window; call it before the window is shown.
// A null `owner` makes it a window of its own again, as it was before.
void OwnBy(QWidget* window, QWidget* owner) {
  if (owner != nullptr) {
    // Window managers keep only a dialog above the window it belongs to; a plain window that
    // names an owner is stacked as any other.
    if (window->windowType() == Qt::Window) {
      window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
      window->setProperty(kMadeDialog, true);
    }
    QWidget* ownerWindow = owner->window();
    window->winId();
    ownerWindow->winId();
    window->windowHandle()->setTransientParent(ownerWindow->windowHandle());
    return;
  }
  if (window->property(kMadeDialog).toBool()) {
    // A new window of the window system, which belongs to no other.
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    window->setProperty(kMadeDialog, QVariant());
  }
  if (QWindow* handle = window->windowHandle()) handle->setTransientParent(nullptr);
}

// The program's window whose window-system window is `handle`; null for none.
QWidget* WindowOf(const QWindow* handle) {
  if (handle == nullptr) return nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowHandle() == handle) return top;
  }
  return nullptr;
}

// The program's windows that were active last, the latest first, while they live; one hidden
// just now no longer counts as the active window.
std::vector<QPointer<QWidget>>& RecentlyActive() {
  static std::vector<QPointer<QWidget>> windows;
  return windows;
}

// The program's windows shown last through these functions, the latest first.
std::vector<QPointer<QWidget>>& RecentlyShown() {
  static std::vector<QPointer<QWidget>> windows;
  return windows;
}

// Puts `window` first in `recent`, which keeps a few windows that live.
void PutFirst(std::vector<QPointer<QWidget>>& recent, QWidget* window) {
  std::erase_if(recent, [window](const QPointer<QWidget>& w) { return w.isNull() || w == window; });
  recent.insert(recent.begin(), window);
  constexpr std::size_t kKept = 8;
  if (recent.size() > kKept) recent.resize(kKept);
}

// Keeps RecentlyActive up to date from the first window shown on.
void WatchActiveWindow() {
  static QPointer<QObject> watched;
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || watched == app) return;
  watched = app;
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, app, [](QWindow* focus) {
    if (QWidget* window = WindowOf(focus)) PutFirst(RecentlyActive(), window);
  });
}

void ShowInFront(QWidget* window) {
  WatchActiveWindow();
  PutFirst(RecentlyShown(), window);
  window->show();
  window->raise();
  window->activateWindow();
}

// The name of the watcher that ShowOwned gives a window.
constexpr const char* kFollowerName = "kalvanoFollowOwner";

void StopFollowing(QWidget* window);

// While an owned window is shown, hands it over when its owner is hidden or goes: to the
// window the program showed last (the one shown in the owner's place), else to none.
class FollowOwner final : public QObject {
 public:
  FollowOwner(QWidget* window, QWidget* owner) : QObject(window), window_(window), owner_(owner) {
    setObjectName(kFollowerName);
    window->installEventFilter(this);
    owner->installEventFilter(this);
    connect(owner, &QObject::destroyed, this, &FollowOwner::OwnerGoneLater);
  }

  void Stop() {
    if (window_ != nullptr) window_->removeEventFilter(this);
    if (owner_ != nullptr) owner_->removeEventFilter(this);
    window_ = nullptr;
    deleteLater();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) {
      if (watched == window_) {
        Stop();
      } else if (watched == owner_) {
        OwnerGoneLater();
      }
    }
    return false;
  }

 private:
  // After the events queued now, so that the window shown in the owner's place is shown.
  void OwnerGoneLater() {
    QMetaObject::invokeMethod(this, [this] { OwnerGone(); }, Qt::QueuedConnection);
  }

  void OwnerGone() {
    // Shown again meanwhile, or minimised (which counts as shown): it keeps the window.
    if (window_ == nullptr || !window_->isVisible() || (owner_ != nullptr && owner_->isVisible())) return;
    QWidget* next = nullptr;
    for (const QPointer<QWidget>& shown : RecentlyShown()) {
      if (!shown.isNull() && shown != window_ && shown->isVisible()) {
        next = shown;
        break;
      }
    }
    QWidget* window = window_;
    Stop();
    ShowOwned(window, next);
  }

  QPointer<QWidget> window_;
  QPointer<QWidget> owner_;
};

void StopFollowing(QWidget* window) {
  for (FollowOwner* follower : window->findChildren<FollowOwner*>(kFollowerName, Qt::FindDirectChildrenOnly)) {
    follower->Stop();
  }
}

}  // namespace

void ShowModeless(QWidget* window) {
  StopFollowing(window);
  // Shown without blocking, a window that blocked its owner before belongs to none.
  if (window->property(kMadeDialog).toBool()) OwnBy(window, nullptr);
  ShowInFront(window);
}

void ShowBlocking(QWidget* dialog, QWidget* owner) {
  if (owner != nullptr) {
    StopFollowing(dialog);
    owner->setEnabled(false);
    OwnBy(dialog, owner);
    dialog->installEventFilter(new EnableOwnerOnClose(dialog, owner));
    ShowInFront(dialog);
    return;
  }
  ShowModeless(dialog);
}

void ShowWaitedFor(QWidget* dialog, QWidget* owner) {
  // Qt takes up a window's modality when it is shown.
  if (dialog->isVisible()) dialog->hide();
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->installEventFilter(new ModelessOnHide(dialog));
  ShowBlocking(dialog, owner);
}

void ShowOwned(QWidget* window, QWidget* owner) {
  if (owner == nullptr) {
    ShowModeless(window);
    return;
  }
  QWidget* ownerWindow = owner->window();
  if (ownerWindow == window) {  // opened again from itself: it keeps its owner
    ShowInFront(window);
    return;
  }
  StopFollowing(window);
  // The window system learns whom a window belongs to when the window is mapped: one shown
  // for another owner is shown afresh.
  const QWindow* handle = window->windowHandle();
  if (window->isVisible() && (handle == nullptr || handle->transientParent() != ownerWindow->windowHandle())) {
    window->hide();
  }
  OwnBy(window, ownerWindow);
  new FollowOwner(window, ownerWindow);
  ShowInFront(window);
}

namespace {

// The window that `window` belongs to: its parent's, or the one it is a dialog of.
QWidget* OwnerOf(const QWidget* window) {
  if (QWidget* parent = window->parentWidget()) return parent->window();
  const QWindow* handle = window->windowHandle();
  const QWindow* owner = handle != nullptr ? handle->transientParent() : nullptr;
  return WindowOf(owner);
}

}  // namespace

QWidget* BlockedWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  // The active window hidden just now (a dialog closed by its OK, a box answered), or the
  // program not active: the window active last that the user still sees, or the window that
  // it belonged to.
  for (const QPointer<QWidget>& recent : RecentlyActive()) {
    QWidget* window = recent;
    while (window != nullptr && !window->isVisible()) window = OwnerOf(window);
    if (window != nullptr) return window;
  }
  return nullptr;
}

void WhileBusy(const std::function<void()>& work) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QEventLoop loop;
  std::exception_ptr failed;
  std::thread worker([&work, &failed, &loop] {
    try {
      work();
    } catch (...) {
      failed = std::current_exception();
    }
    // Queued to the waiting loop, which quits once it runs it (even when it has not begun).
    QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
  });
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker.join();
  QGuiApplication::restoreOverrideCursor();
  if (failed) std::rethrow_exception(failed);
}

void EndProgram(int status) {
  if (EndHook()) {
    EndHook()(status);
    return;
  }
  // Queued, so that a request made before the event loop runs still ends it.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [status] { QCoreApplication::exit(status); },
      Qt::QueuedConnection);
}

void SetEndProgram(std::function<void(int)> end) { EndHook() = std::move(end); }

}  // namespace kalvano::shell

// How the front-end's windows are placed, opened and how the program ends. Every window
// goes through these, so that placement and the blocking of the main menu are one rule.
#pragma once

#include <functional>

class QAbstractButton;
class QPushButton;
class QRect;
class QScrollArea;
class QWidget;

namespace kalvano::shell {

// Places a window in the middle of its screen: left = (screen width - window width) / 2,
// top = (screen height - window height) / 2.
void CentreOnScreen(QWidget* window);

// Places a window over the middle of `owner`'s window (their frames share the centre), kept
// inside the available area of the owner's screen; in the middle of its screen when the owner
// is not shown.
void CentreOn(QWidget* window, const QWidget* owner);

// Places a file dialog horizontally centred and slightly below the middle: top = screen
// height x 1.05 / 2 - window height / 2.
void PlaceFileDialog(QWidget* window);

// Shows a window without waiting for it (modeless) and brings it to the front. A window that
// ShowBlocking made a dialog of its owner is a window of its own again.
void ShowModeless(QWidget* window);

// Keeps a window behind every other window: a click on it no longer raises it over them.
// The start-up window is kept so once it has handed over to the main menu.
void KeepBehind(QWidget* window);

// Fits a window into the available area of its screen (the screen less its panels, and the
// window's frame): a window larger than the area is made as small as the area, and one that
// would reach beyond an edge is moved inside, so that its buttons can be reached.
void FitOnScreen(QWidget* window);

// Fits a window into `area` (a screen's available area): a window whose contents cannot
// shrink that far first takes them into a scroll area that fills it (ScrollContents), then a
// window larger than the area less its frame is made that size and centred in it, and one
// that would reach beyond an edge is moved inside. FitOnScreen fits into the window's screen.
// A message box, which sizes itself to its whole text (wrapped) and its buttons, is only moved
// inside: it is neither made smaller nor scrolled.
void FitInto(QWidget* window, const QRect& area);

// Puts a window's contents, in their own layout, into a scroll area that fills the window, so
// that the window can be made smaller than its contents while each control stays reachable
// (by the scroll bars, and by Tab, which scrolls the control it reaches into view). As long as
// the window is large enough for its contents, no scroll bar shows and they lie as before. A
// window that scrolls its contents already stays as it is.
void ScrollContents(QWidget* window);

// The scroll area that ScrollContents gave a window; null when it has none.
QScrollArea* ContentScroll(const QWidget* window);

// Fits every window of the program as it is shown (FitOnScreen); the program turns this on
// at start-up. `on` false turns it off again.
void FitWindowsOnScreen(bool on = true);

// Return and Enter click the push button in focus in every window of the program, as Space
// does; a dialog's own handling (its default button) is left as it is.
void ReturnClicksButtons();

// F10 opens the first menu of the menu bar of the window in focus, in every window of the
// program that has one, as Alt and a menu's underlined letter open that menu; the program
// turns this on at start-up.
void OpenMenusOnF10();

// Escape in the button's window clicks the button, when it is shown and enabled: a window's
// Cancel, or the button that closes it, so that Escape does what that button does. While a
// drop-down list, menu or completer of the program is open, Escape closes that only (so do
// EscapeCloses and DefaultButton leave Escape, Return and Enter to it).
void EscapeClicks(QAbstractButton* button);

// Return and Enter in the button's window click the button, when it is shown and enabled (a
// push button in focus takes them itself): the window's default button, drawn as such, as a
// dialog has one.
void DefaultButton(QPushButton* button);

// Escape closes the window as its close box does (for a window whose close box is its only
// way out without a choice).
void EscapeCloses(QWidget* window);

// Shows a dialog modeless while `owner` stays disabled; the owner is enabled again as soon as
// the dialog is hidden or closed. The dialog belongs to the owner's window for the window
// system (as a dialog whose transient parent is that window), so that every window manager
// keeps it above it, where the program placed it; shown again modeless, it is a plain window
// of its own.
void ShowBlocking(QWidget* dialog, QWidget* owner);

// Shows a window without waiting for it, as ShowModeless, while it belongs to `owner`'s window
// for the window system (as a dialog whose transient parent is that window), so that every
// window manager keeps it above that window; the owner stays usable. When the owner is hidden
// or goes while the window is shown, the window passes to the window that the program showed
// last (the one shown in the owner's place), else it is a window of its own. A null owner
// shows it as ShowModeless does.
void ShowOwned(QWidget* window, QWidget* owner);

// Shows a dialog that the whole program waits for, as ShowBlocking shows it, while no other
// window of the program takes input: only a window shown this way after it, which stands
// above it. Once hidden it is modeless again, to be shown as any other window.
void ShowWaitedFor(QWidget* dialog, QWidget* owner);

// The window that a box asked now blocks, so that the box belongs to it: the window that
// blocks the others at the moment, else the active window, else the latest of the windows
// active last that is still shown or, hidden since, the window it belonged to; null when the
// program shows none of them.
QWidget* BlockedWindow();

// Runs `work` on a thread of its own and waits for it while the program shows that it is
// busy: the busy pointer over its windows, which keep painting (events other than the user's
// input are handled meanwhile; the user's input waits until the work is done). `work` must
// touch nothing that a window uses. An exception of `work` is thrown again here.
void WhileBusy(const std::function<void()>& work);

// Ends the program with the given exit status once control returns to the event loop.
void EndProgram(int status = 0);

// Replaces what EndProgram does (tests record the request instead); an empty function
// restores the default.
void SetEndProgram(std::function<void(int)> end);

}  // namespace kalvano::shell

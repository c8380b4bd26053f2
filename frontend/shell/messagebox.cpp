/*
 * Turns the front-end's message-box interface into Qt modal boxes or printed lines, and chooses
 * the answerer that every call reaches. The Qt answerer's four calls wrap the file names in the
 * text, convert it (FromLocal for texts that name files or folders, Latin1 for the rest) and go
 * through Ask, which maps icon and buttons to Qt's and turns Qt's result into a MsgAnswer. The
 * printed answerer writes one line per box and answers as a closed box would. Messages() hands out
 * the installed answerer or a built-in Qt one, and SetMessages swaps it.
 */
#include "frontend/shell/messagebox.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <string>

namespace kalvano::shell {

namespace {

// The answerer that SetMessages installed, not owned; null makes Messages() use the Qt boxes.
MessageBoxes* g_installed = nullptr;

// MsgIcon::None leaves the switch and gets no icon.
QMessageBox::Icon ToQt(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// MsgButtons::Ok leaves the switch and gets a lone Ok button.
QMessageBox::StandardButtons ToQt(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::Ok: break;
  }
  return QMessageBox::Ok;
}

MsgAnswer Ask(const QString& text, std::string_view title, MsgIcon icon, MsgButtons buttons) {
  // The box belongs to the window it blocks, and so stays above it.
  QMessageBox box(ToQt(icon), Latin1(title), text, ToQt(buttons), BlockedWindow());
  switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    // An Ok press counts as Ok only in an Ok/Cancel box; in a lone-Ok box it falls to
    // ClosedAnswer, which also gives Ok.
    case QMessageBox::Ok:
      if (buttons == MsgButtons::OkCancel) return MsgAnswer::Ok;
      break;
    default: break;
  }
  // Any other result, such as a box closed without a button, is answered as closing would answer.
  return ClosedAnswer(buttons);
}

}  // namespace

// Cancel where the box offers it, otherwise No for a Yes/No box, otherwise Ok: a closed
// YesNoCancel box gives Cancel, a closed YesNo box gives No.
MsgAnswer ClosedAnswer(MsgButtons buttons) {
  if (buttons == MsgButtons::YesNoCancel || buttons == MsgButtons::OkCancel) return MsgAnswer::Cancel;
  if (buttons == MsgButtons::YesNo) return MsgAnswer::No;
  return MsgAnswer::Ok;
}

void QtMessageBoxes::beep() { QApplication::beep(); }

// A box shows a long file name whole, on lines broken at its folder separators, so that
// the box, which sizes itself to its text, keeps within the screen.
void QtMessageBoxes::show(std::string_view text, std::string_view title, MsgIcon icon) {
  Ask(Latin1(model::NamesWrapped(text)), title, icon, MsgButtons::Ok);
}

MsgAnswer QtMessageBoxes::ask(std::string_view text, std::string_view title, MsgIcon icon,
                              MsgButtons buttons) {
  return Ask(Latin1(model::NamesWrapped(text)), title, icon, buttons);
}

void QtMessageBoxes::showNaming(std::string_view text, std::string_view title, MsgIcon icon) {
  Ask(FromLocal(model::NamesWrapped(text)), title, icon, MsgButtons::Ok);
}

MsgAnswer QtMessageBoxes::askNaming(std::string_view text, std::string_view title, MsgIcon icon,
                                    MsgButtons buttons) {
  return Ask(FromLocal(model::NamesWrapped(text)), title, icon, buttons);
}

void PrintedMessageBoxes::show(std::string_view text, std::string_view title, MsgIcon icon) {
  ask(text, title, icon, MsgButtons::Ok);
}

MsgAnswer PrintedMessageBoxes::ask(std::string_view text, std::string_view title, MsgIcon,
                                   MsgButtons buttons) {
  // With title "Error" and text "a\nb" the line is "box Error: a|b", so each box stays on a single
  // line.
  std::string line = "box " + std::string(title) + ": ";
  for (char c : text) line += c == '\n' ? '|' : c;
  std::fprintf(out_, "%s\n", line.c_str());
  // Flushed at once, so a program reading the stream sees each box as soon as it is asked.
  std::fflush(out_);
  return ClosedAnswer(buttons);
}

MessageBoxes& Messages() {
  // Built on the first call and kept for the rest of the program.
  static QtMessageBoxes qtBoxes;
  return g_installed != nullptr ? *g_installed : qtBoxes;
}

// Handing back the earlier answerer lets a test restore it when it is done.
MessageBoxes* SetMessages(MessageBoxes* boxes) {
  MessageBoxes* previous = g_installed;
  g_installed = boxes;
  return previous;
}

}  // namespace kalvano::shell

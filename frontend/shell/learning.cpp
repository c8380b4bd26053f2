/*
 * Builds a top-level window that shows a help or tutorial text read-only, with a Back button that
 * only hides it, so the same window can be filled and shown again. ShowHelpFile reads the named
 * help file from the application folder. If the read fails it reports the fault and returns false;
 * otherwise it gives the text and caption to the window that LearningWindow returns and shows that
 * window maximised, without blocking other windows. The window keeps whatever text it was last
 * given until SetText is called again.
 */
#include "frontend/shell/learning.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "frontend/model/atomic_file.h"
#include "frontend/shell/filefault.h"
#include "frontend/shell/helpcore.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"

namespace kalvano::shell {

Learning::Learning(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Learning");
  auto* picture1 = new QLabel(this);
  picture1->setObjectName("Picture1");
  // The picture is the style's standard information icon, drawn at 32 by 32 pixels.
  picture1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  label2_ = new QLabel("Use the scroll bar to read the entire Tutorial:", this);
  label2_->setObjectName("Label2");
  okey_ = new QPushButton("<< Back", this);
  okey_->setObjectName("okey");
  EscapeClicks(okey_);
  text2_ = new QPlainTextEdit(this);
  text2_->setObjectName("Text2");
  // Shown read-only: typed characters, Backspace included, change nothing.
  text2_->setReadOnly(true);
  // Selection by mouse and keyboard stays on, so the reader can copy parts of the text even though
  // nothing can be edited.
  text2_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Lines are not wrapped and both scroll bars are always shown, so the text keeps the layout it
  // has in the file; the label above tells the reader to scroll.
  text2_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text2_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font("MS Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  text2_->setFont(font);

  auto* top = new QHBoxLayout;
  top->addWidget(picture1);
  top->addWidget(label2_, 1);
  top->addWidget(okey_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(text2_, 1);

  connect(okey_, &QPushButton::clicked, this, &Learning::okey_Click);
}

// The raw bytes pass through DisplayText before they are shown, so Text returns the shown text,
// not the bytes given here.
void Learning::SetText(const std::string& bytes) { text2_->setPlainText(DisplayText(bytes)); }

QString Learning::Text() const { return text2_->toPlainText(); }

// Hiding instead of closing keeps the window and its text for the next ShowLearning.
void Learning::okey_Click() { hide(); }

void ShowLearning(Learning& viewer) {
  // The maximised flag is added to the current window state, so the other state bits are kept.
  viewer.setWindowState(viewer.windowState() | Qt::WindowMaximized);
  ShowModeless(&viewer);
}

bool ShowHelpFile(std::string_view name, const std::string& caption) {
  std::string text;
  try {
    text = model::ReadWholeFile(HelpFile(Model().AppDir, name).string());
  } catch (const model::FileError& error) {
    ReportFileFault(error);
    return false;
  }
  Learning& viewer = LearningWindow();
  viewer.SetText(text);
  viewer.setWindowTitle(FromLocal(caption));
  ShowLearning(viewer);
  return true;
}

}  // namespace kalvano::shell

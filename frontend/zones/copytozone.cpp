/*
 * Builds a window with one tick box per project zone, laid out in columns by CopyZonesLayoutFor,
 * and on OK passes the ticked zone numbers to the open zone form. That form either copies its
 * fields or applies its window sizer, depending on ZoneEdit.CopyKind. A copy that fails leaves the
 * window open. At most one window exists at a time, tracked through a guarded pointer.
 */
#include "frontend/zones/copytozone.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "frontend/shell/messagebox.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"
#include "frontend/zones/zoneform.h"
#include "frontend/zones/zonesystems.h"

namespace kalvano::zones {

namespace {

using shell::Latin1;

constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Layout in twips: margins, the label, one line per box, the buttons.
constexpr int kMargin = 120;
constexpr int kLabelHeight = 360;
constexpr int kBoxHeight = 300;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 400;

// A QPointer clears itself when the window is destroyed, which WA_DeleteOnClose makes happen on
// close. So CopyToZoneWindow returns null once the window has closed.
QPointer<copytozone>& Loaded() {
  static QPointer<copytozone> window;
  return window;
}

}  // namespace

copytozone::copytozone(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("copytozone");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Latin1("Copy to Zone ..."));
  const model::ProjectModel& m = shell::Model();
  // The clamp keeps the box loop and zname_ indices inside the model's zone arrays even if
  // ZoneCount is out of range.
  const int count = std::clamp<int>(m.ZoneCount, 0, model::kMaxZones);
  const CopyZonesLayout layout = CopyZonesLayoutFor(count);
  widthTwips_ = layout.widthTwips;
  const double dpi = logicalDpiX();
  const auto px = [dpi](int twips) { return TwipsToPixels(twips, dpi); };
  const int columnTwips = layout.widthTwips / layout.columns;

  label1_ = new QLabel(Latin1("Data to be copied to zone(s):"), this);
  label1_->setObjectName("Label1");
  label1_->setGeometry(px(kMargin), px(kMargin), px(layout.widthTwips - 2 * kMargin),
                       px(kLabelHeight));
  // Zones are numbered from 1, so slot 0 stays null and zone z is zname_[z].
  zname_.assign(At(count + 1), nullptr);
  for (int z = 1; z <= count; ++z) {
    auto* box = new QCheckBox(Latin1(m.ZoneCode[At(z)] + ". " + m.ZoneSketchName[At(z)]), this);
    box->setObjectName(QString("zname(%1)").arg(z));
    box->setGeometry(px(kMargin + ZoneBoxColumn(z) * columnTwips),
                     px(kMargin + kLabelHeight + ZoneBoxLine(z) * kBoxHeight),
                     px(columnTwips - kMargin), px(kBoxHeight));
    zname_[At(z)] = box;
  }
  const int lines = std::min(count, kZonesPerColumn);
  // The buttons sit below the tallest column. For example, with two lines of boxes: 120 + 360 +
  // 2*300 + 120 = 1200 twips.
  const int buttonsTop = kMargin + kLabelHeight + lines * kBoxHeight + kMargin;
  okey_ = new QPushButton(Latin1("OK"), this);
  okey_->setObjectName("okey");
  cancel_ = new QPushButton(Latin1("Cancel"), this);
  cancel_->setObjectName("cancel");
  shell::EscapeClicks(cancel_);
  // OK ends kMargin left of the centre and Cancel starts kMargin right of it, so the pair is
  // symmetric.
  const int middle = layout.widthTwips / 2;
  okey_->setGeometry(px(middle - kButtonWidth - kMargin), px(buttonsTop), px(kButtonWidth),
                     px(kButtonHeight));
  cancel_->setGeometry(px(middle + kMargin), px(buttonsTop), px(kButtonWidth), px(kButtonHeight));
  connect(okey_, &QPushButton::clicked, this, &copytozone::okey_Click);
  connect(cancel_, &QPushButton::clicked, this, &copytozone::cancel_Click);
  setFixedSize(px(layout.widthTwips), px(buttonsTop + kButtonHeight + kMargin));
  shell::CentreOnScreen(this);
}

std::vector<int> copytozone::Ticked() const {
  std::vector<int> zones;
  for (int z = 1; z <= zoneCount(); ++z) {
    if (zname(z)->isChecked()) zones.push_back(z);
  }
  return zones;
}

void copytozone::okey_Click() {
  model::ProjectModel& m = shell::Model();
  zoneform* form = ZoneFormWindow();
  // With no zone form open there is nothing to copy into, so the window simply closes.
  if (form == nullptr) {
    close();
    return;
  }
  // A false return keeps the window open so the ticks can be changed.
  if (m.ZoneEdit.CopyKind == 0) {
    if (!form->CopyFieldsTo(Ticked())) return;
  } else if (!form->ApplyWindowSizer(Ticked())) {
    return;
  }
  close();
}

void copytozone::cancel_Click() { close(); }

copytozone* CopyToZoneWindow() { return Loaded().data(); }

// A window already open is deleted before the new one is made.
void OpenCopyToZone() {
  if (copytozone* open = Loaded().data()) {
    Loaded() = nullptr;
    delete open;
  }
  auto* window = new copytozone;
  Loaded() = window;
  shell::ShowModeless(window);
}

}  // namespace kalvano::zones

/*
 * Draws the load, monthly and source-energy charts and manages three single-instance result
 * windows (peak, monthly, source) that show them. ShowChart reads a chart's data through the
 * report readers. Only when the read succeeds does it create the window on first use (running
 * Form_Load) and show it. Each window hands its data to a ChartCanvas, whose paintEvent draws it
 * in fixed drawing units scaled to the widget. Buttons map to chart numbers or to the save,
 * tabular and main-menu actions. Opening a chart served by another window unloads the current one,
 * and going back to the main menu first asks about unsaved results.
 */
#include "frontend/reports/charts.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>

#include "frontend/reports/tabular.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/openers.h"
#include "frontend/shell/run/saveoutput.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"

namespace kalvano::reports {

namespace {

// The bar colours of the load and breakdown charts, by bar.
const std::array<QColor, 9> kBarColour = {QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
                                          QColor(128, 0, 0),   QColor(128, 0, 128), QColor(128, 128, 0),
                                          QColor(255, 0, 0),   QColor(128, 128, 128), QColor(0, 0, 255)};
// The monthly charts' line colours.
const std::array<QColor, 3> kLineColour = {QColor(255, 0, 0), QColor(0, 0, 192), QColor(0, 64, 0)};

// Nine load categories, indexed like kBarColour and the bar and valcat arrays. TwoLines splits
// them, so "Window Trans." is drawn as "Window" over "Trans.".
constexpr const char* kCategories[] = {"Roof",          "Walls",         "Window Trans.",
                                       "Window Solar",  "Lights/ Equip.", "People Sens.",
                                       "People Latent", "Infil./ Vent.", "Mass Effect"};
// Six end uses for the source chart's bars, with bar i coloured kBarColour[i].
constexpr const char* kEndUses[] = {"Space Heating", "Water Heating", "Space Cooling",
                                    "Fan Motors",    "Lighting",      "Equipment"};
// Month labels, indexed by month number minus one.
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QString Q(const std::string& text) { return shell::Latin1(text); }

// A caption on two lines, broken at its first blank.
std::string TwoLines(std::string text) {
  // Only the first blank is replaced: "Lights/ Equip." becomes two lines, while "Roof" stays one.
  if (const std::size_t blank = text.find(' '); blank != std::string::npos) text[blank] = '\n';
  return text;
}

// Text with its left end (align left), right end (right) or centre (centre) at x, its
// baseline near y, in drawing units.
void Text(QPainter& p, double x, double y, const std::string& text, Qt::Alignment align,
          const QColor& colour = Qt::black) {
  p.setPen(colour);
  const double w = 2400;
  // The box is 2400 units wide, with x as its left edge, right edge or middle. AlignRight at
  // x=1350 spans -1050..1350. The box runs from y-200 to y+60, and TextDontClip lets longer text
  // spill past it.
  QRectF box(align & Qt::AlignRight ? x - w : align & Qt::AlignHCenter ? x - w / 2 : x, y - 200, w, 260);
  p.drawText(box, static_cast<int>(align | Qt::AlignVCenter) | Qt::TextDontClip, Q(text));
}

void Head(QPainter& p, const ChartHead& h) {
  Text(p, 400, 300, "Project Name: " + h.projectName, Qt::AlignLeft);
  Text(p, 400, 600, "Location:        " + h.location, Qt::AlignLeft);
}

void DrawLoads(QPainter& p, const LoadChartData& d) {
  Head(p, d.head);
  // Gridlines fall at 3500 - i*950, that is 1600, 2550, 3500, 4450 and 5400. Gains are drawn above
  // the base line and losses below it.
  const double base = 3500, full = 1900;
  p.setPen(QPen(Qt::gray, 0, Qt::DotLine));
  for (int i = -2; i <= 2; ++i) p.drawLine(QLineF(1400, base - i * full / 2, 8800, base - i * full / 2));
  p.setPen(QPen(Qt::black, 0));
  p.drawLine(QLineF(1400, base - full, 1400, base + full));
  p.drawLine(QLineF(1400, base, 8800, base));
  for (std::size_t i = 0; i < 2; ++i) {
    // plus[0] and minus[0] label the half-height lines, and plus[1] and minus[1] the full-height
    // ones.
    Text(p, 1350, base - (i + 1) * full / 2, d.plus[i], Qt::AlignRight);
    Text(p, 1350, base + (i + 1) * full / 2, d.minus[i], Qt::AlignRight);
  }
  Text(p, 400, base - full / 2 + 300, "Gains", Qt::AlignLeft);
  Text(p, 400, base + full / 2 + 300, "Losses", Qt::AlignLeft);
  Text(p, 1350, base - full - 250, d.unitsLabel, Qt::AlignRight);
  for (std::size_t b = 0; b < 9; ++b) {
    // Bars are 400 wide and 800 apart, so bar 8 spans 7900..8300 inside the axis, which ends at
    // 8800.
    const double x = 1500 + 800.0 * static_cast<double>(b);
    // A value equal to d.scale reaches full height. With scale 200, a bar of 100 rises 950 units
    // to the plus[0] line. A negative bar gives a negative h, drawing below the base, and
    // normalized() keeps that rectangle valid.
    const double h = (1900 / d.scale) * d.bar[b];
    p.fillRect(QRectF(QPointF(x, base), QPointF(x + 400, base - h)).normalized(), kBarColour[b]);
    Text(p, x + 200, base + full + 330, TwoLines(kCategories[b]), Qt::AlignHCenter, kBarColour[b]);
    Text(p, x + 200, base + full + 720, d.valcat[b], Qt::AlignHCenter, kBarColour[b]);
  }
  Text(p, 1500, 6450, d.totalCaption, Qt::AlignLeft);
}

void DrawMonthly(QPainter& p, const MonthlyChartData& d) {
  Head(p, d.head);
  const double base = 5000, full = 3500;
  p.setPen(QPen(Qt::gray, 0, Qt::DotLine));
  // Quarter gridlines at 4125, 3250, 2375 and 1500. axis[i] labels quarter i+1.
  for (int i = 1; i <= 4; ++i) p.drawLine(QLineF(1350, base - i * full / 4, 8150, base - i * full / 4));
  p.setPen(QPen(Qt::black, 0));
  p.drawLine(QLineF(1350, base - full, 1350, base));
  p.drawLine(QLineF(1350, base, 8150, base));
  for (std::size_t i = 0; i < 4; ++i) Text(p, 1300, base - (i + 1) * full / 4, d.axis[i], Qt::AlignRight);
  Text(p, 1300, base - full - 250, d.unitLabel, Qt::AlignRight);
  // Month m is centred at 1450+600(m-1): January at 1450, December at 8050.
  for (int m = 1; m <= 12; ++m) Text(p, 1450 + 600 * (m - 1), base + 250, kMonths[m - 1], Qt::AlignHCenter);
  const double f = full / d.scale;
  // kLineColour has three entries, one per line c.
  for (int c = 0; c < d.lines; ++c) {
    p.setPen(QPen(kLineColour[static_cast<std::size_t>(c)], 30));
    const auto& v = d.point[static_cast<std::size_t>(c)];
    // v is indexed by month number. Each pass joins month m to month m+1, so first=1 and last=12
    // draw 11 segments, and first==last draws none.
    for (int m = d.first; m <= d.last - 1; ++m) {
      const double x = 1450 + 600.0 * (m - 1);
      p.drawLine(QLineF(x, base - v[static_cast<std::size_t>(m)] * f, x + 600,
                        base - v[static_cast<std::size_t>(m + 1)] * f));
    }
  }
  // Legend and totals.
  for (std::size_t c = 0; c < 2; ++c) {
    const double y = 5700 + 300.0 * static_cast<double>(c);
    p.setPen(QPen(kLineColour[c], 30));
    p.drawLine(QLineF(1450, y, 1950, y));
    Text(p, 2050, y, d.legend[c], Qt::AlignLeft);
    Text(p, 4600, y, d.totalCaptions[c], Qt::AlignLeft);
    Text(p, 6400, y, c == 0 ? d.totheat : d.totcool, Qt::AlignLeft);
  }
  if (d.line5) {
    p.setPen(QPen(kLineColour[2], 30));
    p.drawLine(QLineF(1450, 6300, 1950, 6300));
  }
  Text(p, 2050, 6300, d.label8, Qt::AlignLeft);
}

void DrawSource(QPainter& p, const SourceChartData& d) {
  Head(p, d.head);
  const double base = 5000, full = 3500;
  p.setPen(QPen(Qt::gray, 0, Qt::DotLine));
  // Same layout as the monthly chart, with the axis spanning 1900..7700.
  for (int i = 1; i <= 4; ++i) p.drawLine(QLineF(1900, base - i * full / 4, 7700, base - i * full / 4));
  p.setPen(QPen(Qt::black, 0));
  p.drawLine(QLineF(1900, base - full, 1900, base));
  p.drawLine(QLineF(1900, base, 7700, base));
  for (std::size_t i = 0; i < 4; ++i) Text(p, 1850, base - (i + 1) * full / 4, d.axis[i], Qt::AlignRight);
  Text(p, 1850, base - full - 250, d.valueUnit, Qt::AlignRight);
  const double factor = full / d.scale;
  for (std::size_t i = 0; i < 6; ++i) {
    // Bars are 500 wide and 1000 apart, starting at 2000.
    const double x = 2000 + 1000.0 * static_cast<double>(i);
    p.fillRect(QRectF(QPointF(x, base), QPointF(x + 500, base - d.bar[i] * factor)).normalized(), kBarColour[i]);
    Text(p, x + 250, base + 300, TwoLines(kEndUses[i]), Qt::AlignHCenter);
    // value is offset by one: bars 0..5 show value[1..6], and value[0] is not drawn here.
    Text(p, x + 250, base + 680, d.value[i + 1], Qt::AlignHCenter, kBarColour[i]);
    // Only the last four end uses (Space Cooling through Equipment) get a kWh line, from
    // kwh[0..3].
    if (i >= 2) Text(p, x + 250, base + 950, d.kwh[i - 2], Qt::AlignHCenter, kBarColour[i]);
  }
  // Unit captions sit at the heights of the value and kWh rows, left of the axis.
  Text(p, 1850, base + 680, d.valueUnit, Qt::AlignRight);
  Text(p, 1850, base + 950, d.kwhUnit, Qt::AlignRight);
  Text(p, 2000, 6400, "Source E.U.F.:" + d.euf, Qt::AlignLeft);
}

// One guarded pointer per window kind. QPointer turns null once its widget is destroyed, so
// Window() then builds a fresh one.
QPointer<peak>& ThePeak() {
  static QPointer<peak> w;
  return w;
}
QPointer<monthly>& TheMonthly() {
  static QPointer<monthly> w;
  return w;
}
QPointer<source>& TheSource() {
  static QPointer<source> w;
  return w;
}

template <typename W>
W& Window(QPointer<W>& w) {
  // Form_Load runs only when the window is created, never on a later reuse.
  if (w.isNull()) {
    w = new W;
    w->Form_Load();
  }
  return *w;
}

template <typename W>
void Unload(QPointer<W>& w) {
  if (w.isNull()) return;
  w->hide();
  // deleteLater defers destruction, so the pointer is cleared at once. A ShowChart in the same
  // event pass then builds a new window instead of reusing the one about to be deleted.
  w->deleteLater();
  w = nullptr;
}

}  // namespace

// autoFill with a white Window colour paints a white background under the chart.
ChartCanvas::ChartCanvas(QWidget* parent) : QWidget(parent) {
  setMinimumSize(640, 430);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
}

void ChartCanvas::SetData(Data data) {
  data_ = std::move(data);
  update();
}

QPointF ChartCanvas::ToPixels(double x, double y) const {
  // The smaller ratio keeps the whole design area visible with its aspect preserved. paintEvent
  // uses the same factor.
  const double s = std::min(width() / kDesignWidth, height() / kDesignHeight);
  return {x * s, y * s};
}

void ChartCanvas::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  const double s = std::min(width() / kDesignWidth, height() / kDesignHeight);
  p.scale(s, s);
  QFont font = p.font();
  // The font is sized in drawing units, so after scale() the text grows and shrinks with the
  // canvas.
  font.setPixelSize(130);
  p.setFont(font);
  // If data_ holds none of the three chart types, only the white background shows.
  if (const auto* d = std::get_if<LoadChartData>(&data_)) DrawLoads(p, *d);
  else if (const auto* d2 = std::get_if<MonthlyChartData>(&data_)) DrawMonthly(p, *d2);
  else if (const auto* d3 = std::get_if<SourceChartData>(&data_)) DrawSource(p, *d3);
}

ChartWindow::ChartWindow(int firstChart, int lastChart, std::initializer_list<ButtonSpec> buttons)
    : first_(firstChart), last_(lastChart) {
  auto* layout = new QVBoxLayout(this);
  canvas_ = new ChartCanvas(this);
  canvas_->setObjectName("chart");
  layout->addWidget(canvas_, 1);
  output_ = new QLabel(this);
  output_->setObjectName("OutputFile");
  layout->addWidget(output_);
  auto* grid = new QGridLayout;
  int column = 0;
  for (const ButtonSpec& b : buttons) {
    auto* button = new QPushButton(b.caption, this);
    button->setObjectName(b.name);
    buttons_[b.name] = button;
    // Buttons fill a grid five per row in list order. With ten buttons, the sixth goes to row 1,
    // column 0.
    grid->addWidget(button, column / 5, column % 5);
    ++column;
    const int chart = b.chart;
    // kSave, kTabular and kMainMenu select actions, and any other value is a chart number.
    connect(button, &QPushButton::clicked, this, [this, chart] {
      if (chart == kSave) save_Click();
      else if (chart == kTabular) Tabular_Click();
      else if (chart == kMainMenu) Command1_Click();
      else Chart_Click(chart);
    });
  }
  layout->addLayout(grid);
  shell::EscapeClicks(Command1());  // Main Menu
}

QPushButton* ChartWindow::button(const std::string& name) const {
  const auto it = buttons_.find(name);
  // Unknown names give nullptr. The constructors dereference the result directly, so the names
  // they pass must match their button lists.
  return it == buttons_.end() ? nullptr : it->second;
}

void ChartWindow::Form_Load() {
  resize(900, 640);
  shell::CentreOnScreen(this);
  output_->setText(shell::FromLocal(shell::Model().OutputFile));
}

// Runs on each activation, so the label follows the model's current OutputFile and "Main Menu" is
// usable again.
void ChartWindow::Form_Activate() {
  Command1()->setEnabled(true);
  output_->setText(shell::FromLocal(shell::Model().OutputFile));
}

bool ChartWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QWidget::event(event);
}

void ChartWindow::closeEvent(QCloseEvent* event) {
  // The window unloads itself when it goes back to the main menu; an answer that keeps it
  // (a save first, or Cancel) keeps it open.
  event->ignore();
  Command1_Click();
}

// Only buttons given a "chart" property take part. With peak showing the peak cooling chart,
// peakcool is disabled and the other three load buttons are enabled.
void ChartWindow::EnableCharts(int shown) {
  for (int chart = first_; chart <= last_; ++chart)
    for (const auto& [name, b] : buttons_)
      if (b->property("chart").isValid() && b->property("chart").toInt() == chart) b->setEnabled(chart != shown);
}

void ChartWindow::Chart_Click(int chart) {
  // A chart of another window replaces this one only when it opened: a reader that refuses
  // has shown its message, and this chart stays.
  if (ShowChart(chart) && (chart < first_ || chart > last_)) Unload();
}

void ChartWindow::Tabular_Click() {
  // Unloads only when the viewer actually opened.
  if (OpenTabularViewer(3)) Unload();  // the monthly summaries
}

void ChartWindow::save_Click() {
  // Disabled so a second dialog cannot be started. The dialog's cancelled and saved signals
  // re-enable it.
  save()->setEnabled(false);
  OpenSaveOutput();
}

void ChartWindow::OpenSaveOutput() {
  // From a results window the dialog's "Run" is disabled; the end of the save, saved or
  // cancelled, gives this window its "Main Menu" and "Save Output" back.
  if (!shell::OpenWindow(shell::window::saveoutput, 1) || !shell::SaveOutputDialogExists()) return;
  for (auto ended : {&shell::saveoutform::cancelled, &shell::saveoutform::saved}) {
    connect(&shell::SaveOutputDialog(), ended, this, [this] {
      Command1()->setEnabled(true);
      save()->setEnabled(true);
    });
  }
}

void ChartWindow::Command1_Click() {
  const model::ProjectModel& m = shell::Model();
  // Only unsaved results prompt. Yes opens the save and keeps the window; No falls through to the
  // main menu; any other answer keeps the window with "Main Menu" enabled.
  if (m.ResultsExist == 1 && m.OutputSaved == 0) {
    const shell::MsgAnswer answer = shell::Messages().ask(
        kUnsavedResultsText, kUnsavedResultsTitle, model::MsgIcon::Information, shell::MsgButtons::YesNoCancel);
    if (answer == shell::MsgAnswer::Yes) {
      OpenSaveOutput();
      return;
    }
    if (answer != shell::MsgAnswer::No) {
      Command1()->setEnabled(true);
      return;
    }
  }
  shell::ShowModeless(&shell::MainMenu());
  Unload();
}

// The window covers the four load charts. Only their buttons get a "chart" property, so
// EnableCharts toggles just those.
peak::peak()
    : ChartWindow(kPeakHeatingChart, kAnnualCoolingChart,
                  {{"save", "Save Output", kSave},
                   {"Command2", "Tabular", kTabular},
                   {"source", "Breakdown", kSourceEnergyChart},
                   {"utility", "Utility Costs", kMonthlyCostChart},
                   {"monenergy", "Monthly HC", kMonthlyEnergyChart},
                   {"annucool", "Ann. Cooling", kAnnualCoolingChart},
                   {"annuheat", "Ann. Heating", kAnnualHeatingChart},
                   {"peakcool", "Peak Cooling", kPeakCoolingChart},
                   {"peakheat", "Peak Heating", kPeakHeatingChart},
                   {"Command1", "Main Menu", kMainMenu}}) {
  button("annucool")->setProperty("chart", kAnnualCoolingChart);
  button("annuheat")->setProperty("chart", kAnnualHeatingChart);
  button("peakcool")->setProperty("chart", kPeakCoolingChart);
  button("peakheat")->setProperty("chart", kPeakHeatingChart);
}

void peak::Show(const LoadChartData& d) {
  canvas()->SetData(d);
  setWindowTitle(shell::FromLocal(d.caption));
  // Disables the button of the chart now drawn, so the user cannot reopen the same chart.
  EnableCharts(d.chart);
  shell::ShowModeless(this);
}

// Goes through the singleton so its pointer is cleared as well.
void peak::Unload() { reports::Unload(ThePeak()); }

// Covers the energy and cost charts. Only utility and monenergy take part in EnableCharts.
monthly::monthly()
    : ChartWindow(kMonthlyEnergyChart, kMonthlyCostChart,
                  {{"save", "Save Output", kSave},
                   {"Command2", "Tabular", kTabular},
                   {"utility", "Utility Costs", kMonthlyCostChart},
                   {"source", "Breakdown", kSourceEnergyChart},
                   {"monenergy", "Monthly HC", kMonthlyEnergyChart},
                   {"anncool", "Ann. Cooling", kAnnualCoolingChart},
                   {"annheat", "Ann. Heating", kAnnualHeatingChart},
                   {"peakcool", "Peak Cooling", kPeakCoolingChart},
                   {"peakheat", "Peak Heating", kPeakHeatingChart},
                   {"Command1", "Main Menu", kMainMenu}}) {
  button("utility")->setProperty("chart", kMonthlyCostChart);
  button("monenergy")->setProperty("chart", kMonthlyEnergyChart);
}

void monthly::Show(const MonthlyChartData& d) {
  canvas()->SetData(d);
  setWindowTitle(shell::FromLocal(d.caption));
  EnableCharts(d.chart);
  shell::ShowModeless(this);
}

void monthly::Unload() { reports::Unload(TheMonthly()); }

// Its range is the single breakdown chart, and only Command4 carries a "chart" property.
source::source()
    : ChartWindow(kSourceEnergyChart, kSourceEnergyChart,
                  {{"save", "Save Output", kSave},
                   {"Command5", "Tabular", kTabular},
                   {"Command4", "Breakdown", kSourceEnergyChart},
                   {"Command3", "Utility Costs", kMonthlyCostChart},
                   {"Command2", "Monthly HC", kMonthlyEnergyChart},
                   {"annucool", "Ann. Cooling", kAnnualCoolingChart},
                   {"annuheat", "Ann. Heating", kAnnualHeatingChart},
                   {"peakcool", "Peak Cooling", kPeakCoolingChart},
                   {"peakheat", "Peak Heating", kPeakHeatingChart},
                   {"Command1", "Main Menu", kMainMenu}}) {
  button("Command4")->setProperty("chart", kSourceEnergyChart);
}

void source::Show(const SourceChartData& d) {
  canvas()->SetData(d);
  setWindowTitle(shell::FromLocal(d.caption));
  // Always the breakdown chart, so "Breakdown" is always disabled here.
  EnableCharts(kSourceEnergyChart);
  shell::ShowModeless(this);
}

void source::Unload() { reports::Unload(TheSource()); }

bool ShowChart(int chart) {
  model::ProjectModel& m = shell::Model();
  model::MessageBoxes& boxes = shell::Messages();
  // Load charts form a numeric range. Any chart that is neither load nor monthly falls to the
  // source-energy reader.
  if (chart >= kPeakHeatingChart && chart <= kAnnualCoolingChart) {
    const auto d = ReadLoadChart(m, boxes, chart);
    if (d) Window(ThePeak()).Show(*d);
    // Returns whether the data was read. Nothing is created or shown when the reader refused.
    return d.has_value();
  }
  if (chart == kMonthlyEnergyChart || chart == kMonthlyCostChart) {
    const auto d = ReadMonthlyChart(m, boxes, chart);
    if (d) Window(TheMonthly()).Show(*d);
    return d.has_value();
  }
  const auto d = ReadSourceEnergy(m, boxes);
  if (d) Window(TheSource()).Show(*d);
  return d.has_value();
}

// These entry points ignore ShowChart's result.
void ShowPeakHeatingLoads() { ShowChart(kPeakHeatingChart); }
void ShowPeakCoolingLoads() { ShowChart(kPeakCoolingChart); }
void ShowAnnualHeatingLoads() { ShowChart(kAnnualHeatingChart); }
void ShowAnnualCoolingLoads() { ShowChart(kAnnualCoolingChart); }
void ShowMonthlyEnergy() { ShowChart(kMonthlyEnergyChart); }
void ShowMonthlyUtilityCosts() { ShowChart(kMonthlyCostChart); }
void ShowSourceEnergy() { ShowChart(kSourceEnergyChart); }

// Null when that window is not open.
peak* PeakWindow() { return ThePeak().data(); }
monthly* MonthlyWindow() { return TheMonthly().data(); }
source* SourceWindow() { return TheSource().data(); }

// Unloads all three windows without asking about unsaved results.
void UnloadCharts() {
  Unload(ThePeak());
  Unload(TheMonthly());
  Unload(TheSource());
}

}  // namespace kalvano::reports

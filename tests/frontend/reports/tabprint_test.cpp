// Printing the viewer's page: a real report's pages printed through the printer seam to PDF
// files, read back with pdfinfo, pdftotext and pdffonts (poppler-utils).
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/reports/core/tabextract.h"
#include "frontend/reports/tabprint.h"
#include "frontend/reports/tabular.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "report_runs.h"
#include "reports_test_support.h"

namespace kalvano::reports::test {
namespace {

namespace fs = std::filesystem;

// Runs the program and returns only its standard output; a run that has not finished within 60
// seconds returns an empty string, so the checks built on it fail rather than hang.
std::string Tool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000)) return {};
  return p.readAllStandardOutput().toStdString();
}

// Reads the page count from pdfinfo's "Pages:" line, where stoi skips the blanks after the
// six-character prefix. It returns -1 when the tool printed nothing or had no such line, so it
// never equals a printed count.
int PdfPages(const fs::path& pdf) {
  std::istringstream info(Tool("pdfinfo", {QString::fromStdString(pdf.string())}));
  for (std::string line; std::getline(info, line);)
    if (line.starts_with("Pages:")) return std::stoi(line.substr(6));
  return -1;
}

// Blanks runs folded to one, ends trimmed: pdftotext's layout keeps columns only roughly.
std::string Folded(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Form feeds and carriage returns count as blanks, and a blank is added only after a
    // non-blank. For example, "  A \f  B  " folds to "A B", with no leading blank. Newlines are
    // kept, so lines stay apart.
    if (c == ' ' || c == '\f' || c == '\r') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// SetUp runs the sample into "run" and makes it the session's model, so views called with
// shell::Model() read that run's report.
class TabPrint : public ReportsTest {
 protected:
  void SetUp() override {
    ReportsTest::SetUp();
    ASSERT_EQ(RunSample(m, base.path("run"), SampleRun{}), 0);
    shell::Model() = m;
  }
  // Prints `text` through the seam to a PDF file; checks pages and text against the sheets.
  void CheckPrinted(const std::string& text, const fs::path& pdf) {
    // The chooser replaces the print dialog: it points the printer at a PDF file and accepts. The
    // lambda holds pdf by reference, which stays valid for this call.
    SetPrinterChooser([&pdf](QPrinter& printer, QWidget*) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(pdf.string()));
      return true;
    });
    const int printed = PrintWithDialog(text, "", nullptr);
    const auto sheets = FormFeedSheets(text);
    ASSERT_FALSE(sheets.empty());
    // The count PrintWithDialog returns must match the pages pdfinfo finds in the file. There must
    // be at least one page per form-feed sheet.
    EXPECT_EQ(printed, PdfPages(pdf));
    EXPECT_GE(printed, static_cast<int>(sheets.size()));
    // More sheets only where one overflows a page (about 90 lines of 7 pt on A4).
    std::size_t longest = 0;
    std::string widest;
    for (const auto& sheet : sheets) {
      for (const std::string& l : sheet) {
        if (l.size() > longest) {
          longest = l.size();
          widest = l;
        }
      }
    }
    // A sheet under 80 lines cannot overflow an A4 page at this size, so when every sheet is that
    // short, pages and sheets must match one for one.
    if (std::all_of(sheets.begin(), sheets.end(), [](const auto& s) { return s.size() < 80; })) {
      EXPECT_EQ(printed, static_cast<int>(sheets.size()));
    }
    const std::string words =
        Folded(Tool("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"}));
    for (const auto& sheet : sheets) {
      // Only each sheet's first and last lines are looked for, both sides folded; a line that
      // folds to nothing is skipped.
      for (const std::string* l : {&sheet.front(), &sheet.back()}) {
        if (Folded(*l).empty()) continue;
        EXPECT_NE(words.find(Folded(*l)), std::string::npos) << *l;
      }
    }
    // The widest line must be longer than 120 characters and found whole in the printed text,
    // which shows long lines are not cut at the page edge.
    EXPECT_GT(longest, 120u);
    EXPECT_NE(words.find(Folded(widest)), std::string::npos) << widest;
    // Printed in the viewers' fixed-pitch font (embedded under its name without blanks).
    const std::string fonts = Tool("pdffonts", {QString::fromStdString(pdf.string())});
    // pdffonts lists the embedded font with its blanks removed, so the family name is compared the
    // same way.
    const std::string family = shell::FixedPitchFont().family().remove(' ').toStdString();
    EXPECT_NE(fonts.find(family), std::string::npos) << fonts;
  }
  model::ProjectModel m;
};

TEST_F(TabPrint, monthly_summaries_and_a_zone_page_print_whole_one_sheet_per_form_feed_page) {
  const TabView summaries = WriteTabSum(shell::Model(), boxes);
  ASSERT_TRUE(summaries.shown);
  CheckPrinted(summaries.text, base.path("summaries.pdf"));
  const TabView zones = WriteTabZone(shell::Model(), boxes);
  ASSERT_TRUE(zones.shown);
  CheckPrinted(zones.text, base.path("zones.pdf"));
}

// Button 2 shows the monthly summaries, and button 7 prints the page shown. After the cancelled
// print, only the button pressed is greyed, as for a view.
TEST_F(TabPrint, the_print_button_prints_the_page_shown_and_a_cancel_prints_nothing) {
  tabular& viewer = TabularViewer();
  viewer.Summary_Click(2);
  int asked = 0;
  const fs::path pdf = base.path("viewer.pdf");
  SetPrinterChooser([&](QPrinter& printer, QWidget*) {
    ++asked;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    return false;  // cancelled
  });
  viewer.Summary_Click(7);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_FALSE(viewer.Summary(7)->isEnabled());
  EXPECT_TRUE(viewer.Summary(2)->isEnabled());

  SetPrinterChooser([&](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    return true;
  });
  viewer.Summary_Click(7);
  // Once the chooser accepts, the PDF holds one page per form-feed sheet of the page shown.
  EXPECT_EQ(PdfPages(pdf), static_cast<int>(FormFeedSheets(viewer.PageText()).size()));
  EXPECT_NE(viewer.PageText().find("M O N T H L Y"), std::string::npos);
}

}  // namespace
}  // namespace kalvano::reports::test

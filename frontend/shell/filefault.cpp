#include "frontend/shell/filefault.h"

#include "frontend/model/helpers.h"
#include "frontend/shell/messagebox.h"

#include <string>

namespace kalvano::shell {

void ReportFileFault(const model::FileError& error) { ReportFileFault(Messages(), error); }

void ReportFileFault(MessageBoxes& boxes, const model::FileError& error) {
  const std::string text = model::FileErrorBoxText(error);
  const std::string title = model::FileErrorTitle(error.number());
  if (error.namesFile()) {
    boxes.showNaming(text, title, MsgIcon::Exclamation);
  } else {
    boxes.show(text, title, MsgIcon::Exclamation);
  }
}

}  // namespace kalvano::shell

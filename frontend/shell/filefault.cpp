/*
 * Both functions answer through Messages(), the message boxes in force at the call.
 */
#include "frontend/shell/filefault.h"

#include "frontend/model/helpers.h"
#include "frontend/shell/messagebox.h"

namespace kalvano::shell {

void ReportFileFault(const model::FileError& error) { model::ReportFileFault(Messages(), error); }

bool MayReplace(std::string_view question, std::string_view title, const std::string& path) {
  // A blank line parts the question from the name given by model::BoxName.
  const std::string text = std::string(question) + "\n\n" + model::BoxName(path);
  return Messages().askNaming(text, title, MsgIcon::Exclamation, MsgButtons::YesNo) == MsgAnswer::Yes;
}

}  // namespace kalvano::shell

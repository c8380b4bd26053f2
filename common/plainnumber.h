// The one reading of a number that a line holds in fixed columns, shared by every reader of
// project files and data bases: the engine reads a field of so many columns as one number, the
// front-end reads the whole text. They agree on a text that is one plain number (digits with at
// most one decimal point, a minus sign in front; no point at all when `whole`, a field that the
// engine reads as a whole number) within the field's columns, and on a blank one (0); on no
// other text.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>

namespace kalvano::numbers {

// The number that `text` (a field's text from its first column) holds, read as above within
// `width` columns; none for any other text.
inline std::optional<double> PlainNumberOf(std::string_view text, bool whole = false, std::size_t width = 10) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0.0;
  const std::size_t end = text.find_last_not_of(' ') + 1;
  if (end > width) return std::nullopt;
  std::string_view number = text.substr(first, end - first);
  const bool minus = number.front() == '-';
  if (minus) number.remove_prefix(1);
  const std::ptrdiff_t points = std::count(number.begin(), number.end(), '.');
  if (number.empty() || number == "." || points > (whole ? 0 : 1) ||
      !std::all_of(number.begin(), number.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); })) {
    return std::nullopt;
  }
  double v = 0;
  std::from_chars(number.data(), number.data() + number.size(), v);
  return minus ? -v : v;
}

}  // namespace kalvano::numbers

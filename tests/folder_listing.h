// What a folder holds, entry by entry, to show that something changed no file there: each
// entry's kind and mode, the bytes of a file and the target of a link (links not followed),
// and, where asked, its size and time of last change too. Empty for a folder that is not there.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include <sys/stat.h>

namespace kalvano::test {

enum class ListTimes { No, Yes };

inline std::map<std::string, std::string> FolderListing(const std::filesystem::path& folder,
                                                        ListTimes times = ListTimes::No) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> listing;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(folder, ec)) {
    struct stat st {};
    if (::lstat(e.path().c_str(), &st) != 0) continue;
    std::ostringstream head;
    head << std::oct << st.st_mode << std::dec << ' ';
    if (times == ListTimes::Yes) {
      head << st.st_size << ' ' << st.st_mtim.tv_sec << '.' << st.st_mtim.tv_nsec << ' ';
    }
    std::string entry = head.str();
    if (S_ISREG(st.st_mode)) {
      // Read in blocks into one string: a base folder's listing holds the engine's program too.
      std::ifstream in(e.path(), std::ios::binary);
      entry.reserve(entry.size() + static_cast<std::size_t>(st.st_size));
      char block[65536];
      while (in.read(block, sizeof block) || in.gcount() > 0) {
        entry.append(block, static_cast<std::size_t>(in.gcount()));
      }
    } else if (S_ISLNK(st.st_mode)) {
      entry += fs::read_symlink(e.path(), ec).string();
    }
    listing[fs::relative(e.path(), folder).string()] = std::move(entry);
  }
  return listing;
}

}  // namespace kalvano::test

// A base folder for a test that runs the built tool and engine: a copy of the build's base
// folder (its installed data, kvan64 and the installed files of temp/), without the front-end
// and the rest of temp/. With the whole-file reads and writes those tests make.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/runfiles.h"

namespace kalvano::test {

// A file's bytes (empty when it is missing).
inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes `bytes` as the whole file `p`.
inline void Spit(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Fills the folder `base` (made when missing) as a copy of the build's base folder `from`.
inline void CopyBase(const std::filesystem::path& from, const std::filesystem::path& base) {
  namespace fs = std::filesystem;
  fs::create_directories(base);
  for (const auto& e : fs::directory_iterator(from)) {
    const std::string name = e.path().filename().string();
    if (name == "kalvano-ec" || name == files::kTempDir) continue;
    fs::copy(e.path(), base / name, fs::copy_options::recursive);
  }
  fs::create_directory(base / files::kTempDir);
  for (const char* installed : {"tab.sym", "ltshlf.dat", "tavik$.unt"}) {
    fs::copy_file(from / files::kTempDir / installed, base / files::kTempDir / installed);
  }
}

}  // namespace kalvano::test

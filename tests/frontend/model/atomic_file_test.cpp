// A set of files replaced together: a rename that fails part-way puts back every file that
// the set had already replaced, and a set abandoned before its renames changes nothing. No
// temporary file is left either way.
#include "frontend/model/atomic_file.h"
#include "test_support.h"
#include "tests/folder_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace kalvano::model {
namespace {
namespace fs = std::filesystem;
using test::TempBase;

// The set: an existing file, a new one, one reached through a link, and an existing last one.
struct Member {
  const char* name;  // the name the set writes to
  const char* file;  // where its file is
};
constexpr Member kMembers[] = {
    {"first.txt", "first.txt"},
    {"temp/new.zon", "temp/new.zon"},
    {"sketch/link.all", "sketch/real.all"},
    {"last.tmp", "last.tmp"},
};
constexpr int kCount = static_cast<int>(std::size(kMembers));

// The set written over a fresh base folder that holds the earlier files.
struct CommitSet {
  CommitSet() {
    base.write("first.txt", "earlier first\r\n");
    base.write("sketch/real.all", "earlier sketch\r\n");
    fs::create_symlink("real.all", base.path("sketch/link.all"));
    base.write("last.tmp", "earlier last\r\n");
    fs::permissions(base.path("last.tmp"), fs::perms::owner_read | fs::perms::owner_write);
    for (const Member& m : kMembers) {
      files.emplace_back(base.path(m.name));
      files.back().line(std::string("new ") + m.name);
    }
  }
  std::vector<const AtomicFile*> all() const {
    std::vector<const AtomicFile*> set;
    for (const AtomicFile& f : files) set.push_back(&f);
    return set;
  }
  std::map<std::string, std::string> listing() const { return kalvano::test::FolderListing(base.dir()); }
  // The same without the hidden files that a commit in progress makes.
  std::map<std::string, std::string> shown() const {
    std::map<std::string, std::string> entries = listing();
    std::erase_if(entries, [](const auto& entry) { return fs::path(entry.first).filename().string()[0] == '.'; });
    return entries;
  }

  TempBase base;
  std::vector<AtomicFile> files;
};

TEST(CommitAll, a_rename_that_fails_part_way_puts_back_every_file_already_replaced) {
  struct Case {
    int failing;  // the member whose file becomes a folder once every file is staged
    bool lastSeals;
  };
  const Case cases[] = {{0, false}, {1, false}, {2, false}, {3, false}, {0, true}, {2, true}, {3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "member " << c.failing << (c.lastSeals ? ", last seals" : ""));
    const CommitSet set;
    std::map<std::string, std::string> expected;
    int asked = 0;
    CommitPlan plan{.lastSeals = c.lastSeals, .abandon = [&] {
                      // Just before the first rename, something takes the place of one file.
                      if (++asked == kCount + 1) {
                        const std::string file = set.base.path(kMembers[c.failing].file);
                        fs::remove(file);
                        fs::create_directories(file + "/inside");
                        expected = set.shown();
                      }
                      return false;
                    }};
    try {
      CommitAll(set.all(), plan);
      ADD_FAILURE() << "the set was written";
    } catch (const FileError& e) {
      EXPECT_EQ(e.number(), kErrPathFileAccess);
      EXPECT_EQ(e.detail(), set.base.path(kMembers[c.failing].name));
    }
    EXPECT_EQ(asked, kCount + 1);
    // Every other file as it was (a new one gone again, a link still a link to its earlier
    // file), and no temporary file left.
    EXPECT_EQ(set.listing(), expected);
    EXPECT_TRUE(fs::is_symlink(set.base.path("sketch/link.all")));
  }
}

TEST(CommitAll, a_set_abandoned_before_its_renames_changes_nothing) {
  const CommitSet set;
  const auto before = set.listing();
  for (const int at : {1, 2, kCount, kCount + 1}) {
    for (const bool lastSeals : {false, true}) {
      SCOPED_TRACE(testing::Message() << "asked " << at << (lastSeals ? ", last seals" : ""));
      int asked = 0;
      EXPECT_FALSE(CommitAll(set.all(), {.lastSeals = lastSeals, .abandon = [&] { return ++asked == at; }}));
      EXPECT_EQ(asked, at);
      EXPECT_EQ(set.listing(), before);
    }
  }
  // Not abandoned, the whole set is replaced: the linked file through its link, the last
  // file with its permissions, and no earlier file is kept.
  EXPECT_TRUE(CommitAll(set.all(), {.lastSeals = true, .abandon = [] { return false; }}));
  for (const Member& m : kMembers) EXPECT_EQ(set.base.read(m.file), std::string("new ") + m.name + "\r\n");
  EXPECT_TRUE(fs::is_symlink(set.base.path("sketch/link.all")));
  EXPECT_EQ(fs::status(set.base.path("last.tmp")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(set.shown(), set.listing());
}

}  // namespace
}  // namespace kalvano::model

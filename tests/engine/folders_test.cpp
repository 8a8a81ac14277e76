// The game's own folders: XDG paths only when absolute, the account's home folder
// when HOME is unset or no path, and the note that says which home was taken.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/services/folders.h"

namespace {

TEST(UserFolders, RelativePathsAreIgnoredAndWithoutHomeTheAccountsHomeIsSaid) {
  const passwd* account = getpwuid(getuid());
  if (!account || !account->pw_dir || account->pw_dir[0] != '/' || std::string(account->pw_dir) == "/")
    GTEST_SKIP() << "this account has no home folder";
  const std::string account_home = account->pw_dir;
  const struct {
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    std::string folder;
    bool noted;
  } cases[] = {
      {"/x/data", "/h", "/x/data/ringbots", false},
      {"relative/data", "/h", "/h/.local/share/ringbots", false},
      {"", "/h", "/h/.local/share/ringbots", false},
      {nullptr, nullptr, account_home + "/.local/share/ringbots", true},
      {"relative", "also/relative", account_home + "/.local/share/ringbots", true},
  };
  for (const auto& c : cases) {
    c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    std::string note;
    EXPECT_EQ(eng::user_folder("XDG_DATA_HOME", ".local/share", &note), c.folder) << (c.xdg ? c.xdg : "unset");
    EXPECT_EQ(note, c.noted ? "HOME is not set: using the account's home folder " + account_home : "");
  }
}

}  // namespace

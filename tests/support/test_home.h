#pragma once
// The folders a case's own home is made of: test_main points these variables into a
// fresh temporary folder before every case.

#include <array>

namespace test {

struct HomeFolder {
  const char* variable;
  const char* folder;  ///< under the case's temporary folder
};

inline constexpr std::array<HomeFolder, 5> kHomeFolders{{
    {"HOME", "home"},
    {"XDG_DATA_HOME", "data"},
    {"XDG_STATE_HOME", "state"},
    {"XDG_CONFIG_HOME", "config"},
    {"XDG_CACHE_HOME", "cache"},
}};

}  // namespace test

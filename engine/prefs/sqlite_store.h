#pragma once
// The store on an open, checked SQLite file. Internal to engine/prefs: the program
// opens stores with open_sqlite_store.

#include <sqlite3.h>

#include <memory>
#include <string>

#include "engine/prefs/pref_store.h"
#include "engine/prefs/save_lock.h"

namespace eng {

/// Takes `db` and `lock`; reads every value into memory.
std::unique_ptr<PrefStore> make_sqlite_store(std::string path, sqlite3* db, SaveLock lock, Log& log,
                                             const StoreClock& clock);

}  // namespace eng

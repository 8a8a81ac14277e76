/*
 * Passes each call on to an inner store and remembers whether anything was written since the last
 * flush. The setters and commit_pending raise one flag, and flush_if_written clears it and starts
 * the asynchronous copy.
 */
#include "web/browser_store.h"

#include <emscripten.h>

namespace web {

namespace {
// Shared by all stores, as the static functions have no object to ask.
bool written = false;
}  // namespace

void BrowserStore::note_written() { written = true; }

void BrowserStore::set_int(std::string_view key, int value) {
  inner_->set_int(key, value);
  note_written();
}

void BrowserStore::set_ad_record(std::string_view key, int value) {
  inner_->set_ad_record(key, value);
  note_written();
}

void BrowserStore::set_record(std::string_view table, std::string_view key, std::string_view value) {
  inner_->set_record(table, key, value);
  note_written();
}

void BrowserStore::commit_pending() {
  // A falling count means that held writes went through: 3 before and 1 after marks the folder, 3
  // and 3 does not.
  const int before = inner_->pending_writes();
  inner_->commit_pending();
  if (inner_->pending_writes() < before) note_written();
}

void BrowserStore::flush_if_written() {
  if (!written) return;
  written = false;
  // One flush at a time; a write during it marks the folder again.
  EM_ASM({
    const page = Module.ringbotsStore;
    if (page.flushing) { page.again = true; return; }
    page.flushing = true;
    const run = () => FS.syncfs(false, (err) => {
      if (err && !page.warned) {
        // Set once, so repeated failures warn a single time.
        page.warned = true;
        Module.ccall('ringbots_warn', null, [ 'string', 'string' ],
                     [ 'prefs: the browser did not keep the save (' + err + '); playing on, progress may not be saved',
                       'The browser did not keep the save: progress may be lost' ]);
      }
      if (page.again) { page.again = false; run(); } else { page.flushing = false; }
    });
    run();
  });
}

}  // namespace web

/*
 * Runs coroutines in steps on behalf of components. start takes over the coroutine and runs its
 * first step at once; a step ends at a wait or at the end of the coroutine. After a wait, step
 * notes when to resume, and resume_due continues the ones that are due. Stopped entries stay in
 * the list until sweep removes them, which happens only while no step is running, as counted by
 * depth_.
 */
#include "engine/sequence/sequence.h"

#include <algorithm>

#include "engine/time/time.h"

namespace eng {

namespace {
// Game time is a sum of float frame times; this keeps 36 frames of 1/60 s a full 0.6 s.
constexpr double kClockSlack = 1e-6;
}  // namespace

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

SequenceRunner::~SequenceRunner() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
}

SequenceId SequenceRunner::start(Component* owner, std::string name, Sequence seq) {
  // A sequence may restart its own name: the old instance is then only marked as stopped, and
  // destroyed once it suspends. Unnamed ones skip this and may run side by side.
  if (!name.empty()) stop(owner, name);
  auto entry = std::make_unique<Entry>();
  entry->owner = owner;
  entry->name = std::move(name);
  entry->id = next_id_++;
  entry->handle = seq.release();
  // The entry lives on the heap, so this reference survives the list growing when the first step
  // starts further sequences.
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  ++depth_;
  step(e);
  --depth_;
  // Copied before the sweep, which frees the entry if the first step has already finished.
  const SequenceId id = e.id;
  if (depth_ == 0) sweep();
  return id;
}

void SequenceRunner::step(Entry& e) {
  if (!e.handle || e.stopped) return;
  e.executing = true;
  e.handle.resume();
  e.executing = false;
  if (e.stopped || e.handle.done()) {
    destroy(e);
    return;
  }
  auto& p = e.handle.promise();
  e.suspended_frame = clock_->frame_count();
  switch (p.wait_kind) {
    case Sequence::WaitKind::Seconds: e.resume_at = clock_->game_clock() + p.wait_seconds; break;
    case Sequence::WaitKind::RealSeconds: e.resume_at = clock_->real_clock() + p.wait_seconds; break;
    case Sequence::WaitKind::Frame: e.resume_at = 0.0; break;
  }
}

void SequenceRunner::destroy(Entry& e) {
  e.stopped = true;
  // A sequence that stops itself is destroyed once it has suspended.
  if (e.handle && !e.executing) {
    e.handle.destroy();
    e.handle = {};
  }
}

void SequenceRunner::stop(const Component* owner, std::string_view name) {
  for (auto& e : entries_)
    if (!e->stopped && e->owner == owner && e->name == name) destroy(*e);
}

void SequenceRunner::stop(SequenceId id) {
  for (auto& e : entries_)
    if (!e->stopped && e->id == id) destroy(*e);
}

void SequenceRunner::stop_all(const Component* owner) {
  for (auto& e : entries_)
    if (!e->stopped && e->owner == owner) destroy(*e);
}

bool SequenceRunner::running(const Component* owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
    return !e->stopped && e->owner == owner && e->name == name;
  });
}

bool SequenceRunner::running(SequenceId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return !e->stopped && e->id == id; });
}

std::size_t SequenceRunner::count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [](const auto& e) { return !e->stopped; }));
}

void SequenceRunner::resume_due() {
  const std::uint64_t frame = clock_->frame_count();
  const double now = clock_->game_clock(), real_now = clock_->real_clock();
  ++depth_;
  // By index: a resumed step may start new sequences; those wait for a later frame.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    // A step that suspended in frame 7 resumes in frame 8 at the earliest, even after wait(0).
    if (e.stopped || frame <= e.suspended_frame) continue;
    const Sequence::WaitKind kind = e.handle.promise().wait_kind;
    // With resume_at 0.6, a clock at 0.5999995 counts as due, while 0.599998 has to wait.
    if (kind == Sequence::WaitKind::Seconds && now + kClockSlack < e.resume_at) continue;
    if (kind == Sequence::WaitKind::RealSeconds && real_now + kClockSlack < e.resume_at) continue;
    step(e);
  }
  --depth_;
  if (depth_ == 0) sweep();
}

// Erasing during resume_due would shift the entries its index walks over. An entry whose coroutine
// is still executing is kept, because its frame is in use.
void SequenceRunner::sweep() {
  std::erase_if(entries_, [](const auto& e) {
    if (e->stopped && e->handle && !e->executing) {
      e->handle.destroy();
      e->handle = {};
    }
    return e->stopped && !e->handle;
  });
}

}  // namespace eng

#pragma once
// Timed sequences: C++20 coroutines that run in steps separated by waits of game
// time or of one frame. The first step runs at once, inside the call that starts it.
//
//   eng::Sequence scriptManager::camera_pos() {
//     camera.fov = FOV_Target;
//     co_await eng::wait(2.9f);   // game seconds: the time scale stretches it
//     co_await eng::wait_real(1.5);  // real seconds: they pass in a paused game too
//     spend_charge("FlipKicks");
//     co_await eng::next_frame();
//   }
//
// A sequence belongs to the component that started it and dies with it, so no
// sequence ever resumes into a destroyed component.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/compat/coroutine.h"

namespace eng {

class Clock;
class Component;

class Sequence {
 public:
  enum class WaitKind { Seconds, RealSeconds, Frame };

  struct promise_type {
    WaitKind wait_kind = WaitKind::Frame;
    double wait_seconds = 0.0;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  /// Hands the coroutine over to the runner.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

/// Awaitable: wait this many seconds of scaled game time.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait_kind = Sequence::WaitKind::Seconds;
    h.promise().wait_seconds = seconds;
  }
  void await_resume() const noexcept {}
};

/// Awaitable: resume on the next frame.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait_kind = Sequence::WaitKind::Frame;
  }
  void await_resume() const noexcept {}
};

/// Awaitable: wait this many seconds of real time, whatever the time scale.
struct WaitRealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait_kind = Sequence::WaitKind::RealSeconds;
    h.promise().wait_seconds = seconds;
  }
  void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return {seconds}; }
inline WaitRealSeconds wait_real(double seconds) { return {seconds}; }
inline WaitFrame next_frame() { return {}; }

using SequenceId = std::uint64_t;

/// Runs the sequences of one scene. Waits read the engine's clock: its game time and
/// frame count.
class SequenceRunner {
 public:
  explicit SequenceRunner(const Clock& clock) : clock_(&clock) {}
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;
  ~SequenceRunner();

  /// Starts a new instance; `name` may be empty (started by handle).
  SequenceId start(Component* owner, std::string name, Sequence seq);
  /// Stops the running instance of `name` started by `owner`, if any.
  void stop(const Component* owner, std::string_view name);
  void stop(SequenceId id);
  /// Stops every sequence of `owner`.
  void stop_all(const Component* owner);
  bool running(const Component* owner, std::string_view name) const;
  bool running(SequenceId id) const;
  std::size_t count() const;

  /// Resumes every sequence whose wait is over (the frame's step for timed work).
  void resume_due();

 private:
  struct Entry {
    Component* owner;
    std::string name;
    SequenceId id;
    Sequence::Handle handle;
    double resume_at = 0.0;  // game clock, or real clock for real-time waits
    std::uint64_t suspended_frame = 0;
    bool stopped = false;
    bool executing = false;
  };
  void step(Entry& e);
  void destroy(Entry& e);
  void sweep();

  const Clock* clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  SequenceId next_id_ = 1;
  int depth_ = 0;  // >0 while resume_due or a first step is running
};

}  // namespace eng

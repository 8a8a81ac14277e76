#pragma once
// A list of callbacks that add and remove themselves: add() answers a Listening,
// and the callback stays on the list as long as that handle lives. The engine's frame
// hooks are lists of this kind, so that two listeners never overwrite each other.
//
// A callback may add or remove listeners, itself included, while the list is being
// called: one added then is first called the next time, one removed is not called again.

#include <cstdint>
#include <functional>
#include <list>
#include <utility>

namespace eng {

namespace detail {
class ListenerOwner {
 public:
  virtual void remove(std::uint64_t id) = 0;

 protected:
  ~ListenerOwner() = default;
};
}  // namespace detail

/// Keeps one callback on its list; the callback goes when this goes (or on reset()).
class [[nodiscard]] Listening {
 public:
  Listening() = default;
  Listening(detail::ListenerOwner* owner, std::uint64_t id) : owner_(owner), id_(id) {}
  Listening(Listening&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)), id_(other.id_) {}
  Listening& operator=(Listening&& other) noexcept {
    if (this != &other) {
      reset();
      owner_ = std::exchange(other.owner_, nullptr);
      id_ = other.id_;
    }
    return *this;
  }
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;
  ~Listening() { reset(); }

  void reset() {
    if (owner_) std::exchange(owner_, nullptr)->remove(id_);
  }
  bool active() const { return owner_ != nullptr; }

 private:
  detail::ListenerOwner* owner_ = nullptr;
  std::uint64_t id_ = 0;
};

template <class... Args>
class Listeners final : detail::ListenerOwner {
 public:
  using Callback = std::function<void(Args...)>;

  Listeners() = default;
  Listeners(const Listeners&) = delete;
  Listeners& operator=(const Listeners&) = delete;

  /// Calls `callback` at every notify() until the answer is dropped. The list must
  /// outlive the answer.
  Listening add(Callback callback) {
    entries_.push_back({++last_id_, std::move(callback), false});
    return Listening(this, last_id_);
  }

  /// Calls every listener, in the order they were added.
  void notify(Args... args) {
    if (muted_ > 0) return;
    ++depth_;
    const std::uint64_t newest = last_id_;
    for (auto it = entries_.begin(); it != entries_.end() && it->id <= newest; ++it)
      if (!it->gone) it->callback(args...);
    if (--depth_ == 0) entries_.remove_if([](const Entry& e) { return e.gone; });
  }

  bool empty() const {
    for (const Entry& e : entries_)
      if (!e.gone) return false;
    return true;
  }

  /// While muted (a skipped replay: nothing to draw on the way), notify() calls no one.
  void mute() { ++muted_; }
  void unmute() {
    if (muted_ > 0) --muted_;
  }

 private:
  struct Entry {
    std::uint64_t id;
    Callback callback;
    bool gone;
  };
  void remove(std::uint64_t id) override {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->id == id) {
        // A callback being called stays alive until the list is done with it.
        if (depth_ > 0)
          it->gone = true;
        else
          entries_.erase(it);
        return;
      }
  }

  std::list<Entry> entries_;
  std::uint64_t last_id_ = 0;
  int depth_ = 0;
  int muted_ = 0;
};

/// Mutes a list for as long as it lives.
template <class... Args>
class [[nodiscard]] Muted {
 public:
  explicit Muted(Listeners<Args...>& list) : list_(list) { list_.mute(); }
  ~Muted() { list_.unmute(); }
  Muted(const Muted&) = delete;
  Muted& operator=(const Muted&) = delete;

 private:
  Listeners<Args...>& list_;
};

}  // namespace eng

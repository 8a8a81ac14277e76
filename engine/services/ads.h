#pragma once
// The advertising service and its local stand-in (no network). Consent is kept in
// the store's own ad records. Headless: a rewarded video ends at the end of the
// frame that asked for it, with the outcome set by `set_headless_outcome`.
// Desktop: an overlay counts a rewarded video down from 5 s; closing it early means
// not completed. Every rewarded callback is answered exactly once; a callback can
// outlive the scene that asked (overlay mode), so it should hold services, not
// components.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Log;
class PrefStore;

class Ads {
 public:
  using RewardCallback = std::function<void(bool completed, const std::string& advertiser)>;

  Ads(PrefStore& store, Log& log) : store_(store), log_(log) {}

  void initialise();
  bool initialised() const { return initialised_; }
  bool consent_set() const;
  bool consent() const;
  void set_consent(bool consent);
  /// Counted; in overlay mode shown for 2 s unless a rewarded video is showing.
  void show_interstitial();
  /// A request while another is waiting answers the earlier one as not completed
  /// (overlay mode); headless, each request ends at the end of its frame. No callback:
  /// a video that pays nothing, and whose overlay says nothing of a reward.
  void show_rewarded(RewardCallback on_done);

  // The stand-in's own controls.
  enum class Mode { Headless, Overlay };
  void set_mode(Mode m) { mode_ = m; }
  Mode mode() const { return mode_; }
  void set_headless_outcome(bool completed) { headless_completes_ = completed; }
  bool headless_outcome() const { return headless_completes_; }
  /// End of every frame: headless rewarded videos finish here.
  void end_of_frame();
  /// Overlay mode: counts the showing ad down by real time (the engine's frame does).
  void update(double real_seconds);
  /// Overlay mode: the player closes the ad.
  void close();

  // What the overlay shows.
  enum class Showing { Nothing, Interstitial, Rewarded };
  Showing showing() const { return showing_; }
  double seconds_left() const { return seconds_left_; }
  /// Whether the rewarded video on show pays something when it completes.
  bool pays() const;
  int interstitials_shown() const { return interstitials_; }
  /// The rewarded requests not yet answered, oldest first.
  const std::vector<RewardCallback>& waiting() const { return pending_; }
  /// A replay's start: the overlay and the unanswered videos as they were when the
  /// recording began, so that a video that paid during the recording pays again (into
  /// the replay's sandbox). Videos waiting now are answered as not completed.
  void restore_showing(Showing showing, double seconds_left, std::vector<RewardCallback> waiting);
  int rewarded_shown() const { return rewarded_; }

  static constexpr const char* kAdvertiser = "RingBots House Ads";

 private:
  void finish(bool completed);
  void clear_overlay();

  PrefStore& store_;
  Log& log_;
  bool initialised_ = false;
  Mode mode_ = Mode::Headless;
  bool headless_completes_ = true;
  Showing showing_ = Showing::Nothing;
  double seconds_left_ = 0.0;
  // Rewarded requests not yet answered: overlay mode holds at most one.
  std::vector<RewardCallback> pending_;
  int interstitials_ = 0;
  int rewarded_ = 0;
};

}  // namespace eng

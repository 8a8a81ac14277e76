#include "engine/services/ads.h"

#include <cmath>
#include <utility>

#include "engine/prefs/pref_store.h"
#include "engine/services/log.h"

namespace eng {

namespace {
constexpr const char* kConsentKey = "consent";
constexpr double kInterstitialSeconds = 2.0;
constexpr double kRewardedSeconds = 5.0;
// Frame times do not add up exactly: 300 frames of 1/60 s should end a 5 s video.
constexpr double kTimeSlack = 1e-9;

void answer_all(std::vector<Ads::RewardCallback>& callbacks, bool completed) {
  for (auto& cb : callbacks)
    if (cb) cb(completed, Ads::kAdvertiser);
}
}  // namespace

void Ads::initialise() {
  initialised_ = true;
  log_.write("ads: initialised");
}

bool Ads::consent_set() const { return store_.get_ad_record(kConsentKey).has_value(); }
bool Ads::consent() const { return store_.get_ad_record(kConsentKey).value_or(0) != 0; }
void Ads::set_consent(bool consent) { store_.set_ad_record(kConsentKey, consent ? 1 : 0); }

void Ads::show_interstitial() {
  ++interstitials_;
  // A rewarded video on screen is not cut short for an ad that pays nothing.
  if (mode_ != Mode::Overlay || showing_ == Showing::Rewarded) return;
  showing_ = Showing::Interstitial;
  seconds_left_ = kInterstitialSeconds;
}

void Ads::show_rewarded(RewardCallback on_done) {
  ++rewarded_;
  if (mode_ == Mode::Headless) {
    pending_.push_back(std::move(on_done));
    return;
  }
  // The new video takes the overlay; the one it replaces still gets its answer.
  std::vector<RewardCallback> replaced = std::exchange(pending_, {});
  pending_.push_back(std::move(on_done));
  showing_ = Showing::Rewarded;
  seconds_left_ = kRewardedSeconds;
  answer_all(replaced, false);
}

bool Ads::pays() const {
  if (showing_ != Showing::Rewarded) return false;
  for (const RewardCallback& cb : pending_)
    if (cb) return true;
  return false;
}

void Ads::restore_showing(Showing showing, double seconds_left, std::vector<RewardCallback> waiting) {
  std::vector<RewardCallback> replaced = std::exchange(pending_, std::move(waiting));
  showing_ = showing;
  seconds_left_ = seconds_left;
  answer_all(replaced, false);
}

void Ads::end_of_frame() {
  if (mode_ != Mode::Headless) return;
  // Taken first: a callback may ask for another video, which ends next frame.
  std::vector<RewardCallback> done = std::exchange(pending_, {});
  answer_all(done, headless_completes_);
}

void Ads::update(double real_seconds) {
  if (showing_ == Showing::Nothing || !std::isfinite(real_seconds) || real_seconds <= 0.0) return;
  seconds_left_ -= real_seconds;
  if (seconds_left_ > kTimeSlack) return;
  if (showing_ == Showing::Rewarded)
    finish(true);
  else
    clear_overlay();
}

void Ads::close() {
  if (showing_ == Showing::Rewarded)
    finish(false);
  else
    clear_overlay();
}

void Ads::finish(bool completed) {
  // Cleared before the call: the callback may run game code that asks for another ad.
  std::vector<RewardCallback> done = std::exchange(pending_, {});
  clear_overlay();
  answer_all(done, completed);
}

void Ads::clear_overlay() {
  showing_ = Showing::Nothing;
  seconds_left_ = 0.0;
}

}  // namespace eng

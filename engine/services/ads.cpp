// Placeholder until the stand-in lands.
#include "engine/services/ads.h"

namespace eng {
void Ads::initialise() { initialised_ = true; }
bool Ads::consent_set() const { return false; }
bool Ads::consent() const { return false; }
void Ads::set_consent(bool) {}
void Ads::show_interstitial() {}
void Ads::show_rewarded(RewardCallback) {}
void Ads::end_of_frame() {}
void Ads::update(double) {}
void Ads::close() {}
void Ads::finish(bool) {}
}  // namespace eng

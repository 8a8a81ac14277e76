#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/services/ads.h"
#include "engine/services/log.h"
#include "tests/support/fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using eng::Ads;

// What a rewarded callback heard, and how often.
struct Answer {
  // The callback keeps a pointer to this object, so an Answer must stay where it is and outlive
  // the request it was handed to.
  int calls = 0;
  // Empty until the callback is called, which tells no answer yet from an answer of false.
  std::optional<bool> completed;
  std::string advertiser;
  Ads::RewardCallback callback() {
    return [this](bool done, const std::string& who) {
      ++calls;
      completed = done;
      advertiser = who;
    };
  }
};

class AdsStandIn : public ::testing::Test {
 protected:
  // Ads is built from the store and the log, so both stand before it: members are made in this
  // order and destroyed in reverse.
  std::unique_ptr<eng::PrefStore> store = eng::make_memory_store();
  eng::Log log;
  Ads ads{*store, log};
};

TEST_F(AdsStandIn, InitialiseLogsOnce) {
  EXPECT_FALSE(ads.initialised());
  ads.initialise();
  EXPECT_TRUE(ads.initialised());
  EXPECT_EQ(log.history(), std::vector<std::string>{"ads: initialised"});
}

struct OutcomeCase {
  const char* label;
  Ads::Mode mode;
  // The overlay rows set this to the opposite of the outcome they expect, showing that the overlay
  // goes by its countdown and not by this setting.
  bool headless_completes;
  std::function<void(Ads&)> finish;  // what happens after the request
  bool completed;
};

class RewardedOutcome : public AdsStandIn, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RewardedOutcome, CallbackHearsTheOutcomeOnce) {
  const OutcomeCase& c = GetParam();
  ads.set_mode(c.mode);
  ads.set_headless_outcome(c.headless_completes);
  Answer a;
  ads.show_rewarded(a.callback());
  EXPECT_EQ(a.calls, 0) << "nothing ends inside the request";
  c.finish(ads);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(a.completed, c.completed);
  EXPECT_EQ(a.advertiser, Ads::kAdvertiser);
  EXPECT_EQ(ads.showing(), Ads::Showing::Nothing);
  // The request is already settled, so finishing again and ending a frame must not call the
  // callback a second time, or one video could pay twice.
  c.finish(ads);
  ads.end_of_frame();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(ads.rewarded_shown(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RewardedOutcome,
    ::testing::Values(
        OutcomeCase{"HeadlessCompleted", Ads::Mode::Headless, true, [](Ads& a) { a.end_of_frame(); }, true},
        OutcomeCase{"HeadlessClosed", Ads::Mode::Headless, false, [](Ads& a) { a.end_of_frame(); }, false},
        OutcomeCase{"OverlayCountedDown", Ads::Mode::Overlay, false, [](Ads& a) { a.update(5.0); }, true},
        OutcomeCase{"OverlayClosedEarly", Ads::Mode::Overlay, true,
                    [](Ads& a) {
                      // Leaves about 0.1 s of the five, so the close comes before the end and the
                      // video counts as not completed.
                      a.update(4.9);
                      a.close();
                    },
                    false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AdsStandIn, OverlayCountsDownByRealTime) {
  ads.set_mode(Ads::Mode::Overlay);
  Answer a;
  ads.show_rewarded(a.callback());
  EXPECT_EQ(ads.showing(), Ads::Showing::Rewarded);
  ads.update(4.9);
  ads.end_of_frame();  // no part in overlay mode
  EXPECT_EQ(a.calls, 0);
  EXPECT_NEAR(ads.seconds_left(), 0.1, 1e-9);
  ads.update(0.1);
  EXPECT_EQ(a.completed, true);
}

TEST_F(AdsStandIn, FiveSecondsOfFramesEndTheVideo) {
  ads.set_mode(Ads::Mode::Overlay);
  Answer a;
  ads.show_rewarded(a.callback());
  // 300 frames of a sixtieth of a second make five seconds. The video may not end on the 299th,
  // and must end on the 300th even if the rounded steps do not add up to exactly 5.0.
  for (int i = 0; i < 299; ++i) ads.update(test::kFrame);
  EXPECT_EQ(a.calls, 0);
  ads.update(test::kFrame);
  EXPECT_EQ(a.completed, true);
}

TEST_F(AdsStandIn, HeadlessEndsAtTheEndOfTheFrameThatAsked) {
  auto e = test::engine_with_scene([](eng::Scene&) {});
  Answer first, second;
  e->ads().set_headless_outcome(false);
  e->ads().show_rewarded(first.callback());
  // The second request replaces the first before the frame ends, yet after one frame both
  // callbacks have been answered.
  e->ads().show_rewarded(second.callback());
  e->frame(test::kFrame);
  EXPECT_EQ(first.completed, false);
  EXPECT_EQ(second.completed, false);
}

TEST_F(AdsStandIn, ASecondRequestAnswersTheFirstAsNotCompleted) {
  ads.set_mode(Ads::Mode::Overlay);
  Answer first, second;
  ads.show_rewarded(first.callback());
  ads.update(3.0);
  // Asking again settles the first request at once, inside this call. The new one gets its full 5
  // s, not the 2 s the first had left.
  ads.show_rewarded(second.callback());
  EXPECT_EQ(first.completed, false);
  EXPECT_EQ(second.calls, 0);
  EXPECT_DOUBLE_EQ(ads.seconds_left(), 5.0);
  ads.update(5.0);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.completed, true);
}

TEST_F(AdsStandIn, ACallbackMayAskForTheNextVideo) {
  for (Ads::Mode mode : {Ads::Mode::Headless, Ads::Mode::Overlay}) {
    ads.set_mode(mode);
    Answer next;
    int first_calls = 0;
    ads.show_rewarded([&](bool, const std::string&) {
      ++first_calls;
      // The service is entered again from inside its own callback. If the old request were cleared
      // only after the callback returned, this new one would be lost.
      ads.show_rewarded(next.callback());
    });
    // Both steps run in both modes: the overlay ends the first video in update(), headless in
    // end_of_frame(). Neither may also settle the request made by the callback on the way.
    ads.update(5.0);
    ads.end_of_frame();
    EXPECT_EQ(first_calls, 1);
    EXPECT_EQ(next.calls, 0) << "the new request waits for its own end";
    ads.update(5.0);
    ads.end_of_frame();
    EXPECT_EQ(next.completed, true);
    EXPECT_EQ(first_calls, 1);
  }
}

TEST_F(AdsStandIn, InterstitialShowsTwoSecondsInTheOverlayOnly) {
  ads.show_interstitial();
  EXPECT_EQ(ads.showing(), Ads::Showing::Nothing);
  ads.set_mode(Ads::Mode::Overlay);
  ads.show_interstitial();
  EXPECT_EQ(ads.showing(), Ads::Showing::Interstitial);
  ads.update(1.9);
  EXPECT_EQ(ads.showing(), Ads::Showing::Interstitial);
  ads.update(0.1);
  EXPECT_EQ(ads.showing(), Ads::Showing::Nothing);
  ads.show_interstitial();
  ads.close();
  EXPECT_EQ(ads.showing(), Ads::Showing::Nothing);
  // The headless request counts too, though it showed nothing: one headless, one timed out, one
  // closed.
  EXPECT_EQ(ads.interstitials_shown(), 3);
}

TEST_F(AdsStandIn, InterstitialDoesNotCutARewardedVideoShort) {
  ads.set_mode(Ads::Mode::Overlay);
  Answer a;
  ads.show_rewarded(a.callback());
  ads.show_interstitial();
  EXPECT_EQ(ads.showing(), Ads::Showing::Rewarded);
  ads.update(5.0);
  EXPECT_EQ(a.completed, true);
}

TEST_F(AdsStandIn, ConsentIsTheStoresAdRecord) {
  // An unanswered question also reads as no consent, so consent_set() is what tells it from a
  // refusal.
  EXPECT_FALSE(ads.consent_set());
  EXPECT_FALSE(ads.consent());
  ads.set_consent(true);
  EXPECT_TRUE(ads.consent_set());
  EXPECT_TRUE(ads.consent());
  ads.set_consent(false);
  EXPECT_TRUE(ads.consent_set());
  EXPECT_FALSE(ads.consent());
  EXPECT_EQ(store->get_ad_record("consent"), 0);
  EXPECT_EQ(store->get_int("consent"), 0) << "not one of the progress keys";
}

TEST(AdsConsent, SurvivesReopeningTheSaveFile) {
  test::TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  eng::Log log;
  {
    // The first store is closed at the end of this block, so the second one has to read the answer
    // from the file.
    auto store = eng::open_sqlite_store(path, log);
    Ads(*store, log).set_consent(true);
  }
  auto store = eng::open_sqlite_store(path, log);
  Ads ads(*store, log);
  EXPECT_TRUE(ads.consent_set());
  EXPECT_TRUE(ads.consent());
}

// The countdown decides whether a video pays: the engine's own frame counts it, with
// no observer drawing the frames (a skipped replay), and a still frame does not.
TEST(AdsInTheFrame, TheEngineCountsTheOverlayDownWithNoObserver) {
  eng::Engine engine;
  // With no observer present, the countdown below can come from nothing but the engine's frame.
  ASSERT_TRUE(engine.frame_observers().empty());
  engine.ads().set_mode(Ads::Mode::Overlay);
  Answer a;
  engine.ads().show_rewarded(a.callback());
  EXPECT_TRUE(engine.ads().pays());
  // Were still frames counted, these 100 would use up a third of the five seconds and the callback
  // would come too early.
  for (int i = 0; i < 100; ++i) engine.still_frame();
  test::run_frames(engine, 299);
  EXPECT_EQ(a.calls, 0);
  test::run_frames(engine, 1);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(a.completed, true);
  // A video with nothing to pay says so.
  engine.ads().show_rewarded(nullptr);
  EXPECT_FALSE(engine.ads().pays());
}

}  // namespace

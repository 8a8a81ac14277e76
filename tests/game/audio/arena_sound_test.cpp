// The crowd and the announcer: what each reacts to, once, from the fight state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/audio/Announcer.h"
#include "game/audio/arena_levels.h"
#include "game/cameras/Cam_Script_Manager.h"
#include "game/fight/scriptManager.h"
#include "game/hits/lookatMe_B.h"
#include "game/menus/LevelManager.h"
#include "game/rounds.h"
#include "game/scenes/arena_sound.h"
#include "tests/game/audio/sound_scene.h"

namespace {

using game::scriptManager;
using game::lookatMe_B;
namespace arena = game::arena;

// The crowd alone, its clips made in code at full scale: what it plays is read back
// from the mix as the sum of the reactions' levels.
struct Crowd {
  Crowd() {
    engine = test::engine_with_scene([](eng::Scene& s) { game::scenes::add_arena_sound(s, game::scenes::Announced::No); });
    engine->audio_resources().add(test::flat_clip("Crowd Murmur", 1.0, 0.0f));
    for (const char* name : {"Crowd Swell", "Crowd Cheer", "Crowd Groan"})
      engine->audio_resources().add(test::flat_clip(name, 0.5, 1.0f));
    scriptManager::health_A = 100.0f;
    lookatMe_B::health_B = 100.0f;
    frames(1);
  }
  void frames(int n) { test::run_frames(*engine, n); }
  // Level of what the crowd plays now.
  float heard() { return test::mix_peak(*engine, engine->mixer().clock(), 0.001); }
  std::unique_ptr<eng::Engine> engine;
};

TEST(CrowdSound, DrawsBreathAtBlowsOfTenOrMore) {
  struct Row {
    eng::Static<float>& health;
    float cost;
    float heard;
  };
  for (const Row& r : {Row{scriptManager::health_A, 9.5f, 0.0f}, Row{scriptManager::health_A, 10.0f, arena::kSwell},
                       Row{lookatMe_B::health_B, 9.0f, 0.0f}, Row{lookatMe_B::health_B, 20.0f, arena::kSwell}}) {
    SCOPED_TRACE(r.cost);
    Crowd c;
    r.health = r.health - r.cost;
    c.frames(1);
    EXPECT_NEAR(c.heard(), r.heard, 1e-4f);
  }
}

TEST(CrowdSound, AHealthResetIsNoBlowAndSmallBlowsDoNotAddUp) {
  Crowd c;
  lookatMe_B::health_B = 40.0f;  // the big blow
  c.frames(40);                  // its swell is over
  lookatMe_B::health_B = 100.0f;
  c.frames(1);
  for (int i = 0; i < 4; ++i) {
    lookatMe_B::health_B = lookatMe_B::health_B - 3.0f;
    c.frames(1);
  }
  EXPECT_EQ(c.heard(), 0.0f);
}

TEST(CrowdSound, CheersTheWinGroansAtTheDefeatOnceEach) {
  // Each waits for the announcer's calls, then sounds once.
  const int calls = static_cast<int>(std::ceil(game::Announcer::kEndCallsSeconds * 60));
  Crowd c;
  scriptManager::isWin = true;
  c.frames(1);
  EXPECT_EQ(c.heard(), 0.0f);
  c.frames(calls);
  EXPECT_NEAR(c.heard(), arena::kCheer, 1e-4f);
  c.frames(200);
  EXPECT_EQ(c.heard(), 0.0f) << "the win stays declared; the crowd cheers it once";

  Crowd d;
  for (int i = 0; i < calls + 200; ++i) {  // the defeat is declared again on every frame
    scriptManager::isLose = true;
    d.frames(1);
    if (i == calls) {
      EXPECT_NEAR(d.heard(), arena::kGroan, 1e-4f);
    }
  }
  EXPECT_EQ(d.heard(), 0.0f);
}

TEST(CrowdSound, AFightForTwoIsCheeredWhoeverWins) {
  const int calls = static_cast<int>(std::ceil(game::Announcer::kEndCallsSeconds * 60));
  for (eng::Static<bool>* outcome : {&scriptManager::isWin, &scriptManager::isLose}) {
    game::reset_program_state();
    game::LevelManager::ActiveSceneNo = game::scene_no::kVersus;
    Crowd c;
    *outcome = true;
    c.frames(calls + 1);
    EXPECT_NEAR(c.heard(), arena::kCheer, 1e-4f) << (outcome == &scriptManager::isWin ? "player 1" : "player 2");
  }
}

TEST(CrowdSound, OldNewsIsNotCheeredAndTheBellIsRoaredAt) {
  scriptManager::isWin = true;  // left over from an earlier scene
  Crowd c;
  c.frames(2);
  EXPECT_EQ(c.heard(), 0.0f);
  game::Cam_Script_Manager::startFight = true;
  c.frames(1);
  EXPECT_NEAR(c.heard(), arena::kCheer, 1e-4f);
}

TEST(CrowdSound, MurmursOnTheEffectsBusUnderItsLevel) {
  Crowd c;
  const eng::AudioSource* murmur = c.engine->scene()->find("Crowd")->get<eng::AudioSource>();
  EXPECT_TRUE(murmur->is_playing());
  EXPECT_TRUE(murmur->loop);
  EXPECT_EQ(murmur->bus, eng::Bus::Effects);
  EXPECT_FLOAT_EQ(murmur->volume, arena::kMurmur);
  EXPECT_EQ(c.engine->scene()->find("CrowdReactions")->get<eng::AudioSource>()->bus, eng::Bus::Effects);
}

// The announcer alone in scene `scene`, with half-second lines made in code; what it
// said is the list of clips its source was given, in order.
struct Announcer {
  explicit Announcer(int scene) {
    game::LevelManager::ActiveSceneNo = scene;
    engine = test::engine_with_scene([](eng::Scene& s) { game::scenes::add_arena_sound(s, game::scenes::Announced::Yes); });
    for (int r = 1; r <= 10; ++r) engine->audio_resources().add(test::flat_clip("Voice Round " + std::to_string(r), 0.5));
    for (const char* name :
         {"Voice Fight", "Voice KO", "Voice You Win", "Voice You Lose", "Voice Player 1 Wins", "Voice Player 2 Wins"})
      engine->audio_resources().add(test::flat_clip(name, 0.5));
    source = engine->scene()->find("Announcer")->get<eng::AudioSource>();
  }
  // Runs `seconds` and notes every new line with the time it started.
  void run(double seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60.0 + 0.5); ++f) {
      test::run_frames(*engine, 1);
      if (source->clip && source->clip != last) {
        last = source->clip;
        said.push_back(last->name);
        at.push_back(engine->mixer().clock());
      }
    }
  }
  std::unique_ptr<eng::Engine> engine;
  eng::AudioSource* source = nullptr;
  eng::ClipRef last;
  std::vector<std::string> said;
  std::vector<double> at;
};

TEST(Announcer, CallsTheRoundThenFight) {
  Announcer a(7);
  a.run(3.0);
  ASSERT_EQ(a.said, (std::vector<std::string>{"Voice Round 5", "Voice Fight"}));
  EXPECT_NEAR(a.at[0], game::Announcer::kRoundCallAt, 2.5 * test::kFrame);  // noticed a frame or two late
  EXPECT_NEAR(a.at[1] - a.at[0], 0.5 + game::Announcer::kGap, 1.5 * test::kFrame) << "one line after the other";
  EXPECT_EQ(a.source->bus, eng::Bus::Voice);
}

TEST(Announcer, TheKnockoutThenTheResult) {
  struct Row {
    int scene;
    eng::Static<bool>& outcome;
    const char* result;
  };
  // A fight for two calls its winner, not robot A's fate; its set numbers its rounds.
  for (const Row& r : {Row{12, scriptManager::isWin, "Voice You Win"}, Row{12, scriptManager::isLose, "Voice You Lose"},
                       Row{game::scene_no::kVersus, scriptManager::isWin, "Voice Player 1 Wins"},
                       Row{game::scene_no::kVersus, scriptManager::isLose, "Voice Player 2 Wins"}}) {
    SCOPED_TRACE(r.result);
    game::reset_program_state();
    Announcer a(r.scene);
    a.engine->scene()->find_component<game::Announcer>()->RoundNo = 10;
    a.run(3.0);
    r.outcome = true;
    a.run(3.0);
    EXPECT_EQ(a.said, (std::vector<std::string>{"Voice Round 10", "Voice Fight", "Voice KO", r.result}));
  }
}

TEST(Announcer, AKnockoutCutsTheRoundCallShort) {
  Announcer a(3);
  a.run(0.5);  // "Round one" has started
  lookatMe_B::health_B = 0.0f;
  scriptManager::isWin = true;
  a.run(3.0);
  EXPECT_EQ(a.said, (std::vector<std::string>{"Voice Round 1", "Voice KO", "Voice You Win"}));
}

TEST(Announcer, OutsideTheTenRoundsItOnlyWaitsForAKnockout) {
  for (const int scene : {0, 2, 13}) {
    SCOPED_TRACE(scene);
    Announcer a(scene);
    a.run(2.0);
    EXPECT_TRUE(a.said.empty());
  }
}

}  // namespace

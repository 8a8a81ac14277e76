#pragma once
// A menu scene of the game's own build order, opened on a store of the test's
// choosing, with short ways to reach its objects and its component.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "tests/support/fixture.h"

namespace test {

/// The game's build order on the SQLite save at `path`: one run of the game.
inline std::unique_ptr<eng::Engine> game_engine_on_save(const std::string& path) {
  eng::EngineConfig config;
  config.audio_folder = RINGBOTS_TEST_AUDIO_DIR;
  config.open_prefs = [path](eng::Log& log) { return eng::open_sqlite_store(path, log); };
  auto e = std::make_unique<eng::Engine>(std::move(config));
  game::install(*e);
  return e;
}

class MenuScene : public ::testing::Test {
 protected:
  using Prefs = std::vector<std::pair<const char*, int>>;

  /// Stores `prefs`, loads scene `number` and runs its first frame (the start-ups).
  void open(int number, const Prefs& prefs = {}) {
    for (const auto& [key, value] : prefs) engine->prefs().set_int(key, value);
    engine->load_now(number);
    run_frames(*engine, 1);
  }
  eng::GameObject& obj(const std::string& name) {
    eng::GameObject* o = engine->scene()->find_any(name);
    if (!o) throw std::runtime_error("no object " + name);  // gtest reports it as a failure
    return *o;
  }
  /// Active in the hierarchy: what the player can see.
  bool on(const std::string& name) { return obj(name).active(); }
  std::string text(const std::string& name) {
    auto* t = obj(name).get<eng::Text>();
    return t ? t->text : "<no text on " + name + ">";
  }
  int pref(const char* key) { return engine->prefs().get_int(key); }
  template <class C>
  C& component() {
    C* c = engine->scene()->find_component<C>();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  /// Runs an operation as a button binding would.
  template <class C>
  void call(const char* op, eng::OpArg arg = {}) {
    EXPECT_EQ(eng::invoke(component<C>(), op, arg), "");
  }

  std::unique_ptr<eng::Engine> engine = game_engine();
};

}  // namespace test

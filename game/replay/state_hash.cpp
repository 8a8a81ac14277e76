/*
 * Writes the fight's state as lines of text in a fixed order and hashes that text. RoundTape takes
 * the hash when a round's tape ends and again when its replay ends, and equal hashes count as a
 * match.
 */
#include "game/replay/state_hash.h"

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/services/recording.h"
#include "engine/services/static_value.h"
#include "engine/time/time.h"
#include "game/assets/tags.h"
#include "game/save/progress_keys.h"

namespace game::replay {

namespace {

void robot(std::string& out, const eng::Scene* scene, const char* tag) {
  const eng::GameObject* o = scene ? scene->find_with_tag(tag) : nullptr;
  out += std::string("robot ") + tag;
  // A robot that is not found still gets its line, so its absence changes the hash.
  if (!o) {
    out += " none\n";
    return;
  }
  const glm::vec3 p = o->position();
  const glm::quat q = o->rotation();
  // Word by word: g++ 12 misreads `" " + std::string` here (-Wrestrict).
  const auto word = [&out](const std::string& w) {
    out += ' ';
    out += w;
  };
  for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) word(eng::exact(v));
  if (const auto* anim = o->get<eng::Animator>()) word(anim->current_state_name());
  out += "\n";
}

}  // namespace

std::string state_text(eng::Engine& engine) {
  std::string out;
  for (const auto& [name, value] : eng::names().snapshot()) out += "static " + name + " " + value + "\n";
  robot(out, engine.scene(), tags::Robo_ACol);
  robot(out, engine.scene(), tags::Robo_BCol);
  // A replay can match here because it first puts the clock and frame count back to their taped
  // start.
  out += "time " + eng::exact(engine.clock().game_clock()) + " " + std::to_string(engine.clock().frame_count()) + " " +
         eng::exact(engine.clock().scale()) + "\n";
  // RoundTape hashes before it closes the sandbox, so after a replay these are the sandbox's
  // values.
  for (const char* key : keys::all) out += std::string("value ") + key + " " + std::to_string(engine.prefs().get_int(key)) + "\n";
  return out;
}

std::string state_hash(eng::Engine& engine) { return eng::hex64(eng::fnv1a(state_text(engine))); }

}  // namespace game::replay

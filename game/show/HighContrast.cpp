/*
 * Sorts every visual in the scene into arena, robot or glove at the start and keeps its look from
 * then. Switching works each new look out from those kept values, not from the current ones, so
 * going on and off repeatedly never darkens or lightens a part further.
 */
#include "game/show/HighContrast.h"

#include <algorithm>
#include <string_view>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/visual.h"
#include "game/settings/settings.h"

namespace game {

namespace {

constexpr const char* kRobots[] = {"Robo_A", "Robo_B"};
constexpr const char* kGloves[] = {"Hand_R", "Hand_L"};

bool under(const eng::GameObject* o, std::string_view name) {
  for (; o; o = o->parent())
    if (o->name() == name) return true;
  return false;
}

// A light version of `c`, keeping its hue: robot A stays itself, robot B too.
glm::vec4 light(glm::vec4 c, float white) { return {glm::mix(glm::vec3(c), glm::vec3(1.0f), white), c.a}; }

}  // namespace

void HighContrast::on_start() {
  parts_.clear();
  for (eng::Component* c : scene().components()) {
    auto* v = dynamic_cast<eng::Visual*>(c);
    if (!v) continue;
    Role role = Role::Arena;
    for (const char* robot : kRobots)
      if (under(&v->object(), robot)) role = Role::Robot;
    // A glove counts only beneath a robot; an object of the same name elsewhere stays arena.
    if (role == Role::Robot)
      for (const char* glove : kGloves)
        if (under(&v->object(), glove)) role = Role::Glove;
    parts_.push_back({v, role, v->color, v->accent, v->emissive});
  }
  // Set once without comparing, so that on_ and the parts agree with the setting before on_frame
  // starts looking for changes.
  on_ = false;
  set(settings::high_contrast(prefs()));
}

void HighContrast::on_frame() {
  const bool wanted = settings::high_contrast(prefs());
  if (wanted != on_) set(wanted);
}

void HighContrast::set(bool on) {
  on_ = on;
  for (const Part& p : parts_) {
    eng::Visual& v = *p.visual;
    if (!on) {
      v.color = p.color, v.accent = p.accent, v.emissive = p.emissive;
      continue;
    }
    switch (p.role) {
      case Role::Arena:
        v.color = {glm::vec3(p.color) * kArenaShade, p.color.a};
        v.accent = {glm::vec3(p.accent) * kArenaShade, p.accent.a};
        v.emissive = p.emissive * kArenaShade;
        break;
      case Role::Robot:
        // Mixed 0.55 of the way to white: a channel of 0.2 becomes 0.64, while a glove's 0.92
        // makes it 0.936. The accent is left alone.
        v.color = light(p.color, 0.55f);
        // A part that already glows more than this keeps its own glow.
        v.emissive = std::max(p.emissive, 0.5f);
        break;
      case Role::Glove:
        v.color = light(p.color, 0.92f);
        v.emissive = 1.0f;
        break;
    }
  }
}

}  // namespace game

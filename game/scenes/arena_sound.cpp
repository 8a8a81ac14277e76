/*
 * Creates the sound objects of the crowd and the ring, and an announcer when the caller asks for
 * one.
 */
#include "game/scenes/arena_sound.h"

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "game/audio/Announcer.h"
#include "game/audio/CrowdSound.h"
#include "game/audio/RingSound.h"

namespace game::scenes {

void add_arena_sound(eng::Scene& scene, Announced announced) {
  eng::GameObject& crowd = scene.create("Crowd");
  crowd.add<eng::AudioSource>();
  // A child object gives the reactions a source apart from the crowd's own.
  scene.create("CrowdReactions", &crowd).add<eng::AudioSource>();
  crowd.add<CrowdSound>();
  eng::GameObject& bell = scene.create("RingSound");
  bell.add<eng::AudioSource>();
  bell.add<RingSound>();
  // The entrance stops here, with crowd and ring sounds only.
  if (announced == Announced::No) return;
  eng::GameObject& announcer = scene.create("Announcer");
  announcer.add<eng::AudioSource>();
  announcer.add<Announcer>();
}

}  // namespace game::scenes

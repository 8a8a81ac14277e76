/*
 * Assembles a car from simple boxes and cylinders under one root object. Body pieces go through a
 * local helper that adds the shape and then sets its shine, while each wheel is an object of its
 * own carrying a tyre and a hubcap. Paint comes from the player's look, so the car follows that
 * palette, and the fixed colours here cover the rest. The root is hidden last, so the caller has
 * to show it.
 */
#include "game/assets/car.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "game/assets/robot_rig.h"
#include "game/assets/shapes.h"

namespace game::assets {

namespace {

using Mesh = eng::Visual::Mesh;

constexpr glm::vec4 kGlass{0.06f, 0.08f, 0.12f, 1.0f};
constexpr glm::vec4 kRubber{0.07f, 0.07f, 0.08f, 1.0f};
constexpr glm::vec4 kTrim{0.2f, 0.21f, 0.24f, 1.0f};
constexpr glm::vec4 kHubcap{0.75f, 0.77f, 0.8f, 1.0f};
constexpr glm::vec4 kTailLight{1.0f, 0.12f, 0.08f, 1.0f};

// Only the body, stripe, bumpers, grille, lights and spoiler follow these; cabin, glass and wheel
// positions are plain numbers and need moving by hand if the size changes.
constexpr float kLength = 2.7f, kWidth = 1.3f;
constexpr float kWheelRadius = 0.31f;

// The shape must come back with a Visual, since its shine is set without a null check.
eng::GameObject& part(eng::Scene& scene, const std::string& name, eng::GameObject& car, Mesh mesh, glm::vec3 at,
                      glm::vec3 size, glm::vec4 color, float shine, float emissive = 0.0f) {
  eng::GameObject& o = add_shape(scene, name, &car, mesh, at, size, color, emissive);
  o.get<eng::Visual>()->shine = shine;
  return o;
}

}  // namespace

eng::GameObject& build_car(eng::Scene& scene, const char* name) {
  const RobotLook& look = player_look();
  eng::GameObject& car = scene.create(name);
  const float front = kLength / 2.0f;

  // A low body with the cabin set back, glass all round, a stripe over the top.
  part(scene, "CarBody", car, Mesh::RoundedBox, {0.0f, 0.5f, 0.0f}, {kWidth, 0.42f, kLength}, look.frame, 0.85f);
  part(scene, "CarCabin", car, Mesh::RoundedBox, {0.0f, 0.9f, -0.22f}, {1.06f, 0.42f, 1.25f}, look.armour, 0.7f);
  // The cabin's front face is at -0.22 + 0.625 = 0.405, so this pane spans 0.395 to 0.435: sunk in
  // slightly, with 0.03 showing.
  part(scene, "CarWindscreen", car, Mesh::Box, {0.0f, 0.92f, 0.415f}, {0.94f, 0.3f, 0.04f}, kGlass, 0.95f);
  part(scene, "CarRearWindow", car, Mesh::Box, {0.0f, 0.92f, -0.855f}, {0.94f, 0.26f, 0.04f}, kGlass, 0.95f);
  for (float side : {-1.0f, 1.0f})
    part(scene, side < 0 ? "CarWindow_L" : "CarWindow_R", car, Mesh::Box, {0.535f * side, 0.93f, -0.22f},
         {0.04f, 0.26f, 0.98f}, kGlass, 0.95f);
  part(scene, "CarStripe", car, Mesh::Box, {0.0f, 0.715f, 0.0f}, {0.32f, 0.02f, kLength - 0.1f}, look.armour, 0.7f);

  // Bumpers, a grille, headlights in robot A's visor colour and red tail lights.
  for (float end : {-1.0f, 1.0f})
    part(scene, end > 0 ? "CarBumper_F" : "CarBumper_R", car, Mesh::RoundedBox, {0.0f, 0.34f, (front + 0.02f) * end},
         {kWidth + 0.04f, 0.13f, 0.16f}, kTrim, 0.5f);
  part(scene, "CarGrille", car, Mesh::Box, {0.0f, 0.5f, front + 0.01f}, {0.5f, 0.12f, 0.03f}, kTrim, 0.3f);
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0 ? "_L" : "_R";
    part(scene, "CarHeadlight" + s, car, Mesh::RoundedBox, {0.42f * side, 0.57f, front + 0.01f}, {0.3f, 0.1f, 0.04f},
         look.visor, 0.0f, 1.0f);
    part(scene, "CarTailLight" + s, car, Mesh::RoundedBox, {0.44f * side, 0.57f, -front - 0.01f}, {0.26f, 0.08f, 0.04f},
         kTailLight, 0.0f, 1.0f);
  }
  // A spoiler on two posts over the boot.
  part(scene, "CarSpoiler", car, Mesh::RoundedBox, {0.0f, 0.95f, -front + 0.15f}, {1.2f, 0.05f, 0.26f}, look.frame,
       0.85f);
  // Posts span heights 0.71 to 0.93, from the body's top to just inside the spoiler, whose
  // underside is at 0.925.
  for (float side : {-1.0f, 1.0f})
    part(scene, side < 0 ? "CarSpoilerPost_L" : "CarSpoilerPost_R", car, Mesh::Box,
         {0.45f * side, 0.82f, -front + 0.15f}, {0.05f, 0.22f, 0.05f}, kTrim, 0.5f);

  // Four wheels, tyres with hubcaps, standing out of the body's sides.
  const glm::vec2 wheels[] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}};
  int i = 0;
  for (glm::vec2 w : wheels) {
    eng::GameObject& wheel = scene.create("CarWheel " + std::to_string(++i), &car);
    // A centre one radius up rests the tyre on height 0.
    wheel.local_position = {0.6f * w.x, kWheelRadius, 0.86f * w.y};
    // The quarter turn about z lays the cylinder's axis along x, as an axle.
    wheel.local_rotation = glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, 90.0f)));
    add_visual(wheel, Mesh::Cylinder, {2.0f * kWheelRadius, 0.26f, 2.0f * kWheelRadius}, glm::vec3(0.0f), kRubber)
        .shine = 0.2f;
    // At 0.28 against the tyre's 0.26, one cylinder shows 0.01 at both ends.
    add_shape(scene, "CarHubcap " + std::to_string(i), &wheel, Mesh::Cylinder, glm::vec3(0.0f), {0.3f, 0.28f, 0.3f},
              kHubcap)
        .get<eng::Visual>()
        ->shine = 0.9f;
  }
  car.hide();
  return car;
}

}  // namespace game::assets

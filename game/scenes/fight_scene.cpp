// The fight scenes, 3 to 12: one ring, robot A against the round's opponent, the
// round controller, the round navigation and the fight screen. Everything a fight
// component looks up by name or tag is made here. The versus scene is built on the
// same fight (versus_scene.cpp).
#include "game/scenes/fight_scene.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "game/assets/car.h"
#include "game/assets/ring.h"
#include "game/assets/robot_controllers.h"
#include "game/assets/robot_rig.h"
#include "game/assets/tags.h"
#include "game/audio/PunchesSoundManager.h"
#include "game/audio/SoundManager.h"
#include "game/campaign/CampaignTally.h"
#include "game/cameras/WalkBwdScript.h"
#include "game/fight/FightHold.h"
#include "game/fight/FrontOfOpponent.h"
#include "game/fight/OpponentDistanceFeed.h"
#include "game/fight/ring_marks.h"
#include "game/fight/scriptManager.h"
#include "game/fight/update_order.h"
#include "game/hits/hit_components.h"
#include "game/menus/LevelManager.h"
#include "game/scenes/arena_sound.h"
#include "game/scenes/builders.h"
#include "game/replay/ReplayControls.h"
#include "game/training/Training.h"
#include "game/scenes/fight_cameras.h"
#include "game/scenes/fight_canvas.h"
#include "game/cameras/Carattack.h"
#include "game/show/ClearOfFighters.h"
#include "game/show/ControlsLeave.h"
#include "game/show/HitFeedback.h"
#include "game/show/HighContrast.h"
#include "game/show/RopeFade.h"
#include "game/show/ShotDirector.h"
#include "game/show/UnscoredContact.h"

namespace game::scenes {

namespace {

// A fire effect riding on one of robot A's limbs.
void add_fire(eng::Scene& scene, eng::GameObject& robot, const char* part, const char* name, glm::vec4 color) {
  eng::GameObject& o = scene.create(name, robot.descendant(part));
  auto& fire = o.add<eng::ParticleEffect>();
  fire.color = color;
}

// A landed blow's burst, hidden until one lands on that robot.
eng::ParticleEffect& add_hit_spark(eng::Scene& scene, eng::GameObject& robot, const char* name, glm::vec4 color) {
  eng::GameObject& o = scene.create(name, &robot);
  auto& spark = o.add<eng::ParticleEffect>();
  spark.style = eng::ParticleEffect::Style::Burst;
  spark.color = color;
  o.hide();
  return spark;
}

// Gives every component added since the last step its step: the builder names the
// step of each block, and the steps, not the lines, decide the update order.
class Steps {
 public:
  explicit Steps(eng::Scene& scene) : scene_(scene) {}
  ~Steps() { close(); }
  Steps(const Steps&) = delete;
  Steps& operator=(const Steps&) = delete;
  void begin(FightStep step) {
    close();
    step_ = step;
  }

 private:
  void close() {
    const auto& all = scene_.components();
    for (; from_ < all.size(); ++from_) all[from_]->set_order(order_of(step_));
  }
  eng::Scene& scene_;
  FightStep step_ = FightStep::Joined;
  std::size_t from_ = 0;
};

}  // namespace

void build_fight(eng::Scene& scene) {
  const assets::Opponent opponent = assets::opponent_for_scene(scene.number());
  build_fight_scene(scene, {opponent, opponent, {}});
}

FightScene build_fight_scene(eng::Scene& scene, const FightSetup& setup) {
  const assets::Opponent opponent = setup.opponent;
  const assets::RobotLook& opponent_look = assets::opponent_look(opponent);

  Steps steps(scene);
  steps.begin(FightStep::Navigation);
  auto& navigation = scene.create("LevelManager").add<LevelManager>();

  steps.begin(FightStep::Arena);
  assets::build_stands(scene, assets::build_ring(scene, assets::opponent_look(setup.arena).armour));

  // Placed by the follow camera (fight_cameras.cpp).
  eng::GameObject& camera = scene.create("Main Camera");
  camera.add<eng::Camera>().fov = 60.0f;
  scene.create("Tracking point").local_position = (kStartMarkA + kMarkB) * 0.5f + glm::vec3(0.0f, 3.0f, 0.0f);

  // Robot A's parent keeps robot B's leg-attack mark for robot A in front of robot B.
  steps.begin(FightStep::OpponentMark);
  eng::GameObject& front_of_B = scene.create("FrontOfRobo_B");
  front_of_B.add<FrontOfOpponent>();
  steps.begin(FightStep::Robots);
  const assets::BuiltRobot robot_A = assets::build_robot(
      scene, {"Robo_A", tags::Robo_ACol, "Realroobot", &assets::player_look(), assets::robot_A_volumes(),
              assets::robot_A_controller({false, {[] { return std::make_unique<WalkBwdScript>(); }}}), &front_of_B});
  robot_A.root->set_position(kStartMarkA);
  const assets::BuiltRobot robot_B =
      assets::build_robot(scene, {"Robo_B", tags::Robo_BCol, "Model", &opponent_look, assets::robot_B_volumes(),
                                  assets::robot_B_controller()});
  robot_B.root->local_position = kMarkB;
  robot_B.root->face(kStartMarkA);
  robot_A.root->face(kMarkB);
  add_hit_components(*robot_A.root, *robot_B.root);
  robot_B.root->add<UnscoredContact>();

  // Electric blue-white: it reads against every opponent's paint, orange included.
  add_fire(scene, *robot_A.root, "Hand_R", "WildFire", {0.35f, 0.75f, 1.0f, 1.0f});
  add_fire(scene, *robot_A.root, "Foot_L", "WildFire 1", {0.45f, 0.85f, 1.0f, 1.0f});
  add_fire(scene, *robot_A.root, "Foot_R", "WildFire FK", {0.55f, 0.45f, 1.0f, 1.0f});
  eng::ParticleEffect& spark_A = add_hit_spark(scene, *robot_A.root, "HitSpark_A", {1.0f, 0.55f, 0.2f, 1.0f});
  eng::ParticleEffect& spark_B = add_hit_spark(scene, *robot_B.root, "HitSpark_B", {1.0f, 0.8f, 0.3f, 1.0f});
  eng::GameObject& car_mark = scene.create("Realposition", robot_A.root);

  scene.create("LastKickAudioSource").add<eng::AudioSource>();

  steps.begin(FightStep::Coach);
  auto* coach = setup.drive_robot_B ? nullptr : &scene.create("TrainingCoach").add<training::TrainingCoach>();
  steps.begin(FightStep::Round);
  auto& round = scene.create("scriptManager").add<scriptManager>();
  if (coach) coach->round = &round;
  round.Realroobot = robot_A.model;
  round.Realposition = &car_mark;
  round.robottocar = &assets::build_car(scene, "robottocar");
  steps.begin(FightStep::Tally);
  auto& tally = scene.create("CampaignTally").add<CampaignTally>();
  tally.Anim_A = robot_A.animator;
  tally.round = &round;
  steps.begin(FightStep::DistanceFeed);
  if (setup.drive_robot_B) {
    round.autoAttacks_B = false;
    setup.drive_robot_B(scene, round);
  } else {
    robot_B.root->add<OpponentDistanceFeed>();
  }
  // The blows and the music, each on a source of its own.
  steps.begin(FightStep::Sound);
  eng::GameObject& blows = scene.create("PunchesSoundManager");
  blows.add<eng::AudioSource>();
  blows.add<PunchesSoundManager>();
  eng::GameObject& music = scene.create("SoundManager");
  music.add<eng::AudioSource>().bus = eng::Bus::Music;
  music.add<SoundManager>();
  add_arena_sound(scene, Announced::Yes);

  steps.begin(FightStep::Screen);
  auto& replay = scene.create("RoundReplay").add<replay::RoundReplay>();
  build_fight_canvas(scene,
                     {&round, &navigation, robot_A.root->get("lookAt"), assets::opponent_name(opponent), &replay});
  add_fight_cameras_and_car(scene, round);
  steps.begin(FightStep::Feedback);
  scene.create("HighContrast").add<HighContrast>();
  auto& feedback = scene.create("HitFeedback").add<HitFeedback>();
  feedback.HitSpark_A = &spark_A;
  feedback.HitSpark_B = &spark_B;
  feedback.car = round.robottocar;
  feedback.car_rammed = &Carattack::carback;
  feedback.ram_damage = Carattack::kDamage;
  scene.create("ShotDirector").add<ShotDirector>();
  // After the shot director: it places by the picture this frame draws.
  auto& clear = scene.create("ClearOfFighters").add<ClearOfFighters>();
  if (eng::GameObject* banner = scene.find_any("FightBanner")) clear.Banner = banner->get<eng::Text>();
  clear.Cards = {round.WinPanel, round.DefeatPanel};
  scene.create("RopeFade").add<RopeFade>();
  auto& leave = scene.create("ControlsLeave").add<ControlsLeave>();
  leave.practising = [&engine = scene.engine(), number = scene.number()] {
    const training::TrainingSession* s = training::TrainingSession::of(engine);
    return s && s->active() && s->scene() == number;
  };
  // After everything that sets the time scale at start-up or opens a panel in a frame.
  scene.create("FightHold").add<FightHold>();
  return {&round, &navigation};
}

}  // namespace game::scenes

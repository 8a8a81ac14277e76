#pragma once
// The round thumbnail carousel: three buttons page through ten round pictures and a
// label names the position, "Level#1" to "Level#10". Touches nothing outside itself.

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"

namespace game {

class sliderscript : public eng::Component {
 public:
  std::string_view class_name() const override { return "sliderscript"; }
  const eng::OperationTable& operations() const override;

  static constexpr int kRounds = 10;

  // ---- Fields the scene supplies ----
  eng::Button* A = nullptr;
  eng::Button* B = nullptr;
  eng::Button* C = nullptr;
  eng::Text* levelNo = nullptr;
  std::vector<eng::Picture> LevelThumbnails;  ///< one per round, round 1 first

  void on_start() override;

  // ---- Button handlers ----
  void NextDown();
  void PreviousDown();

 private:
  /// Puts thumbnails i, i + 1 and i + 2 on A, B and C, and labels position i.
  void show_position();
  void show_thumbnail(eng::Button* button, int index, const char* field_name);

  int i = 1;
};

}  // namespace game

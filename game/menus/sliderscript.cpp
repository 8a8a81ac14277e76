/*
 * Pages three buttons through a ring of pictures by keeping one position from 0 to 9. A press
 * moves it by one, then redraws the buttons and the label from it. Pictures pass through one
 * helper, which reports a list that is too short or an empty field and leaves that button as it
 * was.
 */
#include "game/menus/sliderscript.h"

#include <string>

#include "engine/services/log.h"
#include "game/shared/fields.h"

namespace game {

namespace {
// Remainder from 0 to kRounds - 1, also for positions paged below zero.
int wrap(int n) { return ((n % sliderscript::kRounds) + sliderscript::kRounds) % sliderscript::kRounds; }
}  // namespace

const eng::OperationTable& sliderscript::operations() const {
  static const eng::OperationTable table{
      eng::op("NextDown", &sliderscript::NextDown),
      eng::op("PreviousDown", &sliderscript::PreviousDown),
  };
  return table;
}

void sliderscript::on_start() {
  i = 1;
  set_text(*this, levelNo, "Level#1", "levelNo");
  show_thumbnail(A, 0, "A");
  show_thumbnail(B, 1, "B");
  show_thumbnail(C, 2, "C");
}

// The position is kept wrapped: only its remainder is ever shown.
void sliderscript::NextDown() {
  i = wrap(i + 1);
  show_position();
}

void sliderscript::PreviousDown() {
  // From 0 this wraps -1: the remainder is -1, adding 10 gives 9, so paging back reaches the last
  // picture.
  i = wrap(i - 1);
  show_position();
}

void sliderscript::show_position() {
  show_thumbnail(A, wrap(i), "A");
  show_thumbnail(B, wrap(i + 1), "B");
  show_thumbnail(C, wrap(i + 2), "C");
  // Position 0 is what wrapping leaves of 10, so it is labelled Level#10.
  set_text(*this, levelNo, "Level#" + std::to_string(i == 0 ? kRounds : i), "levelNo");
}

void sliderscript::show_thumbnail(eng::Button* button, int index, const char* field_name) {
  if (index >= static_cast<int>(LevelThumbnails.size()))
    return report_missing("thumbnail " + std::to_string(index) + " in LevelThumbnails");
  if (missing(button, field_name)) return;
  button->image = LevelThumbnails[static_cast<std::size_t>(index)];
}

}  // namespace game

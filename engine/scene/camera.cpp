/*
 * Chooses the view to draw: a set cut wins over the object's place.
 */
#include "engine/scene/camera.h"

#include "engine/scene/game_object.h"

namespace eng {

Camera::Shot Camera::picture() const {
  if (cut) return *cut;
  return {object().position(), object().rotation(), fov};
}

}  // namespace eng

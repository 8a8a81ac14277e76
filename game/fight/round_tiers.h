#pragma once
// The round whose values the fight plays by (robot B's damage tiers, its attack
// delays and kick hold): the active scene's, unless a practice or a versus set lends
// another round's.
// Lending never touches the active scene number, which stays the scene on show.

#include <optional>

#include "engine/engine.h"

namespace game {

/// An engine service that may lend the fight another round's values (the practice, a
/// versus set).
class RoundLender : public eng::Service {
 public:
  /// The scene number of the round lent now, if any.
  virtual std::optional<int> lent_round_scene() const = 0;
};

/// The scene number whose round values apply now.
int tiers_scene(const eng::Engine& engine);

}  // namespace game

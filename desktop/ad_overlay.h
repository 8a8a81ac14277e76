#pragma once
// The advertising overlay's layout, shared with the input router (engine/ui/ad_layout.h).

#include "engine/ui/ad_layout.h"

namespace desk {

using eng::ad_card;
using eng::ad_close;

}  // namespace desk

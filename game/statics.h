#pragma once
// The game's statics (the fight state and the flags other components own), in one
// list: the console reads and writes them as "Owner.field", and
// reset_program_state() restores them.

namespace eng {
class NamedValues;
}

namespace game {

void register_statics(eng::NamedValues& values);
void reset_statics();

}  // namespace game

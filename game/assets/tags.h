#pragma once
// The tags the robots' objects and limb volumes carry, written here once: the rig
// sets them, and the fight, hits, cameras, show and replay look for them. Each
// constant bears the tag's own name. A limb volume's object is named by its tag too.
// Names only, no components: any folder of the game may include this header.

namespace game::tags {

// The robots' own objects.
inline constexpr const char* Robo_ACol = "Robo_ACol";  ///< robot A in a fight
inline constexpr const char* Robo_BCol = "Robo_BCol";  ///< robot B in a fight
inline constexpr const char* Robo_Col = "Robo_Col";    ///< the robot walking in on the entrance

// Robot A's limb volumes: body, right and left hand, right and left foot, right shin.
inline constexpr const char* ABC = "ABC";
inline constexpr const char* ARHC = "ARHC";
inline constexpr const char* ALHC = "ALHC";
inline constexpr const char* ARFC = "ARFC";
inline constexpr const char* ALFC = "ALFC";
inline constexpr const char* ARLC = "ARLC";

// Robot B's: body, right hand, right and left foot.
inline constexpr const char* BHC = "BHC";
inline constexpr const char* BRHC = "BRHC";
inline constexpr const char* BRFC = "BRFC";
inline constexpr const char* BLFC = "BLFC";

}  // namespace game::tags

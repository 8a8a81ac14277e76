#pragma once
// The twelve keys of the saved progress. Case matters: "once" and "Once" are two keys.
// Every value is a signed 32-bit integer and reads 0 while absent.

namespace game::keys {

inline constexpr const char* LevelCashPref = "LevelCashPref";  ///< the balance, in dollars
inline constexpr const char* ActiveSW = "ActiveSW";            ///< 1 once SW is unlocked
inline constexpr const char* ActiveMirage = "ActiveMirage";    ///< 1 once Mirage is unlocked
inline constexpr const char* UOR = "UOR";    ///< last round won against Optimus, 1 to 3
inline constexpr const char* USWR = "USWR";  ///< last round won against SW, 1 to 4
inline constexpr const char* UMR = "UMR";    ///< last round won against Mirage, 1 to 3
inline constexpr const char* FlipKicks = "FlipKicks";
inline constexpr const char* LegSweeps = "LegSweeps";
inline constexpr const char* SuperPunches = "SuperPunches";
inline constexpr const char* SuperKicks = "SuperKicks";
inline constexpr const char* once = "once";  ///< 1 once the first-run entrance was shown
inline constexpr const char* Once = "Once";  ///< 1 once the consent panel was accepted

inline constexpr const char* all[] = {LevelCashPref, ActiveSW, ActiveMirage, UOR,        USWR, UMR,
                                      FlipKicks,     LegSweeps, SuperPunches, SuperKicks, once, Once};

}  // namespace game::keys

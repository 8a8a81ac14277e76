#pragma once
// The seeded random source. Hand-rolled distributions keep runs with the same seed
// identical whatever standard library built them.

#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);

  /// Uniform integer in [lo, hi); lo when the range is empty.
  int range_int(int lo, int hi);
  /// Uniform real in [lo, hi], both ends possible.
  float range_float(float lo, float hi);
  std::uint64_t next_u64();

 private:
  std::uint64_t state_[2];
};

}  // namespace eng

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
  /// The generator's whole state, to resume a run exactly where it was.
  struct State {
    std::uint64_t a = 0, b = 0;
  };
  State state() const { return {state_[0], state_[1]}; }
  void set_state(State s) { state_[0] = s.a, state_[1] = s.b; }

 private:
  std::uint64_t state_[2];
};

}  // namespace eng

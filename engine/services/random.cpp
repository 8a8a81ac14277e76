/*
 * Produces a repeatable stream of random numbers from two 64-bit words, which reseed fills from
 * one seed and each draw moves on.
 */
#include "engine/services/random.h"

namespace eng {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
  // Each call advances `seed`, so the words differ and cannot both be zero, a state xorshift would
  // never leave.
  state_[0] = splitmix(seed);
  state_[1] = splitmix(seed);
}

// xorshift128+: small, fast and good enough for a fight's dice.
std::uint64_t Random::next_u64() {
  std::uint64_t s1 = state_[0];
  const std::uint64_t s0 = state_[1];
  state_[0] = s0;
  s1 ^= s1 << 23;
  state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return state_[1] + s0;
}

int Random::range_int(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened first, as hi - lo can exceed an int: the full int range spans 4294967295.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<std::int64_t>(next_u64() % span));
}

float Random::range_float(float lo, float hi) {
  // 24 random bits over 2^24 - 1 steps reach both ends exactly.
  const double u = static_cast<double>(next_u64() >> 40) / static_cast<double>((1u << 24) - 1);
  return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

}  // namespace eng

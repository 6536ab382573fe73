#pragma once
#include <cstdint>
#include <random>

namespace pf {

// Deterministic random numbers; the game seeds it once (--seed for reproducible runs).
namespace Random {
void seed(uint64_t s);
// Integer from [minInclusive, maxExclusive): never yields the upper bound; a <= b gives a
// when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Float from [min, max]: either end may come out.
float Range(float minInclusive, float maxInclusive);
// Float from [0, 1].
float value();
std::mt19937_64& generator();
}  // namespace Random

}  // namespace pf

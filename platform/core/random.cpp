#include "platform/core/random.h"

#include <limits>

namespace pf::Random {
namespace {
std::mt19937_64 g_gen{0x5eed};
}
void seed(uint64_t s) { g_gen.seed(s); }
std::mt19937_64& generator() { return g_gen; }

int Range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<long long> d(a, static_cast<long long>(b) - 1);
    return static_cast<int>(d(g_gen));
}

float value() {
    // 32 random bits over 2^32 - 1 steps: 0 and 1 are both reachable.
    uint32_t bits = static_cast<uint32_t>(g_gen() >> 32);
    return static_cast<float>(static_cast<double>(bits) / 4294967295.0);
}

float Range(float a, float b) {
    float v = a + (b - a) * value();
    // Guard against rounding stepping past the ends.
    if (a <= b) return v < a ? a : (v > b ? b : v);
    return v < b ? b : (v > a ? a : v);
}
}  // namespace pf::Random

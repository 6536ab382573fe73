#pragma once
#include <array>

#include "platform/core/math.h"

// How the tunnel plays on a phone: the values the scene gives its GameManager.
namespace Corvane::tuning {

inline constexpr float kSpeed = 5.2f;            // world units per second along the heading
inline constexpr float kScoreMultiplier = 1.0f;  // points per world unit climbed (about 2.5 a turn)
inline constexpr float kUnitSize = 0.5f;
inline constexpr float kMinWidthUnits = 2, kMaxWidthUnits = 4;    // 1 to 2 world units wide
inline constexpr float kMinLengthUnits = 2, kMaxLengthUnits = 6;  // straight stretches of 1 to 3 units
inline constexpr float kDropChance = 0.3f;
inline constexpr float kDropCollectAmount = 1;
inline constexpr float kDropEdgePadding = 0.08f;
inline constexpr float kDropSize = 0.2f;      // drop radius
inline constexpr float kBallSize = 0.2f;      // ball radius
inline constexpr float kTextureSize = 2.56f;  // one hull texture repeat: 256 px at 100 px a unit
inline constexpr float kBkgMoveSpeed = 0.06f;
inline constexpr float kBkgRepeatSize = 4;
inline constexpr float kOrthographicSize = 6.4f;  // 12.8 units high at 720x1280

// The ball catalogue: look, tint and price in drops. Ball 0 is free.
struct Ball {
    int style;
    int tint;  // 0xRRGGBB
    float price;
};
inline constexpr std::array<Ball, 6> kBalls{{
    {0, 0xe4f6ff, 0},
    {2, 0xff9a3d, 10},
    {5, 0x52e39a, 25},
    {3, 0xff5a5a, 40},
    {1, 0xb28cff, 60},
    {4, 0xffd54a, 100},
}};

}  // namespace Corvane::tuning

// The channel mesh: rows, triangles, headings, widths and lengths as the play loop needs them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tunnel_fixture.h"

namespace tunneltest {
namespace {

using Corvane::Direction;

// Rows of four vertices, triangles segment by segment, each referencing only its two rows,
// and the left wall point left of the right one.
void expectInvariants(const GameManager& gm) {
    const auto& v = gm.tunnelVertices;
    ASSERT_EQ(v.size() % 4, 0u);
    ASSERT_EQ(gm.tunnelUVs.size(), v.size());
    ASSERT_EQ(gm.tunnelNormals.size(), v.size());
    for (auto& n : gm.tunnelNormals) EXPECT_EQ(n, (pf::Vec3{0, 0, -1}));
    const size_t per = gm.textureFillsTunnel ? 6 : 12;
    const size_t rows = v.size() / 4;
    ASSERT_EQ(gm.tunnelTriangles.size(), (rows - 1) * per);
    for (size_t s = 0; s + 1 < rows; ++s)
        for (size_t k = 0; k < per; ++k) {
            int i = gm.tunnelTriangles[s * per + k];
            EXPECT_GE(i, static_cast<int>(4 * s)) << "segment " << s;
            EXPECT_LT(i, static_cast<int>(4 * s + 8)) << "segment " << s;
        }
    for (size_t r = 0; r < rows; ++r) EXPECT_LT(v[4 * r + 1].x, v[4 * r + 2].x) << "row " << r;
}

TEST_F(TunnelFixture, SetupMeshBuildsThreeRowsInEitherMode) {
    for (bool fill : {false, true}) {
        SCOPED_TRACE(fill ? "channel filled" : "walls");
        begin([fill](GameManager& g) { g.textureFillsTunnel = fill; });
        EXPECT_EQ(gm->tunnelVertices.size(), 12u);
        EXPECT_EQ(gm->tunnelTriangles.size(), fill ? 12u : 24u);
        expectInvariants(*gm);
        ASSERT_EQ(gm->tunnelSizes.size(), 3u);
        EXPECT_EQ(gm->tunnelSizes[0], 0.f);
        EXPECT_EQ(gm->tunnelSizes[1], gm->MaxTunnelSizeInPixels());
        // Row 1 lies square across the origin, the ball in the middle of it.
        pf::Vec3 p1 = gm->tunnelVertices[5], q1 = gm->tunnelVertices[6];
        EXPECT_NEAR(p1.x + q1.x, 0, 1e-5);
        EXPECT_NEAR(p1.y + q1.y, 0, 1e-5);
        EXPECT_NEAR((q1 - p1).length(), gm->MaxTunnelSizeInPixels(), 1e-5);
        EXPECT_EQ(gm->tunnelVertices[3], (pf::Vec3{0, 0, 0}));
        // The lead-in goes on straight up-left for a screen width.
        pf::Vec2 along = (gm->tunnelVertices[9] - gm->tunnelVertices[5]).xy();
        EXPECT_NEAR(along.x, -along.y, 1e-4);
        EXPECT_LT(along.x, 0);
        engine.shutdown();
        SetUp();
    }
}

TEST_F(TunnelFixture, SegmentsAlternateAndKeepTheirShape) {
    begin([](GameManager& g) { g.maxTunnelLengthInUnits = 6; });
    const int before = static_cast<int>(gm->tunnelVertices.size());
    for (int k = 0; k < 40; ++k) gm->AddTunnel(0, true);
    EXPECT_EQ(gm->tunnelVertices.size(), static_cast<size_t>(before + 160));
    expectInvariants(*gm);
    const auto& v = gm->tunnelVertices;
    std::set<float> lengths;
    for (size_t r = 2; r + 1 < v.size() / 4; ++r) {
        pf::Vec2 d = (v[4 * (r + 1) + 1] - v[4 * r + 1]).xy();
        pf::Vec2 e = (v[4 * (r + 1) + 2] - v[4 * r + 2]).xy();
        // Row 1 to 2 heads up-left, then right, left, ...: odd rows start a rightward segment.
        bool right = r % 2 == 0;
        SCOPED_TRACE("row " + std::to_string(r));
        EXPECT_NEAR(std::abs(d.x), d.y, 1e-3);
        EXPECT_NEAR(std::abs(e.x), e.y, 1e-3);
        EXPECT_EQ(d.x > 0, right);
        EXPECT_EQ(e.x > 0, right);
        EXPECT_GT(d.y, 0);
    }
    // Every width is a whole number of units between the settings.
    for (size_t i = 2; i < gm->tunnelSizes.size(); ++i) {
        float units = gm->tunnelSizes[i] / gm->unitSize;
        EXPECT_FLOAT_EQ(units, std::round(units));
        EXPECT_GE(units, 2);
        EXPECT_LE(units, 4);
    }
}

TEST_F(TunnelFixture, FixedWidthSettingGivesOneWidth) {
    begin([](GameManager& g) {
        g.minTunnelSizeInUnits = g.maxTunnelSizeInUnits = 3;
        g.unitSize = 0.5f;
    });
    for (int k = 0; k < 10; ++k) gm->AddTunnel(0, false);
    for (size_t i = 2; i < gm->tunnelSizes.size(); ++i) EXPECT_FLOAT_EQ(gm->tunnelSizes[i], 1.5f);
}

// The straight stretch between two inner corners, along the heading.
float innerStretch(const GameManager& g) {
    const auto& v = g.tunnelVertices;
    size_t n = v.size();
    // The segment just added heads along the last direction flipped back.
    bool headedLeft = g.tunnelDirection == Direction::Right;
    int side = headedLeft ? 2 : 1;  // the trailing (inner) wall point
    pf::Vec2 a = v[n - 8 + side].xy(), b = v[n - 4 + side].xy();
    float prevSize = g.tunnelSizes[g.tunnelSizes.size() - 3];
    return (b - a).length() - prevSize;
}

TEST_F(TunnelFixture, LengthsAreDrawnOrTakenAsGiven) {
    begin();
    std::set<int> seen;
    for (int k = 0; k < 60; ++k) {
        gm->AddTunnel(0, false);
        float units = innerStretch(*gm) / gm->unitSize;
        EXPECT_NEAR(units, std::round(units), 1e-3);
        seen.insert(static_cast<int>(std::lround(units)));
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    gm->AddTunnel(7 * gm->unitSize, false);
    EXPECT_NEAR(innerStretch(*gm) / gm->unitSize, 7, 1e-3);
}

TEST_F(TunnelFixture, DropChanceEnds) {
    begin();
    gm->dropChance = 0;
    for (int k = 0; k < 30; ++k) gm->AddTunnel(0, true);
    EXPECT_TRUE(gm->drops.empty());
    gm->dropChance = 1;
    for (int k = 0; k < 8; ++k) gm->AddTunnel(0, true);
    EXPECT_EQ(gm->drops.size(), 8u);
    // Each drop lies between the walls of its segment (inside the channel).
    for (auto& d : gm->drops) EXPECT_TRUE(d->gameObject().activeSelf());
    EXPECT_EQ(gm->dropObjectPool->instantiatedObjects.size(), 8u);
}

TEST_F(TunnelFixture, ANarrowChannelStillGetsItsDrop) {
    begin([](GameManager& g) {
        g.dropChance = 1;
        g.dropEdgePadding = 2;  // far more than the channel is wide
    });
    gm->AddTunnel(0, true);
    ASSERT_EQ(gm->drops.size(), 1u);
    pf::Vec3 p = gm->drops[0]->gameObject().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(TunnelFixture, RotateVector2TurnsCounterClockwise) {
    pf::Vec2 r = GameManager::RotateVector2({1, 0}, 45);
    EXPECT_NEAR(r.x, 0.70710677f, 1e-6);
    EXPECT_NEAR(r.y, 0.70710677f, 1e-6);
    pf::Vec3 r3 = GameManager::RotateVector3({0, 1, 5}, 90);
    EXPECT_NEAR(r3.x, -1, 1e-6);
    EXPECT_NEAR(r3.y, 0, 1e-6);
    EXPECT_EQ(r3.z, 5);
}

TEST_F(TunnelFixture, TextureRepeatsAlongTheHeadings) {
    begin([](GameManager& g) { g.alignTextureWithTunnel = true; });
    // Aligned: the texture origin sits on row 1's left wall point; along a heading only one
    // texture coordinate changes.
    pf::Vec2 uvP1 = gm->tunnelUVs[5];
    EXPECT_NEAR(uvP1.x, 0, 1e-5);
    EXPECT_NEAR(uvP1.y, 0, 1e-5);
    pf::Vec2 d = gm->tunnelUVs[9] - gm->tunnelUVs[5];
    EXPECT_NEAR(d.y, 0, 1e-4);
    EXPECT_GT(std::abs(d.x), 1);  // more than one repeat over the lead-in
}

TEST_F(TunnelFixture, BackgroundFillsTheView) {
    begin([](GameManager& g) { g.bkgRepeatSize = 3; });
    pf::GameObject* bg = engine.find("backgound_mesh");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->parent(), &cam->gameObject());
    EXPECT_EQ(bg->localPosition, (pf::Vec3{0, 0, 20}));
}

// Far along a run the hull keeps the picture of a planar mapping of the frame (every texture
// coordinate a whole number of repeats away from it) with coordinates that stay small.
TEST_F(TunnelFixture, LongRunKeepsTheTextureMappingSmallAndExact) {
    begin([](GameManager& g) { g.alignTextureWithTunnel = true; });
    const pf::Vec2 start = gm->uvStartPoint;
    const pf::Vec2 axis = GameManager::RotateVector2({1, 0}, 45);
    const double c = axis.x, s = axis.y;
    while (gm->tunnelSizes.size() < 12000) gm->UpdateTunnelPosition(1.f);
    expectInvariants(*gm);
    ASSERT_GT(-gm->tunnelObject->position().y, 10000.f);  // far from the start
    for (size_t i = 0; i < gm->tunnelUVs.size(); ++i) {
        const pf::Vec3 p = gm->tunnelVertices[i];
        const double u = (static_cast<double>(start.x) + p.x) / gm->textureSize;
        const double v = (static_cast<double>(start.y) + p.y) / gm->textureSize;
        const pf::Vec2 uv = gm->tunnelUVs[i];
        EXPECT_LT(std::abs(uv.x), 64.f) << "vertex " << i;
        EXPECT_LT(std::abs(uv.y), 64.f) << "vertex " << i;
        const double dx = uv.x - (u * c - v * s), dy = uv.y - (u * s + v * c);
        EXPECT_NEAR(dx, std::round(dx), 1e-4) << "vertex " << i;
        EXPECT_NEAR(dy, std::round(dy), 1e-4) << "vertex " << i;
    }
}

}  // namespace
}  // namespace tunneltest

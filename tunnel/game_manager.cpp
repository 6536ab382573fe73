/*
 * Runs a zigzag channel that slides down past a ball which itself moves only sideways. start()
 * checks the set-up, makes the drop pool and the ball, and calls Reset(), which builds the first
 * rows and goes to Idle; Play() then lets update() steer, scroll, test for hits and score, in that
 * order. The channel lives in parallel vertex, UV, normal and triangle lists, trimmed at the
 * bottom, extended at the top and copied into the drawn mesh. A crash stores the run's results and
 * ends play until the next Reset(). Scores, drops and unlocked balls go straight to and from the
 * preferences.
 */
#include "tunnel/game_manager.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "tunnel/utilities.h"

namespace Corvane {

using pf::Vec2;
using pf::Vec3;

// ---- Stored values -------------------------------------------------------------------------

int GameManager::CurrentPlayerIndex() { return pf::Prefs::getInt(keys::kCurrentPlayerIndex); }
// In these pairs the call without an argument reads the store and the one with a value writes it.
// No copy is kept in the object, so a change to the store shows at the next read.
void GameManager::CurrentPlayerIndex(int value) { pf::Prefs::setInt(keys::kCurrentPlayerIndex, value); }
int GameManager::HighScore() { return pf::Prefs::getInt(keys::kHighScore); }
void GameManager::HighScore(int value) { pf::Prefs::setInt(keys::kHighScore, value); }
int GameManager::AverageScore() { return pf::Prefs::getInt(keys::kAverageScore); }
void GameManager::AverageScore(int value) { pf::Prefs::setInt(keys::kAverageScore, value); }
int GameManager::TimesPlayed() { return pf::Prefs::getInt(keys::kTimesPlayed); }
void GameManager::TimesPlayed(int value) { pf::Prefs::setInt(keys::kTimesPlayed, value); }
float GameManager::DropsCollected() {
    float drops = pf::Prefs::getFloat(keys::kDropsCollected);
    if (!std::isfinite(drops)) {
        // Nothing can be read back from it, and compared against a price it would buy every ball.
        pf::log::warning("Corvane: the stored drop total is not a number; starting again from 0");
        // Later reads then find a finite number, so one bad value is reported once.
        pf::Prefs::setFloat(keys::kDropsCollected, 0);
        return 0;
    }
    return drops;
}
void GameManager::DropsCollected(float value) { pf::Prefs::setFloat(keys::kDropsCollected, value); }
std::string GameManager::UnlockedPlayerInfos() { return pf::Prefs::getString(keys::kUnlockedPlayerInfos); }
void GameManager::UnlockedPlayerInfos(const std::string& value) {
    pf::Prefs::setString(keys::kUnlockedPlayerInfos, value);
}

// World height at which the running score equals the record. The score is the tunnel's y times
// -scoreMultiplier, so with a multiplier of 10, a record of 100 and the tunnel at y = -8 the mark
// is at y = 2, two units above a ball at height 0.
float GameManager::HighScoreYPos() const {
    if (!tunnelObject) return 0;
    return tunnelObject->position().y + static_cast<float>(HighScore()) / scoreMultiplier;
}

float GameManager::AverageScoreYPos() const {
    if (!tunnelObject) return 0;
    return tunnelObject->position().y + static_cast<float>(AverageScore()) / scoreMultiplier;
}

// Folds one score into the stored totals. The average is rebuilt from the previous average and the
// run count in whole numbers, dropping the fraction: an average of 10 over 2 runs and a new score
// of 15 give (10 * 2 + 15) / 3 = 11. The result lies between the old average and the new score, so
// it fits an int.
void GameManager::RecordFinishedRun(int s) {
    // 64-bit sums: a corrupt or huge stored count must neither overflow nor divide by zero.
    int64_t played = static_cast<int64_t>(TimesPlayed()) + 1;
    int64_t previousAverage = AverageScore();
    if (played <= 0 || played > INT_MAX) {
        pf::log::warning("Corvane: stored run count " + std::to_string(played - 1) +
                         " is out of range; counting from 1");
        played = 1;
        previousAverage = 0;
    }
    TimesPlayed(static_cast<int>(played));
    if (s > HighScore()) HighScore(s);
    int64_t average = (previousAverage * (played - 1) + s) / played;
    AverageScore(static_cast<int>(average));
}

// Pays for a ball, puts it in play and records it as open. False means a bad index or too few
// drops, and nothing has changed. SwapPlayer() does not look at the lock, so it may run before the
// lock is cleared.
bool GameManager::UnlockPlayer(int index) {
    if (index < 0 || index >= static_cast<int>(playerInfos.size())) return false;
    float price = playerInfos[index].unlockAmount;
    if (DropsCollected() < price) return false;
    DropsCollected(DropsCollected() - price);
    SwapPlayer(index);
    UnlockedPlayerInfos(UnlockedPlayerInfos() + ";" + std::to_string(index));
    playerInfos[index].locked = false;
    return true;
}

// Returns -1 for anything but a plain decimal index. The digit check comes first because
// from_chars would accept a leading minus; a number too large for an int, such as "99999999999",
// fails in from_chars itself.
int GameManager::parseUnlockIndex(const std::string& piece) {
    if (piece.empty()) return -1;
    for (char ch : piece)
        if (ch < '0' || ch > '9') return -1;
    int value = 0;
    auto [end, err] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (err != std::errc() || end != piece.data() + piece.size()) return -1;
    return value;
}

// With nothing stored, writes the list from the catalogue's own locks; otherwise opens the listed
// balls. It only ever unlocks. start() opens entry 0 beforehand, so a new list begins with "0" and
// not with a separator.
void GameManager::SetSavedUnlockedPlayerInfos() {
    if (UnlockedPlayerInfos().empty()) {
        for (size_t i = 0; i < playerInfos.size(); ++i) {
            if (playerInfos[i].locked) continue;
            if (i != 0) UnlockedPlayerInfos(UnlockedPlayerInfos() + ";");
            UnlockedPlayerInfos(UnlockedPlayerInfos() + std::to_string(i));
        }
        return;
    }
    const std::string list = UnlockedPlayerInfos();
    size_t from = 0;
    bool warned = false;
    // The <= lets an empty piece after a final ";" be seen and reported. An index past the end of
    // the catalogue is skipped without a warning.
    while (from <= list.size()) {
        size_t to = list.find(';', from);
        if (to == std::string::npos) to = list.size();
        std::string piece = list.substr(from, to - from);
        int k = parseUnlockIndex(piece);
        if (k < 0) {
            // A damaged list loses nothing it can still read: the other pieces count.
            if (!warned) pf::log::warning("Corvane: ignoring a bad piece '" + piece + "' of the stored unlock list");
            warned = true;
        } else if (k < static_cast<int>(playerInfos.size())) {
            playerInfos[k].locked = false;
        }
        from = to + 1;
    }
}

// ---- Geometry ------------------------------------------------------------------------------

float GameManager::worldWidth() const { return gameCamera ? Utilities::WorldWidth(*gameCamera) : 0.f; }
float GameManager::worldHeight() const { return gameCamera ? Utilities::WorldHeight(*gameCamera) : 0.f; }

// How far the hull's outer edges reach sideways from the walls, and how far back row 0 lies. With
// units of 0.5, largest length and width 4 and a view 7.2 wide it is 2 * (2 + 2 + 7.2) = 22.4.
float GameManager::OffScreenVertDistance() const {
    return 2 * (maxTunnelLengthInUnits * unitSize + unitSize * maxTunnelSizeInUnits + worldWidth());
}

// Positive angles, in degrees, turn counter-clockwise: (1, 0) by 45 becomes about (0.707, 0.707).
Vec2 GameManager::RotateVector2(Vec2 v, float angle) {
    float theta = angle * 0.017453292f;
    float c = std::cos(theta), s = std::sin(theta);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec3 GameManager::RotateVector3(Vec3 v, float angle) {
    Vec2 r = RotateVector2(v.xy(), angle);
    return {r.x, r.y, v.z};
}

// Vertices come in rows of four, from left to right: outer edge, left wall, right wall, outer
// edge. Every index sum in this code relies on that order, and on the vertex, normal and UV lists
// growing together.
void GameManager::AddVertice(float x, float y) {
    tunnelVertices.push_back({x, y, 0});
    tunnelNormals.push_back({0, 0, -1});
    if (uvRebase.x == 0 && uvRebase.y == 0) {
        tunnelUVs.push_back(
            RotateVector2({(uvStartPoint.x + x) / textureSize, (uvStartPoint.y + y) / textureSize}, 45));
        return;
    }
    // Far along a run x and y are large: map them in double and take off the whole repeats
    // before rounding, so the coordinates stay small and exact enough for the hull's pattern.
    const Vec2 axis = RotateVector2({1, 0}, 45);
    const double u = (static_cast<double>(uvStartPoint.x) + x) / textureSize;
    const double v = (static_cast<double>(uvStartPoint.y) + y) / textureSize;
    tunnelUVs.push_back({static_cast<float>(u * axis.x - v * axis.y - uvRebase.x),
                         static_cast<float>(u * axis.y + v * axis.x - uvRebase.y)});
}

// Called after a row is trimmed, so the first UV belongs to the lowest row left. The same
// whole-number shift is taken from the existing UVs and added to uvRebase, which AddVertice()
// subtracts from later ones; changing only one of them would break the pattern at the next row.
void GameManager::RebaseTunnelUVs() {
    if (tunnelUVs.empty()) return;
    // Whole texture repeats leave the picture as it was.
    const Vec2 k{std::round(tunnelUVs[0].x), std::round(tunnelUVs[0].y)};
    if (std::abs(k.x) < kUVRebaseRepeats && std::abs(k.y) < kUVRebaseRepeats) return;
    uvRebase += k;
    for (Vec2& uv : tunnelUVs) uv -= k;
}

void GameManager::AddTriangle(int a, int b, int c) {
    tunnelTriangles.push_back(a);
    tunnelTriangles.push_back(b);
    tunnelTriangles.push_back(c);
}

// The mesh gets copies, so the working lists can be trimmed between refreshes while the old
// picture stays complete. Does nothing before SetupMesh() has made the mesh.
void GameManager::RefreshMesh() {
    if (!tunnelMesh) return;
    tunnelMesh->clear();
    tunnelMesh->vertices = tunnelVertices;
    tunnelMesh->uv = tunnelUVs;
    tunnelMesh->normals = tunnelNormals;
    tunnelMesh->triangles = tunnelTriangles;
    if (onMeshRefreshed) onMeshRefreshed();
}

// Builds the first two rows and the lead-in from empty lists; tunnelDirection must be Left, as
// Reset() leaves it. With a view 7.2 wide and units of 0.5, the lead-in is 15 units, or 7.5, long.
void GameManager::SetupMesh() {
    const float S = MaxTunnelSizeInPixels();
    const float D = OffScreenVertDistance();
    const Vec2 L = leftDirection, R = rightDirection;
    // Row 1 lies square across the origin, where the ball starts; row 0 far back along the
    // first heading.
    Vec2 Q1 = R * (S / 2);
    Vec2 P1 = -R * (S / 2);
    Vec2 P0 = P1 - L * D;
    Vec2 Q0 = Q1 - L * D;
    uvStartPoint = alignTextureWithTunnel ? Q1 : Vec2{0, 0};

    AddVertice(-D, P0.y);
    AddVertice(P0);
    AddVertice(Q0);
    AddVertice(0, 0);  // unused by any triangle
    AddVertice(-D, P1.y);
    AddVertice(P1);
    AddVertice(Q1);
    AddVertice(Q0.x + D, Q1.y);
    if (textureFillsTunnel) {
        AddTriangle(6, 2, 5);
        AddTriangle(5, 2, 1);
    } else {
        AddTriangle(0, 0, 0);  // keeps four triangles a segment, as every later one has
        AddTriangle(4, 5, 0);
        AddTriangle(5, 1, 0);
        AddTriangle(6, 7, 2);
    }
    // The 0 stands for the width before the first segment: row 1 is square, so there is no earlier
    // corner whose width AddTunnel() must make up.
    tunnelSizes.push_back(0);
    tunnelSizes.push_back(S);
    // The lead-in goes on straight for about a screen width, without a drop.
    AddTunnel(std::ceil(worldWidth() / unitSize) * unitSize, false);

    pf::GameObject* obj = pf::engine().createObject("mesh");
    obj->setPosition({0, 0, 0});
    tunnelObject = obj;
    tunnelMesh = std::make_shared<pf::Mesh>();
    RefreshMesh();
    obj->addComponent<pf::MeshFilter>()->mesh = tunnelMesh;
    obj->addComponent<pf::MeshRenderer>()->material = tunnelMaterial;
}

// Adds the row that ends the current segment and flips the heading for the next one. The two walls
// grow by different amounts because rows cut corners diagonally: the wall outside the coming turn
// also crosses the next channel's width, and the other first makes up the width of the channel
// before. With a previous width of 2, a new width of 1.5 and a straight of 1, they grow by 2.5 and
// 3.
void GameManager::AddTunnel(float nextTunnelLength, bool canAddDrop) {
    const int n = static_cast<int>(tunnelVertices.size());
    if (n < 4 || tunnelSizes.size() < 2) return;
    const Vec2 d = tunnelDirection == Direction::Left ? leftDirection : rightDirection;
    const float D = OffScreenVertDistance();
    Vec2 P = tunnelVertices[n - 3].xy();
    Vec2 Q = tunnelVertices[n - 2].xy();
    float prevSize = tunnelSizes[tunnelSizes.size() - 2];
    int sizeUnits =
        pf::Random::Range(static_cast<int>(minTunnelSizeInUnits), static_cast<int>(maxTunnelSizeInUnits + 1));
    // A length at or below the minimum, such as the 0 that UpdateTunnelPosition() passes, asks for
    // a random one.
    if (nextTunnelLength <= unitSize * minTunnelLengthInUnits)
        nextTunnelLength =
            unitSize * static_cast<float>(pf::Random::Range(static_cast<int>(minTunnelLengthInUnits),
                                                            static_cast<int>(maxTunnelLengthInUnits + 1)));
    float newSize = unitSize * static_cast<float>(sizeUnits);
    Vec2 left, right;
    if (tunnelDirection == Direction::Left) {
        left = P + d * (newSize + nextTunnelLength);
        right = Q + d * (prevSize + nextTunnelLength);
    } else {
        right = Q + d * (newSize + nextTunnelLength);
        left = P + d * (prevSize + nextTunnelLength);
    }
    AddVertice(left.x - D, left.y);
    AddVertice(left);
    AddVertice(right);
    AddVertice(left.x + D, right.y);
    const int c = static_cast<int>(tunnelVertices.size());
    // Either the channel itself is painted, with two triangles, or the hull on both sides of it,
    // with four. UpdateTunnelPosition() cuts the same number when it trims a row.
    if (textureFillsTunnel) {
        AddTriangle(c - 7, c - 3, c - 2);
        AddTriangle(c - 7, c - 2, c - 6);
    } else {
        AddTriangle(c - 8, c - 3, c - 7);
        AddTriangle(c - 8, c - 4, c - 3);
        AddTriangle(c - 6, c - 2, c - 1);
        AddTriangle(c - 6, c - 1, c - 5);
    }
    // A chance of 0 never passes, as the draw starts at 0.01; a chance of 1 always does.
    if (canAddDrop && pf::Random::Range(0.01f, 1.f) <= dropChance) placeDrop(c);
    tunnelDirection = tunnelDirection == Direction::Left ? Direction::Right : Direction::Left;
    tunnelSizes.push_back(newSize);
}

// Puts a pooled drop at a random place in the segment just added; c is the vertex count after its
// row went in. Turned upright, the segment has slanted ends, so y is drawn between the lower top
// corner and the higher bottom corner, where both walls stand opposite each other.
void GameManager::placeDrop(int c) {
    if (!dropObjectPool) return;
    Vec2 T = tunnelObject ? tunnelObject->position().xy() : Vec2{};
    Vec2 A = tunnelVertices[c - 3].xy() + T, B = tunnelVertices[c - 2].xy() + T;
    Vec2 U = tunnelVertices[c - 7].xy() + T, W = tunnelVertices[c - 6].xy() + T;
    // Turning by this angle sets the segment's heading straight up, left wall on the left.
    float angle = A.x < U.x ? -45.f : 45.f;
    A = RotateVector2(A, angle);
    B = RotateVector2(B, angle);
    U = RotateVector2(U, angle);
    W = RotateVector2(W, angle);
    pf::GameObject* obj = dropObjectPool->GetObject();
    Drop* drop = obj->getComponent<Drop>();
    float G = drop ? drop->CollisionSize() : 0.f;
    float x = pf::Random::Range(A.x + G / 2 + dropEdgePadding, B.x - G / 2 - dropEdgePadding);
    float y = pf::Random::Range(std::min(A.y, B.y), std::max(U.y, W.y));
    Vec2 p = RotateVector2({x, y}, -angle);
    // As a child of the tunnel, the drop scrolls with it.
    if (tunnelObject) obj->setParent(tunnelObject.get(), false);
    obj->setPosition({p.x, p.y, 0});
    obj->setActive(true);
    if (drop) drops.emplace_back(drop);
}

// Hangs a quad the size of the view under the camera, so it follows without further work. The
// texture repeats bkgRepeatSize times up the view and in proportion across it, 0.5625 times as
// often at 7.2 by 12.8, which keeps it unstretched.
void GameManager::SetupBackground() {
    if (!gameCamera) return;
    const float W = worldWidth(), H = worldHeight(), K = bkgRepeatSize;
    pf::GameObject* obj = pf::engine().createObject("backgound_mesh");
    obj->setParent(&gameCamera->gameObject(), false);
    obj->localPosition = {0, 0, 20};
    auto mesh = std::make_shared<pf::Mesh>();
    mesh->vertices = {{-W / 2, H / 2, 0}, {W / 2, H / 2, 0}, {-W / 2, -H / 2, 0}, {W / 2, -H / 2, 0}};
    mesh->uv = {{0, K}, {W / H * K, K}, {0, 0}, {W / H * K, 0}};
    mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh->triangles = {0, 1, 2, 1, 3, 2};
    obj->addComponent<pf::MeshFilter>()->mesh = mesh;
    auto* renderer = obj->addComponent<pf::MeshRenderer>();
    renderer->material = bkgMaterial;
    renderer->sortingOrder = -100;  // behind everything the world draws
}

void GameManager::UpdateBkgMaterialOffsets(Vec2 dir) {
    if (!bkgMaterial) return;
    bkgMaterial->mainTextureOffset += dir * bkgMoveSpeed * pf::time().deltaTime;
}

// ---- Play loop -----------------------------------------------------------------------------

void GameManager::start() {
    if (!gameCamera || !gameCamera->orthographic) {
        pf::log::error("GameCamera must be an orthographic camera!");
        return;
    }
    if (playerInfos.empty()) {
        pf::log::error("There are no player infos!");
        return;
    }
    // Ball 0 is what CreatePlayer() falls back to, so it has to be open whatever the catalogue
    // says.
    if (playerInfos[0].locked) {
        pf::log::warning("The first player info cannot be locked!");
        playerInfos[0].locked = false;
    }
    SetSavedUnlockedPlayerInfos();
    tunnelVertices.clear();
    tunnelUVs.clear();
    uvRebase = {0, 0};
    tunnelNormals.clear();
    tunnelTriangles.clear();
    tunnelSizes.clear();
    pf::GameObject* poolNode = pf::engine().createObject("drop_pool");
    dropObjectPool = std::make_unique<ObjectPool>(dropTemplate, 5, poolNode);
    drops.clear();
    leftDirection = {-0.70710677f, 0.70710677f};
    rightDirection = {0.70710677f, 0.70710677f};
    // The ball comes before Reset(), which moves it to the origin and sets the camera on it.
    CreatePlayer();
    SetupBackground();
    Reset();
    m_ready = true;
}

void GameManager::Reset() {
    if (!dropObjectPool) return;  // the set-up stopped: nothing to reset
    CurrentScore(0);
    drops.clear();
    // Before the tunnel object goes: the drops hang under it.
    dropObjectPool->ReturnAllObjectsToPool();
    // With the pointer cleared, the panel handlers run by ChangeGameState() below find no tunnel,
    // and the mark heights read 0 until SetupMesh() has built the new one.
    if (tunnelObject) pf::engine().destroy(tunnelObject.get());
    tunnelObject = nullptr;
    tunnelMesh = nullptr;
    tunnelVertices.clear();
    tunnelUVs.clear();
    uvRebase = {0, 0};
    tunnelNormals.clear();
    tunnelTriangles.clear();
    tunnelSizes.clear();
    if (player) player->gameObject().setPosition({0, 0, 0});
    UpdateCameraPosition(true);
    tunnelDirection = Direction::Left;
    playerDirection = Direction::Left;
    ChangeGameState(GameState::Idle);
    SetupMesh();
    if (onReset) onReset();
}

void GameManager::Play() { ChangeGameState(GameState::Playing); }

void GameManager::ChangeGameState(GameState newGameState) {
    // The panels' own enable/disable handlers run here, before the state changes.
    if (startUI) startUI->setActive(newGameState == GameState::Idle);
    if (playerSelectUI) playerSelectUI->setActive(newGameState == GameState::PlayerSelect);
    if (gameUI) gameUI->setActive(newGameState == GameState::Playing);
    if (overUI) overUI->setActive(newGameState == GameState::Over);
    gameState = newGameState;
}

void GameManager::ShowPlayerSelectScreen() { pf::engine().loadScene(0); }

// A tap turns the ball before this frame's step is taken, so it counts at once. The step's
// sideways part moves the ball and its upward part lowers the tunnel; hits are tested only after
// both have moved.
void GameManager::update() {
    if (gameState == GameState::Playing) {
        if (Utilities::MouseDown(0))
            playerDirection = playerDirection == Direction::Left ? Direction::Right : Direction::Left;
        Vec2 dir = playerDirection == Direction::Left ? leftDirection : rightDirection;
        Vec2 step = dir * (speed * pf::time().deltaTime);
        UpdateBkgMaterialOffsets(dir);
        UpdateBallPosition(step.x);
        UpdateTunnelPosition(step.y);
        UpdateCameraPosition(false);
        CheckCollisions();
        CheckDropsOffScreen();
        if (tunnelObject) {
            float travelled = tunnelObject->position().y * scoreMultiplier;
            // Halfway values go to the even neighbour (the default rounding mode).
            CurrentScore(static_cast<int>(std::nearbyint(-travelled)));
        }
    } else if (gameState == GameState::Over) {
        UpdateCameraPosition(false);
    }
}

void GameManager::UpdateBallPosition(float xAmount) {
    if (!player) return;
    Vec3 p = player->gameObject().position();
    player->gameObject().setPosition({p.x + xAmount, p.y, 0});
}

// Vertices stay in the tunnel's own frame and only the object moves, so each comparison with the
// view adds Ty. At most one row is trimmed and one added per call.
void GameManager::UpdateTunnelPosition(float yAmount) {
    if (!tunnelObject) return;
    tunnelObject->setPosition({0, tunnelObject->position().y - yAmount, 0});
    const float Ty = tunnelObject->position().y;
    const float half = worldHeight() / 2;
    // Trim row 0 once both wall points of row 1 are at or below the bottom of the view.
    if (tunnelVertices.size() >= 8 && tunnelVertices[5].y + Ty <= -half && tunnelVertices[6].y + Ty <= -half) {
        tunnelVertices.erase(tunnelVertices.begin(), tunnelVertices.begin() + 4);
        tunnelUVs.erase(tunnelUVs.begin(), tunnelUVs.begin() + 4);
        tunnelNormals.erase(tunnelNormals.begin(), tunnelNormals.begin() + 4);
        // These are the triangles between rows 0 and 1. The remaining ones refer to index 4 or
        // higher, so taking 4 off keeps them on their vertices.
        size_t cut = std::min<size_t>(textureFillsTunnel ? 6 : 12, tunnelTriangles.size());
        tunnelTriangles.erase(tunnelTriangles.begin(), tunnelTriangles.begin() + static_cast<long>(cut));
        for (int& i : tunnelTriangles) i -= 4;
        RebaseTunnelUVs();
    }
    // Extend by one segment while the top of the view is not covered.
    const size_t n = tunnelVertices.size();
    if (n >= 4 && (tunnelVertices[n - 2].y + Ty <= half || tunnelVertices[n - 3].y + Ty <= half)) {
        AddTunnel(0, true);
        RefreshMesh();
    }
}

// Follows the ball sideways only. A forced call jumps onto it; otherwise each call closes a tenth
// of the gap, so a gap of 2 becomes 1.8. It goes on after a crash until the camera has settled.
void GameManager::UpdateCameraPosition(bool force) {
    if (!gameCamera || !player) return;
    pf::GameObject& cam = gameCamera->gameObject();
    Vec3 c = cam.position();
    float k = force ? 1.f : 10.f;
    cam.setPosition({c.x + (player->gameObject().position().x - c.x) / k, c.y, c.z});
}

// Walls come first, and a hit ends the check, so a crash leaves the drops of that frame
// uncollected.
void GameManager::CheckCollisions() {
    if (!player) return;
    const int n = static_cast<int>(tunnelVertices.size());
    for (int r = 1; 4 * r + 3 < n; ++r) {
        const Vec2 rightNow = tunnelVertices[4 * r + 2].xy(), rightBefore = tunnelVertices[4 * (r - 1) + 2].xy();
        bool hit;
        // Only the upper wall of a segment can be run into by a ball that always climbs.
        if (rightNow.x > rightBefore.x)
            hit = CheckWallCollision(tunnelVertices[4 * r + 1].xy(), tunnelVertices[4 * (r - 1) + 1].xy());
        else hit = CheckWallCollision(rightNow, rightBefore);
        if (hit) {
            OnBallCollision();
            return;
        }
    }
    const Vec2 ball = player->gameObject().position().xy();
    const float ballSize = player->CollisionSize();
    // The index moves on only when nothing was erased, since erasing shifts the next drop into
    // this place. A null entry is a drop that no longer exists.
    for (size_t i = 0; i < drops.size();) {
        Drop* d = drops[i].get();
        if (!d) {
            drops.erase(drops.begin() + static_cast<long>(i));
            continue;
        }
        Vec2 at = d->gameObject().position().xy();
        if ((ball - at).length() <= ballSize + d->CollisionSize()) {
            DropsCollected(DropsCollected() + dropCollectAmount);
            d->gameObject().setActive(false);
            drops.erase(drops.begin() + static_cast<long>(i));
            if (onDropCollected) onDropCollected({at.x, at.y, 0});
            continue;
        }
        ++i;
    }
}

// Tests the ball against one wall, given as its later and earlier ends; the caller makes sure
// there is a player. Turning by 45 degrees lays the wall flat, leaving plain comparisons. For a
// wall from (0, 0) to (-2, 2), b is about -2.83, a is 0 and c is 0. A ball of radius 0.2 at (-1,
// 0.9) turns to a height of about -0.07 and hits; at (-1, 0.7) it is at about -0.21 and does not.
bool GameManager::CheckWallCollision(Vec2 wallVert1, Vec2 wallVert2) {
    const Vec2 T = tunnelObject ? tunnelObject->position().xy() : Vec2{};
    Vec2 V1 = wallVert1 + T, V2 = wallVert2 + T;
    const Vec2 P = player->gameObject().position().xy();
    const float r = player->CollisionSize();
    float angle, a, b, c;
    if (V1.x > V2.x) {
        angle = -45;
        V1 = RotateVector2(V1, angle);
        V2 = RotateVector2(V2, angle);
        a = V1.x;
        b = V2.x;
        c = V2.y;
    } else {
        angle = 45;
        V1 = RotateVector2(V1, angle);
        V2 = RotateVector2(V2, angle);
        b = V1.x;
        c = V1.y;
        a = V2.x;
    }
    // The wall lies flat at height c from x = b to a, the channel below it. A ball that went
    // through it by up to 100 units in one frame still counts.
    Vec2 Pr = RotateVector2(P, angle);
    return Pr.y - r <= c + 100 && Pr.x + r >= b && Pr.x - r <= a && Pr.y + r >= c;
}

// Lets go of drops whose centre has passed below the view, taken as centred on y = 0. They are
// switched off and not destroyed, because they belong to the pool.
void GameManager::CheckDropsOffScreen() {
    const float bottom = -worldHeight() / 2;
    for (size_t i = 0; i < drops.size();) {
        Drop* d = drops[i].get();
        if (!d || d->gameObject().position().y < bottom) {
            if (d) d->gameObject().setActive(false);
            drops.erase(drops.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
}

// The state check keeps a run from being counted twice. Results are stored before the state
// changes, so the game-over panel already finds the new record and average when it is switched on.
void GameManager::OnBallCollision() {
    if (gameState != GameState::Playing) return;
    RecordFinishedRun(CurrentScore());
    ChangeGameState(GameState::Over);
    if (onCrash && player) onCrash(player->gameObject().position());
}

// Replaces the ball with the one the store names, at the old ball's position, or at the origin if
// there was none. A stored index outside the catalogue is put back to 0 in the store as well.
void GameManager::CreatePlayer() {
    Vec3 at{0, 0, 0};
    if (player) {
        at = player->gameObject().position();
        pf::engine().destroy(&player->gameObject());
    }
    int index = CurrentPlayerIndex();
    if (index < 0 || index >= static_cast<int>(playerInfos.size())) {
        pf::log::warning("Corvane: stored ball " + std::to_string(index) + " is not in the catalogue; using ball 0");
        index = 0;
        CurrentPlayerIndex(0);
    }
    pf::GameObject* obj = pf::engine().instantiate(playerInfos[index].playerTemplate);
    Player* p = obj->getComponent<Player>();
    // A template without a Player still yields a usable ball, since the rest of the code works
    // through that component.
    if (!p) {
        pf::log::error("Corvane: ball template '" + playerInfos[index].playerTemplate.name + "' has no Player");
        p = obj->addComponent<Player>();
    }
    player = p;
    obj->setPosition(at);
}

void GameManager::SwapPlayer(int index) {
    if (index < 0 || index >= static_cast<int>(playerInfos.size())) {
        pf::log::error("Player index out of range.");
        return;
    }
    // Stored first, because CreatePlayer() reads the index from the store.
    CurrentPlayerIndex(index);
    CreatePlayer();
}

}  // namespace Corvane

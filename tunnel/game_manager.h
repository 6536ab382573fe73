#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "tunnel/drop.h"
#include "tunnel/object_pool.h"
#include "tunnel/player.h"
#include "tunnel/singleton_component.h"

namespace pf {
class Camera;
}

namespace Corvane {

enum class Direction { Left = 0, Right = 1 };
enum class GameState { Idle = 0, PlayerSelect = 1, Playing = 2, Over = 3 };

// Preference keys of the tunnel mode.
namespace keys {
inline const std::string kCurrentPlayerIndex = "Corvane_CurrentPlayerIndex";
inline const std::string kHighScore = "Corvane_HighScore";
inline const std::string kAverageScore = "Corvane_AverageScore";
inline const std::string kTimesPlayed = "Corvane_TimesPlayed";
inline const std::string kDropsCollected = "Corvane_DropsCollected";
inline const std::string kUnlockedPlayerInfos = "Corvane_UnlockedPlayerInfos";
}  // namespace keys

// The tunnel controller. It builds a zig-zag channel as one mesh (rows of four vertices:
// far left, left wall, right wall, far right), scrolls it down under a ball that only moves
// sideways, extends it above the view and trims it below, tests the ball against the upper
// walls and the drops, and keeps the records, the drops owned and the unlocked balls in the
// preference store. All geometry is in 32-bit floats.
class GameManager : public SingletonComponent<GameManager> {
public:
    // One selectable ball.
    struct PlayerInfo {
        pf::Prefab playerTemplate;  // its root carries a Player
        bool locked = false;
        float unlockAmount = 0;  // price in drops
        pf::SpriteRef icon;
        pf::Color iconColor;
    };

    // Wired by the scene builder (no defaults of their own).
    pf::Ref<pf::Camera> gameCamera;
    pf::ObjectRef startUI, playerSelectUI, gameUI, overUI;
    std::vector<PlayerInfo> playerInfos;
    float speed = 0;            // world units per second along the heading
    float scoreMultiplier = 0;  // points per world unit climbed
    float dropChance = 0;       // 0..1
    float dropCollectAmount = 0;
    float dropEdgePadding = 0;  // world units
    pf::Prefab dropTemplate;    // its root carries a Drop
    std::shared_ptr<pf::Material> bkgMaterial;
    float bkgMoveSpeed = 0;
    float bkgRepeatSize = 0;
    std::shared_ptr<pf::Material> tunnelMaterial;
    bool textureFillsTunnel = false;
    bool alignTextureWithTunnel = false;
    float unitSize = 0;
    float textureSize = 0;
    float maxTunnelSizeInUnits = 0, minTunnelSizeInUnits = 0;
    float minTunnelLengthInUnits = 0, maxTunnelLengthInUnits = 0;

    // Run-time state.
    pf::ObjectRef tunnelObject;
    std::shared_ptr<pf::Mesh> tunnelMesh;
    std::vector<pf::Vec3> tunnelVertices;
    std::vector<pf::Vec2> tunnelUVs;
    std::vector<pf::Vec3> tunnelNormals;
    std::vector<int> tunnelTriangles;
    std::vector<float> tunnelSizes;
    pf::Ref<Player> player;
    std::unique_ptr<ObjectPool> dropObjectPool;
    std::vector<pf::Ref<Drop>> drops;
    Direction tunnelDirection = Direction::Left;
    pf::Vec2 leftDirection, rightDirection;
    GameState gameState = GameState::Idle;
    Direction playerDirection = Direction::Left;
    pf::Vec2 uvStartPoint;
    // Whole texture repeats taken off every hull texture coordinate on a long run.
    pf::Vec2 uvRebase;
    static constexpr float kUVRebaseRepeats = 16;

    static constexpr float tunnelAngle = 45;

    // Content hooks of the scene (effects and sounds); none is needed for the rules.
    std::function<void(pf::Vec3 where)> onCrash;          // the run just ended at a wall
    std::function<void(pf::Vec3 where)> onDropCollected;  // a drop was picked up
    std::function<void()> onMeshRefreshed;                // the mesh was rewritten
    std::function<void()> onReset;                        // a fresh channel, the ball at the start

    // Derived tuning (world units, whatever the names say).
    float MaxTunnelSizeInPixels() const { return maxTunnelSizeInUnits * unitSize; }
    float MinTunnelSizeInPixels() const { return minTunnelSizeInUnits * unitSize; }
    float MaxTunnelLengthInPixels() const { return maxTunnelLengthInUnits * unitSize; }
    float MinTunnelLengthInPixels() const { return minTunnelLengthInUnits * unitSize; }
    float OffScreenVertDistance() const;

    // Panels' buttons and the screens.
    void Play();
    void Reset();
    void SwapPlayer(int index);
    void ChangeGameState(GameState newGameState);
    // Leaves the mode for the main menu.
    void ShowPlayerSelectScreen();
    int CurrentScore() const { return m_currentScore; }
    void CurrentScore(int value) { m_currentScore = value; }
    const std::vector<PlayerInfo>& PlayerInfos() const { return playerInfos; }

    // Stored values, read and written on every access.
    static int CurrentPlayerIndex();
    static void CurrentPlayerIndex(int value);
    static int HighScore();
    static void HighScore(int value);
    static int AverageScore();
    static void AverageScore(int value);
    static int TimesPlayed();
    static void TimesPlayed(int value);
    static float DropsCollected();
    static void DropsCollected(float value);
    static std::string UnlockedPlayerInfos();
    static void UnlockedPlayerInfos(const std::string& value);
    // World heights where the run's score will equal the records (0 with no channel).
    float HighScoreYPos() const;
    float AverageScoreYPos() const;

    // Spends the price of ball `index` and unlocks and selects it; false (nothing changed)
    // when the drops owned do not suffice or the index is out of range.
    bool UnlockPlayer(int index);
    // A finished run: the counter, the best and the running average.
    void RecordFinishedRun(int score);

    // Channel building.
    void AddTunnel(float nextTunnelLength, bool canAddDrop);
    void RefreshMesh();
    static pf::Vec2 RotateVector2(pf::Vec2 v, float angle);
    static pf::Vec3 RotateVector3(pf::Vec3 v, float angle);

    void start() override;
    void update() override;

    // Exposed for tests and the benchmark: one playing step, and the pieces it is made of.
    void UpdateBallPosition(float xAmount);
    void UpdateTunnelPosition(float yAmount);
    void UpdateCameraPosition(bool force);
    void CheckCollisions();
    bool CheckWallCollision(pf::Vec2 wallVert1, pf::Vec2 wallVert2);
    void CheckDropsOffScreen();
    void OnBallCollision();
    void CreatePlayer();
    void SetupMesh();
    void SetupBackground();
    void UpdateBkgMaterialOffsets(pf::Vec2 dir);
    void SetSavedUnlockedPlayerInfos();
    // Reads one piece of the stored unlock list: a plain decimal index that fits an int, or
    // -1 for anything else (empty, signs, letters, too large).
    static int parseUnlockIndex(const std::string& piece);

    // True once the scene-start checks passed and the mode can be played.
    bool ready() const { return m_ready; }

private:
    void AddVertice(float x, float y);
    void RebaseTunnelUVs();
    void AddVertice(pf::Vec2 vert) { AddVertice(vert.x, vert.y); }
    void AddTriangle(int a, int b, int c);
    void placeDrop(int c);
    float worldHeight() const;
    float worldWidth() const;

    int m_currentScore = 0;
    bool m_ready = false;
};

}  // namespace Corvane

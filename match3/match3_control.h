#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match3/board_moves.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/render/texture.h"

namespace pf {
class AudioClip;
class AudioSource;
class Text;
}  // namespace pf

namespace match3 {

class Match3Node;

// The endless match-three board: builds its tiles when the scene starts, takes taps to
// select and swap neighbours, clears runs of three or more after a short pause, lets the
// tiles above fall one cell at a time while the pool refills the top row, and asks for an
// interstitial every `timeLeft` seconds of play.
class Match3Control : public pf::Component {
public:
    enum class Mode { MatchOnly = 0, FreeMove = 1 };

    Mode mode = Mode::MatchOnly;
    float speed = 5.5f;           // world units per second, swaps and falls
    float destroyTimeout = 0.5f;  // seconds a found run stays before it clears
    int layerMask = 0;            // layers the tile point queries hit
    std::vector<pf::Color> color;
    // The symbol of each colour, indexed like `color` (a tile without one shows none).
    std::vector<pf::SpriteRef> symbols;
    int gridWidth = 7;
    int gridHeight = 10;
    pf::Prefab sampleObject;  // the tile template: an object with a Match3Node
    float sampleSize = 1;
    pf::Ref<pf::AudioSource> audioSource;
    std::shared_ptr<pf::AudioClip> trueRes, falseRes, destroyRes;
    // A board at rest where no swap makes a run (under the "match only" rules) has its
    // colours reshuffled in place, with this sound and `noMovesBanner` shown for a moment.
    bool reshuffle = true;
    std::shared_ptr<pf::AudioClip> shuffleRes;
    pf::Ref<pf::GameObject> noMovesBanner;
    float bannerSeconds = 1.8f;
    float shuffleSeconds = 0.6f;  // the tiles' spin; taps wait for it
    // Seconds without a touch on a board at rest before the two tiles of a matching swap pulse.
    float hintDelay = 5;
    pf::Ref<pf::Text> scoreText;
    // Told of every tile as it clears (the scene's sparks); may be empty.
    std::function<void(Match3Node&)> onCleared;
    float score = 0;
    float timeStart = 0;
    float timeLeft = 0;

    // Button handler: back to the main menu.
    void GoMenu();

    void start() override;
    void update() override;
    void fixedUpdate() override;

    // Read by tests, benchmarks and the scene's own widgets.
    using Grid = std::vector<std::vector<Match3Node*>>;  // [x][y]
    const Grid& grid() const { return m_grid; }
    Grid& mutableGrid() { return m_grid; }
    const std::vector<Match3Node*>& nodeArray() const { return m_nodeArray; }
    const std::vector<Match3Node*>& lines() const { return m_lines; }
    pf::Vec2 position(int x, int y) const { return m_position[x][y]; }
    Match3Node* current() const { return m_current.get(); }
    Match3Node* last() const { return m_last.get(); }
    bool isLines() const { return m_isLines; }
    bool isMove() const { return m_isMove; }
    bool isMode() const { return m_isMode; }
    float timeout() const { return m_timeout; }
    // Nothing moving, nothing waiting to clear, no swap under way.
    bool atRest() const { return !m_isLines && !m_isMove && !m_isMode && !m_last && m_shuffleLeft <= 0; }

    // The board's colours as they stand, and the swap the hint shows (none while hidden).
    moves::Colours colours() const;
    std::optional<moves::Swap> hint() const { return m_hint; }
    int shuffles() const { return m_shuffles; }

    // The run scan, open for tests and benchmarks: fills lines() and tells if it found any.
    bool IsLine();

    // Builds the width x height table of copies of `sample` under `parent`, row 0 (the
    // top) first, each named "Node-<y * width + x>" and placed around the world origin.
    template <class T>
    static std::vector<std::vector<T*>> Create2DGrid(const pf::Prefab& sample, int width, int height, float size,
                                                     pf::GameObject* parent);

private:
    void SetupField();
    void DestroyLines();
    void MoveNodes();
    Match3Node* GetFree(pf::Vec2 point);
    void GridUpdate();
    void MoveCurrent();
    bool CheckNearNodes(Match3Node* node);
    void SetNode(Match3Node* node, bool value);
    void Control();

    void paint(Match3Node* node, int c) const;
    Match3Node* at(int x, int y) const;
    int colourAt(int x, int y) const;  // -2 for an empty cell or one off the board
    Match3Node* tileAt(pf::Vec2 world) const;
    void play(const std::shared_ptr<pf::AudioClip>& clip);
    void validate();
    void CheckStranded();
    void Shuffle();
    void Hint();
    void DragSwap();
    void showHint(bool on);
    void startSwap(Match3Node* with);

    Grid m_grid;
    std::vector<Match3Node*> m_nodeArray;
    std::vector<std::vector<pf::Vec2>> m_position;
    pf::Ref<Match3Node> m_current;
    pf::Ref<Match3Node> m_last;
    pf::Vec2 m_currentPos{};
    pf::Vec2 m_lastPos{};
    std::vector<Match3Node*> m_lines;
    bool m_isLines = false;
    bool m_isMove = false;
    bool m_isMode = false;
    float m_timeout = 0;
    bool m_wasAtRest = false;
    Mode m_checkedMode = Mode::MatchOnly;
    float m_shuffleLeft = 0;
    float m_bannerLeft = 0;
    int m_shuffles = 0;
    float m_idle = 0;  // seconds at rest since the last touch
    std::optional<moves::Swap> m_hint;
    pf::Ref<Match3Node> m_dragFrom;  // the tile pressed and selected by the press still held
};

template <class T>
std::vector<std::vector<T*>> Match3Control::Create2DGrid(const pf::Prefab& sample, int width, int height, float size,
                                                         pf::GameObject* parent) {
    std::vector<std::vector<T*>> out(width, std::vector<T*>(height, nullptr));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pf::Vec3 at{(x + 0.5f) * size - width * size / 2, height * size / 2 - (y + 0.5f) * size, 0};
            pf::GameObject* o = pf::engine().instantiate(sample, at, 0, parent);
            o->name = "Node-" + std::to_string(y * width + x);
            out[x][y] = o->getComponent<T>();
        }
    }
    return out;
}

}  // namespace match3

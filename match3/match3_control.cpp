/*
 * Runs a match-three board as a small state machine stepped by update. A tap or slide picks two
 * neighbours, MoveCurrent exchanges them, and IsLine collects runs, which DestroyLines fades out
 * and MoveNodes refills from above, looping while new runs form. Taps are read only when no
 * clearing, fall or swap is under way. Tiles are reused rather than created: m_nodeArray holds the
 * whole set, while m_grid says which tile occupies a cell and has null where one was cleared. When
 * play rests, the board is checked for a possible move and, after a wait, one is hinted.
 */
#include "match3/match3_control.h"

#include <cmath>

#include "app/ads_controller.h"
#include "match3/match3_node.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"

namespace match3 {

namespace {

// Straight towards `target` by at most `step`, landing on it exactly.
pf::Vec2 moveTowards(pf::Vec2 from, pf::Vec2 target, float step) {
    pf::Vec2 d = target - from;
    float len = d.length();
    if (len <= step || len == 0) return target;
    return from + d * (step / len);
}

pf::Vec2 where(const Match3Node* n) { return n->gameObject().position().xy(); }

void place(Match3Node* n, pf::Vec2 p) {
    pf::Vec3 old = n->gameObject().position();
    n->gameObject().setPosition({p, old.z});
}

// The tiles a player may recognise: five colour-blind-safe hues stand in when the editor
// list is too short to colour a board.
const std::vector<pf::Color>& fallbackColours() {
    static const std::vector<pf::Color> c{pf::Color::rgb(0xd55e00), pf::Color::rgb(0x56b4e9), pf::Color::rgb(0xf0e442),
                                          pf::Color::rgb(0x009e73), pf::Color::rgb(0xcc79a7)};
    return c;
}

}  // namespace

void Match3Control::GoMenu() { pf::engine().loadScene(0); }

// Must run before anything is sized or coloured from these settings. Three colours is the least
// for which SetupField's replacement colour stays in range and the fresh colouring in
// moves::shuffle can work.
void Match3Control::validate() {
    if (color.size() < 3) {
        pf::log::error("Match3Control: " + std::to_string(color.size()) +
                       " tile colours given, at least 3 are needed; using the built-in five");
        color = fallbackColours();
    }
    if (gridWidth < 1 || gridHeight < 1) {
        pf::log::error("Match3Control: a " + std::to_string(gridWidth) + " x " + std::to_string(gridHeight) +
                       " board has no cells; using 7 x 10");
        gridWidth = 7;
        gridHeight = 10;
    }
    // Written as a negated test so that NaN is replaced too.
    if (!(sampleSize > 0)) {
        pf::log::error("Match3Control: cell size must be positive; using 1");
        sampleSize = 1;
    }
}

void Match3Control::start() {
    validate();
    score = 0;
    // Keeps the full period, because timeLeft itself is counted down and has to be refilled.
    timeStart = timeLeft;
    // m_grid is indexed column first, [x][y], whereas m_nodeArray runs row by row.
    m_grid = Create2DGrid<Match3Node>(sampleObject, gridWidth, gridHeight, sampleSize, &gameObject());
    for (auto& column : m_grid)
        for (Match3Node* n : column)
            if (!n) {
                pf::log::error("Match3Control: the tile template has no Match3Node; the board stays empty");
                // The grid keeps its size with null cells, so at() still indexes within bounds,
                // and disabling the component keeps update from working on an empty board.
                m_grid.assign(gridWidth, std::vector<Match3Node*>(gridHeight, nullptr));
                m_nodeArray.clear();
                setEnabled(false);
                return;
            }
    SetupField();
}

// `c` must be a valid index into `color`. The symbol list may be shorter; a kind beyond its end is
// shown without a symbol.
void Match3Control::paint(Match3Node* node, int c) const {
    node->setId(c);
    if (node->sprite) node->sprite->color = color[c];
    if (node->symbol) {
        node->symbol->sprite = c < static_cast<int>(symbols.size()) ? symbols[c] : nullptr;
    }
}

void Match3Control::SetupField() {
    m_position.assign(gridWidth, std::vector<pf::Vec2>(gridHeight));
    m_nodeArray.assign(static_cast<size_t>(gridWidth) * gridHeight, nullptr);
    const int colours = static_cast<int>(color.size());
    int repeat = 0;
    int previous = -1;
    for (int y = 0; y < gridHeight; ++y) {
        for (int x = 0; x < gridWidth; ++x) {
            int c = pf::Random::Range(0, colours);
            // The counter only ever grows on a repeat and is never reset by another colour,
            // so this breaks up some runs, not all of them.
            if (c == previous) ++repeat;
            if (repeat >= 3) {
                repeat = 0;
                // Picks a neighbouring colour that stays in range and differs from `c`. With five
                // colours, 2 becomes 3, while 3 and 4 step down to 2 and 3.
                c = c + 1 < colours - 1 ? c + 1 : c - 1;
            }
            previous = c;
            Match3Node* node = m_grid[x][y];
            node->setReady(false);
            node->setX(x);
            node->setY(y);
            paint(node, c);
            node->gameObject().setActive(true);
            if (node->highlight) node->highlight->setActive(false);
            // The layout made by the grid builder defines the cells' resting places. Swaps, falls
            // and GridUpdate all aim at these points, so they are recorded before a tile has
            // moved.
            m_position[x][y] = where(node);
            m_nodeArray[static_cast<size_t>(y) * gridWidth + x] = node;
        }
    }
    m_current = nullptr;
    m_last = nullptr;
}

void Match3Control::update() {
    if (scoreText) scoreText->text = std::to_string(std::lround(score));
    const float dt = pf::time().deltaTime;
    // The countdown is inside the condition, so the banner is switched off once, on the frame the
    // time runs out.
    if (m_bannerLeft > 0 && (m_bannerLeft -= dt) <= 0 && noMovesBanner) noMovesBanner->setActive(false);
    if (m_shuffleLeft > 0) {
        m_shuffleLeft -= dt;  // taps wait for the tiles to settle
        m_wasAtRest = false;
        return;
    }
    // Clearing comes first, so the frame that removes a run also starts the fall into the gaps.
    DestroyLines();
    MoveNodes();
    if (m_isLines || m_isMove) {  // taps wait until the board rests
        m_wasAtRest = false;
        Hint();
        return;
    }
    if (!m_last) {
        DragSwap();
        // DragSwap may just have started a swap; the same frame's input must not then be read as a
        // tap as well.
        if (!m_last) Control();
    } else {
        MoveCurrent();
    }
    CheckStranded();
    Hint();
}

// Takes a snapshot for the move search. Cells with no active tile keep the -1 they are constructed
// with, which matches nothing.
moves::Colours Match3Control::colours() const {
    moves::Colours c(gridWidth, gridHeight);
    for (int y = 0; y < gridHeight; ++y)
        for (int x = 0; x < gridWidth; ++x)
            if (Match3Node* n = at(x, y); n && n->gameObject().activeSelf()) c.cell(x, y) = n->id();
    return c;
}

void Match3Control::CheckStranded() {
    const bool rest = atRest();
    // Once per rest (and again when the rules change): a board with a run left on it is not
    // stuck, since the scan after any swap clears it.
    if (rest && (!m_wasAtRest || mode != m_checkedMode) && reshuffle && mode == Mode::MatchOnly) {
        moves::Colours c = colours();
        if (!moves::hasRun(c) && !moves::findMatchingSwap(c)) Shuffle();
    }
    m_checkedMode = mode;
    // Asked again instead of reusing `rest`, since Shuffle may have run in between. While the
    // shuffle plays, update clears this flag, so the new colours are checked once the tiles
    // settle.
    m_wasAtRest = atRest();
}

// Repaints the tiles where they stand; none of them moves or changes cell. It expects a tile in
// each cell, and if no playable colouring is found the board is left as it was.
void Match3Control::Shuffle() {
    moves::Colours c = colours();
    if (!moves::shuffle(c, static_cast<int>(color.size()), [](int n) { return pf::Random::Range(0, n); })) {
        pf::log::warning("Match3Control: no move on the board and none can be made by reshuffling a " +
                         std::to_string(gridWidth) + " x " + std::to_string(gridHeight) + " board");
        return;
    }
    // The hint names two cells whose colours are about to change, so it goes first.
    showHint(false);
    for (int y = 0; y < gridHeight; ++y)
        for (int x = 0; x < gridWidth; ++x) {
            Match3Node* n = m_grid[x][y];
            paint(n, c.at(x, y));
            n->showShuffle(shuffleSeconds);
        }
    play(shuffleRes);
    if (noMovesBanner) noMovesBanner->setActive(true);
    m_bannerLeft = bannerSeconds;
    m_shuffleLeft = shuffleSeconds;
    ++m_shuffles;
}

void Match3Control::Hint() {
    bool touched = false;
    for (const pf::PointerChange& c : pf::Input::pointerChanges())
        touched = touched || c.kind == pf::PointerChange::Kind::Down;
    if (touched || !atRest()) {
        m_idle = 0;
        if (touched) showHint(false);
        return;
    }
    m_idle += pf::time().deltaTime;
    // A hint already showing stays until a press or a shuffle, and the board is not searched again
    // meanwhile.
    if (m_hint || m_idle < hintDelay) return;
    if (auto s = moves::findMatchingSwap(colours())) {
        m_hint = s;
        showHint(true);
    }
}

void Match3Control::showHint(bool on) {
    if (m_hint)
        for (Match3Node* n : {at(m_hint->ax, m_hint->ay), at(m_hint->bx, m_hint->by)})
            if (n) n->setHinted(on);
    // Reset last, because the loop above needs the stored cells to find the tiles to unmark.
    if (!on) m_hint.reset();
}

// The countdown runs whatever the board is doing, and starts over from timeStart each time it runs
// out.
void Match3Control::fixedUpdate() {
    timeLeft -= pf::time().deltaTime;
    if (timeLeft <= 0) {
        timeLeft = timeStart;
        app::AdsController::Show();
    }
}

// Null means either outside the board or a cell emptied by a clear and not yet refilled.
Match3Node* Match3Control::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= gridWidth || y >= gridHeight) return nullptr;
    return m_grid[x][y];
}

// Gives -2 for a missing tile. Tile colours are indexes from 0 up, so comparing with a real tile's
// colour needs no bounds check.
int Match3Control::colourAt(int x, int y) const {
    Match3Node* n = at(x, y);
    return n ? n->id() : -2;
}

Match3Node* Match3Control::tileAt(pf::Vec2 world) const {
    // A ray of zero direction tests the single point, limited to the layers in layerMask.
    pf::RaycastHit2D hit = pf::Physics2D::raycast(world, {0, 0}, pf::Physics2D::Infinity, layerMask);
    if (!hit) return nullptr;
    return hit.collider->gameObject().getComponent<Match3Node>();
}

void Match3Control::play(const std::shared_ptr<pf::AudioClip>& clip) {
    if (audioSource && clip) audioSource->playOneShot(clip);
}

void Match3Control::Control() {
    // A press on a widget (the menu button, an open advertisement) is not seen here at all.
    if (!pf::Input::getMouseButtonDown(0) || m_isMode) return;
    pf::Vec2 screen = pf::Input::mousePosition();
    pf::Camera* cam = pf::Camera::main();
    if (!cam) return;
    Match3Node* hit = tileAt(cam->screenToWorldPoint(screen).xy());
    if (!hit) return;
    // The first tap selects a tile and marks its neighbours ready. A second tap on a ready tile
    // swaps; on another tile it moves the selection there.
    if (!m_current) {
        m_current = hit;
        SetNode(hit, true);
        if (hit->highlight) hit->highlight->setActive(true);
        m_dragFrom = hit;
        return;
    }
    Match3Node* current = m_current.get();
    if (hit->ready()) {
        startSwap(hit);
    } else {
        m_last = hit;
        if (current->highlight) current->highlight->setActive(false);
        if (hit->highlight) hit->highlight->setActive(true);
        // Old marks are cleared before new ones are set, since two selections can share a
        // neighbour. Moving from (2, 2) to (4, 2) in the other order would leave (3, 2) not ready.
        SetNode(current, false);
        SetNode(hit, true);
        m_current = hit;
        m_last = nullptr;
        m_dragFrom = hit;
    }
}

// Setting m_last makes update call MoveCurrent from the next frame on. Both positions are stored
// before either tile moves, as they are the fixed targets of the exchange, and m_isMode marks the
// swap as still to be judged.
void Match3Control::startSwap(Match3Node* with) {
    Match3Node* current = m_current.get();
    m_last = with;
    m_dragFrom = nullptr;
    if (current->highlight) current->highlight->setActive(false);
    m_currentPos = where(current);
    m_lastPos = where(with);
    m_isMode = true;
}

// A finger that selected a tile and, still down, slides onto one of its neighbours swaps
// the two, as a tap on that neighbour would.
void Match3Control::DragSwap() {
    Match3Node* from = m_dragFrom.get();
    if (!from) return;
    // The frame of release counts too, so a quick slide that ends on a neighbour still swaps.
    const bool held = pf::Input::getMouseButton(0), released = pf::Input::getMouseButtonUp(0);
    if (m_isMode || m_current.get() != from || (!held && !released)) {
        m_dragFrom = nullptr;
        return;
    }
    pf::Camera* cam = pf::Camera::main();
    Match3Node* hit = cam ? tileAt(cam->screenToWorldPoint(pf::Input::mousePosition()).xy()) : nullptr;
    if (hit && hit != from && hit->ready()) startSwap(hit);
    else if (!held) m_dragFrom = nullptr;
}

// Marks the up to four tiles beside `node`, not diagonals and not the node itself, as ready to
// swap with it.
void Match3Control::SetNode(Match3Node* node, bool value) {
    if (!node) return;
    int x = node->x(), y = node->y();
    const int dx[4] = {-1, 0, 1, 0};
    const int dy[4] = {0, -1, 0, 1};
    for (int i = 0; i < 4; ++i)
        if (Match3Node* n = at(x + dx[i], y + dy[i])) n->setReady(value);
}

void Match3Control::MoveCurrent() {
    Match3Node* current = m_current.get();
    Match3Node* last = m_last.get();
    if (!current || !last) {  // a tile removed under us: drop the swap rather than crash
        m_current = nullptr;
        m_last = nullptr;
        m_isMode = false;
        return;
    }
    float step = speed * pf::time().deltaTime;
    place(current, moveTowards(where(current), m_lastPos, step));
    place(last, moveTowards(where(last), m_currentPos, step));
    // Exact comparison relies on moveTowards returning the target itself on its final step.
    if (where(current) != m_lastPos || where(last) != m_currentPos) return;

    // Must precede the checks below: CheckNearNodes reads the tiles' x and y, which still name the
    // old cells until the grid is rebuilt.
    GridUpdate();
    // With m_isMode already false this is the way back from a refused swap, which is accepted
    // without a test or a sound.
    bool accepted = mode == Mode::FreeMove || !m_isMode || CheckNearNodes(current) || CheckNearNodes(last);
    if (accepted) {
        m_isMode = false;
        m_current = nullptr;
        m_last = nullptr;
        if (IsLine()) {
            m_timeout = 0;
            m_isLines = true;
        }
    } else {
        // After GridUpdate the tiles' cells are the ones they have just reached, so these are
        // their present places. The next frames exchange them again, which carries both tiles
        // home.
        m_currentPos = m_position[current->x()][current->y()];
        m_lastPos = m_position[last->x()][last->y()];
        m_isMode = false;
    }
}

// Looks for two equal tiles on one side of the node, or one on either side, along its row or
// column. It also plays the verdict's sound, so calling it is not free of effects.
bool Match3Control::CheckNearNodes(Match3Node* node) {
    const int x = node->x(), y = node->y(), c = node->id();
    auto both = [&](int x1, int y1, int x2, int y2) { return colourAt(x1, y1) == c && colourAt(x2, y2) == c; };
    bool found = both(x - 1, y, x - 2, y) || both(x, y - 1, x, y - 2) || both(x + 1, y, x + 2, y) ||
                 both(x, y + 1, x, y + 2) || both(x - 1, y, x + 1, y) || both(x, y - 1, x, y + 1);
    play(found ? trueRes : falseRes);
    return found;
}

// Rebuilds the grid from where the tiles' colliders are, so tiles should be standing on their
// cells when it is called. A cell where none is found keeps its entry. Ready marks are cleared,
// which ends the earlier selection.
void Match3Control::GridUpdate() {
    for (int y = 0; y < gridHeight; ++y) {
        for (int x = 0; x < gridWidth; ++x) {
            if (Match3Node* n = tileAt(m_position[x][y])) {
                m_grid[x][y] = n;
                n->setReady(false);
                n->setX(x);
                n->setY(y);
            }
        }
    }
}

bool Match3Control::IsLine() {
    m_lines.clear();
    for (int y = 0; y < gridHeight; ++y) {
        int r = -1;
        for (int x = 0; x < gridWidth; ++x) {
            if (r < 0 && x + 2 < gridWidth) {
                int c = colourAt(x, y);
                // The test on `c` matters: missing tiles all report -2 and would otherwise count
                // as equal to each other.
                if (c >= 0 && colourAt(x + 1, y) == c && colourAt(x + 2, y) == c) r = c;
            }
            if (r >= 0 && colourAt(x, y) == r) m_lines.push_back(m_grid[x][y]);
            else r = -1;
        }
    }
    for (int x = 0; x < gridWidth; ++x) {
        int r = -1;
        for (int y = 0; y < gridHeight; ++y) {
            if (r < 0 && y + 2 < gridHeight) {
                int c = colourAt(x, y);
                if (c >= 0 && colourAt(x, y + 1) == c && colourAt(x, y + 2) == c) r = c;
            }
            // A tile where a row run and a column run cross is listed a second time here, and so
            // scores twice in DestroyLines.
            if (r >= 0 && colourAt(x, y) == r) m_lines.push_back(m_grid[x][y]);
            else r = -1;
        }
    }
    return !m_lines.empty();
}

void Match3Control::DestroyLines() {
    if (!m_isLines) return;
    m_timeout += pf::time().deltaTime;
    if (!(m_timeout > destroyTimeout)) {
        // Goes from 0 to 1 over the fade; a zero timeout counts as finished instead of dividing by
        // zero.
        float progress = destroyTimeout > 0 ? m_timeout / destroyTimeout : 1;
        for (Match3Node* n : m_lines) n->showClearing(progress);
        return;
    }
    for (Match3Node* n : m_lines) {
        // The upper bound is excluded, so a listed tile adds 2, 3 or 4 points.
        score += static_cast<float>(pf::Random::Range(2, 5));
        if (audioSource && destroyRes) audioSource->playOneShot(destroyRes);
        n->showClearing(-1);
        // Deactivating returns the tile to the set GetFree draws from, and the null cell lets the
        // tiles above fall. onCleared runs before GetFree can repaint or move the tile, so the
        // handler still finds its old colour and place.
        n->gameObject().setActive(false);
        m_grid[n->x()][n->y()] = nullptr;
        if (onCleared) onCleared(*n);
    }
    m_isLines = false;
    m_isMove = true;
}

// Reuses a cleared tile under a new random colour, or gives null when none is inactive.
Match3Node* Match3Control::GetFree(pf::Vec2 point) {
    for (Match3Node* n : m_nodeArray) {
        if (n->gameObject().activeSelf()) continue;
        paint(n, pf::Random::Range(0, static_cast<int>(color.size())));
        place(n, point);
        n->gameObject().setActive(true);
        n->popIn();
        return n;
    }
    return nullptr;
}

void Match3Control::MoveNodes() {
    if (!m_isMove) return;
    const float step = speed * pf::time().deltaTime;
    for (int y = 0; y < gridHeight; ++y) {
        for (int x = 0; x < gridWidth; ++x) {
            if (!m_grid[x][0]) {
                for (int k = 0; k < gridWidth; ++k)
                    if (!m_grid[k][0]) m_grid[k][0] = GetFree(m_position[k][0]);
                // There are as many tiles as cells, so once all are active no cell is empty and
                // nothing is left to fall.
                bool allActive = true;
                for (Match3Node* n : m_nodeArray) allActive = allActive && n->gameObject().activeSelf();
                if (allActive) {
                    m_isMove = false;
                    GridUpdate();
                    // Falling tiles may have formed new runs; these go back to DestroyLines, and
                    // the cycle repeats until none is found.
                    if (IsLine()) {
                        m_timeout = 0;
                        m_isLines = true;
                    } else {
                        m_isMode = false;
                    }
                }
            }
            Match3Node* n = m_grid[x][y];
            if (n && n->gameObject().activeSelf() && y + 1 < gridHeight && !m_grid[x][y + 1]) {
                pf::Vec2 target = m_position[x][y + 1];
                place(n, moveTowards(where(n), target, step));
                // The cell changes hands only on landing. Until then the falling tile still holds
                // the upper cell, so nothing else enters it. Rows are scanned downwards, so a
                // landed tile is met again in the next row and may fall on in the same frame.
                if (where(n) == target) {
                    m_grid[x][y + 1] = n;
                    m_grid[x][y] = nullptr;
                }
            }
        }
    }
}

}  // namespace match3

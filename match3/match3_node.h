#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace pf {
class SpriteRenderer;
}

namespace match3 {

// One tile of the board. Its colour index, its cell and whether it may be swapped with the
// selected tile; the board owns every decision, the tile only shows what it is told.
class Match3Node : public pf::Component {
public:
    pf::Ref<pf::SpriteRenderer> sprite;  // the body; its colour shows the tile's colour
    pf::Ref<pf::GameObject> highlight;   // the selection marker
    // The symbol drawn on the body, so a colour is also told apart by its shape.
    pf::Ref<pf::SpriteRenderer> symbol;
    // Shown, pulsing, while the tile is one of the two of the hinted swap (may be empty).
    pf::Ref<pf::GameObject> hintGlow;

    int id() const { return m_id; }
    void setId(int v) { m_id = v; }
    bool ready() const { return m_ready; }
    void setReady(bool v) { m_ready = v; }
    int x() const { return m_x; }
    void setX(int v) { m_x = v; }
    int y() const { return m_y; }
    void setY(int v) { m_y = v; }

    // Render-only motion (the logic never reads it): `progress` in [0, 1] of a found run's
    // wait before it clears, negative for none.
    void showClearing(float progress);
    // A fresh tile grows into place.
    void popIn();
    // The board reshuffled: the tile spins into its new colour over `seconds`.
    void showShuffle(float seconds);
    // One of the two tiles of the hinted swap: a gentle pulse until told otherwise.
    void setHinted(bool on);
    bool hinted() const { return m_hinted; }
    void update() override;
    void onEnable() override;

private:
    void applyVisuals();

    int m_id = 0;
    bool m_ready = false;
    int m_x = 0;
    int m_y = 0;
    float m_clearing = -1;
    float m_pop = 1;      // 0 → 1 while growing in
    float m_pulse = 0;    // seconds the highlight has been shown
    float m_shuffle = 1;  // 0 → 1 while spinning into a reshuffled colour
    float m_shuffleSeconds = 0.6f;
    bool m_hinted = false;
    float m_hintTime = 0;
};

}  // namespace match3

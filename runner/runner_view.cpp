/*
 * Fits the runner's picture to the screen and ties it to the state of the run. The camera and
 * background are placed again after each frame's updates, the walkway textures move in the physics
 * step, and the jump hint is laid out and faded every frame. The last two read isGame from the
 * shared PlayerRunner.
 */
#include "runner/runner_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "runner/player_runner.h"

namespace runner {

void RunnerView::fit() {
    auto* cam = gameObject().getComponent<pf::Camera>();
    if (!cam) return;
    float aspect = cam->aspect();
    if (!(aspect > 0)) return;
    // The width stays as composed (the camera fitting keeps it), so the height follows the
    // aspect ratio.
    float height = 2 * cam->orthographicSize;
    // The higher of two centres wins. With groundY -2.78 and the default fractions, a height of
    // 12.8 gives max(-1.24, -5.1), the walkway rule; a height of 5 gives max(-2.18, -1.2), so the
    // jump's top decides.
    float y = std::max(groundY + (0.5f - groundFraction) * height, keepVisibleTop - height / 2);
    pf::Vec3 p = gameObject().localPosition;
    gameObject().localPosition = {p.x, y, p.z};
    if (pf::GameObject* bg = background.get()) {
        auto* sr = bg->getComponent<pf::SpriteRenderer>();
        if (sr && sr->sprite) {
            pf::Vec2 size = sr->sprite->worldSize();
            float width = height * aspect;
            // The larger ratio covers the view on both axes, cropping the excess instead of
            // leaving bars.
            float k = std::max(width / std::max(size.x, 0.01f), height / std::max(size.y, 0.01f));
            bg->localScale = {k, k, 1};
            bg->localPosition = {p.x, y, 0};
        }
    }
}

void GroundScroll::fixedUpdate() {
    if (!player || !player->isGame) return;
    float step = speed + pf::time().deltaTime;
    for (auto& l : layers) {
        if (!l.material || l.tileWidth <= 0) continue;
        // Kept within one repeat, so the offset never grows large enough to lose precision.
        l.material->mainTextureOffset.x = std::fmod(l.material->mainTextureOffset.x + step / l.tileWidth, 1.f);
    }
}

void JumpHint::update() {
    // Gathered once, before any fading, so the stored alphas are the full ones and not half-faded
    // values.
    if (m_graphics.empty())
        for (auto* g : gameObject().getComponentsInChildren<pf::Graphic>(true)) m_graphics.emplace_back(g, g->color.a);
    // A score of zero marks a run that has not begun, so the hint stays up while waiting.
    bool ended = player && !player->isGame && player->score > 0;
    bool fits = false;
    auto* rt = gameObject().getComponent<pf::RectTransform>();
    pf::Camera* cam = pf::Camera::main();
    pf::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (rt && cam && canvas) {
        float top = cam->worldToScreenPoint({0, topWorldY, 0}).y / canvas->scaleFactor() + 10;
        float height = canvas->size().y - bottomMargin - top;
        // On a canvas 1280 high, a top of 900 leaves 270 units and fits; 1000 leaves 170 and hides
        // the hint.
        fits = height >= minHeight;
        rt->setStretch(0, top, 0, bottomMargin);
    }
    float target = ended || !fits ? 0.f : 1.f;
    // Unscaled time keeps the fade going when the time scale is zero. A fadeSeconds of zero
    // switches at once.
    float step = fadeSeconds > 0 ? pf::time().unscaledDeltaTime / fadeSeconds : 1;
    m_alpha = target > m_alpha ? std::min(target, m_alpha + step) : std::max(target, m_alpha - step);
    for (auto& [g, full] : m_graphics) g->color.a = full * m_alpha;
}

}  // namespace runner

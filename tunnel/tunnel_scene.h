#pragma once

namespace pf {
class Scene;
}

namespace Corvane {

// Scene 12: the zig-zag tunnel. The camera and the space behind the channel, the
// GameManager with its tuning and ball catalogue, the four panels (start, in-play,
// game-over, ball select), the effects and sounds, an AdsController and the Back key.
void buildTunnelScene(pf::Scene& scene);

}  // namespace Corvane

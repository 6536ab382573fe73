#pragma once
#include <string>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/texture.h"

// The puzzle's pictures: crew scenes, the ship and planets, each painted square and cut
// into a three-by-three grid of pieces. Every picture is busy from edge to edge (a sky that
// changes colour across the frame, a nebula, stars, figures crossing the cuts), so the
// pieces can be told apart and matched by their edges.
namespace puzzle {

constexpr int kPictureSize = 630;             // pixels, square
constexpr int kPieceSize = kPictureSize / 3;  // 210: tiles are drawn at this size, 1:1

// The pictures' names, in the order of the puzzle's Images groups.
const std::vector<std::string>& pictureNames();
// Paints picture `index` afresh (an index past the list paints the last one).
pf::Image paintPicture(int index);

// The pieces of every picture as sprites named "<picture>.<piece>", made up front without
// pixels; a picture's texture is made, once, when prepare() is asked for it, and its nine
// pieces and its whole view then share it. Its pixels come when it is first drawn: painted,
// or read back from the disk cache when an earlier deal stored them. So a visit pays only for
// the pictures it deals.
class Album {
public:
    Album();
    // Nine sprites per picture in picture order: picture p's piece i at 9p + i.
    const std::vector<pf::SpriteRef>& pieces() const { return m_pieces; }
    // The whole picture p (for the small guide beside the grid).
    pf::SpriteRef whole(int p) const;
    void prepare(int p);
    bool painted(int p) const;
    int count() const { return static_cast<int>(m_wholes.size()); }

private:
    std::vector<pf::SpriteRef> m_pieces;
    std::vector<pf::SpriteRef> m_wholes;
};

}  // namespace puzzle

namespace puzzle {
// The glowing ring drawn around a selected tile: kRingSize square, the tile's edge
// kRingMargin pixels in from its border.
constexpr int kRingMargin = 12;
constexpr int kRingSize = kPieceSize + 2 * kRingMargin;
pf::SpriteRef selectionRing();
}  // namespace puzzle

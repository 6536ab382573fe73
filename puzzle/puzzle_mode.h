#pragma once
#include <array>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/texture.h"

namespace pf {
class Text;
class UIImage;
}  // namespace pf

namespace puzzle {

// The picture puzzle: a picture cut into nine pieces is dealt onto a three-by-three grid of
// tiles; the player swaps two tiles at a time (tap one, then the other) until every piece
// stands on its own tile. Tapping the first tile again cancels the pair.
class PuzzleMode : public pf::Component {
public:
    PuzzleMode();

    bool isSelected = false;   // one tile was tapped and waits for its partner
    bool isGame = false;       // taps on tiles are accepted
    pf::ObjectRef prevButton;  // the tile tapped first

    // Wired by the scene builder.
    pf::Ref<pf::Text> modeNametxt;
    // The nine tiles in solution order: the tile at position i shows piece i when solved.
    std::vector<pf::Ref<pf::UIImage>> Buttons;
    // The pictures, nine pieces each: picture p is entries 9p .. 9p + 8, piece i at 9p + i.
    // Only whole groups of nine count.
    std::vector<pf::SpriteRef> Images;
    pf::ObjectRef WinPanel;

    int countImg = 0;              // the picture being played
    int prevCountImg = 0;          // the picture played before (0 when the scene starts)
    std::array<int, 9> arr_ind{};  // entry i: the Images entry on the tile at position i

    // Called with a picture's number just before its pieces go on the tiles, so a picture
    // can be painted only once it is dealt. Optional.
    std::function<void(int)> preparePicture;

    // A tap on a tile (the tile's object, which carries one of the Buttons images).
    void ClickButton(pf::GameObject* curButton);
    // Deals a new picture; bound to the win panel's new-picture button.
    void ReloadImage();
    void GenerateImg();
    void InMenu();

    int pictureCount() const { return static_cast<int>(Images.size()) / 9; }
    // Every piece stands on its own tile.
    bool solved() const;

    void start() override;

private:
    void playClick();
    void setTileSprite(int position, int entry);
    void setSelect(const pf::ObjectRef& tile, bool on);
    int positionOf(const pf::GameObject* tile) const;
};

}  // namespace puzzle

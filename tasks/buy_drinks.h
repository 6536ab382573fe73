#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/texture.h"
#include "tasks/chore_frame.h"

namespace pf {
class AudioClip;
class AudioSource;
class Text;
class UIImage;
}  // namespace pf

namespace tasks {

// The drinks machine: six drinks stocked at random slots, a task picture naming one, and a
// keypad on which the player types that slot's code and presses enter.
class BuyDrinks : public ChoreFrame {
public:
    static constexpr int kStocked = 6;
    // Where the bought drink goes among its siblings: in front of the shelf glass, behind
    // the tray's flap.
    static constexpr int kFallingSiblingIndex = 7;

    bool isGame = false;
    std::string Code;
    std::string currCode;
    pf::Ref<pf::Text> currCodeText;
    pf::Ref<pf::UIImage> Task;
    std::vector<pf::SpriteRef> tasksSprite;
    std::vector<pf::SpriteRef> itemsSprite;
    std::vector<pf::Ref<pf::UIImage>> closeItmes;
    std::vector<pf::Ref<pf::UIImage>> visitedItems = std::vector<pf::Ref<pf::UIImage>>(kStocked);
    pf::Ref<pf::AudioSource> audioSource;
    std::shared_ptr<pf::AudioClip> SuccessResult, ErrorResult, ClickSound;
    pf::Ref<pf::UIImage> currItem;

    // Every keypad key: "Enter", "Clear" or a code element, appended as it is.
    void ClickButton(const std::string& codeElement);

    void start() override;
    void update() override;

private:
    void stock();
    void keepStocked(pf::UIImage* slot);
    void success();
};

}  // namespace tasks

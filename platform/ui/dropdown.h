#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace pf {

class Text;
class UIImage;

// A drop-down list. Tapping it opens the options below it (on an overlay canvas that draws
// over everything); each option is a button named by its text. Picking one selects it and
// closes the list; a tap anywhere else, or the Back key, just closes it.
//
// onValueChanged runs whenever the selected index changes, from a tap or from setValue;
// setting the index it already has runs nothing.
class Dropdown : public Component {
public:
    struct OptionData {
        std::string text;
        SpriteRef image;
    };
    std::vector<OptionData> options;
    std::vector<std::function<void(int)>> onValueChanged;
    Text* captionText = nullptr;      // shows the selected option's text
    UIImage* captionImage = nullptr;  // shows the selected option's image
    bool interactable = true;

    // Look of the opened list.
    Color listColor = Color::rgb(0xffffff);
    Color itemColor = Color::rgb(0xe9edfa);
    Color itemTextColor = Color::rgb(0x1d2547);
    SpriteRef listSprite;  // optional 9-sliced backgrounds, tinted by the colours above
    SpriteRef itemSprite;
    float itemHeight = 0;  // canvas units; 0: the drop-down's own height
    int overlaySortOrder = 30000;

    int value() const { return m_value; }
    void setValue(int index);
    void setValueWithoutNotify(int index);
    void refreshShownValue();
    void addListener(std::function<void(int)> fn) { onValueChanged.push_back(std::move(fn)); }

    void show();
    void hide();
    bool isExpanded() const { return static_cast<bool>(m_list); }
    GameObject* list() const { return m_list.get(); }

    bool wantsPointer() const override { return true; }
    void onPointerClick(const PointerEvent& e) override;
    void start() override { refreshShownValue(); }
    void onDisable() override { hide(); }

private:
    bool validIndex(int index, const char* what) const;
    void pick(int index);
    int m_value = 0;
    Ref<GameObject> m_list;
};

}  // namespace pf

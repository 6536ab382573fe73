#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace pf {
class Button;
class Text;
}  // namespace pf

namespace app {

// One text size for a set of labels: the largest at which each of them fits its box in every
// language it has (a LoaclizationController's three texts, else the text it shows), so a
// label keeps its size whatever the language and the buttons of a row look alike. Worked
// out again when a box changes (another screen shape). Each label keeps shrinking to fit
// as a last resort, for texts written later by code.
class TextSizeGroup : public pf::Component {
public:
    // Adds a label; its size now is the largest the group gives it.
    void add(pf::Text* label);
    // Moves the labels of `other` into this group (and empties it).
    void take(TextSizeGroup& other);
    float size() const { return m_size; }
    bool holds(const pf::Text* label) const;
    // Every label's largest size times `k` (a LandscapeScale growing the layout).
    void setGrowth(float k);

    void start() override { refit(); }
    void lateUpdate() override;

private:
    void refit();
    std::vector<pf::Ref<pf::Text>> m_labels;
    std::vector<float> m_largest;
    std::vector<pf::Vec2> m_boxes;
    float m_size = 0;
    float m_growth = 1;
};

// The labels of these buttons (made by makeModeButton) at one size, in their first one's
// group.
void shareTextSize(const std::vector<pf::Button*>& buttons);

}  // namespace app

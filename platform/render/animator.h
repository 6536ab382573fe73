#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/anim_state.h"

namespace pf {

class SpriteRenderer;

// A small state machine that animates the sprites of its object and of its children.
//
// Parameters are set by name. Each frame (after the game's updates, on game time, so a
// time scale of 0 freezes it) the transitions are tried in the order added; the first whose
// source matches ("*" = any state other than its target) and whose condition is true wins,
// and the state entered starts its clock at 0. A trigger stays set until a transition that
// read it fires. The state then writes its frame to the SpriteRenderer on this object and
// its motion into the visual offsets of every SpriteRenderer below it (except those of
// another Animator's subtree), so a character of several parts moves as one.
class Animator : public Component {
public:
    using Condition = std::function<bool(Animator&)>;

    void setBool(const std::string& name, bool v) { m_bools[name] = v; }
    bool getBool(const std::string& name) const;
    void setInteger(const std::string& name, int v) { m_ints[name] = v; }
    int getInteger(const std::string& name) const;
    void setFloat(const std::string& name, float v) { m_floats[name] = v; }
    float getFloat(const std::string& name) const;
    void setTrigger(const std::string& name) { m_triggers.insert(name); }
    void resetTrigger(const std::string& name) { m_triggers.erase(name); }
    bool getTrigger(const std::string& name);

    // The first state added is the one entered at start.
    void addState(AnimState state);
    void addTransition(std::string from, std::string to, Condition condition);
    const std::string& currentState() const { return m_current; }
    float stateTime() const { return m_clock; }
    // Enters a state now (again if it is the current one). Unknown names are logged and ignored.
    void play(const std::string& name);
    bool hasState(const std::string& name) const;

    void start() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    struct Transition {
        std::string from, to;
        Condition condition;
    };
    const AnimState* state() const;
    void apply();
    void collectRenderers(GameObject& o, std::vector<SpriteRenderer*>& out) const;

    std::unordered_map<std::string, bool> m_bools;
    std::unordered_map<std::string, int> m_ints;
    std::unordered_map<std::string, float> m_floats;
    std::unordered_set<std::string> m_triggers;
    std::vector<AnimState> m_states;
    std::vector<Transition> m_transitions;
    std::string m_current;
    float m_clock = 0;
    std::vector<std::string>* m_readTriggers = nullptr;  // set while a condition runs
    std::unordered_set<std::string> m_warnedTargets;     // a broken transition is told once
};

}  // namespace pf

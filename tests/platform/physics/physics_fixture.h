/*
 * Lets a physics test build a small scene, advance it one fixed step at a time and compare the
 * contact hooks that fired as plain strings. ContactLog components append to the events vector
 * that PhysicsTest owns; step() empties it, runs one frame and returns a copy, in which count()
 * looks for a given line. Add the shapes, bodies and listeners before the step whose contacts are
 * to be seen.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody_2d.h"

namespace pft {

// Writes every contact hook it receives as "<id>.<hook>:<other object's name>".
struct ContactLog : pf::Component {
    std::vector<std::string>* out;
    std::string id;
    // Optional; runs inside the hook itself, so a test can disable or destroy objects in the
    // middle of contact reporting.
    std::function<void(const std::string& hook, pf::Collider& other)> react;
    ContactLog(std::vector<std::string>* o, std::string i) : out(o), id(std::move(i)) {}
    void note(const char* hook, pf::Collider& other) {
        // Written before react runs, because react may destroy the other object.
        out->push_back(id + "." + hook + ":" + other.gameObject().name);
        if (react) react(hook, other);
    }
    // The leading t or c tells trigger from collision, so "center" below is c plus enter.
    void onTriggerEnter(pf::Collider& o) override { note("tenter", o); }
    void onTriggerStay(pf::Collider& o) override { note("tstay", o); }
    void onTriggerExit(pf::Collider& o) override { note("texit", o); }
    void onCollisionEnter(pf::Collider& o) override { note("center", o); }
    void onCollisionStay(pf::Collider& o) override { note("cstay", o); }
    void onCollisionExit(pf::Collider& o) override { note("cexit", o); }
};

// An engine with a physics system, stepped by hand one fixed step per frame.
class PhysicsTest : public ::testing::Test {
protected:
    // Declared first so it outlives the engine, whose shutdown may still report.
    std::vector<std::string> events;
    pf::Engine engine;
    // Owned by the engine; this is only a handle for the tests.
    pf::PhysicsSystem* physics = nullptr;

    PhysicsTest() {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        // Must equal the frame time used in step() and steps(), or a frame no longer holds exactly
        // one fixed step.
        engine.time().fixedDeltaTime = 0.02f;
        physics = engine.addSystem(std::make_unique<pf::PhysicsSystem>());
    }

    // One frame of exactly one fixed step; returns the contact hooks it produced.
    std::vector<std::string> step() {
        events.clear();
        engine.frame(0.02f);
        return events;
    }
    // Leaves events alone, so hooks pile up here until the next step() discards them.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02f);
    }

    // On its own the box stays put, as ground or as a zone; body() makes it move.
    pf::GameObject* box(const std::string& name, pf::Vec2 at, pf::Vec2 size, bool trigger = false) {
        auto* o = engine.createObject(name);
        o->setPosition({at, 0});
        auto* c = o->addComponent<pf::BoxCollider2D>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    pf::Rigidbody2D* body(pf::GameObject* o, pf::BodyType type = pf::BodyType::Dynamic, float gravityScale = 1) {
        auto* rb = o->addComponent<pf::Rigidbody2D>();
        rb->bodyType = type;
        rb->gravityScale = gravityScale;
        return rb;
    }
    ContactLog* listen(pf::GameObject* o, const std::string& id) { return o->addComponent<ContactLog>(&events, id); }
};

inline int count(const std::vector<std::string>& v, const std::string& s) {
    int n = 0;
    // Whole lines are compared, and each match adds 1.
    for (auto& x : v) n += x == s;
    return n;
}

}  // namespace pft

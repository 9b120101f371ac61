#pragma once
// The test world: a fresh headless engine per test, frame stepping by time, and a recorder
// that lifecycle tests compare against an expected list of (object, callback) pairs. A test that
// reaches into the engine itself (World()) includes engine/core/Engine.h.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/Logger.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace engine {
class Engine;
}  // namespace engine

namespace enginetest {

// Shared list of "object.callback" entries.
struct Recorder {
    std::vector<std::string> entries;
    void Add(const std::string& who, const char* what) { entries.push_back(who + "." + what); }
    void Clear() { entries.clear(); }
};

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    engine::Engine& World() { return *_engine; }
    // Runs whole headless frames (1/60 s each) until at least `seconds` of real time passed.
    void Step(float seconds);
    void Frames(int count);
    engine::SceneObject* Make(const std::string& name, engine::SceneObject* parent = nullptr);
    engine::Logger& Log();

    // Scripted pointer, in screen pixels (origin bottom-left): each call queues events that
    // the next frame applies, as the window would.
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    // Presses at `from`, moves to `to` over `seconds` of frames and releases there.
    void Swipe(glm::vec2 from, glm::vec2 to, float seconds);
    // A press and release on one spot, one frame apart (a tap on a button).
    void Tap(glm::vec2 position);

    // Recording behaviours write here unless given another recorder; it outlives the engine,
    // so teardown callbacks are recorded safely.
    Recorder rec;

private:
    std::unique_ptr<engine::Engine> _engine;
};


// A behaviour that records every callback under its object's name.
class Recording : public engine::Behaviour {
public:
    static inline Recorder* s_defaultRecorder = nullptr;  // set by the fixture
    Recorder* recorder = s_defaultRecorder;
    std::string label;  // overrides the object name in the entries

    static void Reflect(engine::TypeBuilder<Recording>&);

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (recorder) recorder->Add(label.empty() ? Name() : label, what);
    }
};

}  // namespace enginetest

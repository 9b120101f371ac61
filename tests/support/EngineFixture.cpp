#include "tests/support/EngineFixture.h"

namespace enginetest {

EngineFixture::EngineFixture() {
    engine::EngineOptions options;
    options.echoLog = false;
    _engine = std::make_unique<engine::Engine>(options);
    Recording::s_defaultRecorder = &rec;
}

EngineFixture::~EngineFixture() {
    _engine.reset();
    Recording::s_defaultRecorder = nullptr;
}

void EngineFixture::Step(float seconds) {
    const double until = _engine->Clock().RealTime() + double(seconds) - 1e-6;
    while (_engine->Clock().RealTime() < until) _engine->RunFrame();
}

engine::SceneObject* EngineFixture::Make(const std::string& name, engine::SceneObject* parent) {
    engine::SceneObject* object = _engine->CreateObject(name);
    if (parent) object->Node().SetParent(&parent->Node(), false);
    return object;
}

}  // namespace enginetest

#pragma once
// EngineSystem: a module's hooks into the frame loop. A service that is also an EngineSystem
// gets them; systems run in the order they were added.

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameStart() {}                                // input for this frame
    virtual void OnFixedStep(float /*step*/) {}                   // after FixedUpdate
    virtual void OnUpdate(float /*dt*/, float /*unscaledDt*/) {}  // after routines
    virtual void OnEndOfFrame() {}                                // after destruction
};

}  // namespace engine

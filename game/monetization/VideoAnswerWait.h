#pragma once
// VideoAnswerWait: the bound on how long a rewarded video's caller waits for the publisher
// bridge. A bridge that never answers a showVideo would otherwise leave its caller waiting for
// good (the upgrade panel ignores presses while a video is pending). Each watched call that
// gets no answer at all within the timeout (real time, counted on the main thread by the
// frame loop) gets ERROR once, with a warning in the log; an answer that comes after that is
// dropped, so the callback never hears twice of one call. Once any answer has come (SHOW, or
// ERROR at once) the call is the bridge's again: a video that started plays to its end.
//
// An engine service, made on first use; the timeout comes from the BridgeVideoSettings
// component of the scene, or kDefaultTimeoutSeconds.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "game/monetization/AdState.h"

namespace game {

class VideoAnswerWait final : public engine::EngineSystem {
public:
    using Callback = std::function<void(AdState)>;
    static constexpr float kDefaultTimeoutSeconds = 5;

    static VideoAnswerWait& Current();

    void SetTimeoutSeconds(float seconds) { _timeoutSeconds = seconds; }
    float TimeoutSeconds() const { return _timeoutSeconds; }

    // Main thread. The callback to hand the bridge in place of `callback`; it must be called on
    // the main thread.
    Callback Watch(Callback callback);
    // Calls still waiting for their first answer.
    size_t WaitingCount() const { return _waiting.size(); }

    void OnUpdate(float dt, float unscaledDt) override;

private:
    struct Call {
        Callback callback;
        bool answered = false;
        bool timedOut = false;
    };
    struct Waiting {
        double deadline = 0;
        std::shared_ptr<Call> call;
    };

    float _timeoutSeconds = kDefaultTimeoutSeconds;
    std::vector<Waiting> _waiting;
};

}  // namespace game

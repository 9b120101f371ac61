/*
 * Shares one Call record between the waiting list and the callback given to the bridge. An answer
 * marks the record, and the next OnUpdate removes it from the list; an expired wait marks it the
 * other way, and the callback then drops late answers.
 */
#include "game/monetization/VideoAnswerWait.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "game/core/EngineStatic.h"

namespace game {

VideoAnswerWait& VideoAnswerWait::Current() { return EngineStatic<VideoAnswerWait>(); }

VideoAnswerWait::Callback VideoAnswerWait::Watch(Callback callback) {
    auto call = std::make_shared<Call>();
    call->callback = std::move(callback);
    const double now = engine::Time::Clock().RealTime();
    // The deadline is fixed here: at real time 100 with a timeout of 5 it is 105, and a later
    // SetTimeoutSeconds does not move it.
    _waiting.push_back({now + double(_timeoutSeconds), call});
    return [call](AdState state) {
        if (call->timedOut) {
            engine::Log::Info("ShowVideo: the bridge answered " + std::to_string(int(state)) +
                              " after the wait was over; the answer is dropped");
            return;
        }
        call->answered = true;
        if (call->callback) call->callback(state);
    };
}

void VideoAnswerWait::OnUpdate(float, float) {
    if (_waiting.empty()) return;
    const double now = engine::Time::Clock().RealTime();
    // Taken out first: a callback may ask for the next video, which adds to the list.
    std::vector<std::shared_ptr<Call>> expired;
    std::erase_if(_waiting, [&](const Waiting& waiting) {
        // Tested before the deadline, so an answer that arrived late but ahead of this check still
        // counts.
        if (waiting.call->answered) return true;
        if (now < waiting.deadline) return false;
        expired.push_back(waiting.call);
        return true;
    });
    for (const std::shared_ptr<Call>& call : expired) {
        // Marked before the callback runs, so an answer from then on is dropped.
        call->timedOut = true;
        engine::Log::Warning("ShowVideo: no answer from the publisher bridge within " +
                             engine::FormatFloat(_timeoutSeconds) + " s; the video counts as failed (ERROR)");
        if (call->callback) call->callback(AdState::ERROR);
    }
}

}  // namespace game

#pragma once
// The world the ad wrappers run in: a fresh engine with the platform stand-ins on a frame clock
// (their delays count frame time, so a test steps through them), the outcome policy and
// latency set per test, and the log lines a test compares.

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "tests/support/EngineFixture.h"

namespace monetizationtest {

class AdsFixture : public enginetest::EngineFixture {
protected:
    AdsFixture() { Install(engine::AdPolicy::Succeed); }

    void Install(engine::AdPolicy policy, float latency = 0.1f, float video = 0.5f) {
        options.policy = policy;
        options.clock = engine::PlatformClockMode::Frame;
        options.latencySeconds = latency;
        options.videoSeconds = video;
        engine::Platform::Install(World(), options);
    }
    void SetPolicy(engine::AdPolicy policy) { Install(policy, options.latencySeconds, options.videoSeconds); }
    engine::PlatformService& Platform() { return engine::Platform::Service(); }

    // A component configured before it is created (its unit is chosen then), on an active object.
    template <class T>
    T& Add(const std::string& name, const std::function<void(T&)>& configure = {}) {
        engine::SceneObject* object = Make(name);
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        if (configure) configure(*component);
        object->SetActive(true);
        return *component;
    }

    // Info and error lines (with "E: " before errors) since the last call.
    std::vector<std::string> TakeLines() {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : Log().Captured())
            lines.push_back((line.level == engine::LogLevel::Error     ? "E: "
                             : line.level == engine::LogLevel::Warning ? "W: "
                                                                       : "") +
                            line.text);
        Log().ClearCapture();
        return lines;
    }
    static size_t Count(const std::vector<std::string>& lines, const std::string& line) {
        return size_t(std::count(lines.begin(), lines.end(), line));
    }

    // Counts calls of a kept callback and whether each came on the test's (main) thread.
    struct Calls {
        int count = 0;
        int offMain = 0;
        std::function<void()> Callback() {
            return [this, main = std::this_thread::get_id()] {
                ++count;
                if (std::this_thread::get_id() != main) ++offMain;
            };
        }
    };

    engine::PlatformOptions options;
};

}  // namespace monetizationtest

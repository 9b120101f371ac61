#pragma once
// Shared by the platform tests: a fixture that installs the stand-ins with short, frame-clocked
// delays, and recorders that note what arrived, where and in which frame.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "tests/support/EngineFixture.h"

namespace platformtest {

// 0.24 s is reached in frame 15 (1/60 s frames), 0.24 + 0.99 s in frame 75.
inline engine::PlatformOptions FrameOptions(engine::AdPolicy policy = engine::AdPolicy::Succeed) {
    engine::PlatformOptions options;
    options.policy = policy;
    options.clock = engine::PlatformClockMode::Frame;
    options.latencySeconds = 0.24f;
    options.videoSeconds = 0.99f;
    return options;
}

inline engine::PlatformOptions RealOptions(engine::AdPolicy policy = engine::AdPolicy::Succeed) {
    engine::PlatformOptions options = FrameOptions(policy);
    options.clock = engine::PlatformClockMode::Real;
    options.latencySeconds = 0.002f;
    options.videoSeconds = 0.01f;
    return options;
}

// Thread-safe list of what arrived: a label, the thread, and the frame when it came on the
// main thread (0 on any other thread, which must not read the engine).
class Arrivals {
public:
    struct Entry {
        std::string what;
        std::thread::id thread;
        uint64_t frame;
    };

    explicit Arrivals(std::thread::id mainThread = std::this_thread::get_id()) : _main(mainThread) {}

    void Add(std::string what) {
        const std::thread::id here = std::this_thread::get_id();
        const uint64_t frame = here == _main ? engine::Engine::Current().Clock().FrameCount() : 0;
        std::lock_guard<std::mutex> lock(_mutex);
        _entries.push_back({std::move(what), here, frame});
        _changed.notify_all();
    }
    std::vector<std::string> Labels() const {
        std::lock_guard<std::mutex> lock(_mutex);
        std::vector<std::string> labels;
        for (const Entry& entry : _entries) labels.push_back(entry.what);
        return labels;
    }
    std::vector<Entry> Entries() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _entries;
    }
    size_t Count() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _entries.size();
    }
    // For real-clock tests whose reports come without frames.
    bool WaitForCount(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, timeout, [&] { return _entries.size() >= count; });
    }
    bool AllOn(std::thread::id thread) const {
        std::lock_guard<std::mutex> lock(_mutex);
        for (const Entry& entry : _entries)
            if (entry.thread != thread) return false;
        return true;
    }
    bool NoneOn(std::thread::id thread) const {
        std::lock_guard<std::mutex> lock(_mutex);
        for (const Entry& entry : _entries)
            if (entry.thread == thread) return false;
        return true;
    }

private:
    const std::thread::id _main;
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    std::vector<Entry> _entries;
};

// A bridge proxy that notes each result code as its label.
class ResultProxy final : public engine::PlatformCallbackReceiver {
public:
    explicit ResultProxy(Arrivals& arrivals) : _arrivals(arrivals) {}
    void onResult(int result) override { _arrivals.Add(std::to_string(result)); }

private:
    Arrivals& _arrivals;
};

class PlatformFixture : public enginetest::EngineFixture {
protected:
    engine::PlatformService& Install(const engine::PlatformOptions& options = FrameOptions()) {
        return engine::Platform::Install(World(), options);
    }
    std::shared_ptr<engine::PlatformCallbackReceiver> HoppedProxy(Arrivals& arrivals) {
        return engine::OnMainThread(std::make_shared<ResultProxy>(arrivals));
    }
    // Runs frames until `done` holds, at most `maxFrames`; true when it held.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) World().RunFrame();
        return done();
    }
    uint64_t Frame() { return World().Clock().FrameCount(); }

    const std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace platformtest

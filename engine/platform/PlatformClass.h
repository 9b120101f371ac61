#pragma once
// PlatformClass: a handle to a platform class found by name, the way interop reaches the
// publisher bridge: PlatformClass("com.qk.mini_game.JSBridge").CallStatic("showVideo", proxy).
// Only the bridge class exists here. A call that does not match a static method of the class
// (unknown class or method, a callback given to a method that takes none or missing from one
// that needs it) does nothing and writes an error naming the class and method to the log.
// Main thread.

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/PlatformCallbackReceiver.h"

namespace engine {

class PlatformClass {
public:
    explicit PlatformClass(std::string_view className) : _name(className) {}

    const std::string& Name() const { return _name; }
    bool IsValid() const;

    // True when the call reached the class.
    bool CallStatic(std::string_view method) const;
    bool CallStatic(std::string_view method, std::shared_ptr<PlatformCallbackReceiver> callback) const;

private:
    bool Dispatch(std::string_view method, bool withCallback, std::shared_ptr<PlatformCallbackReceiver> callback) const;

    std::string _name;
};

}  // namespace engine

/*
 * Turns a class name and a method name into a call on the publisher bridge. Both CallStatic
 * overloads go through Dispatch, which checks the class, then the method, then whether a callback
 * belongs, and stops at the first mismatch with a logged error and false. A call that passes these
 * checks goes to the bridge of the current engine's platform service.
 */
#include "engine/platform/PlatformClass.h"

#include "engine/core/Engine.h"
#include "engine/platform/JSBridge.h"
#include "engine/platform/Platform.h"

namespace engine {

bool PlatformClass::IsValid() const { return _name == JSBridge::kClassName; }

bool PlatformClass::CallStatic(std::string_view method) const { return Dispatch(method, false, nullptr); }

// A null callback still counts as given here: showVideo with null passes the check and runs
// without reporting.
bool PlatformClass::CallStatic(std::string_view method, std::shared_ptr<PlatformCallbackReceiver> callback) const {
    return Dispatch(method, true, std::move(callback));
}

bool PlatformClass::Dispatch(std::string_view method, bool withCallback,
                             std::shared_ptr<PlatformCallbackReceiver> callback) const {
    Logger& log = Engine::Current().Log();
    const std::string where = "platform call " + _name + "." + std::string(method) + ": ";
    if (!IsValid()) {
        log.Error(where + "no platform class named \"" + _name + "\" (the bridge is " + std::string(JSBridge::kClassName) + ")");
        return false;
    }
    const std::optional<BridgeMethod> found = PublisherBridge::FindMethod(method);
    if (!found) {
        log.Error(where + "the class has no static method \"" + std::string(method) + "\"");
        return false;
    }
    // Stops showBanner without a callback as well as hideBanner with one.
    if (PublisherBridge::TakesCallback(*found) != withCallback) {
        log.Error(where + (withCallback
                               ? "the method takes no argument, but a callback was given"
                               : "the method takes a " + std::string(PlatformCallbackReceiver::kInterfaceName) +
                                     " argument, but none was given"));
        return false;
    }
    Platform::Service().Bridge().Call(*found, std::move(callback));
    return true;
}

}  // namespace engine

/*
 * Forwards each static call, as a BridgeMethod value, to the publisher bridge of the current
 * platform service.
 */
#include "engine/platform/JSBridge.h"

#include "engine/platform/Platform.h"

namespace engine {

namespace {
// The service is looked up on each call and not cached, so calls follow the current engine.
// Operations without a callback parameter pass null, and a null given by game code is forwarded
// unchanged too.
void Call(BridgeMethod method, std::shared_ptr<PlatformCallbackReceiver> callback = nullptr) {
    Platform::Service().Bridge().Call(method, std::move(callback));
}
}  // namespace

void JSBridge::showVideo(std::shared_ptr<PlatformCallbackReceiver> callback) {
    Call(BridgeMethod::ShowVideo, std::move(callback));
}
void JSBridge::showInter(std::shared_ptr<PlatformCallbackReceiver> callback) {
    Call(BridgeMethod::ShowInter, std::move(callback));
}
void JSBridge::showInterVideo(std::shared_ptr<PlatformCallbackReceiver> callback) {
    Call(BridgeMethod::ShowInterVideo, std::move(callback));
}
void JSBridge::showBanner(std::shared_ptr<PlatformCallbackReceiver> callback) {
    Call(BridgeMethod::ShowBanner, std::move(callback));
}
void JSBridge::hideBanner() { Call(BridgeMethod::HideBanner); }
void JSBridge::hideInter() { Call(BridgeMethod::HideInter); }
void JSBridge::showPrivacy() { Call(BridgeMethod::ShowPrivacy); }
void JSBridge::jumpLeisureSubject() { Call(BridgeMethod::JumpLeisureSubject); }

}  // namespace engine

/*
 * Maps each operation to a static bridge method looked up by name. Operations that can report a
 * result go through CallWithProxy, which wraps the callback in a proxy bound to the main thread;
 * the hide and page operations call the bridge directly.
 */
#include "game/monetization/Sdk.h"

#include "engine/platform/MainThreadGate.h"
#include "game/core/EngineStatic.h"
#include "game/monetization/NativeCallback.h"
#include "game/monetization/VideoAnswerWait.h"

namespace game {

const engine::PlatformClass& Sdk::jc() { return EngineStatic<Handle>().jc; }

void Sdk::CallWithProxy(const char* method, Callback callback) {
    jc().CallStatic(method, engine::OnMainThread(std::make_shared<NativeCallback>(std::move(callback))));
}

void Sdk::showVideo(Callback callback) {
    // Watch runs before the bridge is called, so the wait is already counting when the request
    // goes out. The other operations have no such time limit.
    CallWithProxy("showVideo", VideoAnswerWait::Current().Watch(std::move(callback)));
}
void Sdk::showInter() { CallWithProxy("showInter", {}); }
void Sdk::showInter(Callback callback) { CallWithProxy("showInter", std::move(callback)); }
void Sdk::showInterVideo() { CallWithProxy("showInterVideo", {}); }
void Sdk::showInterVideo(Callback callback) { CallWithProxy("showInterVideo", std::move(callback)); }
void Sdk::showBanner() { CallWithProxy("showBanner", {}); }
void Sdk::showBanner(Callback callback) { CallWithProxy("showBanner", std::move(callback)); }
void Sdk::hideBanner() { jc().CallStatic("hideBanner"); }
void Sdk::hideInter() { jc().CallStatic("hideInter"); }
void Sdk::showPrivacy() { jc().CallStatic("showPrivacy"); }
void Sdk::showMoreGame() { jc().CallStatic("jumpLeisureSubject"); }

}  // namespace game

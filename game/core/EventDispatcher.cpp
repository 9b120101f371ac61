#include "game/core/EventDispatcher.h"

#include "engine/core/CurrentWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/core/EngineStatic.h"

namespace game {

namespace {

// The hub's own record, separate from the scene singletons'.
struct HubRecord {
    engine::Ref<EventDispatcher> instance;
};

}  // namespace

EventDispatcher& EventDispatcher::Instance() {
    HubRecord& record = EngineStatic<HubRecord>();
    if (EventDispatcher* hub = record.instance.Get()) return *hub;
    engine::SceneObject* object = engine::CreateObject("Singleton - EventDispatcher");
    // Its Awake records it; storing it here as well covers an inactive scene where Awake waits.
    EventDispatcher* hub = object->AddComponent<EventDispatcher>();
    record.instance = engine::Ref<EventDispatcher>(hub);
    return *hub;
}

bool EventDispatcher::HasInstance() {
    return engine::HasCurrentEngine() && EngineStatic<HubRecord>().instance;
}

void EventDispatcher::RegisterListener(EventID eventID, const void* key, Listeners::Function callback) {
    _listeners[eventID].Subscribe(key, std::move(callback));
}

void EventDispatcher::RemoveListener(EventID eventID, const void* key) {
    auto entry = _listeners.find(eventID);
    if (entry != _listeners.end()) entry->second.Unsubscribe(key);
}

void EventDispatcher::PostEvent(EventID eventID, EventParam param) {
    auto entry = _listeners.find(eventID);
    if (entry == _listeners.end()) return;
    if (entry->second.Empty()) {
        _listeners.erase(entry);
        return;
    }
    // Invoke walks its own reference to the list, so callbacks may change the map freely.
    const Listeners listeners = entry->second;
    listeners.Invoke(param);
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }

size_t EventDispatcher::ListenerCount(EventID eventID) const {
    auto entry = _listeners.find(eventID);
    return entry == _listeners.end() ? 0 : entry->second.Count();
}

void EventDispatcher::Awake() {
    HubRecord& record = EngineStatic<HubRecord>();
    if (EventDispatcher* current = record.instance.Get(); current && current != this) {
        engine::Destroy(Owner());
        return;
    }
    record.instance = engine::Ref<EventDispatcher>(this);
}

void EventDispatcher::OnDestroy() {
    HubRecord& record = EngineStatic<HubRecord>();
    if (record.instance.Get() != this) return;
    ClearAllListener();
    record.instance.Reset();
}

void EventDispatcher::Reflect(engine::TypeBuilder<EventDispatcher>&) {}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::EventDispatcher>;

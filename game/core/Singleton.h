#pragma once
// Singleton<T>: a manager of which a scene holds one, reached from anywhere through T::Instance().
// The first T created records itself; a second one destroys its own scene object. Nothing keeps
// a singleton across scene loads: each scene brings its own, and the record empties when the
// recorded component is destroyed. A derived class adding its own Awake calls this one first.
//
// SerializedSingleton<T> is the same for managers whose designer data holds maps; the engine's
// reflection reads maps for any component, so it differs only in name.

#include "engine/core/Behaviour.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/EngineStatic.h"

namespace game {

template <class T>
class Singleton : public engine::Behaviour {
public:
    // The recorded T; when none is recorded, the first active T of the loaded scenes is recorded
    // and returned. Null when the scenes hold none.
    static T* Instance() {
        Record& record = EngineStatic<Record>();
        if (!record.instance)
            if (T* found = engine::FindObjectOfType<T>()) SetInstance(found);
        return record.instance.Get();
    }
    // True while some T is recorded; never searches.
    static bool HasInstance() {
        return engine::HasCurrentEngine() && EngineStatic<Record>().instance;
    }

    bool IsInstance() const {
        T* recorded = EngineStatic<Record>().instance.Get();
        return recorded != nullptr && recorded == Owner().template GetComponent<T>();
    }

    void TryInit() {
        if (isInitialized) return;
        isInitialized = true;
        InitializeComponent();
    }

protected:
    virtual void InitializeComponent() {}

    void Awake() override {
        Record& record = EngineStatic<Record>();
        if (record.instance) {
            if (!IsInstance()) engine::Destroy(Owner());
            return;
        }
        SetInstance(Owner().template GetComponent<T>());
    }

    void OnDestroy() override {
        if (IsInstance()) EngineStatic<Record>().instance.Reset();
    }

private:
    struct Record {
        engine::Ref<T> instance;
    };

    static void SetInstance(T* value) {
        EngineStatic<Record>().instance = engine::Ref<T>(value);
        if (value) value->TryInit();
    }

    bool isInitialized = false;
};

template <class T>
class SerializedSingleton : public Singleton<T> {};

}  // namespace game

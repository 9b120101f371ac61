#pragma once
// Ref<T>: a generation-checked handle to an engine object. It reads as null once the target is
// destroyed, so keeping one across frames is always safe; the raw pointer from Get() is only for
// the current call.

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Resolves an id in the current engine's object table.
Object* ResolveObject(ObjectId id);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) : _id(IdOf(target)) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : _id(other.Id()) {}

    // Only for engine code that has checked the type (reflection, content loading).
    static Ref FromId(ObjectId id) {
        Ref ref;
        ref._id = id;
        return ref;
    }

    T* Get() const {
        if (_id.IsNull()) return nullptr;
        Object* object = ResolveObject(_id);
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(object);
        else  // an interface (IDamageable...): the object implements it beside its engine base
            return dynamic_cast<T*>(object);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }

    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }

    template <class U>
    bool operator==(const Ref<U>& other) const { return _id == other.Id(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return IsNull(); }

private:
    static ObjectId IdOf(const T* target) {
        if (!target) return {};
        if constexpr (std::is_base_of_v<Object, T>) {
            return target->Id();
        } else {
            const auto* object = dynamic_cast<const Object*>(target);
            return object ? object->Id() : ObjectId{};
        }
    }

    ObjectId _id;
};

// A Ref<T> built from a pointer to a base only when the object really is a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace engine

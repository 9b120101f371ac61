#pragma once
// Object: what a Ref<T> can point at (scene objects, components, data assets). Each live
// object owns a slot in its engine's ObjectTable; the slot's generation changes when the object
// dies, so an old handle reads as null instead of touching freed memory.

#include <cstdint>
#include <string>

namespace engine {

struct ObjectId {
    uint32_t index = 0;       // 0 is never a live slot: a default id is null
    uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }

private:
    ObjectId _id;
};

}  // namespace engine

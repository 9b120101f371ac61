#pragma once
// CreationOrder: the sequence shared by objects and components as they are made. Behaviours run
// in their objects' order and then their own, so one counter serves both.

#include <cstdint>

namespace engine {

class CreationOrder {
public:
    uint64_t Next() { return ++_last; }

private:
    uint64_t _last = 0;
};

}  // namespace engine

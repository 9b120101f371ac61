#pragma once
// IPoolable: what a component on a pooled instance implements to reset itself when the pool
// hands the instance out again or takes it back. Its Poolable calls these in the order the
// components were found (the instance's own first, then its descendants depth first).

namespace game {

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnReuse() = 0;
    virtual void OnRelease() = 0;
};

}  // namespace game

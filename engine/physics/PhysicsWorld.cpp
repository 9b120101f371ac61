#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace {
bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(const Aabb& box) { return IsFinite(box.min) && IsFinite(box.max); }
// Exact comparison on purpose: any change at all, however small, may start or end an overlap.
bool SameShape(const ColliderShape& x, const ColliderShape& y) {
    return x.kind == y.kind && x.a == y.a && x.b == y.b && x.radius == y.radius && x.center == y.center &&
           x.axes == y.axes && x.halfExtents == y.halfExtents;
}

// The engine last asked for and its world: every query and collider goes through Of or Find,
// and a service lookup hashes a type each time. A world clears the entry when it goes, and an
// engine's world lives as long as the engine, so the entry never names a world that is gone.
// Below this many cells a search reads the grid without weighing its layers' lists.
constexpr int64_t kFewCells = 8;
// A mask of at most this many layers holding at most this many colliders in all is read from
// the layers' lists whatever the search covers.
constexpr int kFewLayers = 4;
constexpr size_t kFewMembers = 4 * size_t(kFewCells);

struct CachedWorld {
    const Engine* engine = nullptr;
    PhysicsWorld* world = nullptr;
};
CachedWorld s_cachedWorld;
}  // namespace

PhysicsWorld::PhysicsWorld(float cellSize) : _grid(cellSize), _candidates(1) {}

PhysicsWorld::~PhysicsWorld() {
    if (s_cachedWorld.world == this) s_cachedWorld = {};
    // The engine unloads its scenes before its services, so nothing should be left; if
    // something is, it must not keep pointing here.
    for (Proxy& proxy : _proxies) {
        if (!proxy.collider) continue;
        proxy.node->SetWatcher(nullptr);
        proxy.collider->_proxy = kNoProxy;
    }
    for (PhysicsBody* body : _bodies) body->_slot = kNoProxy;
}

PhysicsWorld* PhysicsWorld::Find(const Engine& engine) {
    if (s_cachedWorld.engine == &engine) return s_cachedWorld.world;
    PhysicsWorld* world = engine.FindService<PhysicsWorld>();
    if (world) s_cachedWorld = {&engine, world};
    return world;
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (PhysicsWorld* world = Find(engine)) return *world;
    PhysicsWorld& world = engine.EmplaceService<PhysicsWorld>();
    s_cachedWorld = {&engine, &world};
    return world;
}

void PhysicsWorld::SetCellSize(float cellSize) {
    _grid.Reset(cellSize);
    for (uint32_t id = 0; id < _proxies.size(); ++id) {
        Proxy& proxy = _proxies[id];
        if (!proxy.collider) continue;
        proxy.cells = _grid.RangeOf(_near[id].bounds);
        _grid.Insert(id, BroadphaseGrid::Tag(proxy.layer, proxy.filedTrigger), proxy.cells);
    }
}

// ---- registration ----

void PhysicsWorld::AddCollider(Collider& collider) {
    assert(collider._proxy == kNoProxy && "PhysicsWorld::AddCollider: the collider is already in the world");
    uint32_t id;
    if (!_freeSlots.empty()) {
        id = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        id = uint32_t(_proxies.size());
        _proxies.emplace_back();
        _near.emplace_back();
        _shapes.emplace_back();
        _found.emplace_back();
        // sized with the proxies, so that no query grows it
        _candidates.resize(_near.size() + 1);
        _scratch.resize(_near.size() + 1);
    }
    Proxy& proxy = _proxies[id];
    proxy.collider = &collider;
    proxy.node = &collider.Node();
    proxy.owner = &collider.Owner();
    proxy.layer = proxy.owner->Layer();
    proxy.order = collider._creationOrder;
    ++proxy.registration;
    proxy.stale = false;
    proxy.nextOnNode = kNoProxy;
    collider._proxy = id;
    ++_liveProxies;

    SceneNode& node = *proxy.node;
    assert((node.Watcher() == nullptr || node.Watcher() == this) &&
           "PhysicsWorld: the collider's node is watched by something else");
    if (node.Watcher() == this) proxy.nextOnNode = node.WatcherCookie();
    node.SetWatcher(this, id);

    Near& near = _near[id];
    _shapes[id] = collider.WorldShape();
    near.bounds = _shapes[id].Bounds();
    near.live = true;
    near.trigger = collider.IsTrigger();
    _found[id] = {proxy.order, &collider};
    proxy.filedTrigger = near.trigger;
    proxy.cells = _grid.RangeOf(near.bounds);
    File(id);
    if (IsFinite(near.bounds)) _reach = _liveProxies == 1 ? near.bounds : Aabb::Union(_reach, near.bounds);
    proxy.moved = true;
    _moved.push_back(id);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    const uint32_t id = collider._proxy;
    if (id == kNoProxy) return;
    for (size_t i = _contacts.size(); i-- > 0;)
        if (_contacts[i].a == id || _contacts[i].b == id) RemoveContact(i);
    Proxy& proxy = _proxies[id];
    Unfile(id);

    SceneNode& node = *proxy.node;
    const uint32_t head = node.WatcherCookie();
    if (head == id) {
        if (proxy.nextOnNode == kNoProxy)
            node.SetWatcher(nullptr);
        else
            node.SetWatcher(this, proxy.nextOnNode);
    } else {
        for (uint32_t i = head; i != kNoProxy; i = _proxies[i].nextOnNode) {
            if (_proxies[i].nextOnNode == id) {
                _proxies[i].nextOnNode = proxy.nextOnNode;
                break;
            }
        }
    }

    const uint32_t registration = proxy.registration;
    proxy = Proxy{};
    proxy.registration = registration;
    _near[id] = Near{};
    _shapes[id] = ColliderShape{};
    _found[id] = Found{};
    collider._proxy = kNoProxy;
    _freeSlots.push_back(id);
    --_liveProxies;
}

void PhysicsWorld::RefreshCollider(Collider& collider) {
    if (collider._proxy != kNoProxy) MarkStale(collider._proxy);
}

void PhysicsWorld::AddBody(PhysicsBody& body) {
    assert(body._slot == kNoProxy && "PhysicsWorld::AddBody: the body is already in the world");
    body._slot = uint32_t(_bodies.size());
    _bodies.push_back(&body);
}

void PhysicsWorld::RemoveBody(PhysicsBody& body) {
    if (body._slot == kNoProxy) return;
    PhysicsBody* last = _bodies.back();
    _bodies[body._slot] = last;
    last->_slot = body._slot;
    _bodies.pop_back();
    body._slot = kNoProxy;
}

// ---- movement ----

void PhysicsWorld::OnNodeMoved(SceneNode&, uint32_t cookie) {
    for (uint32_t id = cookie; id != kNoProxy; id = _proxies[id].nextOnNode) MarkStale(id);
}

void PhysicsWorld::OnLayerChanged(SceneNode& node, uint32_t cookie) {
    const int layer = node.Owner().Layer();
    // Filed where it was: a pending move re-bins the cells on the next refresh. Contacts do
    // not look at layers, so none is started or ended here.
    for (uint32_t id = cookie; id != kNoProxy; id = _proxies[id].nextOnNode) {
        const Proxy& proxy = _proxies[id];
        if (layer != proxy.layer) Rebin(id, proxy.cells, layer, proxy.filedTrigger);
    }
}

void PhysicsWorld::MarkStale(uint32_t id) {
    Proxy& proxy = _proxies[id];
    if (proxy.stale) return;
    proxy.stale = true;
    _stale.push_back(id);
}

void PhysicsWorld::Refresh() {
    for (size_t i = 0; i < _stale.size(); ++i) {
        const uint32_t id = _stale[i];
        Proxy& proxy = _proxies[id];
        if (!proxy.stale || !proxy.collider) continue;
        proxy.stale = false;
        RefreshProxy(id);
    }
    _stale.clear();
}

void PhysicsWorld::RefreshProxy(uint32_t id) {
    Proxy& proxy = _proxies[id];
    // reading the placement also re-arms the node's watcher
    ColliderShape& shape = _shapes[id];
    const ColliderShape placed = proxy.collider->WorldShape();
    const bool trigger = proxy.collider->IsTrigger();
    const int layer = proxy.owner->Layer();
    // A capsule turning about its own axis keeps its shape exactly: nothing to re-bin, and no
    // overlap can start or end, so it is not counted as moved.
    if (SameShape(placed, shape) && trigger == proxy.filedTrigger && layer == proxy.layer) return;
    shape = placed;
    const Aabb bounds = shape.Bounds();
    Near& near = _near[id];
    near.bounds = bounds;
    near.trigger = trigger;
    const BroadphaseGrid::CellRange cells = _grid.RangeOf(bounds);
    if (layer != proxy.layer || near.trigger != proxy.filedTrigger) {
        Rebin(id, cells, layer, near.trigger);
    } else {
        _members[layer].SetBounds(proxy.member, bounds);
        if (!(cells == proxy.cells)) Rebin(id, cells, layer, near.trigger);
    }
    if (IsFinite(bounds)) _reach = Aabb::Union(_reach, bounds);
    if (!proxy.moved) {
        proxy.moved = true;
        _moved.push_back(id);
    }
}

void PhysicsWorld::File(uint32_t id) {
    Proxy& proxy = _proxies[id];
    _near[id].kind = BroadphaseGrid::Kind(proxy.layer, proxy.filedTrigger);
    _grid.Insert(id, BroadphaseGrid::Tag(proxy.layer, proxy.filedTrigger), proxy.cells);
    proxy.member = _members[proxy.layer].Add(id, _near[id].bounds, proxy.filedTrigger);
    if (proxy.filedTrigger) {
        proxy.triggerMember = uint32_t(_triggers.size());
        _triggers.push_back(id);
    }
}

void PhysicsWorld::Unfile(uint32_t id) {
    Proxy& proxy = _proxies[id];
    _grid.Remove(id, BroadphaseGrid::Tag(proxy.layer, proxy.filedTrigger), proxy.cells);
    const uint32_t moved = _members[proxy.layer].Remove(proxy.member);
    if (moved != LayerMembers::kNone) _proxies[moved].member = proxy.member;
    if (proxy.filedTrigger) {
        const uint32_t lastTrigger = _triggers.back();
        _triggers[proxy.triggerMember] = lastTrigger;
        _proxies[lastTrigger].triggerMember = proxy.triggerMember;
        _triggers.pop_back();
    }
}

void PhysicsWorld::Rebin(uint32_t id, const BroadphaseGrid::CellRange& cells, int layer, bool trigger) {
    Proxy& proxy = _proxies[id];
    if (layer == proxy.layer && trigger == proxy.filedTrigger) {
        // the common case, a collider that moved: its lists stay as they are
        _grid.Remove(id, BroadphaseGrid::Tag(proxy.layer, proxy.filedTrigger), proxy.cells);
        proxy.cells = cells;
        _grid.Insert(id, BroadphaseGrid::Tag(proxy.layer, proxy.filedTrigger), proxy.cells);
        return;
    }
    Unfile(id);
    proxy.cells = cells;
    proxy.layer = layer;
    proxy.filedTrigger = trigger;
    File(id);
}

// ---- the physics step ----

void PhysicsWorld::OnFixedStep(float step) {
    Integrate(step);
    UpdateContacts();
    DeliverEnters();
}

void PhysicsWorld::Integrate(float step) {
    for (PhysicsBody* body : _bodies) {
        if (!body->isKinematic) {
            if (body->useGravity) body->velocity += _gravity * step;
            if (body->mass > 0) body->velocity += body->_force * (step / body->mass);
        }
        body->_force = glm::vec3(0);
        SceneNode& node = body->Node();
        if (body->velocity != glm::vec3(0)) node.SetPosition(node.Position() + body->velocity * step);
        const float spin = glm::length(body->angularVelocity);
        if (spin > 0) {
            const glm::quat turn = glm::angleAxis(spin * step, body->angularVelocity / spin);
            node.SetRotation(glm::normalize(turn * node.Rotation()));
        }
    }
}

void PhysicsWorld::UpdateContacts() {
    Refresh();
    // Pairs with a collider that moved may have separated.
    for (size_t i = _contacts.size(); i-- > 0;) {
        const Contact contact = _contacts[i];
        const Proxy& a = _proxies[contact.a];
        const Proxy& b = _proxies[contact.b];
        if (!a.moved && !b.moved) continue;
        const Near& first = _near[contact.a];
        const Near& second = _near[contact.b];
        const bool still = (first.trigger || second.trigger) && first.bounds.Overlaps(second.bounds) &&
                           _shapes[contact.a].Overlaps(_shapes[contact.b]);
        if (!still) RemoveContact(i);
    }
    // Only a collider that moved (or arrived, or changed) can start a new overlap.
    for (const uint32_t id : _moved) {
        const Proxy& proxy = _proxies[id];
        if (!proxy.moved || !proxy.collider) continue;
        const Near& self = _near[id];
        const ColliderShape& selfShape = _shapes[id];
        // a pair needs a trigger: a solid collider looks for triggers only
        const TriggerFilter filter = self.trigger ? TriggerFilter::Any : TriggerFilter::OnlyTriggers;
        for (const uint32_t other : Candidates(self.bounds, LayerMask::Everything().value, filter)) {
            if (other == id) continue;
            const Proxy& candidate = _proxies[other];
            if (candidate.owner == proxy.owner) continue;
            if (_contactIndex.Find(id, other) != PairTable::kNone) continue;
            if (!selfShape.Overlaps(_shapes[other])) continue;
            _contactIndex.Set(id, other, uint32_t(_contacts.size()));
            _contacts.push_back({id, other});
            const bool first = proxy.order < candidate.order;
            const Proxy& early = first ? proxy : candidate;
            const Proxy& late = first ? candidate : proxy;
            _enters.push_back({early.order, late.order, first ? id : other, early.registration, first ? other : id,
                               late.registration});
        }
    }
    for (const uint32_t id : _moved) _proxies[id].moved = false;
    _moved.clear();
}

void PhysicsWorld::RemoveContact(size_t index) {
    const Contact contact = _contacts[index];
    _contactIndex.Erase(contact.a, contact.b);
    if (index + 1 != _contacts.size()) {
        _contacts[index] = _contacts.back();
        _contactIndex.Set(_contacts[index].a, _contacts[index].b, uint32_t(index));
    }
    _contacts.pop_back();
}

bool PhysicsWorld::InWorld(uint32_t id, uint32_t registration) const {
    const Proxy& proxy = _proxies[id];
    return proxy.collider && proxy.registration == registration;
}

void PhysicsWorld::DeliverEnters() {
    if (_enters.empty()) return;
    std::sort(_enters.begin(), _enters.end(), [](const Enter& x, const Enter& y) {
        return x.firstOrder != y.firstOrder ? x.firstOrder < y.firstOrder : x.secondOrder < y.secondOrder;
    });
    // Callbacks may add, remove and move colliders and run queries; none of that touches
    // _enters, which only contact detection fills.
    for (size_t i = 0; i < _enters.size(); ++i) {
        const Enter enter = _enters[i];
        Deliver(enter.first, enter.firstRegistration, enter.second, enter.secondRegistration);
        Deliver(enter.second, enter.secondRegistration, enter.first, enter.firstRegistration);
    }
    _enters.clear();
}

void PhysicsWorld::Deliver(uint32_t id, uint32_t registration, uint32_t otherId, uint32_t otherRegistration) {
    // Both colliders are checked before every call: a callback may take either out of the
    // world, and then their object or the other collider may be gone.
    if (!InWorld(id, registration) || !InWorld(otherId, otherRegistration)) return;
    SceneObject& owner = *_proxies[id].owner;
    const size_t count = owner.Components().size();  // behaviours added by a callback wait
    for (size_t i = 0; i < count; ++i) {
        if (!InWorld(id, registration) || !InWorld(otherId, otherRegistration)) return;
        const auto& components = owner.Components();
        if (i >= components.size()) return;
        Component& component = *components[i];
        if (!component.IsBehaviour()) continue;
        auto& behaviour = static_cast<Behaviour&>(component);
        if (behaviour.IsActiveAndEnabled()) behaviour.OnTriggerEnter(*_proxies[otherId].collider);
    }
}

// ---- queries ----

uint64_t PhysicsWorld::Wanted(uint32_t layers, TriggerFilter filter) {
    return BroadphaseGrid::Wanted(filter == TriggerFilter::OnlyTriggers ? 0 : layers,
                                  filter == TriggerFilter::NoTriggers ? 0 : layers);
}

PhysicsWorld::TriggerFilter PhysicsWorld::Filter(QueryTriggers triggers) {
    return triggers == QueryTriggers::Ignore ? TriggerFilter::NoTriggers : TriggerFilter::Any;
}

std::span<const uint32_t> PhysicsWorld::Candidates(const Aabb& box, uint32_t layers, TriggerFilter filter) {
    const uint64_t wanted = Wanted(layers, filter);
    // every candidate is written down and only those that pass are kept, so the list never
    // needs more than one slot per proxy and one to write the rejects into
    assert(_candidates.size() > _near.size());
    uint32_t* const out = _candidates.data();
    size_t count = 0;
    // Most candidates fail the bounds test, and not in any order a branch predictor could
    // learn: each is written down and kept or not by arithmetic rather than by a jump.
    // The box is copied so that the writes to `out` do not make it read again for each one.
    const Near* const near = _near.data();
#if defined(__SSE2__)
    // Both corners at once: a record's bounds read as (min, max.x) and (max, what follows), the
    // fourth lanes always pass (against infinities) or are masked off.
    static_assert(offsetof(Near, bounds) == 0 && sizeof(Near) >= sizeof(Aabb) + sizeof(float));
    const __m128 high = _mm_setr_ps(box.max.x, box.max.y, box.max.z, std::numeric_limits<float>::infinity());
    const __m128 low = _mm_setr_ps(box.min.x, box.min.y, box.min.z, -std::numeric_limits<float>::infinity());
    const auto consider = [near, low, high, out, &count](uint32_t id, bool first) {
        const float* const b = &near[id].bounds.min.x;
        const int below = _mm_movemask_ps(_mm_cmple_ps(_mm_loadu_ps(b), high));
        const int above = _mm_movemask_ps(_mm_cmpge_ps(_mm_loadu_ps(b + 3), low));
        out[count] = id;
        count += size_t(((below & above & 7) == 7) & first);
    };
#else
    const glm::vec3 low = box.min;
    const glm::vec3 high = box.max;
    const auto consider = [near, low, high, out, &count](uint32_t id, bool first) {
        const Aabb& b = near[id].bounds;
        const bool meets = (b.min.x <= high.x) & (b.max.x >= low.x) & (b.min.z <= high.z) & (b.max.z >= low.z) &
                           (b.min.y <= high.y) & (b.max.y >= low.y);
        out[count] = id;
        count += size_t(meets & first);
    };
#endif
    // Each list below holds a proxy once.
    const auto considerWanted = [&](uint32_t id) {
        if ((wanted >> near[id].kind) & 1u) consider(id, true);
    };
    const auto considerMembers = [&] {
        const bool solids = filter != TriggerFilter::OnlyTriggers;
        const bool triggers = filter != TriggerFilter::NoTriggers;
        for (uint32_t bits = layers; bits != 0; bits &= bits - 1)
            count += _members[std::countr_zero(bits)].Collect(box, solids, triggers, out + count);
    };
    // A mask of a few layers that hold only a handful of colliders (a squad's goal search
    // looks for the few enemies around it): their lists cost less than working out the cells.
    // Counted bit by bit rather than by std::popcount, which is a library call on the
    // baseline instruction set, and every query makes it.
    int maskLayers = 0;
    size_t fewMembers = 0;
    for (uint32_t bits = layers; bits != 0 && maskLayers <= kFewLayers; bits &= bits - 1, ++maskLayers)
        fewMembers += _members[std::countr_zero(bits)].Size();
    if (maskLayers <= kFewLayers && fewMembers <= kFewMembers) {
        considerMembers();
        return {out, count};
    }
    const BroadphaseGrid::CellRange range = _grid.RangeOf(box);
    const int64_t cells = range.Count();
    if (!range.finite || cells > int64_t(_liveProxies) + 64) {
        // a search wider than the scene: every collider costs less than every cell
        for (uint32_t id = 0; id < _near.size(); ++id)
            if (_near[id].live) considerWanted(id);
        return {out, count};
    }
    if (filter == TriggerFilter::OnlyTriggers && int64_t(_triggers.size()) <= 2 * std::max(cells, kFewCells)) {
        for (const uint32_t id : _triggers) considerWanted(id);
        return {out, count};
    }
    if (cells > kFewCells) {
        size_t members = 0;
        for (uint32_t bits = layers; bits != 0; bits &= bits - 1) members += _members[std::countr_zero(bits)].Size();
        if (int64_t(members) <= 2 * cells) {
            considerMembers();
            return {out, count};
        }
    }
    _grid.ForEachNear(range, wanted, consider);
    return {out, count};
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> buffer, LayerMask mask,
                                QueryTriggers triggers) {
    if (buffer.empty() || !IsFinite(center) || std::isnan(radius)) return 0;
    radius = std::max(radius, 0.0f);
    Refresh();
    const Aabb box = Aabb::Around(center, radius);
    // written down and kept or not by arithmetic, as the candidates are
    Found* const hits = _scratch.data();
    size_t found = 0;
    for (const uint32_t id : Candidates(box, mask.value, Filter(triggers))) {
        hits[found] = _found[id];
        found += size_t(_shapes[id].OverlapsSphere(center, radius));
    }
    const size_t count = std::min(found, buffer.size());
    const auto earlier = [](const Found& a, const Found& b) { return a.order < b.order; };
    if (count < found || count > 32) {
        std::partial_sort(hits, hits + count, hits + found, earlier);
    } else {
        // a query finds a handful: an insertion sort beats the general one by far
        for (size_t i = 1; i < count; ++i) {
            const Found hit = hits[i];
            size_t j = i;
            for (; j > 0 && earlier(hit, hits[j - 1]); --j) hits[j] = hits[j - 1];
            hits[j] = hit;
        }
    }
    for (size_t i = 0; i < count; ++i) buffer[i] = hits[i].collider;
    return int(count);
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers) {
    if (!IsFinite(center) || std::isnan(radius)) return false;
    radius = std::max(radius, 0.0f);
    Refresh();
    const Aabb box = Aabb::Around(center, radius);
    for (const uint32_t id : Candidates(box, mask.value, Filter(triggers)))
        if (_shapes[id].OverlapsSphere(center, radius)) return true;
    return false;
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                              RaycastHit& hit, LayerMask mask, QueryTriggers triggers) {
    const float length = glm::length(direction);
    if (!IsFinite(origin) || std::isnan(radius) || !std::isfinite(length) || !(maxDistance >= 0)) return false;
    radius = std::max(radius, 0.0f);
    Refresh();
    const glm::vec3 unit = length > 0 ? direction / length : glm::vec3(0);
    float distance = length > 0 ? maxDistance : 0.0f;
    if (std::isinf(distance)) {
        // nothing lies beyond the farthest corner of everything ever placed
        const glm::vec3 far = glm::max(glm::abs(origin - _reach.min), glm::abs(origin - _reach.max));
        distance = glm::length(far) + radius;
    }
    const Aabb box = Aabb::Union(Aabb::Around(origin, radius), Aabb::Around(origin + unit * distance, radius));
    uint32_t best = kNoProxy;
    SweepHit bestHit;
    for (const uint32_t id : Candidates(box, mask.value, Filter(triggers))) {
        SweepHit candidate;
        if (!_shapes[id].SweepSphere(origin, radius, unit, distance, candidate)) continue;
        if (best == kNoProxy || candidate.distance < bestHit.distance ||
            (candidate.distance == bestHit.distance && _proxies[id].order < _proxies[best].order)) {
            best = id;
            bestHit = candidate;
        }
    }
    if (best == kNoProxy) return false;
    hit.point = bestHit.point;
    hit.normal = bestHit.normal;
    hit.distance = bestHit.distance;
    hit.collider = _proxies[best].collider;
    return true;
}

}  // namespace engine

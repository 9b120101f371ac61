#pragma once
// PhysicsWorld: one engine's physics, an engine service made on first use. It keeps the
// colliders that are in play in a broadphase grid, answers queries, and in each physics step
// (after FixedUpdate) integrates the bodies, then starts trigger contacts.
//
// Tracking movement: each collider's node reports when its placement goes stale (NodeWatcher),
// so a query or a step refreshes only the colliders that moved since the last look, and a
// query always sees the current placement without any sync call.
//
// Layers: the broadphase files each collider under its object's layer, so a query never looks
// at colliders its mask excludes. The object tells its node's watcher (this world) when its
// layer changes, and the collider is filed again at once: the next query sees the new layer.
//
// Trigger contacts: a pair of colliders on different objects, at least one a trigger, that
// starts to overlap gets OnTriggerEnter on every active and enabled behaviour of both objects,
// first on the earlier-created collider's object (with the other collider), then on the other
// (with the first). Pairs that start in the same step are delivered in creation order of their
// colliders. A pair enters once per overlap: it must separate (or leave the world, by being
// disabled, deactivated or destroyed) before it can enter again. A pair whose collider leaves
// the world during delivery gets none of its remaining calls, so deactivating what was touched
// inside a callback stops it from being reported again in the same step.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneNode.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/LayerMembers.h"
#include "engine/physics/PairTable.h"

namespace engine {

class Collider;
class Engine;
class PhysicsBody;

// Whether a query finds trigger volumes.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    glm::vec3 point{0};   // contact point on the collider's surface
    glm::vec3 normal{0};  // unit surface normal at the contact, towards the cast
    float distance = 0;   // travelled by the sphere's centre; 0 when it started inside
    // Valid for the current call only: keep a Ref<Collider> to hold on to it.
    Collider* collider = nullptr;
};

class PhysicsWorld final : public EngineSystem, private NodeWatcher {
public:
    static constexpr float kDefaultCellSize = 4.0f;
    static constexpr uint32_t kNoProxy = 0xFFFFFFFFu;

    explicit PhysicsWorld(float cellSize = kDefaultCellSize);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's world, made (with the defaults) when first asked for.
    static PhysicsWorld& Of(Engine& engine);
    // Null while the engine has none.
    static PhysicsWorld* Find(const Engine& engine);

    const glm::vec3& Gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity) { _gravity = gravity; }
    float CellSize() const { return _grid.CellSize(); }
    // Re-bins every collider; meant for set-up, not per frame.
    void SetCellSize(float cellSize);

    // Colliders overlapping the sphere, in creation order, written from the start of `buffer`;
    // returns how many (at most the buffer's size).
    int OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> buffer,
                      LayerMask mask = LayerMask::Everything(), QueryTriggers triggers = QueryTriggers::Collide);
    bool CheckSphere(const glm::vec3& center, float radius, LayerMask mask = LayerMask::Everything(),
                     QueryTriggers triggers = QueryTriggers::Collide);
    // The nearest collider a sphere meets moving from `origin` along `direction` (any length;
    // a zero direction only finds what the sphere overlaps at the start) for at most
    // `maxDistance` (may be infinite). Ties go to the earlier-created collider.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    RaycastHit& hit, LayerMask mask = LayerMask::Everything(),
                    QueryTriggers triggers = QueryTriggers::Collide);

    size_t ColliderCount() const { return _liveProxies; }
    // Grid cells that hold colliders, and colliders too large to list cell by cell (every
    // query tests those).
    size_t GridCellCount() const { return _grid.CellCount(); }
    size_t OversizedCount() const { return _grid.LargeCount(); }
    size_t BodyCount() const { return _bodies.size(); }
    // Pairs currently in trigger contact.
    size_t ContactCount() const { return _contacts.size(); }
    // Colliders whose contacts the next step looks at again: those that moved or changed
    // since the last step, as far as a query or a step has seen.
    size_t PendingContactChecks() const { return _moved.size(); }

    void OnFixedStep(float step) override;

private:
    friend class Collider;
    friend class PhysicsBody;

    struct Proxy {
        Collider* collider = nullptr;  // null: a free slot
        SceneNode* node = nullptr;
        SceneObject* owner = nullptr;
        uint64_t order = 0;         // the collider's creation order
        uint32_t registration = 0;  // changes each time the slot is taken
        int layer = 0;              // the owner's layer as the grid files it
        bool filedTrigger = false;  // the trigger flag as the grid files it
        uint32_t member = 0;        // place in _members[layer]
        uint32_t triggerMember = 0; // place in _triggers while filed as a trigger
        BroadphaseGrid::CellRange cells;
        uint32_t nextOnNode = kNoProxy;  // other proxies of the same node (its watcher cookie is the first)
        bool stale = false;              // placement or shape changed; listed in _stale
        bool moved = false;              // contacts need a fresh look in the next step; listed in _moved
    };
    // What a candidate test reads first, per proxy, kept apart from the shape and the
    // bookkeeping so that the candidates' loop runs over records of half a cache line; most
    // candidates go no further.
    struct alignas(32) Near {
        Aabb bounds;
        uint8_t kind = 0;      // its bit in a BroadphaseGrid::Wanted set, as the grid files it
        bool live = false;     // false: a free slot
        bool trigger = false;  // the collider's flag as of its last refresh
    };
    struct Contact {
        uint32_t a;
        uint32_t b;
    };
    struct Enter {
        uint64_t firstOrder;
        uint64_t secondOrder;
        uint32_t first;
        uint32_t firstRegistration;
        uint32_t second;
        uint32_t secondRegistration;
    };

    uint64_t NextCreationOrder() { return ++_creationCounter; }
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshCollider(Collider& collider);
    void AddBody(PhysicsBody& body);
    void RemoveBody(PhysicsBody& body);

    void OnNodeMoved(SceneNode& node, uint32_t cookie) override;
    void OnLayerChanged(SceneNode& node, uint32_t cookie) override;
    void MarkStale(uint32_t id);
    // Brings every stale proxy up to date (shape, bounds, cells).
    void Refresh();
    void RefreshProxy(uint32_t id);
    // Into (out of) the grid and its layer's list, as the proxy's cells, layer and flag say.
    void File(uint32_t id);
    void Unfile(uint32_t id);
    void Rebin(uint32_t id, const BroadphaseGrid::CellRange& cells, int layer, bool trigger);

    void Integrate(float step);
    void UpdateContacts();
    void RemoveContact(size_t index);
    void DeliverEnters();
    bool InWorld(uint32_t id, uint32_t registration) const;
    void Deliver(uint32_t id, uint32_t registration, uint32_t otherId, uint32_t otherRegistration);

    enum class TriggerFilter : uint8_t { Any, NoTriggers, OnlyTriggers };
    // Every proxy on `layers` that passes `filter` and whose bounds meet `box`, each once, in
    // no particular order; valid until the next call.
    std::span<const uint32_t> Candidates(const Aabb& box, uint32_t layers, TriggerFilter filter);
    static TriggerFilter Filter(QueryTriggers triggers);
    static uint64_t Wanted(uint32_t layers, TriggerFilter filter);

    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    BroadphaseGrid _grid;

    std::vector<Proxy> _proxies;
    std::vector<Near> _near;
    // The proxies on each layer: a search on a mask with fewer colliders than it has cells to
    // look at reads these instead (a squad's goal search covers the squad but looks for the
    // few enemies around it).
    LayerMembers _members[kLayerCount];
    // The proxies filed as triggers: every collider that moves looks for triggers it meets,
    // and a scene holds few of them (a sensor, a gate) among many solid bodies.
    std::vector<uint32_t> _triggers;
    std::vector<ColliderShape> _shapes;
    // Per proxy, what a query reports of a hit: the order to sort by and the collider.
    struct Found {
        uint64_t order = 0;
        Collider* collider = nullptr;
    };
    std::vector<Found> _found;
    std::vector<uint32_t> _freeSlots;
    size_t _liveProxies = 0;
    uint64_t _creationCounter = 0;
    Aabb _reach{glm::vec3(0), glm::vec3(0)};  // covers every collider that was ever in the world

    std::vector<uint32_t> _stale;
    std::vector<uint32_t> _moved;

    std::vector<Contact> _contacts;
    PairTable _contactIndex;  // pair -> place in _contacts
    std::vector<Enter> _enters;

    std::vector<PhysicsBody*> _bodies;
    std::vector<Found> _scratch;  // query results before sorting; sized with the proxies, as _candidates
    std::vector<uint32_t> _candidates;
};

}  // namespace engine

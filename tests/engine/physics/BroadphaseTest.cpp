// The broadphase against brute force: random scenes of every shape kind, with colliders that
// move, re-parent, grow, leave and come back, for several cell sizes.
#include <algorithm>
#include <map>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "engine/physics/PairTable.h"
#include "engine/reflect/Reflect.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

// Compares the physics world's answers with plain loops over all colliders, which ask each shape
// directly and use no grid. BuildScene fills _colliders from a seeded generator, Shake then
// changes some of them, and the checks run again on the altered scene. One path compares overlap
// and sweep queries; the other steps physics and compares the trigger events gathered by PairLog
// with the pairs that newly overlap. PairKey gives both sides of a contact one identity, so
// reports can be sorted and matched. The last test checks PairTable alone against a std::map.
struct PairKey {
    const Collider* a;  // the earlier-created one
    const Collider* b;
    // Orders by address, not by creation. That is enough here, since the sets and the sorted lists
    // use this same order.
    auto operator<=>(const PairKey&) const = default;
};

// Whichever side reports the contact, the earlier-created collider comes first, so (x, y) and (y,
// x) give equal keys.
PairKey KeyOf(const Collider* x, const Collider* y) {
    return x->CreationOrder() < y->CreationOrder() ? PairKey{x, y} : PairKey{y, x};
}

// Records each contact it is told of; both sides of a pair record the same key.
class PairLog : public Behaviour {
public:
    // Not owned. It must be set before a step can report a contact, and the vector must outlive
    // the steps that write to it.
    std::vector<PairKey>* told = nullptr;
    static void Reflect(TypeBuilder<PairLog>&) {}
    // Looks up the collider on its own object, which is unambiguous because BuildScene gives each
    // object exactly one.
    void OnTriggerEnter(Collider& other) override { told->push_back(KeyOf(GetComponent<Collider>(), &other)); }
};

class BroadphaseTest : public PhysicsFixture {
protected:
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(_rng); }
    // Yields 0 to count - 1, so count must be at least 1.
    int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(_rng); }
    glm::vec3 TrackPoint() { return {Uniform(-12, 12), Uniform(-2, 3), Uniform(-5, 205)}; }

    // A track-like scene: mostly small shapes, a few large ones spanning many cells.
    void BuildScene(int count) {
        for (int i = 0; i < count; ++i) {
            // About one object in six hangs under an earlier one. The emptiness test has to come
            // first, because RandomCollider cannot draw from an empty list.
            SceneObject* object = Place("C" + std::to_string(i), TrackPoint(),
                                        !_colliders.empty() && Below(6) == 0 ? &RandomCollider()->Owner() : nullptr);
            object->Node().SetEulerAngles({Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)});
            object->Node().SetLocalScale({Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)});
            // Layers 0 to 3 match the four mask bits that ExpectQueriesMatch draws.
            object->SetLayer(Below(4));
            const bool large = Below(40) == 0;
            Collider* collider;
            switch (Below(3)) {
                case 0: {
                    auto* sphere = object->AddComponent<SphereCollider>();
                    sphere->SetRadius(large ? Uniform(10, 30) : Uniform(0.2f, 1.5f));
                    collider = sphere;
                    break;
                }
                case 1: {
                    auto* box = object->AddComponent<BoxCollider>();
                    box->SetSize(large ? glm::vec3(30, 1, 150)
                                       : glm::vec3(Uniform(0.2f, 3), Uniform(0.2f, 3), Uniform(0.2f, 3)));
                    collider = box;
                    break;
                }
                default: {
                    auto* capsule = object->AddComponent<CapsuleCollider>();
                    capsule->SetRadius(Uniform(0.2f, 1));
                    capsule->SetHeight(large ? 60 : Uniform(0.5f, 4));
                    capsule->SetDirection(CapsuleDirection(Below(3)));
                    collider = capsule;
                    break;
                }
            }
            // An off-centre shape shifts when its node turns or scales, so a stale placement would
            // show up as a mismatch.
            collider->SetCenter({Uniform(-0.5f, 0.5f), 0, Uniform(-0.5f, 0.5f)});
            collider->SetTrigger(Below(_triggerOneIn) == 0);
            _colliders.push_back(collider);
        }
    }
    // Needs a non-empty scene, and may return a collider that is switched off.
    Collider* RandomCollider() { return _colliders[size_t(Below(int(_colliders.size())))]; }

    // Moves, turns, re-parents, reshapes and switches a random part of the scene.
    void Shake(int changes) {
        for (int i = 0; i < changes; ++i) {
            Collider* collider = RandomCollider();
            SceneNode& node = collider->Node();
            switch (Below(8)) {
                case 0: node.SetPosition(node.Position() + glm::vec3(Uniform(-3, 3), 0, Uniform(-3, 3))); break;
                case 1: node.SetPosition(TrackPoint()); break;
                case 2: node.SetEulerAngles({Uniform(0, 360), Uniform(0, 360), 0}); break;
                case 3: {
                    SceneNode& other = RandomCollider()->Node();
                    // A node must not end up under its own descendant, so such a draw changes
                    // nothing. Otherwise half the draws attach the node and half make it a root.
                    if (!other.IsChildOf(node)) node.SetParent(Below(2) ? &other : nullptr);
                    break;
                }
                case 4: node.SetLocalScale(glm::vec3(Uniform(0.5f, 2))); break;
                case 5: collider->Owner().SetLayer(Below(4)); break;
                case 6: collider->SetTrigger(Below(_triggerOneIn) == 0); break;
                default:
                    collider->SetEnabled(!collider->IsEnabled());
                    // Noted even if a second draw switches the collider back before the next step,
                    // because its contacts ended when it left.
                    _rejoined.insert(collider);
                    break;
            }
        }
    }

    bool InWorld(const Collider* collider) const { return collider->IsActiveAndEnabled(); }

    std::vector<std::string> BruteOverlap(const glm::vec3& center, float radius, LayerMask mask,
                                          QueryTriggers triggers) {
        std::vector<Collider*> found;
        for (Collider* collider : _colliders) {
            if (!InWorld(collider) || !mask.Contains(collider->Owner().Layer())) continue;
            if (triggers == QueryTriggers::Ignore && collider->IsTrigger()) continue;
            if (collider->WorldShape().OverlapsSphere(center, radius)) found.push_back(collider);
        }
        // Results are compared as lists of names, so the order matters as well as the content.
        std::sort(found.begin(), found.end(),
                  [](Collider* a, Collider* b) { return a->CreationOrder() < b->CreationOrder(); });
        return NamesOf(found, int(found.size()));
    }

    void ExpectQueriesMatch(int queries) {
        std::vector<Collider*> buffer(_colliders.size());
        for (int q = 0; q < queries; ++q) {
            const glm::vec3 center = TrackPoint();
            const float radius = Below(10) == 0 ? Uniform(5, 25) : Uniform(0.1f, 4);
            const LayerMask mask{uint32_t(Below(_maskBelow))};
            const QueryTriggers triggers = Below(2) ? QueryTriggers::Collide : QueryTriggers::Ignore;
            const int count = Physics::OverlapSphere(center, radius, buffer, mask, triggers);
            ASSERT_EQ(NamesOf(buffer, count), BruteOverlap(center, radius, mask, triggers)) << "overlap " << q;
            ASSERT_EQ(Physics::CheckSphere(center, radius, mask, triggers), count > 0);

            const glm::vec3 direction{Uniform(-1, 1), Uniform(-0.3f, 0.3f), Uniform(-1, 1)};
            ExpectSweepMatches(center, radius * 0.2f, direction, Uniform(0, 30), mask, triggers);
            if (HasFailure()) return;
        }
    }

    // The nearest collider against every collider's own sweep; ties go to the earlier one.
    // `met`, when given, counts the sweeps that hit.
    void ExpectSweepMatches(const glm::vec3& origin, float radius, const glm::vec3& direction, float distance,
                            LayerMask mask, QueryTriggers triggers, int* met = nullptr) {
        RaycastHit hit;
        const bool hits = Physics::SphereCast(origin, radius, direction, distance, hit, mask, triggers);
        if (met) *met += int(hits);
        const glm::vec3 unit = direction / glm::length(direction);
        const Collider* nearest = nullptr;
        float best = 0;
        for (Collider* collider : _colliders) {
            if (!InWorld(collider) || !mask.Contains(collider->Owner().Layer())) continue;
            if (triggers == QueryTriggers::Ignore && collider->IsTrigger()) continue;
            SweepHit sweep;
            if (!collider->WorldShape().SweepSphere(origin, radius, unit, distance, sweep)) continue;
            if (!nearest || sweep.distance < best) {
                nearest = collider;
                best = sweep.distance;
            }
        }
        ASSERT_EQ(hits, nearest != nullptr) << "sweep from " << origin.x << ", " << origin.y << ", " << origin.z;
        if (hits) {
            ASSERT_EQ(hit.collider, nearest);
            ASSERT_NEAR(hit.distance, best, 1e-5f);
        }
    }

    // Steps physics, checking each step's new contacts against every pair, and shakes the
    // scene between steps; returns how many pairs entered.
    int ContactsMatchBruteForceWhileThingsMove(int steps) {
        std::vector<PairKey> told;
        for (Collider* collider : _colliders) collider->Owner().AddComponent<PairLog>()->told = &told;
        // Starts empty, so the first step has to report every contact the scene was built with.
        std::set<PairKey> before;
        int entered = 0;
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE(step);
            told.clear();
            PhysicsSteps(1);
            std::set<PairKey> now;
            for (const Collider* a : _colliders) {
                for (const Collider* b : _colliders) {
                    if (a->CreationOrder() >= b->CreationOrder() || !InWorld(a) || !InWorld(b)) continue;
                    // Colliders on one object never pair, and at least one of the two must be a
                    // trigger. Layers play no part here, unlike in the queries.
                    if (&a->Owner() == &b->Owner() || (!a->IsTrigger() && !b->IsTrigger())) continue;
                    if (a->WorldShape().Overlaps(b->WorldShape())) now.insert({a, b});
                }
            }
            // each new pair is told twice, once to each side, and nothing else is told
            std::vector<PairKey> expected;
            // The set is walked in key order, so expected comes out sorted and only told needs
            // sorting.
            for (const PairKey& pair : now) {
                if (before.contains(pair)) continue;
                expected.push_back(pair);
                expected.push_back(pair);
            }
            std::sort(told.begin(), told.end());
            EXPECT_EQ(told, expected);
            // Counts all standing contacts, not just the new ones, so pairs that have parted must
            // be gone from the world.
            EXPECT_EQ(WorldPhysics().ContactCount(), now.size());
            // Stops at the first mismatch, as later steps build on the same contacts and would
            // mostly repeat the failure.
            if (told != expected) return entered;
            entered += int(expected.size() / 2);
            // Emptied just before the shake, so it holds only colliders switched between this step
            // and the next.
            _rejoined.clear();
            Shake(25);
            // a pair that parted and met again between two steps was in contact all along,
            // unless one of its colliders left the world on the way
            before.clear();
            for (const PairKey& pair : now)
                if (!_rejoined.contains(pair.a) && !_rejoined.contains(pair.b)) before.insert(pair);
        }
        return entered;
    }

    int _triggerOneIn = 3;  // one collider in this many is a trigger
    int _maskBelow = 16;    // query masks are drawn from 0 up to this, not included
    // A fixed seed repeats the same draws, so adding or removing one draw changes everything after
    // it.
    std::mt19937 _rng{20240611};
    std::vector<Collider*> _colliders;
    std::set<const Collider*> _rejoined;  // switched off or on by Shake
};

TEST_F(BroadphaseTest, QueriesMatchBruteForceOnARandomScene) {
    for (const float cellSize : {1.0f, 4.0f, 25.0f}) {
        SCOPED_TRACE(cellSize);
        WorldPhysics().SetCellSize(cellSize);
        // Built once, after the first cell size is set; the later sizes are therefore applied to a
        // world already full of colliders.
        if (_colliders.empty()) BuildScene(400);
        ExpectQueriesMatch(300);
        for (int round = 0; round < 4; ++round) {
            Shake(120);  // every change, of layer too, is seen by the next query
            ExpectQueriesMatch(100);
        }
    }
}

// Two layers that hold a handful of colliders among hundreds on the others (enemies around a
// squad): searches on them alone read their lists, whatever they cover; mixed with a crowded
// layer, they go through the grid.
TEST_F(BroadphaseTest, QueriesMatchBruteForceWithSparseLayers) {
    BuildScene(400);
    for (int i = 0; i < 20; ++i) RandomCollider()->Owner().SetLayer(4 + i % 2);
    _maskBelow = 64;
    ExpectQueriesMatch(400);
    Shake(120);
    ExpectQueriesMatch(200);
}

// Short sweeps and searches aimed at the colliders of two sparse layers (bullets flying at the
// enemies around a squad) while those colliders move, turn into triggers and back, swap layers,
// leave and return: the layers' own lists must follow every change.
TEST_F(BroadphaseTest, SweepsAtSparseLayersMatchBruteForceWhileTheyChange) {
    BuildScene(400);
    std::vector<Collider*> sparse;
    for (size_t i = 0; i < 26; ++i) {
        sparse.push_back(_colliders[i * 15]);
        sparse.back()->Owner().SetLayer(4 + int(i % 2));
    }
    const LayerMask masks[] = {LayerMask{1u << 4}, LayerMask{1u << 5}, LayerMask{3u << 4}, LayerMask{7u << 4}};
    std::vector<Collider*> buffer(_colliders.size());
    int hits = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        for (Collider* target : sparse) {
            const Aabb bounds = target->WorldShape().Bounds();
            const glm::vec3 aim = (bounds.min + bounds.max) * 0.5f;
            const glm::vec3 origin = aim + glm::vec3(Uniform(-4, 4), Uniform(-0.5f, 0.5f), Uniform(-4, 4));
            const glm::vec3 toward = aim - origin + glm::vec3(Uniform(-0.5f, 0.5f), 0, Uniform(-0.5f, 0.5f));
            const LayerMask mask = masks[Below(4)];
            const QueryTriggers triggers = Below(2) ? QueryTriggers::Collide : QueryTriggers::Ignore;
            ExpectSweepMatches(origin, 0.15f, toward, Uniform(0.5f, 8), mask, triggers, &hits);
            const float radius = Uniform(0.2f, 2);
            const int count = Physics::OverlapSphere(origin, radius, buffer, mask, triggers);
            ASSERT_EQ(NamesOf(buffer, count), BruteOverlap(origin, radius, mask, triggers));
            if (HasFailure()) return;
        }
        // and about the origin, where a list's unused places, were they ever read, would lie
        // with the first collider's id
        sparse[0]->Node().SetPosition(glm::vec3(0));
        for (const LayerMask mask : masks) {
            const int count = Physics::OverlapSphere(glm::vec3(0), 3, buffer, mask, QueryTriggers::Collide);
            ASSERT_EQ(NamesOf(buffer, count), BruteOverlap(glm::vec3(0), 3, mask, QueryTriggers::Collide));
        }
        for (int i = 0; i < 10; ++i) {
            Collider* collider = sparse[size_t(Below(int(sparse.size())))];
            SceneNode& node = collider->Node();
            switch (Below(5)) {
                case 0: node.SetPosition(node.Position() + glm::vec3(Uniform(-2, 2), 0, Uniform(-2, 2))); break;
                case 1: collider->SetTrigger(!collider->IsTrigger()); break;
                case 2: collider->Owner().SetLayer(9 - collider->Owner().Layer()); break;  // 4 <-> 5
                case 3: collider->SetEnabled(!collider->IsEnabled()); break;
                default: node.SetLocalScale(glm::vec3(Uniform(0.5f, 2))); break;
            }
        }
    }
    EXPECT_GT(hits, 100) << "the sweeps should mostly meet what they aim at";
}

TEST_F(BroadphaseTest, TriggerContactsMatchBruteForceWhileThingsMove) {
    BuildScene(250);
    EXPECT_GT(ContactsMatchBruteForceWhileThingsMove(40), 100) << "the scene should keep making contacts";
}

// A few triggers among many solid bodies, the usual scene: solid colliders that move look
// through the triggers' own list rather than the grid.
TEST_F(BroadphaseTest, TriggerContactsMatchBruteForceWithFewTriggers) {
    // About 5 triggers among 300 colliders.
    _triggerOneIn = 60;
    BuildScene(300);
    EXPECT_GT(ContactsMatchBruteForceWhileThingsMove(60), 10) << "the scene should keep making contacts";
}

TEST(PairTable, MatchesAReferenceSetUnderChurn) {
    std::mt19937 rng(3);
    PairTable table;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> reference;
    for (int i = 0; i < 20000; ++i) {
        uint32_t a = rng() % 300;
        uint32_t b = rng() % 300;
        if (a == b) continue;
        // std::minmax returns references to a and b, so both must stay alive and unchanged while
        // key is in use.
        const auto key = std::minmax(a, b);
        if (rng() % 3 == 0) {
            // Many draws name a pair that is not stored, so erasing a missing pair must be
            // harmless, as it is for the map.
            table.Erase(a, b);
            reference.erase(key);
        } else {
            // The pair goes in as drawn, while the map key is sorted: the table must treat (a, b)
            // and (b, a) as one pair, and a repeated Set must replace the value.
            table.Set(a, b, uint32_t(i));
            reference[key] = uint32_t(i);
        }
        if (i % 500 == 0) {
            for (uint32_t x = 0; x < 300; x += 7)
                for (uint32_t y = 0; y < 300; y += 3) {
                    if (x == y) continue;
                    auto it = reference.find(std::minmax(x, y));
                    ASSERT_EQ(table.Find(y, x), it == reference.end() ? PairTable::kNone : it->second);
                }
        }
    }
    // Equal sizes together with every reference entry being found prove that the table holds no
    // extra pairs.
    ASSERT_EQ(table.Size(), reference.size());
    for (const auto& [key, value] : reference) ASSERT_EQ(table.Find(key.first, key.second), value);
}

}  // namespace

// Pools of template copies: what Reuse hands out, what Release does to the instance, the private
// prototype, dead free entries, dissolving a pool, and the end-of-life helpers around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Rotation.h"
#include "engine/reflect/Reflect.h"
#include "game/core/DestroySelfRequester.h"
#include "game/core/IPoolable.h"
#include "game/core/PoolHelper.h"
#include "game/core/PoolInstaller.h"
#include "game/core/SceneObjectExtensions.h"
#include "game/core/SelfDestruct.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

using engine::Ref;
using engine::SceneObject;
using game::Pool;
using game::PoolHelper;

// Records its pool notifications and where its object stood when it was activated.
class ResetProbe : public engine::Behaviour, public game::IPoolable {
public:
    // Static because the pool makes the copies itself, which leaves no moment to hand each new
    // probe a list before its Awake runs.
    static inline std::vector<std::string>* s_log = nullptr;
    // Starts at -1 on each axis, a place no test expects, so a probe that was never enabled cannot
    // pass by chance.
    glm::vec3 positionAtEnable{-1};

    void OnReuse() override { Note("OnReuse"); }
    void OnRelease() override { Note("OnRelease"); }
    static void Reflect(engine::TypeBuilder<ResetProbe>&) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override {
        // Read during activation, so a placement applied afterwards does not show here. The
        // activation order test compares this with the final position.
        positionAtEnable = Node().Position();
        Note("OnEnable");
    }
    void OnDisable() override { Note("OnDisable"); }

private:
    void Note(const char* what) {
        // An entry is the object's name, a dot and the callback, such as Body.OnRelease. Without a
        // list the note is dropped.
        if (s_log) s_log->push_back(Owner().Name() + "." + what);
    }
};

class PoolTest : public enginetest::EngineFixture {
protected:
    PoolTest() { ResetProbe::s_log = &log; }
    // This body runs before the log member and the base fixture are torn down, so a probe notified
    // after that finds null instead of a dead list.
    ~PoolTest() override { ResetProbe::s_log = nullptr; }

    // "Monster" (with a probe) -> "Body" (inactive, with a probe), placed away from the origin,
    // turned and scaled so that a release visibly resets them.
    SceneObject* MakeTemplate(bool withPoolable = false) {
        // The template is built in the template store, outside the active scene. Tests that count
        // the scene's objects or compare the whole log therefore see just what the pool makes.
        engine::Scene& store = World().TemplateStore();
        SceneObject* root = World().CreateObject("Monster", &store);
        SceneObject* body = World().CreateObject("Body", &store);
        body->Node().SetParent(&root->Node(), false);
        // An inactive child gets no Awake when its root is activated, which lets a test show that
        // pool notifications reach it all the same.
        body->SetActive(false);
        root->Node().SetLocalPosition(templatePosition);
        root->Node().SetLocalRotation(templateRotation);
        root->Node().SetLocalScale(templateScale);
        root->AddComponent<ResetProbe>();
        body->AddComponent<ResetProbe>();
        if (withPoolable) root->AddComponent<game::Poolable>();
        return root;
    }

    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
    static void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1 instead of the four components.
        EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
    }

    const glm::vec3 templatePosition{5, 1, 0};
    const glm::quat templateRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const glm::vec3 templateScale{2, 2, 2};
    std::vector<std::string> log;
};

TEST_F(PoolTest, ReuseHandsOutDistinctInstancesAndTheLastReleasedComesBackFirst) {
    SceneObject* source = MakeTemplate();
    SceneObject* a = PoolHelper::Reuse(*source);
    SceneObject* b = PoolHelper::Reuse(*source);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_TRUE(b->ActiveInHierarchy());
    EXPECT_FALSE(a->IsTemplate());
    // The copy belongs to the active scene although its template sits in the template store.
    EXPECT_EQ(a->GetScene(), &World().ActiveScene());

    PoolHelper::Release(*a);
    EXPECT_FALSE(a->ActiveSelf());
    PoolHelper::Release(*b);
    // Free instances are used as a stack: a went in first and b second, so b comes out before a.
    EXPECT_EQ(PoolHelper::Reuse(*source), b);
    EXPECT_EQ(PoolHelper::Reuse(*source), a);
    EXPECT_EQ(Pool::GetPoolByTemplate(*source, false)->FreeCount(), 0u);
}

TEST_F(PoolTest, AnUnseenTemplateGetsAPoolWithAPrivateInactivePrototype) {
    SceneObject* source = MakeTemplate();
    // Passing false looks a pool up without making one, so a template not used before gives null.
    ASSERT_EQ(Pool::GetPoolByTemplate(*source, false), nullptr);

    const glm::vec3 where{3, 0, 7};
    const glm::quat facing = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    SceneObject* instance = PoolHelper::Reuse(*source, where, facing);

    Pool* pool = Pool::GetPoolByTemplate(*source, false);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Source(), source);
    EXPECT_TRUE(pool->PrototypeIsNotSource());
    SceneObject* prototype = pool->Prototype();
    ASSERT_NE(prototype, nullptr);
    EXPECT_NE(prototype, source);
    EXPECT_FALSE(prototype->ActiveSelf());
    EXPECT_NE(prototype->GetComponent<game::Poolable>(), nullptr);
    // The prototype is kept in the survivors scene, not in the active one, so unloading a level
    // does not take it away.
    EXPECT_EQ(prototype->GetScene(), &World().SurvivorsScene());
    EXPECT_EQ(source->GetComponent<game::Poolable>(), nullptr) << "the template itself is left alone";

    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->ActiveInHierarchy());
    EXPECT_NE(instance->GetComponent<game::Poolable>(), nullptr);
    ExpectNear(instance->Node().Position(), where);
    ExpectSameRotation(instance->Node().Rotation(), facing);
    Pool* owner = nullptr;
    // The instance leads back to its pool through the out parameter; Release depends on this link
    // to tell its own instances from strays.
    ASSERT_TRUE(Pool::GetPoolByInstance(*instance, owner));
    EXPECT_EQ(owner, pool);

    // A template that carries its own Poolable is copied directly.
    SceneObject* marked = MakeTemplate(true);
    PoolHelper::Reuse(*marked);
    EXPECT_FALSE(Pool::GetPoolByTemplate(*marked, false)->PrototypeIsNotSource());
    EXPECT_EQ(Pool::GetPoolByTemplate(*marked, false)->Prototype(), marked);
}

TEST_F(PoolTest, FreeInstancesDestroyedWhileWaitingAreSkipped) {
    SceneObject* source = MakeTemplate();
    SceneObject* a = PoolHelper::Reuse(*source);
    Ref<SceneObject> b = PoolHelper::Reuse(*source);
    PoolHelper::Release(*a);
    PoolHelper::Release(*b);
    // b was released last, so it lies on top of the free stack when it dies and the next Reuse
    // meets it before a.
    engine::Destroy(*b);
    Frames(1);
    ASSERT_FALSE(b);

    EXPECT_EQ(PoolHelper::Reuse(*source), a) << "the dead entry on top is dropped";
    // Both entries are used up: the dead b was discarded and the live a handed out.
    EXPECT_EQ(Pool::GetPoolByTemplate(*source, false)->FreeCount(), 0u);

    // Every free entry dead: a new instance is made.
    PoolHelper::Release(*a);
    // After the destruction a is a stale pointer, and a new object could be given the same
    // address. The Ref proves that the old one died, where comparing fresh with a would not.
    Ref<SceneObject> gone = a;
    engine::Destroy(*a);
    Frames(1);
    SceneObject* fresh = PoolHelper::Reuse(*source);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
}

TEST_F(PoolTest, ReleaseResetsPlacementUnderTheParentOrAtTheWorldOrigin) {
    struct Case {
        bool isParent;
        bool keepsParent;
        glm::vec3 position;  // world, after the release
    };
    const glm::vec3 parentPosition{10, 0, -4};
    const Case cases[] = {
        {true, true, parentPosition},
        {false, false, {0, 0, 0}},
    };
    SceneObject* source = MakeTemplate();
    SceneObject* parent = Make("Squad");
    parent->Node().SetPosition(parentPosition);
    // The tilt separates world rotation from local rotation: resetting the local one would leave
    // the instance tilted with its parent, and the check against templateRotation would fail.
    parent->Node().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isParent ? "isParent" : "detach");
        SceneObject* instance =
            PoolHelper::Reuse(*source, {1, 2, 3}, glm::angleAxis(1.0f, glm::vec3(0, 0, 1)), &parent->Node());
        ASSERT_EQ(instance->Node().Parent(), &parent->Node());
        // Moves the scale away from the template's 2, so the check after the release proves a
        // reset and not an untouched value.
        instance->Node().SetLocalScale({5, 5, 5});

        PoolHelper::Release(*instance, c.isParent);

        EXPECT_FALSE(instance->ActiveSelf());
        EXPECT_EQ(instance->Node().Parent(), c.keepsParent ? &parent->Node() : nullptr);
        // The position is cleared, not set back to the template's (5, 1, 0). A local zero under
        // the parent is the world point (10, 0, -4), and without a parent it is the origin.
        ExpectNear(instance->Node().Position(), c.position);
        ExpectSameRotation(instance->Node().Rotation(), templateRotation);
        ExpectNear(instance->Node().LocalScale(), templateScale);
    }
}

TEST_F(PoolTest, AReusedInstanceIsActivatedBeforeItIsPlaced) {
    SceneObject* source = MakeTemplate();
    // glm takes w first, so (1, 0, 0, 0) is the rotation that turns nothing.
    SceneObject* instance = PoolHelper::Reuse(*source, {7, 0, 7}, glm::quat(1, 0, 0, 0));
    auto* probe = instance->GetComponent<ResetProbe>();
    ExpectNear(probe->positionAtEnable, templatePosition);  // a new copy stands where its template does
    ExpectNear(instance->Node().Position(), {7, 0, 7});

    PoolHelper::Release(*instance);
    // The same instance must come back here, because the probe read on the next line belongs to
    // it.
    EXPECT_EQ(PoolHelper::Reuse(*source, {-3, 0, 9}, glm::quat(1, 0, 0, 0)), instance);
    ExpectNear(probe->positionAtEnable, {0, 0, 0});  // where the release put it
    ExpectNear(instance->Node().Position(), {-3, 0, 9});

    // Under a parent: keeping the world placement, or the local one.
    SceneObject* parent = Make("Holder");
    parent->Node().SetPosition({0, 10, 0});
    PoolHelper::Release(*instance);
    EXPECT_EQ(PoolHelper::Reuse(*source, &parent->Node()), instance);
    // The release left it at the world origin, and by default Reuse keeps the world placement, so
    // it does not move although its new parent stands at height 10.
    ExpectNear(instance->Node().Position(), {0, 0, 0});
    PoolHelper::Release(*instance);
    EXPECT_EQ(PoolHelper::Reuse(*source, &parent->Node(), false), instance);
    // With false the local placement is kept instead: local zero under a parent at (0, 10, 0) is
    // the world point (0, 10, 0).
    ExpectNear(instance->Node().Position(), {0, 10, 0});
}

TEST_F(PoolTest, PopulateMakesFreeInactiveInstancesUnderTheParent) {
    SceneObject* source = MakeTemplate();
    PoolHelper::Populate(*source, 0);
    Pool* pool = Pool::GetPoolByTemplate(*source, false);
    ASSERT_NE(pool, nullptr) << "a count of 0 still makes the pool";
    EXPECT_EQ(pool->FreeCount(), 0u);
    EXPECT_TRUE(World().ActiveScene().Objects().empty()) << "and no instance";
    // The private prototype is a copy like any other, deactivated once it has its Poolable.
    EXPECT_EQ(log, (std::vector<std::string>{"Monster.Awake", "Monster.OnEnable", "Monster.OnDisable"}));
    // Drops the entries of the prototype, so the empty log checked below speaks for the three
    // copies alone.
    log.clear();

    SceneObject* shelf = Make("Shelf");
    shelf->Node().SetPosition({0, 0, 100});
    PoolHelper::Populate(*source, 3, &shelf->Node());
    EXPECT_EQ(pool->FreeCount(), 3u);
    ASSERT_EQ(shelf->Node().ChildCount(), 3u);
    for (engine::SceneNode* child : shelf->Node().Children()) {
        EXPECT_FALSE(child->Owner().ActiveSelf());
        // The copies keep the template's local position under the shelf, so in the world they
        // stand at (5, 1, 100) and not at (5, 1, 0).
        ExpectNear(child->LocalPosition(), templatePosition);
    }
    EXPECT_TRUE(log.empty()) << "copies of the inactive prototype are not created until reused";
    SceneObject* reused = PoolHelper::Reuse(*source);
    // Reuse without a parent leaves the instance where Populate put it.
    EXPECT_EQ(reused->Node().Parent(), &shelf->Node());
}

TEST_F(PoolTest, PoolablePassesReuseAndReleaseToEveryIPoolableOnceCreated) {
    SceneObject* source = MakeTemplate();
    // The one instance is made ahead, so the Reuse below takes a copy that has never been active
    // instead of making a new one.
    PoolHelper::Populate(*source, 1);
    log.clear();  // the private prototype's own lifecycle
    SceneObject* instance = PoolHelper::Reuse(*source);
    EXPECT_EQ(log, (std::vector<std::string>{"Monster.Awake", "Monster.OnEnable"}))
        << "a never-active instance gets no OnReuse";

    log.clear();
    PoolHelper::Release(*instance, true);
    // The typed Reuse returns the component of the instance. Getting the same probe back proves
    // that the log below describes one object through a whole round.
    EXPECT_EQ(PoolHelper::Reuse<ResetProbe>(*source), instance->GetComponent<ResetProbe>());
    // The inactive Body is notified too; its Awake has never run.
    EXPECT_EQ(log, (std::vector<std::string>{"Monster.OnRelease", "Body.OnRelease", "Monster.OnDisable",
                                             "Monster.OnReuse", "Body.OnReuse", "Monster.OnEnable"}));
}

TEST_F(PoolTest, ReleasingAnObjectNoPoolMadeDestroysIt) {
    Ref<SceneObject> stray = Make("Stray");
    PoolHelper::Release(*stray, true);
    Frames(1);
    EXPECT_FALSE(stray);
}

// An instance knows its pool; a copy of it, or of the template with its own Poolable, does not.
TEST_F(PoolTest, OnlyWhatAPoolMadeGoesBackToIt) {
    SceneObject* source = MakeTemplate(true);
    Ref<SceneObject> instance = PoolHelper::Reuse(*source);
    ASSERT_TRUE(instance);
    Pool* pool = Pool::GetPoolByTemplate(*source, false);
    // The copy brings the Poolable along but not the membership: carrying the component is not
    // enough to belong to a pool.
    Ref<SceneObject> copy = engine::Instantiate(*instance);
    Pool* found = nullptr;
    EXPECT_FALSE(Pool::GetPoolByInstance(*copy, found));
    EXPECT_FALSE(Pool::GetPoolByInstance(*source, found)) << "the template is the prototype, not an instance";

    PoolHelper::Release(*copy);
    PoolHelper::Release(*instance);
    Frames(1);
    EXPECT_FALSE(copy) << "destroyed: no pool made it";
    ASSERT_TRUE(instance);
    // Two objects were released and one entry is free, so the copy was not taken in.
    EXPECT_EQ(pool->FreeCount(), 1u);
    EXPECT_EQ(PoolHelper::Reuse(*source), instance.Get());
}

TEST_F(PoolTest, ClearDestroysFreeInstancesAndLeavesInUseOnesToDieOnRelease) {
    SceneObject* source = MakeTemplate();
    // Refs are held to all three objects, because the test asks afterwards which of them the
    // clearing destroyed.
    Ref<SceneObject> inUse = PoolHelper::Reuse(*source);
    Ref<SceneObject> free = PoolHelper::Reuse(*source);
    PoolHelper::Release(*free);
    Ref<SceneObject> prototype = Pool::GetPoolByTemplate(*source, false)->Prototype();

    // With false the instances in use are spared, while the free one and the private prototype go
    // with the pool.
    PoolHelper::Clear(*source, false);
    Frames(1);
    EXPECT_EQ(Pool::GetPoolByTemplate(*source, false), nullptr);
    EXPECT_FALSE(free);
    EXPECT_FALSE(prototype);
    ASSERT_TRUE(inUse);
    EXPECT_TRUE(inUse->ActiveInHierarchy());

    PoolHelper::Release(*inUse);
    Frames(1);
    EXPECT_FALSE(inUse) << "it belongs to no pool any more";

    // A later Reuse starts a new pool; clearing it with destroyActive takes the in-use ones.
    Ref<SceneObject> again = PoolHelper::Reuse(*source);
    ASSERT_TRUE(again);
    PoolHelper::Clear(*source, true);
    Frames(1);
    EXPECT_FALSE(again);
    PoolHelper::Clear(*source, true);  // no pool: nothing
}

TEST_F(PoolTest, APoolOutlivesTheSceneItsInstancesLivedIn) {
    SceneObject* source = MakeTemplate();
    engine::Scene& level = World().CreateScene("Level", 1);
    // New instances go to the active scene, so making the level active first ties them to its
    // unloading.
    World().SetActiveScene(level);
    Ref<SceneObject> first = PoolHelper::Reuse(*source);
    // Leaves one free entry in the pool besides the instance in use. Both die with the level, so
    // the later Reuse has to get past a dead entry.
    PoolHelper::Release(*PoolHelper::Reuse(*source));
    World().UnloadScene(level);
    EXPECT_FALSE(first);

    World().SetActiveScene(World().CreateScene("Next", 1));
    SceneObject* next = PoolHelper::Reuse(*source);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->ActiveInHierarchy());
    EXPECT_TRUE(Pool::GetPoolByTemplate(*source, false)->Prototype() != nullptr);
}

TEST_F(PoolTest, ReleaseSparesKeepsWhatPopulateAskedForAndDestroysTheRest) {
    SceneObject* source = MakeTemplate();
    SceneObject* other = MakeTemplate();
    PoolHelper::Populate(*source, 2);
    std::vector<Ref<SceneObject>> busy;
    // The first two come from the populated copies and the other three are newly made, so the pool
    // has grown past the count it was asked for.
    for (int i = 0; i < 5; ++i) busy.emplace_back(PoolHelper::Reuse(*source));
    Ref<SceneObject> stillOut = PoolHelper::Reuse(*source);
    for (const Ref<SceneObject>& object : busy) PoolHelper::Release(*object);
    Ref<SceneObject> otherSpare = PoolHelper::Reuse(*other);
    PoolHelper::Release(*otherSpare);
    Pool* pool = Pool::GetPoolByTemplate(*source, false);
    ASSERT_EQ(pool->FreeCount(), 5u);

    PoolHelper::ReleaseSpares();
    Frames(1);
    EXPECT_EQ(pool->FreeCount(), 2u);
    // The second template was never populated, so its count to keep is 0 and its one spare goes.
    EXPECT_EQ(Pool::GetPoolByTemplate(*other, false)->FreeCount(), 0u) << "every pool is trimmed";
    EXPECT_FALSE(otherSpare);
    // The first released are the ones kept.
    EXPECT_TRUE(busy[0]);
    EXPECT_TRUE(busy[1]);
    for (size_t i = 2; i < busy.size(); ++i) EXPECT_FALSE(busy[i]) << "spare " << i;
    ASSERT_TRUE(stillOut);
    EXPECT_TRUE(stillOut->ActiveInHierarchy()) << "an instance in use is left alone";

    // The kept ones come back first; then the pool makes new ones as before.
    EXPECT_EQ(PoolHelper::Reuse(*source), busy[1].Get());
    EXPECT_EQ(PoolHelper::Reuse(*source), busy[0].Get());
    SceneObject* made = PoolHelper::Reuse(*source);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->ActiveInHierarchy());
}

TEST_F(PoolTest, InstancesOutDuringReleaseSparesAreDestroyedOnReleaseUntilTheNextReuse) {
    SceneObject* source = MakeTemplate();
    PoolHelper::Populate(*source, 1);
    Ref<SceneObject> first = PoolHelper::Reuse(*source);
    Ref<SceneObject> second = PoolHelper::Reuse(*source);
    Ref<SceneObject> third = PoolHelper::Reuse(*source);
    Pool* pool = Pool::GetPoolByTemplate(*source, false);

    // Nothing is free at this moment, so the call destroys nothing now; what it changes is how the
    // next releases are treated.
    PoolHelper::ReleaseSpares();
    PoolHelper::Release(*first);
    // The first release already filled the one place that Populate asked for, so this one exceeds
    // it and the object is destroyed.
    PoolHelper::Release(*second);
    Frames(1);
    EXPECT_TRUE(first) << "the populated count is still kept";
    EXPECT_FALSE(second) << "a dying monster coming back after the level is gone is not kept";
    EXPECT_EQ(pool->FreeCount(), 1u);

    // The next level has started using the pool: what it gives back is kept again.
    SceneObject* reused = PoolHelper::Reuse(*source);
    EXPECT_EQ(reused, first.Get());
    PoolHelper::Release(*third);
    PoolHelper::Release(*reused);
    Frames(1);
    EXPECT_TRUE(third);
    // Two are free although one was populated: the Reuse above lifted the limit, even for the
    // third instance, which had been out since before the trimming.
    EXPECT_EQ(pool->FreeCount(), 2u);
}

TEST_F(PoolTest, SelfDestructReleasesAfterTheDelayUnlessTheObjectWasReactivated) {
    SceneObject* source = MakeTemplate();
    SceneObject* parent = Make("Army");
    SceneObject* soldier = PoolHelper::Reuse(*source, &parent->Node());
    auto* timer = game::SceneObjectExtensions::GetOrAdd<game::SelfDestruct>(*soldier);
    EXPECT_EQ(game::SceneObjectExtensions::GetOrAdd<game::SelfDestruct>(*soldier), timer);

    timer->Initialize(0.75f);
    Step(0.5f);
    EXPECT_TRUE(soldier->ActiveSelf());
    // 0.5 + 0.3 = 0.8 seconds have now passed, just over the delay of 0.75.
    Step(0.3f);
    EXPECT_FALSE(soldier->ActiveSelf()) << "released 0.75 s on";
    EXPECT_EQ(soldier->Node().Parent(), &parent->Node()) << "released with isParent";
    EXPECT_EQ(PoolHelper::Reuse(*source), soldier);

    // Reused (so reactivated) before the delay ran out: the old timer is void.
    timer->Initialize(0.75f);
    Step(0.3f);
    // Stands in for a release and a reuse that come 0.3 seconds into the delay. The next step
    // brings the total to 0.9, past 0.75, so a timer that was still running would have released
    // the soldier.
    soldier->SetActive(false);
    soldier->SetActive(true);
    Step(0.6f);
    EXPECT_TRUE(soldier->ActiveSelf());
}

TEST_F(PoolTest, DestroySelfRequesterDestroysItsObjectAfterTheDelay) {
    Ref<SceneObject> point = Make("SpawnPoint");
    game::SceneObjectExtensions::GetOrAdd<game::DestroySelfRequester>(*point)->Initialize(0.5f);
    Step(0.4f);
    EXPECT_TRUE(point);
    // 0.4 seconds fell short of the 0.5 delay and 0.55 passes it. The Ref is needed because the
    // object is gone afterwards.
    Step(0.15f);
    EXPECT_FALSE(point);
}

TEST_F(PoolTest, PoolInstallerFillsItsPoolsWhenCreated) {
    SceneObject* monster = MakeTemplate();
    SceneObject* other = MakeTemplate();
    SceneObject* shelf = Make("PoolRoot");
    SceneObject* installerObject = Make("Installer");
    // The installer fills its pools when it is created, so it is held inactive until its parent
    // and list are set.
    installerObject->SetActive(false);
    auto* installer = installerObject->AddComponent<game::PoolInstaller>();
    installer->poolParent = shelf;
    // The entry without a template lies in the middle, so the test shows that it is passed over
    // and the one after it is still filled.
    installer->_pools = {{monster, 2}, {nullptr, 4}, {other, 1}};

    installerObject->SetActive(true);

    EXPECT_EQ(Pool::GetPoolByTemplate(*monster, false)->FreeCount(), 2u);
    EXPECT_EQ(Pool::GetPoolByTemplate(*other, false)->FreeCount(), 1u);
    // 2 + 1 copies: the skipped entry's 4 add nothing.
    EXPECT_EQ(shelf->Node().ChildCount(), 3u);
    // The message gives the position in the list counted from 0, so the second entry is _pools[1].
    EXPECT_TRUE(Log().Contains("PoolInstaller on 'Installer': _pools[1] has no _template; skipped"));
}

}  // namespace
}  // namespace gametest

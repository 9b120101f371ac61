// The one damage path: how a hit is bounded, which of the three events it raises and in what
// order, what revives a dead component, and the kill volume that hits whatever enters it.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Reflect.h"
#include "game/combat/GiveDamageOnCollision.h"
#include "game/combat/HealthComponent.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

using game::DamageInfo;
using game::HealthComponent;
using Events = std::vector<std::string>;

// Hears all three events of one component, through the interface, into one list.
struct Listener {
    // One list for all three events, so comparing it checks their order as well as their number.
    Events heard;
    void Subscribe(game::IDamageable& target) {
        target.OnHealthChange().Subscribe(this, &Listener::OnHealthChange);
        target.OnTakingDamage().Subscribe(this, &Listener::OnTakingDamage);
        target.OnDeath().Subscribe(this, &Listener::OnDeath);
    }
    void OnHealthChange() { heard.push_back("change"); }
    // The fraction is cut off, so the amounts in these tests are whole numbers.
    void OnTakingDamage(float damage) { heard.push_back("damage " + std::to_string(int(damage))); }
    void OnDeath() { heard.push_back("death"); }
};

// Tests of a lone component, with no collider or physics step: hits are plain calls, and their
// events are in the listener as soon as the call returns.
class HealthComponentTest : public enginetest::EngineFixture {
protected:
    // Subscribes only after the starting values are written, so the list begins with what the test
    // itself does. The component keeps the listener's address, which is why the listener is a
    // member of the fixture.
    HealthComponent* MakeHealth(float health, float maxHealth) {
        auto* component = Make("Soldier")->AddComponent<HealthComponent>();
        component->health = health;
        component->maxHealth = maxHealth;
        listener.Subscribe(*component);
        return component;
    }
    static void Hit(HealthComponent& h, float dmg) { h.TakeDamage(DamageInfo{dmg, false}); }

    Listener listener;
};

// Each row gives a starting state, an action, the exact events and the health left. An amount in
// "damage" is what was really taken, not what was asked for: a hit of 50 on 30 health reads
// "damage 30".
TEST_F(HealthComponentTest, EachChangeRaisesItsEventsInOrder) {
    struct Case {
        const char* name;
        float health;
        float maxHealth;
        std::function<void(HealthComponent&)> act;
        Events expected;
        float healthAfter;
    };
    const Case cases[] = {
        {"hit above the health takes what is left",
         30,
         100,
         [](HealthComponent& h) { Hit(h, 50); },
         {"change", "damage 30", "death"},
         0},
        {"hit of exactly the health kills",
         30,
         100,
         [](HealthComponent& h) { Hit(h, 30); },
         {"change", "damage 30", "death"},
         0},
        {"hit below the health", 30, 100, [](HealthComponent& h) { Hit(h, 12); }, {"change", "damage 12"}, 18},
        {"a critical flag changes nothing",
         30,
         100,
         [](HealthComponent& h) {
             // The same 12 as the row above but flagged critical: the component does not multiply
             // it, so 30 still becomes 18.
             h.TakeDamage({12, true});
         },
         {"change", "damage 12"},
         18},
        {"hit on a dead component", 0, 100, [](HealthComponent& h) { Hit(h, 50); }, {"change"}, 0},
        {"negative hit never heals", 30, 100, [](HealthComponent& h) { Hit(h, -5); }, {"change"}, 30},
        {"zero hit", 30, 100, [](HealthComponent& h) { Hit(h, 0); }, {"change"}, 30},
        {"writing 0 is no death", 30, 100, [](HealthComponent& h) { h.SetHealth(0); }, {"change"}, 0},
        {"writing is not clamped", 30, 100, [](HealthComponent& h) { h.SetHealth(250); }, {"change"}, 250},
        {"writing maxHealth raises nothing", 50, 100, [](HealthComponent& h) { h.SetMaxHealth(200); }, {}, 50},
        {"refresh raises nothing", 0, 80, [](HealthComponent& h) { h.Refresh(); }, {}, 80},
        {"refresh re-arms death",
         30,
         40,
         [](HealthComponent& h) {
             // 30 health takes 30 of the 50 and dies. Refresh silently restores the maximum of 40,
             // so the hit of 100 takes 40 and raises a second death.
             Hit(h, 50);
             h.Refresh();
             Hit(h, 100);
         },
         {"change", "damage 30", "death", "change", "damage 40", "death"},
         0},
        {"a raising write re-arms death",
         30,
         100,
         [](HealthComponent& h) {
             Hit(h, 30);
             // This write raises the lone "change" between the two deaths. It lifts health from 0
             // to 10, so the next hit has something to take and can kill again.
             h.SetHealth(10);
             Hit(h, 10);
         },
         {"change", "damage 30", "death", "change", "change", "damage 10", "death"},
         0},
        {"death comes once per life",
         30,
         100,
         [](HealthComponent& h) {
             Hit(h, 30);
             // Health is already 0 here, so the hit takes nothing and adds just a "change", with
             // no damage or death event.
             Hit(h, 30);
         },
         {"change", "damage 30", "death", "change"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The listener is shared by all rows, so events of the previous row must go before the
        // next component is made.
        listener.heard.clear();
        HealthComponent* health = MakeHealth(c.health, c.maxHealth);
        c.act(*health);
        EXPECT_EQ(listener.heard, c.expected);
        EXPECT_EQ(health->Health(), c.healthAfter);
    }
}

TEST_F(HealthComponentTest, WritingMaxHealthLeavesHealthAndRefreshRestoresIt) {
    // Health starts below the maximum, so a write that also filled or scaled health would show: 50
    // has to stay 50 until Refresh lifts it to the new 200.
    HealthComponent* health = MakeHealth(50, 100);
    health->SetMaxHealth(200);
    EXPECT_EQ(health->Health(), 50);
    EXPECT_EQ(health->MaxHealth(), 200);
    health->Refresh();
    EXPECT_EQ(health->Health(), 200);
}

// A subscription is matched by object and method, so a caller need not keep the callback it
// subscribed with. Each call removes at most one match.
TEST_F(HealthComponentTest, UnsubscribingWithAFreshCallbackRemovesTheLatestEqualSubscription) {
    HealthComponent* health = MakeHealth(30, 30);
    Listener other;
    health->OnDeath().Subscribe(&other, &Listener::OnDeath);
    // MakeHealth already subscribed the listener to this event, so the order is now listener,
    // other, listener.
    health->OnDeath().Subscribe(&listener, &Listener::OnDeath);  // listener now twice

    game::IDamageable& damageable = *health;
    // Takes away one of the listener's two entries. Had it removed both, the list below would lack
    // "death"; had it removed none, "death" would come twice.
    damageable.OnDeath().Unsubscribe(&listener, &Listener::OnDeath);
    damageable.OnDeath().Unsubscribe(&other, &Listener::OnDeath);
    damageable.OnDeath().Unsubscribe(&other, &Listener::OnDeath);  // not subscribed any more: nothing
    Hit(*health, 30);

    EXPECT_EQ(listener.heard, (Events{"change", "damage 30", "death"})) << "one of its two subscriptions left";
    EXPECT_TRUE(other.heard.empty());
}

// A kill volume at the origin; things are placed away and then moved into it.
class GiveDamageOnCollisionTest : public enginetest::EngineFixture {
protected:
    // The collider is a trigger of radius 1, the volume that bodies are moved into. No mask is set
    // here; a test that needs one sets it afterwards.
    GiveDamageOnCollisionTest() {
        volume = Make("KillVolume");
        auto* trigger = volume->AddComponent<engine::SphereCollider>();
        trigger->SetRadius(1);
        trigger->SetTrigger(true);
        volume->AddComponent<game::GiveDamageOnCollision>();
    }
    // Starts the body 20 units off, far outside the volume, so that the later move counts as an
    // entry. It gets no HealthComponent: a test adds one if the body should be damageable.
    engine::SceneObject* Body(const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* object = Make(name, parent);
        object->Node().SetPosition({20, 0, 0});
        object->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        return object;
    }
    // At 0.5 from the centre, a body of radius 0.5 overlaps the volume of radius 1. Moving it is
    // not enough: the frame of one fixed step is what lets physics notice the overlap.
    void Enter(engine::SceneObject& object) {
        object.Node().SetPosition({0.5f, 0, 0});
        World().RunFrame(engine::FrameClock::kFixedDeltaTime);
    }

    engine::SceneObject* volume = nullptr;
};

TEST_F(GiveDamageOnCollisionTest, KillsADamageableBodyThatEntersWhateverItsHealth) {
    engine::SceneObject* soldier = Body("Soldier");
    HealthComponent* health = soldier->AddComponent<HealthComponent>();
    // Far above the 100 a component starts with, to show that the kill does not depend on ordinary
    // health. The event then reports 9999, the amount taken.
    health->health = 9999;
    Listener listener;
    listener.Subscribe(*health);

    Enter(*soldier);

    EXPECT_EQ(health->Health(), 0);
    EXPECT_EQ(listener.heard, (Events{"change", "damage 9999", "death"}));
}

TEST_F(GiveDamageOnCollisionTest, IgnoresABodyWithoutTheInterface) {
    // Damageable things next to the crate must not take its hit: the lookup is on the very
    // object that entered, not its parent or the volume itself.
    HealthComponent* own = volume->AddComponent<HealthComponent>();
    engine::SceneObject* cart = Make("Cart");
    cart->Node().SetPosition({20, 0, 0});
    HealthComponent* cartHealth = cart->AddComponent<HealthComponent>();
    // A child of the damageable cart but without health of its own, so a lookup that climbed to
    // the parent would hurt the cart.
    engine::SceneObject* crate = Body("Crate", cart);

    Enter(*crate);

    // Neither health was written, so 100 is the starting value and shows that no hit arrived.
    EXPECT_EQ(own->Health(), 100);
    EXPECT_EQ(cartHealth->Health(), 100);
}

TEST_F(GiveDamageOnCollisionTest, AMaskedVolumeKillsOnlyBodiesOnItsLayers) {
    // A trap set to kill soldiers must leave the leader's sensor alone: its health is the army.
    volume->GetComponent<game::GiveDamageOnCollision>()->hitsMask = engine::LayerMask::Layer(8);
    engine::SceneObject* soldier = Body("Soldier");
    soldier->SetLayer(8);
    HealthComponent* soldierHealth = soldier->AddComponent<HealthComponent>();
    engine::SceneObject* leader = Body("Leader");
    // Layer 14 is not in the mask of layer 8, so the leader's entry must leave its health alone
    // though it is damageable.
    leader->SetLayer(14);
    HealthComponent* army = leader->AddComponent<HealthComponent>();

    // Both enter the same volume in turn; the soldier's death shows that the mask still lets its
    // own layer through.
    Enter(*soldier);
    Enter(*leader);

    EXPECT_EQ(soldierHealth->Health(), 0);
    EXPECT_EQ(army->Health(), 100);
}

}  // namespace
}  // namespace gametest

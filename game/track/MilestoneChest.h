#pragma once
// MilestoneChest: the reward a milestone level drops on the track. When the squad's leader (the
// object tagged "Player") runs into it, it opens once: its lid swings up, its label shows the
// reward ("+400") rising over it, and `coins` coins fly from it to the counter one after another
// (each saved like a coin picked up on the track, but not added to the run's tally, which the
// end page pays once more: the chest pays what it shows). It is removed when the next level
// is set up (RefreshEvent), opened or not: it stands outside the track, which a new level
// destroys. It needs a trigger collider on its own object.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/view/WorldText.h"
#include "game/core/EventID.h"

namespace game {

class MilestoneChest : public engine::Behaviour {
public:
    static constexpr const char* kCollectorTag = "Player";
    static constexpr int kMostCoins = 100;

    engine::Ref<engine::SceneObject> lid;       // swings open about its own x axis
    engine::Ref<engine::WorldText> rewardLabel;  // hidden until the chest opens
    int coins = 8;                               // coins paid, each worth a track coin
    float lidAngle = 110;                        // degrees the lid swings
    float openSeconds = 0.35f;
    float coinInterval = 0.08f;  // seconds between two flying coins

    static void Reflect(engine::TypeBuilder<MilestoneChest>& t);

    bool Opened() const { return _opened; }
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Open();
    int PayCoin();  // one coin flies off; the coins it was worth
    void PayNextCoin();
    void OnRefresh(EventParam);

    bool _opened = false;
    int _coinsLeft = 0;
};

}  // namespace game

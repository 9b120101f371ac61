#pragma once
// RoundVariant: the object it sits on is in the level only in the rounds firstRound..lastRound
// (1-based, 0 leaves that side open), so one track can offer harder gates or an extra trap as
// the campaign goes on. Out of range, the object switches itself off the moment it is activated:
// a track is built by copying its template, and the copy's activation reaches this component
// before any other of its object and before its children are created, so nothing below it
// (colliders, gates, traps, pickups) ever wakes. That only holds when it is the object's first
// component, which content reading checks; a variant of a piece whose root has components of
// its own goes on a parent object around the piece.
//
// Several instances at one place with complementary ranges make a piece that changes by round.

#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"

namespace game {

class RoundVariant : public engine::Component, public engine::ValidatedFields {
public:
    static constexpr int kMaxRound = 99;  // far beyond any campaign; catches a typo early

    int firstRound = 0;  // 0: from the first round
    int lastRound = 0;   // 0: to the last round

    static void Reflect(engine::TypeBuilder<RoundVariant>& t);

    bool InRound(int round) const {
        return (firstRound == 0 || round >= firstRound) && (lastRound == 0 || round <= lastRound);
    }

    std::string Validate() const override;
    std::string ValidateLinks() const override;

protected:
    // Every activation, not only the first: whoever switches the object on later gets it back off.
    void OnEnable() override;
};

}  // namespace game

#pragma once
// BridgeVideoSettings: the designer's setting of how long a rewarded video's caller waits for
// the publisher bridge's first answer (see VideoAnswerWait). Applied when it is created.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"
#include "game/monetization/VideoAnswerWait.h"

namespace game {

class BridgeVideoSettings : public engine::Behaviour, public engine::ValidatedFields {
public:
    float answerTimeoutSeconds = VideoAnswerWait::kDefaultTimeoutSeconds;

    static void Reflect(engine::TypeBuilder<BridgeVideoSettings>& t);

    std::string Validate() const override;

protected:
    void Awake() override { VideoAnswerWait::Current().SetTimeoutSeconds(answerTimeoutSeconds); }
};

}  // namespace game

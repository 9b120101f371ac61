#pragma once
// Gate: an arithmetic gate across the track. Before its first frame it makes the OperatorGate
// for its designer-set operatorType (the operand is drawn then) and shows the label, such as
// +25, x3 or :2, in viewText. Its trigger collider sits on this object; the object's parent is
// the gate's assembly, which the GateDetector switches off when the squad passes.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/view/WorldText.h"
#include "game/track/IGateStrategy.h"
#include "game/track/OperatorType.h"

namespace game {

class Gate : public engine::Behaviour {
public:
    static constexpr const char* kLabelBeforeSetUp = "+ 100";

    OperatorType operatorType = OperatorType::Add;
    engine::Ref<engine::WorldText> viewText;
    // Null until the gate's first frame.
    std::unique_ptr<IGateStrategy> GateStrategy;

    // Stores the strategy and writes its label into viewText.
    void SetGateStrategy(std::unique_ptr<IGateStrategy> gateStrategy);
    // The operator's character followed by the operand in the general float format ("+25",
    // "x3", ":2"); "+ 100" while the gate has no strategy.
    std::string OperatorInTextMesh() const;

    static void Reflect(engine::TypeBuilder<Gate>& t);

protected:
    void Start() override;
};

}  // namespace game

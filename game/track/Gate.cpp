/*
 * Turns a gate's operator type into a strategy, and the strategy into the text on the gate. Start
 * builds the strategy and hands it to SetGateStrategy, which stores it before asking
 * OperatorInTextMesh for the label, because the label is read back from the stored strategy. A
 * missing text costs only the label: the error is logged and the strategy stays in place.
 */
#include "game/track/Gate.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/track/OperatorGate.h"

namespace game {

namespace {

// The operator characters are single UTF-16 units; WorldText takes UTF-8.
void AppendUtf8(std::string& out, char16_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Two bytes carry 5 + 6 bits: 0xF7 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x37 = 0xB7.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

void Gate::Start() { SetGateStrategy(std::make_unique<OperatorGate>(operatorType)); }

void Gate::SetGateStrategy(std::unique_ptr<IGateStrategy> gateStrategy) {
    GateStrategy = std::move(gateStrategy);
    if (engine::WorldText* text = viewText.Get())
        text->SetText(OperatorInTextMesh());
    else
        engine::Log::Error("Gate on '" + Owner().Name() + "': viewText is not set; the gate shows no label");
}

std::string Gate::OperatorInTextMesh() const {
    const IOperator* op = GateStrategy ? GateStrategy->OperatorStrategy() : nullptr;
    // Covers both a gate without a strategy and a strategy that holds no operator.
    if (!op) return kLabelBeforeSetUp;
    std::string label;
    AppendUtf8(label, op->Name());
    label += engine::FormatFloat(op->Operand());
    return label;
}

void Gate::Reflect(engine::TypeBuilder<Gate>& t) {
    t.Field("operatorType", &Gate::operatorType).Field("viewText", &Gate::viewText);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::Gate>;

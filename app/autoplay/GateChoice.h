#pragma once
// What a gate's label promises, read the way a player reads it ("+5", "x2", "-10", ":2" or
// "÷2"), and which gate of a row a player who wants the biggest squad runs through.

#include <optional>
#include <string_view>
#include <vector>

namespace app {

enum class GateSign { Add, Subtract, Multiply, Divide };

struct GateOperation {
    GateSign sign = GateSign::Add;
    float operand = 0;
};

// Spaces around the sign are allowed ("+ 100"); anything but one sign and a finite number is
// not a gate label.
std::optional<GateOperation> ParseGateLabel(std::string_view label);

// The squad after the gate: whole soldiers only, and a gate never takes the last one.
float ArmyAfter(float army, const GateOperation& operation);

struct GateOption {
    float centreX = 0;
    std::optional<GateOperation> operation;  // none: a label that could not be read
};

// The index of the option that leaves the biggest squad; an unreadable label counts as leaving
// the squad as it is. Ties go to the option nearest `fromX`, then to the first. -1 when empty.
int ChooseGate(float army, const std::vector<GateOption>& options, float fromX);

}  // namespace app

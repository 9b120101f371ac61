#pragma once
// The four gate operations; content names them in each gate's operatorType.

#include <cstdint>

#include "engine/reflect/EnumNames.h"


namespace game {

enum class OperatorType : int32_t { Add = 0, Multiply = 1, Subtract = 2, Divide = 3 };

inline void ReflectEnum(engine::EnumBuilder<OperatorType>& e) {
    e.Value("Add", OperatorType::Add)
        .Value("Multiply", OperatorType::Multiply)
        .Value("Subtract", OperatorType::Subtract)
        .Value("Divide", OperatorType::Divide);
}

}  // namespace game

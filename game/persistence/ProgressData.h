#pragma once
// ProgressData: the saved place in the campaign under "progress_data": the round being played
// and the level within it, both 0-based. Missing members read as 0.

#include <cstdint>

#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class ProgressData {
public:
    int32_t round = 0;
    int32_t level = 0;

    ProgressData() = default;
    ProgressData(int32_t round, int32_t level) : round(round), level(level) {}

    int32_t GetRound() const { return round; }
    void SetRound(int32_t value) { round = value; }
    int32_t GetLevel() const { return level; }
    void SetLevel(int32_t value) { level = value; }

    static void Reflect(engine::TypeBuilder<ProgressData>& t);
};

}  // namespace game

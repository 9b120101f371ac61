#pragma once
// UserData: the player's saved profile under "user_data": coins, the two mute settings and the
// count of levels won. A member missing from the stored text reads as 0, so the fields default
// to 0 here; the first-start values (150 coins) come from DataPersistenceManager.

#include <cstdint>

#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class UserData {
public:
    int32_t coin = 0;
    int32_t music = 0;  // 0 = music on, anything else = muted
    int32_t sound = 0;  // 0 = effects on, anything else = muted
    int32_t level = 0;  // levels won so far

    UserData() = default;
    UserData(int32_t coin, int32_t music, int32_t sound, int32_t level)
        : coin(coin), music(music), sound(sound), level(level) {}

    int32_t GetCoin() const { return coin; }
    void SetCoin(int32_t value) { coin = value; }
    int32_t GetMusic() const { return music; }
    void SetMusic(int32_t value) { music = value; }
    int32_t GetSound() const { return sound; }
    void SetSound(int32_t value) { sound = value; }
    int32_t GetLevel() const { return level; }
    void SetLevel(int32_t value) { level = value; }

    static void Reflect(engine::TypeBuilder<UserData>& t);
};

}  // namespace game

#pragma once
// DamageInfo: what one hit asks for. Callers fold any critical multiplier into DMG already;
// IsCrit only travels with the hit for those who show it.

namespace game {

struct DamageInfo {
    float DMG = 0;
    bool IsCrit = false;
};

// What outright kills deal (kill volumes, rockets, blasts, a monster removing itself).
inline constexpr float kKillDamage = 10000;

}  // namespace game

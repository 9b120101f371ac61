#pragma once
// The vocabulary of page, popup and button animations: how a panel comes in or goes out, which
// way it moves, and whether a call brings it in or takes it out. Eases are engine::Ease, whose
// numbering (0 unset, 1 linear, then in/out/in-out sine ... bounce, then the flashes) is the one
// designer fields use.

#include <cstdint>

#include "engine/reflect/EnumNames.h"


namespace game {

// Used for entries and exits alike: a zoom entry grows, a zoom exit shrinks.
enum class EntryMode : int32_t { Slide = 0, Fade = 1, Zoom = 2 };

// The direction of motion: a panel entering Up rises from below, one leaving Up goes off the top.
enum class Direction : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

enum class ActionType : int32_t { Enter = 0, Exit = 1 };

inline void ReflectEnum(engine::EnumBuilder<EntryMode>& e) {
    e.Value("Slide", EntryMode::Slide).Value("Fade", EntryMode::Fade).Value("Zoom", EntryMode::Zoom);
}

inline void ReflectEnum(engine::EnumBuilder<Direction>& e) {
    e.Value("Up", Direction::Up)
        .Value("Down", Direction::Down)
        .Value("Left", Direction::Left)
        .Value("Right", Direction::Right);
}

inline void ReflectEnum(engine::EnumBuilder<ActionType>& e) {
    e.Value("Enter", ActionType::Enter).Value("Exit", ActionType::Exit);
}

}  // namespace game

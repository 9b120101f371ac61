/*
 * Forwards each static query to the current engine's InputSystem, looked up afresh on every call,
 * so nothing is cached here and answers follow whichever engine is current.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

namespace engine {

InputSystem& Input::System() { return InputSystem::Of(Engine::Current()); }
bool Input::GetPointerDown() { return System().PointerDown(); }
bool Input::GetPointer() { return System().PointerHeld(); }
bool Input::GetPointerUp() { return System().PointerUp(); }
glm::vec2 Input::PointerPosition() { return System().PointerPosition(); }
bool Input::PressClaimed() { return System().PressClaimed(); }
glm::ivec2 Input::ScreenSize() { return System().ScreenSize(); }

}  // namespace engine

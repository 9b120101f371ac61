// The game's subsystems arrive in later work; the library exists so the dependency rule
// app -> game -> engine is already checked by the build.
namespace game {}

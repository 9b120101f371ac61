/*
 * Declares the single entry point that registers the monetization components.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterMonetizationTypes(engine::TypeRegistry& types);

}  // namespace game

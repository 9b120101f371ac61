/*
 * Adds the view module's two components to the type registry passed in.
 */
#include "engine/view/View.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterViewTypes(TypeRegistry& types) {
    types.RegisterComponent<ShapeView>();
    types.RegisterComponent<WorldText>();
}

}  // namespace engine

#include "tests/engine/ui/UiFixture.h"

#include "engine/reflect/Reflect.h"

namespace uitest {

void ClickProbe::Reflect(engine::TypeBuilder<ClickProbe>& t) {
    t.Operation("Hit", &ClickProbe::Hit);
}

}  // namespace uitest

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<uitest::ClickProbe>;

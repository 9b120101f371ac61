/*
 * Answers what opacity and input state an object ends up with by climbing from it through its
 * ancestors and folding in the enabled groups on the way. The three static queries share one
 * walker and differ only in what they accumulate. They start from 1 or true, so an object with no
 * group at or above it is opaque and interactive.
 */
#include "engine/ui/OpacityGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace engine {

namespace {

template <class F>
void ForEachGroupUp(const SceneObject& object, F&& visit) {
    for (const SceneNode* node = &object.Node(); node; node = node->Parent())
        for (const auto& component : node->Owner().Components())
            if (auto* group = dynamic_cast<const OpacityGroup*>(component.get()); group && group->IsEnabled())
                visit(*group);
}

}  // namespace

// The field is public and can be set without SetAlpha, so it is limited again on reading. NaN is
// tested first because it fails both comparisons in clamp and would pass through.
float OpacityGroup::Alpha() const { return std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

void OpacityGroup::SetAlpha(float value) { alpha = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

float OpacityGroup::AlphaAt(const SceneObject& object) {
    float result = 1;
    ForEachGroupUp(object, [&](const OpacityGroup& group) { result *= group.Alpha(); });
    return result;
}

bool OpacityGroup::InteractableAt(const SceneObject& object) {
    bool result = true;
    ForEachGroupUp(object, [&](const OpacityGroup& group) { result = result && group.interactable; });
    return result;
}

bool OpacityGroup::BlocksInputAt(const SceneObject& object) {
    bool result = true;
    ForEachGroupUp(object, [&](const OpacityGroup& group) { result = result && group.blocksInput; });
    return result;
}

void OpacityGroup::Reflect(TypeBuilder<OpacityGroup>& t) {
    t.Field("alpha", &OpacityGroup::alpha).Range(0, 1)
        .Field("interactable", &OpacityGroup::interactable)
        .Field("blocksInput", &OpacityGroup::blocksInput);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::OpacityGroup>;

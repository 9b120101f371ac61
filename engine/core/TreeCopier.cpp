/*
 * Copies object trees in two passes over one part of the shared walk. The first makes each object
 * and its live components and records old and new ids; the second copies component fields once the
 * id table is complete, so a field may refer to an object that comes later in the walk. The copies
 * vector runs parallel to the walk part, offset by its start.
 */
#include "engine/core/internal/TreeCopier.h"

#include <algorithm>

#include "engine/core/internal/CoreAccess.h"
#include "engine/core/internal/CreationOrder.h"
#include "engine/core/internal/SubtreeWalk.h"

namespace engine {

namespace {
// A sorted table of id pairs. Seal must run after the last Add and before the first Map, because
// Map does a binary search.
class TreeRemap final : public RefRemap {
public:
    void Add(ObjectId from, ObjectId to) { _pairs.push_back({from, to}); }
    void Seal() {
        std::sort(_pairs.begin(), _pairs.end(),
                  [](const Pair& a, const Pair& b) { return a.from.index < b.from.index; });
    }
    ObjectId Map(ObjectId id) const override {
        auto it = std::lower_bound(_pairs.begin(), _pairs.end(), id.index,
                                   [](const Pair& pair, uint32_t index) { return pair.from.index < index; });
        // The search matches the index alone, so the whole id is compared before it counts as a
        // hit; an id that was not copied comes back unchanged.
        if (it != _pairs.end() && it->from == id) return it->to;
        return id;
    }

private:
    struct Pair {
        ObjectId from;
        ObjectId to;
    };
    std::vector<Pair> _pairs;
};
}  // namespace

std::vector<SceneObject*> TreeCopier::Copy(const std::vector<const SceneObject*>& originals, Scene& target) {
    // The walk only reads the originals.
    const size_t begin = _walk.Size();
    for (const SceneObject* original : originals) _walk.Push(const_cast<SceneObject&>(*original), false);
    const size_t end = _walk.Size();

    std::vector<SceneObject*> copies;
    copies.reserve(end - begin);
    TreeRemap remap;
    for (size_t i = begin; i < end; ++i) {
        const SceneObject& source = _walk[i];
        std::unique_ptr<SceneObject> object = CoreAccess::NewObject(source.Name(), target, _order.Next());
        SceneObject& copy = *object;
        CoreAccess::Objects(target).push_back(std::move(object));
        CoreAccess::CopyIdentity(source, copy);
        const SceneNode* sourceParent = source.Node().Parent();
        // A listed original stays unattached even if it has a parent, since that parent may lie
        // outside the copy.
        if (sourceParent && std::find(originals.begin(), originals.end(), &source) == originals.end()) {
            // the parent was copied earlier in pre-order
            for (size_t p = i; p-- > begin;) {
                // Searching backwards finds near parents soon. With begin 5 and the parent at p 7,
                // its copy is copies[2].
                if (&_walk[p].Node() == sourceParent) {
                    CoreAccess::AttachTo(copy.Node(), copies[p - begin]->Node());
                    break;
                }
            }
        }
        remap.Add(source.Id(), copy.Id());
        for (const auto& component : source.Components()) {
            if (component->IsDestroyed()) continue;
            const ComponentType& type = component->Type();
            std::unique_ptr<Component> fresh = type.Create();
            CoreAccess::Attach(*fresh, copy, type);
            CoreAccess::SetEnabledFlag(*fresh, component->IsEnabled());
            // The object drew its number before its components, and they draw theirs in add order.
            CoreAccess::SetOrder(*fresh, _order.Next());
            remap.Add(component->Id(), fresh->Id());
            CoreAccess::Components(copy).push_back(std::move(fresh));
        }
        copies.push_back(&copy);
    }
    remap.Seal();
    for (size_t i = begin; i < end; ++i) {
        const SceneObject& source = _walk[i];
        SceneObject& copy = *copies[i - begin];
        size_t c = 0;
        for (const auto& component : source.Components()) {
            if (component->IsDestroyed()) continue;
            // c counts live components only, matching the first pass: for A, a destroyed B, then
            // C, the copy holds A and C, and C pairs with index 1.
            component->Type().CopyFields(*component, *copy.Components()[c++], remap);
        }
    }
    // Popped only after the last read of the walk entries, which a nested walk could then
    // overwrite.
    _walk.PopTo(begin);
    // Every copy starts inactive in the hierarchy; activation runs Awake and OnEnable in order.
    for (SceneObject* copy : copies) CoreAccess::SetActiveInHierarchy(*copy, false);
    // Only the roots are returned, in the order given.
    std::vector<SceneObject*> roots;
    roots.reserve(originals.size());
    for (SceneObject* copy : copies)
        if (!copy->Node().Parent()) roots.push_back(copy);
    return roots;
}

}  // namespace engine

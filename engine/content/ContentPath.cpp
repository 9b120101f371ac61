/*
 * Splits a written reference into file or object path plus an optional component name, finds the
 * object or component those parts name, and words the hints for names that match nothing. Parsing
 * is purely textual and accepts any string; whether the target exists shows only in the lookups,
 * which return null on a miss. The hint code ranks candidates by edit distance, with a cheaper
 * route for overlong input.
 */
#include "engine/content/ContentPath.h"

#include <algorithm>
#include <cctype>

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

// Levenshtein distance ignoring case, kept in a single row: "Agent" against "agnt" gives 1, for
// the missing 'e'.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Saved before the overwrite below, because the next column needs the previous row's
            // value as its diagonal.
            const size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

// The size test keeps a bare ".json" from counting as a file; the suffix match is case-sensitive.
bool IsJsonPath(std::string_view text) { return text.size() > 5 && text.ends_with(".json"); }

ContentPath ContentPath::Parse(std::string_view text) {
    ContentPath path;
    // Splits at the last colon, so "Hand:Weapon" gives object "Hand" and component "Weapon". A
    // trailing colon still sets hasComponent, with an empty name.
    const size_t colon = text.rfind(':');
    const std::string_view head = colon == std::string_view::npos ? text : text.substr(0, colon);
    if (colon != std::string_view::npos) {
        path.hasComponent = true;
        path.component = std::string(text.substr(colon + 1));
    }
    if (IsJsonPath(head))
        path.file = std::string(head);
    else
        path.object = std::string(head);
    return path;
}

SceneObject* FindDescendant(SceneObject& root, std::string_view path) {
    if (path.empty()) return &root;
    SceneNode* node = root.Node().Find(path);
    return node ? &node->Owner() : nullptr;
}

Component* FindComponentNamed(const SceneObject& object, std::string_view typeName, const TypeRegistry& types) {
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) continue;
        const ComponentTypeEntry* entry = types.FindComponent(component->Type());
        // Without reflection info there is no base chain to walk, so only the component's own type
        // name can match.
        if (!entry || !entry->info) {
            if (component->Type().Name() == typeName) return component.get();
            continue;
        }
        for (const TypeInfo* info = entry->info; info; info = info->Base())
            if (info->Name() == typeName) return component.get();
    }
    return nullptr;
}

std::string DescribeKnownNames(std::vector<std::string> names, std::string_view wanted) {
    constexpr size_t kListAll = 8;
    // Must stay below kListAll: the code past the short-list return takes this many names without
    // checking the count.
    constexpr size_t kClosest = 5;
    if (names.empty()) return "none are registered";
    if (names.size() <= kListAll) {
        std::sort(names.begin(), names.end());
        return "known: " + Join(names);
    }
    size_t longest = 0;
    for (const std::string& name : names) longest = std::max(longest, name.size());
    // Every known name is about as far from a name many times longer: measuring each would cost
    // its length times theirs, for nothing.
    if (wanted.size() > 2 * longest + 16) {
        std::sort(names.begin(), names.end());
        names.resize(kClosest);
        return "among them: " + Join(names);
    }
    std::vector<std::pair<size_t, std::string>> ranked;
    ranked.reserve(names.size());
    for (std::string& name : names) {
        // Measured before the move on the next line empties the name.
        const size_t distance = EditDistance(name, wanted);
        ranked.emplace_back(distance, std::move(name));
    }
    // Pairs sort by distance first, then by name, so ties come out in a stable alphabetical order.
    std::sort(ranked.begin(), ranked.end());
    std::vector<std::string> closest;
    for (size_t i = 0; i < kClosest; ++i) closest.push_back(std::move(ranked[i].second));
    return "closest: " + Join(closest);
}

std::string WithArticle(const std::string& noun) {
    const bool vowel = !noun.empty() && std::string_view("AEIOUaeiou").find(noun.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + noun;
}

}  // namespace engine

/*
 * Turns parsed JSON into scene object trees in the engine's template store. Read is the entry
 * point and the recursion step: it counts the nesting level, then builds either a fresh object or
 * a copy of another template, and ReadChildren calls it again for each nested object. Both
 * branches check the member names first, create the object, hook it to its parent or hand it to
 * the root sink, and only then fill in placement, components and children. Errors leave as
 * exceptions, and the PathScope objects on the stack tell the context where in the file reading
 * had got to. The code counts on Fail not returning: pointers are dereferenced right after the
 * checks that call it.
 */
#include "engine/content/ObjectReader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content/ContentNesting.h"
#include "engine/content/ContentReadContext.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/NumberText.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValidatedFields.h"

namespace engine {

namespace {

// Both the whitelist for CheckMembers and the text of its error message. A new member has to be
// listed here as well as read below, or files using it are rejected.
constexpr std::array kObjectMembers{"name", "tag", "layer", "active", "position", "rotation", "scale",
                                    "components", "children"};
constexpr std::array kInstanceOnlyMembers{"instance", "overrides"};

bool IsOneOf(const std::string& key, const auto& names) {
    for (const char* name : names)
        if (key == name) return true;
    return false;
}

std::string ListNames(const auto& names) {
    std::string text;
    for (const char* name : names) text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

// Null means the member is absent. A member written as JSON null still gives a pointer, so it goes
// on to the type checks instead of being treated as left out. The pointer refers into the parsed
// document and owns nothing.
const nlohmann::json* Member(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// The component object as its own class sees it, which is what TypeInfo reads into.
void* MostDerived(Component& component) { return dynamic_cast<void*>(&component); }

// One object level being read, by this reader and by all of them together.
class LevelScope {
public:
    // Counting in the constructor and undoing it in the destructor keeps both counters right when
    // a read fails: the exception unwinds through every open level, and the shared counter
    // outlives this reader.
    LevelScope(int& depth, int& open) : _depth(depth), _open(open) {
        ++_depth;
        ++_open;
    }
    ~LevelScope() {
        --_depth;
        --_open;
    }
    // A copy would run the destructor's decrements a second time for one increment.
    LevelScope(const LevelScope&) = delete;
    LevelScope& operator=(const LevelScope&) = delete;

private:
    int& _depth;
    int& _open;
};

}  // namespace

// The engine, type registry, context and level counter are held by reference and must outlive the
// reader; the two callbacks are moved in and owned by it.
ObjectReader::ObjectReader(Engine& engine, const TypeRegistry& types, ContentReadContext& context, InstanceSource source,
                           RootSink onRoot, int& openLevels)
    : _engine(engine),
      _types(types),
      _context(context),
      _source(std::move(source)),
      _onRoot(std::move(onRoot)),
      _openLevels(openLevels) {}

SceneObject& ObjectReader::Read(const nlohmann::json& value, SceneObject* parent) {
    if (!value.is_object()) _context.Fail("expected an object {\"name\": ...}, got " + JsonKindName(value));
    // Raises the depth before the check below, so a root is checked as level 1. An object exactly
    // at kMaxContentNesting is read, one level further down fails.
    LevelScope level(_depth, _openLevels);
    if (_depth > kMaxContentNesting) FailNesting("");
    // Only ever grows, so after several roots Levels() gives the deepest of them.
    _levels = std::max(_levels, _depth);
    // The mere presence of the member decides. An "instance" with a null or numeric value still
    // goes to ReadInstance, which rejects it with a message about the path.
    return value.contains("instance") ? ReadInstance(value, parent) : ReadPlain(value, parent);
}

void ObjectReader::FailNesting(const std::string& detail) const {
    // Thrown directly rather than through Fail in order to shorten the path: each level adds a
    // "children" and an index scope, so at this depth the full path would be very long.
    throw ReadError(ShortenedContentPath(_context.Path()), "objects " + NestedTooDeep() + detail);
}

// Call it once all fields of the component are set, since Validate may compare them with each
// other. Components that don't implement ValidatedFields pass unchecked.
void ObjectReader::CheckFields(Component& component) {
    const auto* checked = dynamic_cast<const ValidatedFields*>(&component);
    if (!checked) return;
    if (const std::string problem = checked->Validate(); !problem.empty()) _context.Fail(problem);
    _context.RequestLinkCheck(component, *checked);
}

// Runs before any object is created, so a misspelled member fails without leaving a half-built
// object. "overrides" without "instance" is caught here too, because Read sends that object to
// ReadPlain, where only the common members are allowed.
void ObjectReader::CheckMembers(const nlohmann::json& value, bool instance) {
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (IsOneOf(it.key(), kObjectMembers) || (instance && IsOneOf(it.key(), kInstanceOnlyMembers))) continue;
        PathScope scope(_context, it.key());
        _context.Fail(std::string(instance ? "an instance" : "an object") + " has no member \"" + it.key() +
                      "\" (members: " + ListNames(kObjectMembers) +
                      (instance ? ", " + ListNames(kInstanceOnlyMembers) : std::string()) + ")");
    }
}

// Called straight after creation, before the next step that can fail, so that the new object can
// already be reached through its parent or the root sink if the rest of the file is bad.
void ObjectReader::Adopt(SceneObject& object, SceneObject* parent) {
    if (parent)
        object.Node().SetParent(&parent->Node(), false);
    else
        _onRoot(object);
}

SceneObject& ObjectReader::ReadPlain(const nlohmann::json& value, SceneObject* parent) {
    CheckMembers(value, false);
    const nlohmann::json* name = Member(value, "name");
    if (!name) _context.Fail("an object needs a \"name\"");
    SceneObject& object = *_engine.CreateObject(ReadName(*name), &_engine.TemplateStore());
    Adopt(object, parent);
    ReadFlagsAndPlacement(value, object);
    // Components before children: a template that is loading may already be referred to by
    // the files its children instance, and those references reach its root's components.
    if (const nlohmann::json* components = Member(value, "components")) ReadComponents(*components, object);
    if (const nlohmann::json* children = Member(value, "children")) ReadChildren(*children, object);
    return object;
}

SceneObject& ObjectReader::ReadInstance(const nlohmann::json& value, SceneObject* parent) {
    CheckMembers(value, true);
    // Indexing a const JSON object needs the key to exist; Read has already tested for it.
    const nlohmann::json& file = value["instance"];
    std::string path;
    const SceneObject* source = nullptr;
    {
        // This scope also covers the call to _source, so a template that can't be loaded is
        // reported at the "instance" member. The block ends it before the other members are read.
        PathScope scope(_context, "instance");
        if (!file.is_string() || !IsJsonPath(file.get_ref<const std::string&>()))
            _context.Fail("expected the path of a template file, e.g. \"templates/Gate.json\"");
        path = file.get<std::string>();
        const InstancedTemplate instanced = _source(path);
        source = instanced.root;
        // The copy's tree hangs from this level.
        const int reaches = _depth + instanced.levels - 1;
        if (reaches > kMaxContentNesting)
            FailNesting(": the " + std::to_string(instanced.levels) + " levels of " + path + " start at level " +
                        std::to_string(_depth));
        // Children listed on the instance itself are counted separately, by Read, so the larger of
        // the two depths remains.
        _levels = std::max(_levels, reaches);
    }
    SceneObject* copy = nullptr;
    // Instantiate places the copy under the parent itself, so Adopt is not used here. A root has
    // no parent to follow into the template store, so that branch names the store and must tell
    // the root sink.
    if (parent) {
        Placement placement;
        placement.kind = Placement::Kind::Parent;
        placement.parent = &parent->Node();
        copy = _engine.Instantiate(*source, placement);
    } else {
        copy = _engine.InstantiateTrees({source}, _engine.TemplateStore()).front();
        _onRoot(*copy);
    }
    if (const nlohmann::json* name = Member(value, "name")) copy->SetName(ReadName(*name));
    ReadFlagsAndPlacement(value, *copy);
    // Applied before the instance's own components and children are added, so override keys are
    // matched against the copied tree only.
    if (const nlohmann::json* overrides = Member(value, "overrides")) ReadOverrides(*overrides, *copy, path);
    if (const nlohmann::json* components = Member(value, "components")) ReadComponents(*components, *copy);
    if (const nlohmann::json* children = Member(value, "children")) ReadChildren(*children, *copy);
    return *copy;
}

std::string ObjectReader::ReadName(const nlohmann::json& name) {
    PathScope scope(_context, "name");
    if (!name.is_string()) _context.Fail("expected a name, got " + JsonKindName(name));
    if (name.get_ref<const std::string&>().empty()) _context.Fail("the name is empty");
    return name.get<std::string>();
}

// Absent members leave the object as it is: a plain object keeps what it was created with, an
// instance keeps what it copied from its template.
void ObjectReader::ReadFlagsAndPlacement(const nlohmann::json& value, SceneObject& object) {
    if (const nlohmann::json* tag = Member(value, "tag")) {
        PathScope scope(_context, "tag");
        if (!tag->is_string()) _context.Fail("expected a tag name, got " + JsonKindName(*tag));
        object.SetTag(tag->get<std::string>());
    }
    if (const nlohmann::json* layer = Member(value, "layer")) {
        PathScope scope(_context, "layer");
        object.SetLayer(ReadLayer(*layer));
    }
    if (const nlohmann::json* active = Member(value, "active")) {
        PathScope scope(_context, "active");
        bool flag = true;
        FieldCodec<bool>::Read(*active, flag, _context);
        object.SetActive(flag);
    }
    if (const nlohmann::json* position = Member(value, "position")) {
        PathScope scope(_context, "position");
        glm::vec3 v{0};
        FieldCodec<glm::vec3>::Read(*position, v, _context);
        CheckPlacement(v, "position");
        object.Node().SetLocalPosition(v);
    }
    if (const nlohmann::json* rotation = Member(value, "rotation")) {
        PathScope scope(_context, "rotation");
        glm::quat q{1, 0, 0, 0};
        FieldCodec<glm::quat>::Read(*rotation, q, _context);
        object.Node().SetLocalRotation(q);
    }
    if (const nlohmann::json* scale = Member(value, "scale")) {
        PathScope scope(_context, "scale");
        glm::vec3 v{1};
        FieldCodec<glm::vec3>::Read(*scale, v, _context);
        CheckPlacement(v, "scale");
        object.Node().SetLocalScale(v);
    }
}

void ObjectReader::CheckPlacement(const glm::vec3& v, const char* what) {
    // Far beyond any level, and far from where products of placements overflow a float.
    constexpr float kLimit = 1e6f;
    // The comparison is negated so that NaN, which compares false with everything, fails as well.
    // Exactly 1000000 passes on either side of zero.
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(v[i]) <= kLimit))
            _context.Fail(std::string(what) + " " + FormatFloat(v[i]) + " is outside -1000000 to 1000000");
}

int ObjectReader::ReadLayer(const nlohmann::json& value) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        const int layer = _context.ResolveLayer(name);
        // A negative result means the name is unknown; the message then lists the layers that do
        // have names.
        if (layer >= 0) return layer;
        std::string known;
        for (int i = 0; i < kLayerCount; ++i) {
            const std::string& named = _engine.Layers().Name(i);
            if (!named.empty()) known += (known.empty() ? "" : ", ") + named;
        }
        _context.Fail("unknown layer " + QuotedExcerpt(name) + " (layers.json names: " + known + ")");
    }
    if (value.is_number_integer()) {
        // Compared at 64 bits before narrowing, so 4294967296 is rejected instead of becoming
        // layer 0. A number such as 3.0 is not an integer to the JSON library and ends at the last
        // failure below.
        const auto layer = value.get<int64_t>();
        if (layer < 0 || layer >= kLayerCount) _context.Fail("layer " + JsonExcerpt(value) + " is outside 0..31");
        return int(layer);
    }
    _context.Fail("expected a layer name or a number 0..31, got " + JsonKindName(value));
}

void ObjectReader::ReadComponents(const nlohmann::json& list, SceneObject& object) {
    PathScope scope(_context, "components");
    if (!list.is_array()) _context.Fail("expected an array of components, got " + JsonKindName(list));
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        const std::string index = "[" + std::to_string(i) + "]";
        const nlohmann::json* type = entry.is_object() ? Member(entry, "type") : nullptr;
        const ComponentTypeEntry* found = nullptr;
        {
            // Two scopes in turn: the plain index while the type is still unverified, then index
            // and type, such as "[2] (Door)", for errors in the fields.
            PathScope item(_context, index);
            if (!entry.is_object())
                _context.Fail("expected a component {\"type\": ..., fields...}, got " + JsonKindName(entry));
            PathScope member(_context, "type");
            if (!type || !type->is_string()) _context.Fail("expected the name of a component type");
            found = _types.FindComponent(type->get_ref<const std::string&>());
            if (!found)
                _context.Fail("unknown component type " + QuotedExcerpt(type->get_ref<const std::string&>()) + " (" +
                              DescribeKnownNames(_types.ComponentNames(), type->get_ref<const std::string&>()) + ")");
        }
        PathScope item(_context, index + " (" + type->get<std::string>() + ")");
        Component& component = *object.AddComponent(*found->type);
        // The JSON library keeps object members sorted by key, so fields are set in that order and
        // not in the order written in the file.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() == "type") continue;
            // A disabled component in a template, unless the type has a field of that name.
            if (it.key() == "enabled" && !found->info->FindField("enabled")) {
                PathScope member(_context, "enabled");
                bool enabled = true;
                FieldCodec<bool>::Read(it.value(), enabled, _context);
                component.SetEnabled(enabled);
                continue;
            }
            found->info->ReadMember(MostDerived(component), it.key(), it.value(), _context);
        }
        CheckFields(component);
        // Comes after CheckFields, so if both would fail, the message from Validate is the one
        // reported.
        _context.FailOnDeferredRangeProblem();
    }
}

void ObjectReader::ReadChildren(const nlohmann::json& list, SceneObject& object) {
    PathScope scope(_context, "children");
    if (!list.is_array()) _context.Fail("expected an array of objects, got " + JsonKindName(list));
    for (size_t i = 0; i < list.size(); ++i) {
        PathScope item(_context, "[" + std::to_string(i) + "]");
        // Going back through Read counts the level and lets a child be an instance in its own
        // right.
        Read(list[i], &object);
    }
}

void ObjectReader::ReadOverrides(const nlohmann::json& overrides, SceneObject& instanceRoot, const std::string& file) {
    PathScope scope(_context, "overrides");
    if (!overrides.is_object())
        _context.Fail("expected an object of \"<objectPath>:<ComponentType>\": {fields} entries, got " +
                      JsonKindName(overrides));
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        PathScope entry(_context, key);
        // Splits at the last colon, so object names may contain colons: "A:B:Light" gives the
        // object "A:B" and the type "Light", and ":Light" gives an empty path, which stands for
        // the instance root.
        const size_t colon = key.rfind(':');
        if (colon == std::string::npos)
            _context.Fail("an override key is \"<objectPath>:<ComponentType>\" (\":Type\" for the instance root)");
        const std::string objectPath = key.substr(0, colon);
        const std::string typeName = key.substr(colon + 1);
        SceneObject* target = FindDescendant(instanceRoot, objectPath);
        if (!target) _context.Fail("no object \"" + objectPath + "\" in the instance of " + file);
        Component* component = FindComponentNamed(*target, typeName, _types);
        if (!component) {
            // Tells a type name that doesn't exist from a real type the object merely lacks.
            if (!_types.FindComponent(typeName))
                _context.Fail("unknown component type " + QuotedExcerpt(typeName) + " (" +
                              DescribeKnownNames(_types.ComponentNames(), typeName) + ")");
            _context.Fail("\"" + (objectPath.empty() ? target->Name() : objectPath) + "\" has no component " +
                          typeName);
        }
        if (!it.value().is_object()) _context.Fail("expected an object of fields, got " + JsonKindName(it.value()));
        // Looked up by the component's own type rather than the name in the key, so the field
        // table fits the object that MostDerived points to.
        const ComponentTypeEntry* type = _types.FindComponent(component->Type());
        if (!type) _context.Fail("component type " + component->Type().Name() + " is not registered");
        // Fields not listed keep their copied values. Unlike in ReadComponents, "type" and
        // "enabled" get no special handling here: each key goes to ReadMember as a field.
        for (auto field = it.value().begin(); field != it.value().end(); ++field)
            type->info->ReadMember(MostDerived(*component), field.key(), field.value(), _context);
        CheckFields(*component);
        _context.FailOnDeferredRangeProblem();
    }
}

}  // namespace engine

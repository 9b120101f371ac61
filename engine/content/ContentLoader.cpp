/*
 * Turns a folder of JSON files into templates, data assets, scenes and a layer table. LoadAll
 * lists the files, loads each one and ends with the numbered scene list. Load first builds a
 * file's objects or asset, then resolves the references gathered on the way; both phases can
 * re-enter Load through Reach when they need another file. The nested calls share the file states
 * and _stack, which reveal cycles and excessive depth. Problems are thrown and caught per file, so
 * one broken file does not stop the others.
 */
#include "engine/content/ContentLoader.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentJson.h"
#include "engine/content/ContentNesting.h"
#include "engine/content/ContentPath.h"
#include "engine/content/ContentReadContext.h"
#include "engine/content/ObjectReader.h"
#include "engine/core/Engine.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValidatedFields.h"

namespace engine {

namespace {

constexpr const char* kLayersFile = "layers.json";
constexpr const char* kSceneListFile = "scenes.json";

// For steps that already hold the full path as text, such as resolving references after the
// PathScopes have closed. Being noreturn, it lets ResolveFile and ComponentOf end a branch on it
// without a return value.
[[noreturn]] void Fail(const std::string& path, const std::string& message) { throw ReadError(path, message); }

// Hidden files and folders (editor settings, backups) are not content.
bool IsHidden(const std::filesystem::path& relative) {
    // Tests each part of the path, not just the file name, so ".backup/scenes/A.json" is hidden by
    // its folder.
    for (const auto& part : relative)
        if (!part.empty() && part.native().front() == '.') return true;
    return false;
}

// Paths and names from a file, quoted whole unless they run far longer than any a designer writes.
std::string Quoted(const std::string& text) { return QuotedExcerpt(text, 256); }

// The words carry their article because callers put them straight after "is" in an error message.
const char* KindName(ContentFile::Kind kind) {
    switch (kind) {
        case ContentFile::Kind::Asset: return "a data asset";
        case ContentFile::Kind::Template: return "a template";
        case ContentFile::Kind::Scene: return "a scene";
        default: return "not loaded";
    }
}

// Turns a misspelt key into an error instead of letting it be ignored. It stops at the first
// unknown key, with that key added to the error path.
void OnlyMembers(const nlohmann::json& document, std::initializer_list<const char*> allowed, ReadContext& context,
                 const char* what) {
    for (auto it = document.begin(); it != document.end(); ++it) {
        bool known = false;
        for (const char* name : allowed) known = known || it.key() == name;
        if (known) continue;
        PathScope scope(context, it.key());
        context.Fail(std::string(what) + " has no member " + Quoted(it.key()));
    }
}

}  // namespace

ContentLoader::ContentLoader(Engine& engine, const TypeRegistry& types, FileTable& files,
                             std::vector<ContentError>& errors)
    : _engine(engine), _types(types), _files(files), _errors(errors) {}

std::vector<const SceneDescription*> ContentLoader::LoadAll(const std::filesystem::path& contentDir) {
    _dir = contentDir;
    if (!Discover()) return {};
    // Layers first: object layers and layer masks everywhere else are read by name.
    LoadLayers();
    // Loading one file can load others through Reach, so the loop may find a file already Loaded
    // or Failed; the state test keeps it from being read twice. Load only looks files up and never
    // adds to _files, so the iteration stays valid.
    for (auto& [path, file] : _files)
        if (file.state == ContentFile::State::NotLoaded) Load(file);
    // Has to come last: it checks the kind and state that each listed file ended up with.
    return LoadSceneList();
}

// Fills _files with one NotLoaded record per content file, before anything is read. Reach can
// therefore tell a path that does not exist from a file that is just not loaded yet. False means
// that LoadAll gives up with the error already recorded.
bool ContentLoader::Discover() {
    std::error_code error;
    if (!std::filesystem::is_directory(_dir, error)) {
        _errors.push_back({_dir.string(), "", "there is no content folder here"});
        return false;
    }
    // The error_code overloads make a listing problem end the loop and be reported below, rather
    // than throw out of LoadAll, which has no handler here.
    std::filesystem::recursive_directory_iterator it(_dir, error), end;
    for (; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != ".json") continue;
        // Made relative before the hidden test, so a dot folder somewhere above the content folder
        // does not hide everything in it.
        const std::filesystem::path relative = it->path().lexically_relative(_dir);
        if (IsHidden(relative)) continue;
        // generic_string uses '/' on every platform, so the key matches paths as they are written
        // inside content files.
        const std::string path = relative.generic_string();
        // Compares the whole relative path, so only the file at the top of the folder is special;
        // "extra/layers.json" would be an ordinary content file.
        if (path == kLayersFile) {
            _hasLayers = true;
        } else if (path == kSceneListFile) {
            _hasSceneList = true;
        } else {
            _files[path].path = path;
        }
    }
    // A partial listing also ends the load, since references to files it missed would be reported
    // as pointing nowhere.
    if (error) {
        _errors.push_back({_dir.string(), "", "cannot list the content folder: " + error.message()});
        return false;
    }
    return true;
}

// ---- layers.json: { "layers": { "Default": 0, "Player": 8 } } ----

void ContentLoader::LoadLayers() {
    LayerTable& layers = _engine.Layers();
    // Done before the early return, so names from a previous load do not linger when the folder
    // has no layers.json.
    layers.Reset();
    if (!_hasLayers) return;
    ReadContext context;
    try {
        const nlohmann::json document = ReadContentJson(_dir / kLayersFile);
        if (!document.is_object()) context.Fail("expected {\"layers\": {\"Name\": number, ...}}");
        OnlyMembers(document, {"layers"}, context, "layers.json");
        PathScope scope(context, "layers");
        auto list = document.find("layers");
        if (list == document.end() || !list->is_object())
            context.Fail("expected an object of layer names and numbers 0..31, got " +
                         (list == document.end() ? std::string("nothing") : JsonKindName(*list)));
        // Names are gathered here and handed to the table only after the whole list has passed, so
        // no check can fail with the table half filled.
        std::array<std::string, kLayerCount> names;
        for (auto it = list->begin(); it != list->end(); ++it) {
            // An empty string marks a free slot in names, so an empty layer name could not be told
            // from an unused number.
            if (it.key().empty()) context.Fail("a layer name is empty");
            PathScope entry(context, it.key());
            const nlohmann::json& number = it.value();
            if (!number.is_number_integer())
                context.Fail("expected a layer number 0..31, got " +
                             (number.is_number() ? JsonExcerpt(number) : JsonKindName(number)));
            // Read as 64 bits so that 4294967296 is reported as out of range instead of wrapping
            // to 0. An unsigned value too large for int64_t comes out negative and is refused by
            // the same test.
            const auto layer = number.get<int64_t>();
            if (layer < 0 || layer >= kLayerCount) context.Fail("layer " + JsonExcerpt(number) + " is outside 0..31");
            if (!names[size_t(layer)].empty())
                context.Fail("layer " + JsonExcerpt(number) + " is already named " + Quoted(names[size_t(layer)]));
            names[size_t(layer)] = it.key();
        }
        // Layer 0 gets its usual name only if neither the number nor the name is taken. {"Player":
        // 8} gives 0 "Default" and 8 "Player", while {"Default": 3} leaves layer 0 unnamed.
        const bool defaultNamed = std::find(names.begin(), names.end(), "Default") != names.end();
        if (names[0].empty() && !defaultNamed) names[0] = "Default";
        for (int i = 0; i < kLayerCount; ++i) layers.SetName(i, names[size_t(i)]);
    } catch (const ReadError& error) {
        // A bad layers.json costs one error, not the load: LoadAll goes on to the content files
        // with the table in its reset state.
        layers.Reset();
        _errors.push_back({kLayersFile, error.path, error.message});
    } catch (const std::exception& error) {
        layers.Reset();
        _errors.push_back({kLayersFile, "", error.what()});
    }
}

// ---- scenes.json: { "scenes": [ "scenes/LoadingScene.json", ... ] } ----

std::vector<const SceneDescription*> ContentLoader::LoadSceneList() {
    if (!_hasSceneList) return {};
    ReadContext context;
    try {
        const nlohmann::json document = ReadContentJson(_dir / kSceneListFile);
        if (!document.is_object()) context.Fail("expected {\"scenes\": [\"scenes/Name.json\", ...]}");
        OnlyMembers(document, {"scenes"}, context, "scenes.json");
        PathScope scope(context, "scenes");
        auto list = document.find("scenes");
        if (list == document.end() || !list->is_array())
            context.Fail("expected an array of scene file paths, got " +
                         (list == document.end() ? std::string("nothing") : JsonKindName(*list)));
        // The whole list is checked before any scene gets its number, so an error part-way leaves
        // each buildIndex as it was.
        std::vector<ContentFile*> listed;
        for (size_t i = 0; i < list->size(); ++i) {
            PathScope entry(context, "[" + std::to_string(i) + "]");
            const nlohmann::json& item = (*list)[i];
            if (!item.is_string()) context.Fail("expected the path of a scene file, got " + JsonKindName(item));
            const std::string& path = item.get_ref<const std::string&>();
            auto found = _files.find(path);
            if (found == _files.end()) context.Fail("no file " + Quoted(path) + " in the content folder");
            // Comparing record addresses is enough, because a path leads to a single record in
            // _files. The index j lets the message name the earlier entry.
            for (size_t j = 0; j < listed.size(); ++j)
                if (listed[j] == &found->second)
                    context.Fail(Quoted(path) + " is listed twice (first at scenes[" + std::to_string(j) + "])");
            ContentFile& file = found->second;
            // A broken scene has its own report; its number stays taken.
            if (file.state == ContentFile::State::Loaded && file.kind != ContentFile::Kind::Scene)
                context.Fail(Quoted(path) + " is not a scene, it is " + KindName(file.kind));
            listed.push_back(&file);
        }
        std::vector<const SceneDescription*> scenes;
        for (size_t i = 0; i < listed.size(); ++i) {
            const bool usable = listed[i]->state == ContentFile::State::Loaded;
            if (usable) listed[i]->scene.buildIndex = int(i);
            // A failed scene keeps its place as null so the later numbers do not shift: if the
            // first of three fails, the result is null, then the scenes with build index 1 and 2.
            // The pointers lead into the records in _files, which must outlive the list.
            scenes.push_back(usable ? &listed[i]->scene : nullptr);
        }
        return scenes;
    } catch (const ReadError& error) {
        _errors.push_back({kSceneListFile, error.path, error.message});
        return {};
    } catch (const std::exception& error) {
        _errors.push_back({kSceneListFile, "", error.what()});
        return {};
    }
}

// ---- one content file ----

void ContentLoader::Load(ContentFile& file) {
    // Set before anything is read. A nested load that comes back to this file then sees Loading:
    // InstanceSource reports a cycle, while Reach hands the record out for plain references
    // instead of starting a second load.
    file.state = ContentFile::State::Loading;
    _stack.push_back(&file);
    ContentReadContext context(_engine.Layers());
    // Collects the roots the reader reports, so Discard can destroy them when a later step throws.
    std::vector<Ref<SceneObject>> built;
    try {
        const nlohmann::json document = ReadContentJson(_dir / file.path);
        if (!document.is_object()) Fail("", "expected a JSON object, got " + JsonKindName(document));
        std::vector<std::string> kinds;
        // Counts the identifying keys instead of taking the first one found, so a file with both
        // "type" and "scene" is refused rather than half ignored.
        for (const char* key : {"type", "template", "scene"})
            if (document.contains(key)) kinds.push_back(Quoted(key));
        if (kinds.empty())
            Fail("", "expected a data asset {\"type\": ...}, a template {\"template\": ...} or a scene "
                     "{\"scene\": ...}");
        if (kinds.size() > 1)
            Fail("", "a file holds one thing, but this one has both " + kinds[0] + " and " + kinds[1]);
        if (document.contains("type"))
            ReadAsset(file, document, context);
        else if (document.contains("template"))
            ReadTemplate(file, document, context, built);
        else
            ReadScene(file, document, context, built);
        // Waits until the file is fully read, because a path may name an object that stands
        // further down in it.
        ResolveReferences(file, context);
        CheckLinks(context);
        // Rules that tie several fields together are the asset's own to state.
        if (file.asset)
            if (const std::string problem = file.asset->Validate(); !problem.empty()) Fail("", problem);
        // Comes after the other checks, so a problem found by any of them is the one reported for
        // this file.
        context.FailOnDeferredRangeProblem();
        file.state = ContentFile::State::Loaded;
    } catch (const ReadError& error) {
        _errors.push_back({file.path, error.path, error.message});
        Discard(file, built);
    } catch (const std::exception& error) {
        _errors.push_back({file.path, "", error.what()});
        Discard(file, built);
    }
    // Reached after success and after both handlers, which keeps _stack equal to the files now
    // being loaded; Chain and the nesting limit in Reach depend on that.
    _stack.pop_back();
}

void ContentLoader::ReadAsset(ContentFile& file, const nlohmann::json& document, ContentReadContext& context) {
    // Load has already seen this key. That matters because operator[] on a const json object has
    // undefined behaviour when the key is absent.
    const nlohmann::json& type = document["type"];
    const AssetTypeEntry* entry = nullptr;
    {
        PathScope scope(context, "type");
        if (!type.is_string()) context.Fail("expected the name of a data asset type, got " + JsonKindName(type));
        entry = _types.FindAsset(type.get_ref<const std::string&>());
        if (!entry)
            context.Fail("unknown data asset type " + QuotedExcerpt(type.get_ref<const std::string&>()) + " (" +
                         DescribeKnownNames(_types.AssetNames(), type.get_ref<const std::string&>()) + ")");
    }
    // The shell exists before its fields are read, so files it pulls in can refer back to it.
    file.asset = entry->create();
    file.asset->SetPath(file.path);
    file.assetType = type.get<std::string>();
    file.kind = ContentFile::Kind::Asset;
    // ReadMember takes an untyped pointer, so it needs the address of the concrete object.
    // dynamic_cast to void* yields the start of the most derived object, which can differ from the
    // Asset pointer when Asset is not its first base.
    void* fields = dynamic_cast<void*>(file.asset.get());
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "type") entry->info->ReadMember(fields, it.key(), it.value(), context);
}

void ContentLoader::ReadTemplate(ContentFile& file, const nlohmann::json& document, ContentReadContext& context,
                                 std::vector<Ref<SceneObject>>& built) {
    file.kind = ContentFile::Kind::Template;
    OnlyMembers(document, {"template"}, context, "a template file");
    // The first callback supplies the source of a nested instance and may load that file. The
    // second stores the root as soon as the reader reports it, so files loaded while the rest is
    // being read can already refer to this template.
    ObjectReader reader(
        _engine, _types, context, [this, &context](const std::string& path) { return InstanceSource(path, context.Path()); },
        [&](SceneObject& root) {
            file.root = &root;
            built.push_back(&root);
        },
        _openLevels);
    PathScope scope(context, "template");
    reader.Read(document["template"], nullptr);
    // Known only once the tree is read. InstanceSource passes it on, so a file that instances this
    // template can count these levels too.
    file.levels = reader.Levels();
}

void ContentLoader::ReadScene(ContentFile& file, const nlohmann::json& document, ContentReadContext& context,
                              std::vector<Ref<SceneObject>>& built) {
    file.kind = ContentFile::Kind::Scene;
    OnlyMembers(document, {"scene", "objects"}, context, "a scene file");
    {
        PathScope scope(context, "scene");
        const nlohmann::json& name = document["scene"];
        if (!name.is_string() || name.get_ref<const std::string&>().empty())
            context.Fail("expected the scene's name, got " + JsonKindName(name));
        // Only scenes that loaded count, so the first one to load keeps the name and a later one
        // fails. A scene that failed does not block its name.
        for (const auto& [path, other] : _files)
            if (&other != &file && other.kind == ContentFile::Kind::Scene &&
                other.state == ContentFile::State::Loaded && other.scene.name == name.get_ref<const std::string&>())
                context.Fail("the scene name " + Quoted(name.get<std::string>()) + " is already used by " + path);
        file.scene.name = name.get<std::string>();
        file.scene.file = file.path;
    }
    // Works as in ReadTemplate, but the root callback runs for several objects and gathers them in
    // file order. One reader serves the whole list.
    ObjectReader reader(
        _engine, _types, context, [this, &context](const std::string& path) { return InstanceSource(path, context.Path()); },
        [&](SceneObject& root) {
            file.scene.roots.push_back(&root);
            built.push_back(&root);
        },
        _openLevels);
    PathScope scope(context, "objects");
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array())
        context.Fail("expected an array of root objects, got " +
                     (objects == document.end() ? std::string("nothing") : JsonKindName(*objects)));
    for (size_t i = 0; i < objects->size(); ++i) {
        PathScope item(context, "[" + std::to_string(i) + "]");
        reader.Read((*objects)[i], nullptr);
    }
}

void ContentLoader::Discard(ContentFile& file, const std::vector<Ref<SceneObject>>& built) {
    // Failed is final: LoadAll skips the file and Reach refuses it. It is not read again, but each
    // file that asks for it gets an error of its own.
    file.state = ContentFile::State::Failed;
    // Gone at the end of the frame; nothing can find them before that.
    for (const Ref<SceneObject>& root : built)
        if (SceneObject* object = root.Get()) _engine.Destroy(*object);
    file.root.Reset();
    file.scene.roots.clear();
    file.asset.reset();
}

// ---- references ----

void ContentLoader::ResolveReferences(const ContentFile& file, ContentReadContext& context) {
    for (const ReferenceRequest& request : context.TakePending()) {
        // This may load further files. Each Load has its own context, so the list being walked
        // here does not change meanwhile.
        Object& target = Resolve(file, request);
        // The type is tested first and the optional targets rule second, so that rule is asked
        // only about an object of an accepted type.
        if (request.accepts && !request.accepts(&target))
            Fail(request.path, "expected " + WithArticle(request.expectedType) + ", " + Quoted(request.text) + " is " +
                                   WithArticle(Describe(target)));
        if (request.targets)
            if (const std::string problem = request.targets->Problem(target); !problem.empty())
                Fail(request.path,
                     "expected " + request.targets->Wanted() + ", " + Quoted(request.text) + " " + problem);
        // The field is given the target's id, not its address.
        request.assign(target.Id());
    }
}

void ContentLoader::CheckLinks(ContentReadContext& context) {
    // Follows ResolveReferences in Load, since the links to be validated are assigned there. An
    // empty answer means there is no problem.
    for (const LinkCheck& check : context.TakeLinkChecks()) {
        if (!check.component) continue;
        if (const std::string problem = check.fields->ValidateLinks(); !problem.empty()) Fail(check.path, problem);
    }
}

Object& ContentLoader::Resolve(const ContentFile& file, const ReferenceRequest& request) {
    // "templates/Soldier.json:SoldierAgent" names a file and goes to ResolveFile; "Hand:Weapon"
    // stays within the current file and goes to ResolveInTree.
    const ContentPath path = ContentPath::Parse(request.text);
    // The separate flag tells "Hand:", which has a colon but no type, from plain "Hand", which
    // means the object itself.
    if (path.hasComponent && path.component.empty())
        Fail(request.path, "expected a component type after the ':' in " + Quoted(request.text));
    return path.IsFile() ? ResolveFile(path, request.path) : ResolveInTree(file, path, request.path);
}

Object& ContentLoader::ResolveInTree(const ContentFile& file, const ContentPath& path, const std::string& errorPath) {
    SceneObject* object = nullptr;
    // Used only to name the object in an error. For ":PlayerStat" the object part is empty, so in
    // a template the root's name takes its place.
    std::string label = path.object;
    if (file.kind == ContentFile::Kind::Template) {
        // Dereferenced unchecked: Load resolves references only after ReadTemplate has returned,
        // and its callback has stored the root by then.
        SceneObject& root = *file.root.Get();
        object = FindDescendant(root, path.object);
        if (!object) Fail(errorPath, "no object " + Quoted(path.object) + " under the template root " + Quoted(root.Name()));
        if (label.empty()) label = root.Name();
    } else if (file.kind == ContentFile::Kind::Scene) {
        // "Canvas/MainMenu" splits into the root name "Canvas" and the rest "MainMenu", which is
        // searched below that root. With no slash, find returns npos, substr takes the whole text
        // and the descent is skipped.
        const size_t slash = path.object.find('/');
        const std::string first = path.object.substr(0, slash);
        if (first.empty())
            Fail(errorPath, "a path in a scene starts with the name of a root object, e.g. \"Canvas/MainMenu:Page\"");
        for (const SceneObject* root : file.scene.roots)
            if (root->Name() == first) object = const_cast<SceneObject*>(root);
        if (!object) Fail(errorPath, "no root object " + Quoted(first) + " in this scene");
        if (slash != std::string::npos) object = FindDescendant(*object, std::string_view(path.object).substr(slash + 1));
        if (!object) Fail(errorPath, "no object " + Quoted(path.object) + " in this scene");
    } else {
        Fail(errorPath, "a data asset refers to templates and assets by their file, e.g. \"templates/Soldier.json\"");
    }
    if (!path.hasComponent) return *object;
    return ComponentOf(*object, path.component, label, errorPath);
}

Object& ContentLoader::ResolveFile(const ContentPath& path, const std::string& errorPath) {
    // May return a file that is still Loading. That is enough for a reference, which needs only
    // the root or asset to exist, and it is what allows templates and assets to refer to each
    // other in cycles.
    ContentFile& target = Reach(path.file, errorPath);
    switch (target.kind) {
        case ContentFile::Kind::Asset:
            if (path.hasComponent) Fail(errorPath, Quoted(path.file) + " is a data asset: it has no components");
            // Not null here: ReadAsset creates the asset before it sets the kind, and Reach does
            // not return files whose asset was discarded.
            return *target.asset;
        case ContentFile::Kind::Template: {
            SceneObject* root = target.root.Get();
            // Only while the template's root is itself an instance whose source is loading.
            if (!root) Fail(errorPath, Quoted(path.file) + " is not built yet: " + Chain(target));
            if (!path.hasComponent) return *root;
            return ComponentOf(*root, path.component, path.file, errorPath);
        }
        case ContentFile::Kind::Scene:
            Fail(errorPath, Quoted(path.file) + " is a scene: refer to templates, data assets or objects of this file");
        default:
            Fail(errorPath, Quoted(path.file) + " is not loaded yet: " + Chain(target));
    }
}

Component& ContentLoader::ComponentOf(const SceneObject& object, const std::string& typeName, const std::string& label,
                                      const std::string& errorPath) {
    if (Component* component = FindComponentNamed(object, typeName, _types)) return *component;
    // The lookup has failed, so this separates two mistakes: a type name nobody registered,
    // answered with the known names, and a real type that this object lacks.
    if (!_types.FindComponent(typeName))
        Fail(errorPath, "unknown component type " + QuotedExcerpt(typeName) + " (" +
                            DescribeKnownNames(_types.ComponentNames(), typeName) + ")");
    Fail(errorPath, Quoted(label) + " has no component " + typeName);
}

// Finds a file by path and loads it first if need be. What it returns is Loaded or still Loading,
// never NotLoaded or Failed; callers that need a finished file must rule out Loading themselves,
// as InstanceSource does.
ContentFile& ContentLoader::Reach(const std::string& path, const std::string& errorPath) {
    auto found = _files.find(path);
    if (found == _files.end()) Fail(errorPath, "no file " + Quoted(path) + " in the content folder");
    ContentFile& file = found->second;
    if (file.state == ContentFile::State::NotLoaded) {
        // Loading recurses; the requesting file takes the error, the files below it fail on it.
        if (_stack.size() >= size_t(kMaxContentNesting))
            Fail(ShortenedContentPath(errorPath),
                 "files " + NestedTooDeep() + ", each loading the next: " + StackExcerpt(file));
        // The outermost file's tree is deeper than the bound by then.
        if (_openLevels > kMaxOpenObjectLevels)
            Fail(ShortenedContentPath(errorPath),
                 "objects " + NestedTooDeep() + " in the files instancing each other: " + StackExcerpt(file));
        Load(file);
    }
    // Covers a file that failed earlier as well as one that failed in the Load just above, which
    // records its own error and does not throw it.
    if (file.state == ContentFile::State::Failed) Fail(errorPath, Quoted(path) + " failed to load");
    return file;
}

// Unlike a reference, an instance needs the finished tree and its level count, so a source still
// being loaded is an error. With that ruled out, the file Reach returns is fully loaded.
ObjectReader::InstancedTemplate ContentLoader::InstanceSource(const std::string& path, const std::string& errorPath) {
    auto found = _files.find(path);
    if (found != _files.end() && found->second.state == ContentFile::State::Loading)
        Fail(errorPath, "instance cycle: " + Chain(found->second));
    ContentFile& file = Reach(path, errorPath);
    if (file.kind != ContentFile::Kind::Template)
        Fail(errorPath, Quoted(path) + " is " + KindName(file.kind) + ", not a template");
    return {file.root.Get(), file.levels};
}

// Lists the loading files from the repeated one onwards. With S, A and B on the stack and A asked
// for again, the result is "A -> B -> A"; S is left out because it only led into the cycle.
std::string ContentLoader::Chain(const ContentFile& repeated) const {
    std::string chain;
    bool inCycle = false;
    for (const ContentFile* file : _stack) {
        inCycle = inCycle || file == &repeated;
        if (inCycle) chain += file->path + " -> ";
    }
    return chain + repeated.path;
}

// Shows the two outermost and two innermost files so that a deep stack stays readable. Six files A
// to F give "A -> B -> ... (2 more) -> E -> F"; up to four are shown whole.
std::string ContentLoader::StackExcerpt(const ContentFile& next) const {
    std::vector<const ContentFile*> chain(_stack.begin(), _stack.end());
    chain.push_back(&next);
    constexpr size_t kEnds = 2;
    std::string text;
    for (size_t i = 0; i < chain.size(); ++i) {
        if (i >= kEnds && i + kEnds < chain.size()) {
            if (i == kEnds) text += " -> ... (" + std::to_string(chain.size() - 2 * kEnds) + " more)";
            continue;
        }
        text += (i == 0 ? "" : " -> ") + chain[i]->path;
    }
    return text;
}

std::string ContentLoader::Describe(Object& target) const {
    if (dynamic_cast<SceneObject*>(&target)) return "SceneObject";
    if (auto* component = dynamic_cast<Component*>(&target)) {
        // Prefers the registered name, the one content files use, and falls back to the C++ type's
        // name for a component without an entry.
        const ComponentTypeEntry* entry = _types.FindComponent(component->Type());
        return entry ? entry->info->Name() : component->Type().Name();
    }
    if (auto* asset = dynamic_cast<Asset*>(&target)) {
        // An asset's registered name is kept in its file record, so it is looked up by path. An
        // asset without such a record is described by its C++ type name instead.
        auto found = _files.find(asset->Path());
        if (found != _files.end() && !found->second.assetType.empty()) return found->second.assetType;
        return ShortTypeName(typeid(*asset).name());
    }
    return "Object";
}

}  // namespace engine

// Content errors: each kind of mistake in a tiny folder, with the exact report it gives, and
// what a broken file leaves behind (nothing) and lets through (every other file).
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "tests/engine/content/ContentTestSupport.h"

using namespace engine;

namespace contenttest {
namespace {

// Loads small content folders with mistakes in them and compares the whole list of error lines
// with the expected one, so a missing, extra or reordered report fails as well. Cases() holds the
// table, and ContentErrorTest runs once for each entry: it writes the entry's files, loads the
// folder and compares. Two further tests build their own situation: a folder where broken files
// lie beside good ones, checked for what can still be found afterwards, and a path where no folder
// exists. All of them rely on the files being in place before the load starts.
struct ErrorCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores only, as GoogleTest requires.
    const char* name;
    // Path inside the content folder and the full text of each file, written in this order.
    std::vector<std::pair<std::string, std::string>> files;
    // Whole lines in the order they are reported. Most mistakes give one line; a file that fails
    // because of another adds its own.
    std::vector<std::string> expected;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside ErrorCase.
// Without it a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const ErrorCase& errorCase, std::ostream* out) { *out << errorCase.name; }

// Names two layers, so a case can use "Water" as a name that is not among them and "Player" as one
// that is.
constexpr const char* kLayers = R"json({ "layers": { "Default": 0, "Player": 8 } })json";

// A template "A" with one child "Hand" and the given root components.
std::string TemplateWith(const std::string& components) {
    // The text is spliced into the components array as it stands, so several components need
    // commas between them. Hand carries a Marker and no Probe, and the reference cases depend on
    // that: "Hand:Probe" is a missing component, "Hand:Marker" one of the wrong type, and plain
    // "Hand" an object where a component is wanted. Changing the wording or spacing before the
    // components also moves the column expected by NumberBeyondADoubleInATemplate.
    return R"json({ "template": { "name": "A", "components": [ )json" + components +
           R"json( ], "children": [ { "name": "Hand", "components": [ { "type": "Marker" } ] } ] } })json";
}

// The table is built on the first call, so it is ready whenever the instantiation below asks for
// it, whatever the order of static initialization. To add a case, give it a new name, the smallest
// set of files that shows the mistake, and the complete report. Keep to one mistake per file,
// because a file stops at its first and a second would go unseen.
const std::vector<ErrorCase>& Cases() {
    // Columns count from 1 and point at the first character of the number, its minus sign
    // included. In NumberBeyondADoubleInLayers the second line has two spaces, six characters for
    // "Sky" with its quotes and colon, and one more space, so 1e400 starts at column 10. In the
    // template case 45 characters come from TemplateWith and 28 from the component before the
    // number, which gives column 74. 2e308 is just past the largest double, about 1.8e308.
    static const std::vector<ErrorCase> cases = {
        {"JsonSyntaxWithLineAndColumn",
         {{"templates/A.json", "{\n  \"template\": {\n    \"name\": \"A\",\n  }\n}"}},
         {"templates/A.json: invalid JSON at line 4, column 3: syntax error while parsing object key - unexpected "
          "'}'; expected string literal"}},
        // Beyond the range of a double: the parser's own exception, not a syntax error.
        {"NumberBeyondADoubleInLayers",
         {{"layers.json", "{ \"layers\": {\n  \"Sky\": 1e400 } }"}},
         {"layers.json: invalid JSON at line 2, column 10: the number 1e400 is outside the range of a double"}},
        {"NumberBeyondADoubleInTheSceneList",
         {{"scenes.json", R"json({ "scenes": [ -1e400 ] })json"}},
         {"scenes.json: invalid JSON at line 1, column 15: the number -1e400 is outside the range of a double"}},
        {"NumberBeyondADoubleInATemplate",
         {{"templates/A.json", TemplateWith(R"json({ "type": "Probe", "speed": 2e308 })json")}},
         {"templates/A.json: invalid JSON at line 1, column 74: the number 2e308 is outside the range of a double"}},
        {"NoKindOfFile",
         {{"data/X.json", R"json({ "name": "X" })json"}},
         {"data/X.json: expected a data asset {\"type\": ...}, a template {\"template\": ...} or a scene "
          "{\"scene\": ...}"}},
        {"TwoKindsInOneFile",
         {{"data/X.json", R"json({ "type": "Loot", "template": {} })json"}},
         {"data/X.json: a file holds one thing, but this one has both \"type\" and \"template\""}},
        {"UnknownComponentType",
         {{"templates/A.json", TemplateWith(R"json({ "type": "Prob" })json")}},
         {"templates/A.json: template.components[0].type: unknown component type \"Prob\" (known: Beacon, Marker, "
          "Probe)"}},
        {"UnknownAssetType",
         {{"data/X.json", R"json({ "type": "Lot" })json"}},
         {"data/X.json: type: unknown data asset type \"Lot\" (known: Loot)"}},
        {"UnknownField",
         {{"templates/A.json", TemplateWith(R"json({ "type": "Marker", "valu": 1 })json")}},
         {"templates/A.json: template.components[0] (Marker).valu: Marker has no field \"valu\" (fields: value)"}},
        {"UnknownObjectMember",
         {{"templates/A.json", R"json({ "template": { "name": "A", "colour": "red" } })json"}},
         {"templates/A.json: template.colour: an object has no member \"colour\" (members: name, tag, layer, "
          "active, position, rotation, scale, components, children)"}},
        {"WrongValueTypeInAChild",
         {{"templates/A.json", R"json({ "template": { "name": "A", "children": [ { "name": "B" },
             { "name": "C", "components": [ { "type": "Probe", "speed": "fast" } ] } ] } })json"}},
         {"templates/A.json: template.children[1].components[0] (Probe).speed: expected a number, got a string"}},
        {"WrongValueTypeInAnAsset",
         {{"data/X.json", R"json({ "type": "Loot", "counts": [1, "two"] })json"}},
         {"data/X.json: counts[1]: expected an integer, got a string"}},
        {"IntegerOutOfRange",
         {{"templates/A.json", TemplateWith(R"json({ "type": "Probe", "count": 3000000000 })json")}},
         {"templates/A.json: template.components[0] (Probe).count: integer 3000000000 is out of range"}},
        {"UnknownEnumName",
         {{"templates/A.json", TemplateWith(R"json({ "type": "Probe", "mood": "Happy" })json")}},
         {"templates/A.json: template.components[0] (Probe).mood: unknown value \"Happy\" (expected one of: Calm, "
          "Angry)"}},
        {"UnknownObjectLayer",
         {{"layers.json", kLayers}, {"templates/A.json", R"json({ "template": { "name": "A", "layer": "Water" } })json"}},
         {"templates/A.json: template.layer: unknown layer \"Water\" (layers.json names: Default, Player)"}},
        {"UnknownMaskLayer",
         {{"layers.json", kLayers},
          {"templates/A.json", TemplateWith(R"json({ "type": "Probe", "mask": ["Player", "Water"] })json")}},
         {"templates/A.json: template.components[0] (Probe).mask: unknown layer \"Water\" (layers are named in "
          "layers.json)"}},
        {"ObjectLayerOutOfRange",
         {{"templates/A.json", R"json({ "template": { "name": "A", "layer": 32 } })json"}},
         {"templates/A.json: template.layer: layer 32 is outside 0..31"}},
        {"LayersTwoNamesOnOneNumber",
         {{"layers.json", R"json({ "layers": { "Player": 8, "Enemy": 8 } })json"}},
         {"layers.json: layers.Player: layer 8 is already named \"Enemy\""}},
        {"LayersNumberOutOfRange",
         {{"layers.json", R"json({ "layers": { "Sky": 32 } })json"}},
         {"layers.json: layers.Sky: layer 32 is outside 0..31"}},
        {"LayersNotAnInteger",
         {{"layers.json", R"json({ "layers": { "Sky": 2.5 } })json"}},
         {"layers.json: layers.Sky: expected a layer number 0..31, got 2.5"}},
        {"LayersNotAnObject",
         {{"layers.json", R"json({ "layers": ["Player"] })json"}},
         {"layers.json: layers: expected an object of layer names and numbers 0..31, got an array"}},
        {"LayersEmptyName",
         {{"layers.json", R"json({ "layers": { "": 3 } })json"}},
         {"layers.json: layers: a layer name is empty"}},
        {"MissingTemplateFile",
         {{"templates/A.json", R"json({ "template": { "name": "A", "children": [ { "instance": "templates/Nope.json" } ] } })json"}},
         {"templates/A.json: template.children[0].instance: no file \"templates/Nope.json\" in the content folder"}},
        {"InstanceOfADataAsset",
         {{"data/X.json", R"json({ "type": "Loot" })json"},
          {"templates/A.json", R"json({ "template": { "name": "A", "children": [ { "instance": "data/X.json" } ] } })json"}},
         {"templates/A.json: template.children[0].instance: \"data/X.json\" is a data asset, not a template"}},
        {"OverrideOfAMissingObject",
         {{"templates/B.json", R"json({ "template": { "name": "B" } })json"},
          {"templates/A.json", R"json({ "template": { "name": "A", "children": [ { "instance": "templates/B.json",
              "overrides": { "Sensor:Probe": { "count": 1 } } } ] } })json"}},
         {"templates/A.json: template.children[0].overrides.Sensor:Probe: no object \"Sensor\" in the instance of "
          "templates/B.json"}},
        {"OverrideKeyWithoutType",
         {{"templates/B.json", R"json({ "template": { "name": "B" } })json"},
          {"templates/A.json", R"json({ "template": { "name": "A", "children": [ { "instance": "templates/B.json",
              "overrides": { "Sensor": { "count": 1 } } } ] } })json"}},
         {"templates/A.json: template.children[0].overrides.Sensor: an override key is "
          "\"<objectPath>:<ComponentType>\" (\":Type\" for the instance root)"}},
        {"UnresolvablePathInATemplate",
         {{"templates/A.json", TemplateWith(R"json({ "type": "Probe", "target": "Hand/Gun" })json")}},
         {"templates/A.json: template.components[0] (Probe).target: no object \"Hand/Gun\" under the template root "
          "\"A\""}},
        {"UnresolvablePathInAScene",
         {{"scenes/S.json", R"json({ "scene": "S", "objects": [
             { "name": "Leader", "components": [ { "type": "Probe", "partner": "Ghost:Probe" } ] } ] })json"}},
         {"scenes/S.json: objects[0].components[0] (Probe).partner: no root object \"Ghost\" in this scene"}},
        {"MissingComponentOnTheTarget",
         {{"templates/A.json", TemplateWith(R"json({ "type": "Probe", "partner": "Hand:Probe" })json")}},
         {"templates/A.json: template.components[0] (Probe).partner: \"Hand\" has no component Probe"}},
        {"ReferenceToAMissingFile",
         {{"templates/A.json", TemplateWith(R"json({ "type": "Probe", "loot": "data/Nope.json" })json")}},
         {"templates/A.json: template.components[0] (Probe).loot: no file \"data/Nope.json\" in the content "
          "folder"}},
        {"ReferenceOfTheWrongType",
         {{"templates/A.json", TemplateWith(R"json({ "type": "Probe", "partner": "Hand" })json")}},
         {"templates/A.json: template.components[0] (Probe).partner: expected a Probe, \"Hand\" is a SceneObject"}},
        {"ComponentReferenceOfTheWrongType",
         {{"templates/A.json", TemplateWith(R"json({ "type": "Probe", "partner": "Hand:Marker" })json")}},
         {"templates/A.json: template.components[0] (Probe).partner: expected a Probe, \"Hand:Marker\" is a "
          "Marker"}},
        {"AssetReferenceToATemplate",
         {{"templates/B.json", R"json({ "template": { "name": "B" } })json"},
          {"data/X.json", R"json({ "type": "Loot", "next": "templates/B.json" })json"}},
         {"data/X.json: next: expected a Loot, \"templates/B.json\" is a SceneObject"}},
        {"NullEntryInAListOfReferences",
         {{"data/Y.json", R"json({ "type": "Loot" })json"},
          {"data/X.json", R"json({ "type": "Loot", "chain": [ "data/Y.json", null ] })json"}},
         {"data/X.json: chain[1]: null in a list of references to Loot: each entry must be the path of one"}},
        {"UnresolvableEntryInAListOfReferences",
         {{"data/Y.json", R"json({ "type": "Loot" })json"},
          {"data/X.json", R"json({ "type": "Loot", "chain": [ "data/Y.json", "data/Nope.json" ] })json"}},
         {"data/X.json: chain[1]: no file \"data/Nope.json\" in the content folder"}},
        {"EventWithAnUnknownOperation",
         {{"templates/A.json", TemplateWith(R"json({ "type": "Probe", "onHit": [ { "target": ":Probe", "operation": "Close" } ] })json")}},
         {"templates/A.json: template.components[0] (Probe).onHit[0].target: expected a component with the "
          "operation \"Close\", \":Probe\" is a Probe"}},
        {"InstanceCycle",
         {{"templates/A.json", R"json({ "template": { "name": "A", "children": [ { "instance": "templates/B.json" } ] } })json"},
          {"templates/B.json", R"json({ "template": { "name": "B", "children": [ { "instance": "templates/A.json" } ] } })json"}},
         {"templates/B.json: template.children[0].instance: instance cycle: templates/A.json -> templates/B.json -> "
          "templates/A.json",
          "templates/A.json: template.children[0].instance: \"templates/B.json\" failed to load"}},
        {"SceneListNamesAMissingFile",
         {{"scenes.json", R"json({ "scenes": [ "scenes/Nope.json" ] })json"}},
         {"scenes.json: scenes[0]: no file \"scenes/Nope.json\" in the content folder"}},
        {"SceneListNamesATemplate",
         {{"scenes.json", R"json({ "scenes": [ "templates/B.json" ] })json"},
          {"templates/B.json", R"json({ "template": { "name": "B" } })json"}},
         {"scenes.json: scenes[0]: \"templates/B.json\" is not a scene, it is a template"}},
        {"SceneListedTwice",
         {{"scenes.json", R"json({ "scenes": [ "scenes/S.json", "scenes/S.json" ] })json"},
          {"scenes/S.json", R"json({ "scene": "S", "objects": [] })json"}},
         {"scenes.json: scenes[1]: \"scenes/S.json\" is listed twice (first at scenes[0])"}},
        {"DuplicateSceneName",
         {{"scenes/A.json", R"json({ "scene": "Game", "objects": [] })json"},
          {"scenes/B.json", R"json({ "scene": "Game", "objects": [] })json"}},
         {"scenes/B.json: scene: the scene name \"Game\" is already used by scenes/A.json"}},
    };
    // The table is static, so the reference stays valid after the call.
    return cases;
}

// Adds only the parameter to the shared fixture, so a test body has both the folder helpers and
// GetParam.
class ContentErrorTest : public ContentTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ContentErrorTest, ReportsFilePathFieldAndReason) {
    // Every file is written before the load, because a mistake can lie between two of them.
    // DuplicateSceneName, for example, is reported for scenes/B.json since scenes/A.json has
    // already taken the name.
    for (const auto& [path, text] : GetParam().files) folder.Write(path, text);
    Load(false);
    // Order matters when one mistake gives two lines. In InstanceCycle, A is loading when it asks
    // for B, and B then asks for A, which is still unfinished. B reports the cycle first, and only
    // then does A report that B failed to load.
    EXPECT_EQ(ErrorLines(), GetParam().expected);
}

// The lambda turns the case's name into the end of the test name, as in
// Kinds/ContentErrorTest.ReportsFilePathFieldAndReason/InstanceCycle, so one kind of mistake can
// be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Kinds, ContentErrorTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// Four files have a report of their own here, three for their own mistakes and UsesBroken only
// because of the file it instances. The test then checks both sides: the failed ones cannot be
// found, and the good ones are complete.
TEST_F(ContentTest, ABrokenFileLeavesNothingBehindAndTheOthersStillLoad) {
    folder.Write("scenes.json", R"json({ "scenes": [ "scenes/S.json" ] })json");
    // Two objects, Good and its child Part; they are the only ones expected in the template store
    // at the end.
    folder.Write("templates/Good.json", R"json({ "template": { "name": "Good", "children": [ { "name": "Part" } ] } })json");
    // fails after its first children exist
    folder.Write("templates/Broken.json", R"json({ "template": { "name": "Broken", "children": [
        { "name": "Built" }, { "name": "Bad", "components": [ { "type": "Probe", "flag": 1 } ] } ] } })json");
    // Nothing is wrong in this file itself; it fails because the template it instances does.
    folder.Write("templates/UsesBroken.json", R"json({ "template": { "name": "User", "children": [
        { "instance": "templates/Broken.json" } ] } })json");
    folder.Write("data/Bad.json", R"json({ "type": "Loot", "reward": "lots" })json");
    // Refers to a template from a data asset, to show that links between good files survive the
    // failures around them.
    folder.Write("data/Ok.json", R"json({ "type": "Loot", "reward": 1, "spawn": "templates/Good.json" })json");
    // fails after its first root exists
    folder.Write("scenes/S.json", R"json({ "scene": "S", "objects": [ { "name": "First" }, { "name": "" } ] })json");
    // The database is returned and can be asked for content even though the load reported errors.
    AssetDatabase& db = Load(false);

    // Broken's own mistake is reported once, under its own path; UsesBroken says only which file
    // failed. scenes.json gets no line, since the scene file it lists does exist and reports its
    // own mistake.
    EXPECT_EQ(ErrorLines(), (std::vector<std::string>{
                                "data/Bad.json: reward: expected a number, got a string",
                                "scenes/S.json: objects[1].name: the name is empty",
                                "templates/Broken.json: template.children[1].components[0] (Probe).flag: expected "
                                "true or false, got a number",
                                "templates/UsesBroken.json: template.children[0].instance: \"templates/Broken.json\" "
                                "failed to load",
                            }));
    // A failed file is looked up like one that was never there: the result is null, not a
    // half-built object. That holds for templates, assets and scenes alike.
    EXPECT_EQ(db.FindTemplate("templates/Broken.json"), nullptr);
    EXPECT_EQ(db.FindTemplate("templates/UsesBroken.json"), nullptr);
    EXPECT_EQ(db.FindAsset("data/Bad.json"), nullptr);
    // Scenes are found by the name inside the file, not by its path.
    EXPECT_EQ(db.FindScene("S"), nullptr);
    // The count comes from the list in scenes.json, so a failed scene does not shift the numbers
    // of others. The check stops the test if number 0 does not exist, as the next line asks for
    // it.
    ASSERT_EQ(db.SceneCount(), 1);  // the broken scene keeps its number
    // A number inside the count can still give null, so code that walks the scenes by number has
    // to check each one.
    EXPECT_EQ(db.SceneAt(0), nullptr);

    SceneObject& good = Template("templates/Good.json");
    Loot* ok = db.FindAsset<Loot>("data/Ok.json");
    // Stops the test on null, since the next line reads through the pointer.
    ASSERT_NE(ok, nullptr);
    // Compares addresses: the asset must point at the very object the database holds for that
    // path, not at an equal copy.
    EXPECT_EQ(ok->spawn.Get(), &good);

    // Runs a frame before counting, which gives any destruction put off until then the chance to
    // finish.
    Frames(1);
    // A multiset ignores the order of the objects but keeps repeated names, so a second Good left
    // by accident would fail the comparison, where a set would hide it.
    std::multiset<std::string> left;
    // The store's list is flat: the child Part appears in it beside its parent, so leftover
    // children would show up too.
    for (const auto& object : World().TemplateStore().Objects()) left.insert(object->Name());
    // Broken, Built, Bad or User in this list would mean that a failed template left objects
    // behind.
    EXPECT_EQ(left, (std::multiset<std::string>{"Good", "Part"}));
}

// The folder itself is absent here, so the load ends with a single error and a false result.
TEST_F(ContentTest, AMissingContentFolderIsAnError) {
    // A path below the test's own folder that the test does not create.
    const std::filesystem::path missing = folder.Path() / "nowhere";
    // as the engine service it is meant to be
    AssetDatabase& service = engine::EmplaceCurrentService<AssetDatabase>(World(), types);
    // The lookup without arguments must give the same object that was just emplaced, not another
    // one.
    EXPECT_EQ(engine::FindCurrentService<AssetDatabase>(), &service);
    EXPECT_FALSE(service.LoadAll(missing));
    // Must hold before the next line reads the first error.
    ASSERT_EQ(service.Errors().size(), 1u);
    // With no file to name, the report starts with the folder's own path and has no field path.
    EXPECT_EQ(service.Errors()[0].ToString(), missing.string() + ": there is no content folder here");
}

}  // namespace
}  // namespace contenttest

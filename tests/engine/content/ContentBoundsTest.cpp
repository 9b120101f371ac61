// What validation promises about size: numbers inside their declared ranges, references to
// objects carrying what the field needs, names and files of a bounded size. Each mistake in a
// tiny folder, with the exact report it gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentPath.h"
#include "engine/reflect/Reflect.h"
#include "tests/engine/content/ContentTestSupport.h"

using namespace engine;

namespace contenttest {
namespace {

// Tuned numbers with ranges, and references that must point at what carries a Marker (and a Probe).
class Tuned : public Component {
public:
    // The starting values lie inside the ranges declared in Reflect, and steps starts empty.
    float rate = 1;
    int count = 0;
    glm::vec3 size{1};
    std::vector<float> steps;
    Ref<SceneObject> effect;
    std::vector<Ref<SceneObject>> effects;
    Ref<SceneObject> anything;

    // Both ends of a Range are allowed values. On size and steps the range holds for each number
    // in the list, not for the list as a whole. Carrying with two types asks for both on the same
    // object, while anything has no rule and takes any SceneObject.
    static void Reflect(TypeBuilder<Tuned>& t) {
        t.Field("rate", &Tuned::rate).Range(0.5, 10)
            .Field("count", &Tuned::count).Range(0, 100)
            .Field("size", &Tuned::size).Range(0, 1e4)
            .Field("steps", &Tuned::steps).Range(-1, 1)
            .Field("effect", &Tuned::effect).Carrying<Marker>()
            .Field("effects", &Tuned::effects).Carrying<Marker, Probe>()
            .Field("anything", &Tuned::anything);
    }
};

// Each N makes a separate component type with its own name, such as Filler3, so a test can
// lengthen the list of registered names without writing more classes.
template <int N>
class Filler : public Component {
public:
    static void Reflect(TypeBuilder<Filler>& t) { t.Name("Filler" + std::to_string(N)); }
};

class ContentBoundsTest : public ContentTest {
protected:
    // Registered in the constructor, so the type is known before a test body writes or loads a
    // file.
    ContentBoundsTest() { types.RegisterComponent<Tuned>(); }

    // A template "T" whose root carries a Tuned with the given fields.
    void WriteTuned(const std::string& fields) {
        // The fields are spliced in as raw JSON members after the type, without a leading comma.
        // An empty string adds no comma either, because JSON refuses a trailing one. Each call
        // writes the same path, so a later case takes the place of the earlier one.
        folder.Write("templates/T.json",
                     R"json({ "template": { "name": "T", "components": [ { "type": "Tuned")json" +
                         (fields.empty() ? "" : ", " + fields) + " } ] } }");
    }
};

TEST_F(ContentBoundsTest, NumbersAtTheEndsOfTheirRangesLoad) {
    // Each end is touched at least once: rate at its low end, count at its high end, size and
    // steps at both.
    WriteTuned(R"json("rate": 0.5, "count": 100, "size": [0, 10000, 3], "steps": [-1, 0, 1])json");
    Load();
    const Tuned& tuned = Get<Tuned>(Template("templates/T.json"));
    // Exact comparison works here because 0.5 and the whole numbers below have exact float values.
    EXPECT_EQ(tuned.rate, 0.5f);
    EXPECT_EQ(tuned.count, 100);
    EXPECT_EQ(tuned.size, glm::vec3(0, 10000, 3));
    EXPECT_EQ(tuned.steps, (std::vector<float>{-1, 0, 1}));
}

TEST_F(ContentBoundsTest, ANumberOutsideItsRangeNamesTheFilePathAndField) {
    const std::string at = "templates/T.json: template.components[0] (Tuned).";
    // Each case holds one bad number. For size and steps the report gives the number and the field
    // but no index. 3.4e38 still fits a float, whose largest value is about 3.4028e38, so it is
    // the range that refuses it and not the check for numbers too large for a float.
    const std::pair<std::string, std::string> cases[] = {
        {R"json("rate": 0.49)json", at + "rate: 0.49 is outside the range 0.5 to 10 of rate"},
        {R"json("rate": 1e30)json", at + "rate: 1e+30 is outside the range 0.5 to 10 of rate"},
        {R"json("count": -1)json", at + "count: -1 is outside the range 0 to 100 of count"},
        {R"json("size": [1, 3.4e38, 1])json", at + "size: 3.4e+38 is outside the range 0 to 10000 of size"},
        {R"json("steps": [0, 0.5, -2])json", at + "steps: -2 is outside the range -1 to 1 of steps"},
    };
    for (const auto& [fields, expected] : cases) {
        SCOPED_TRACE(fields);
        // Lets go of the previous case's database before its file is replaced, so its templates
        // and errors cannot mix with this case's.
        database.reset();
        WriteTuned(fields);
        Load(false);
        EXPECT_EQ(ErrorLines(), std::vector<std::string>{expected});
    }
}

// A double the float cannot hold has no float value at all; a field without a range still refuses it.
TEST_F(ContentBoundsTest, ANumberBeyondAFloatIsRefusedEvenWithoutARange) {
    // 1e39 is a valid double, so the JSON parses and the refusal comes from the field. The second
    // Probe is wrong too, but the file is given up at its first mistake, so only components[0] is
    // reported.
    folder.Write("templates/P.json",
                 R"json({ "template": { "name": "P", "components": [ { "type": "Probe", "speed": 1e39 },
                        { "type": "Probe", "offset": [0, -1e300, 0] } ] } })json");
    Load(false);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{"templates/P.json: template.components[0] (Probe).speed: "
                                                     "the number 1e+39 is too large for a 32-bit float"});
}

TEST_F(ContentBoundsTest, AnObjectIsPlacedWithinAMillionUnits) {
    // The root of Far sits exactly on the bound at 1e6 and passes; only its child's scale of -2e6
    // is refused. Edge puts position and scale on the bound, on both signs for position.
    folder.Write("templates/Far.json", R"json({ "template": { "name": "Far", "position": [0, 0, 1e6], "children": [
        { "name": "Farther", "scale": [1, -2e6, 1] } ] } })json");
    folder.Write("templates/Edge.json",
                 R"json({ "template": { "name": "Edge", "position": [-1e6, 1e6, 0], "scale": [1e6, 1, 1] } })json");
    Load(false);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{"templates/Far.json: template.children[0].scale: scale -2000000 "
                                                     "is outside -1000000 to 1000000"});
    EXPECT_NE(database->FindTemplate("templates/Edge.json"), nullptr);
}

TEST_F(ContentBoundsTest, AReferenceMustPointAtAnObjectCarryingWhatTheFieldNeeds) {
    // Carries only a Marker: enough for effect, too little for effects.
    folder.Write("templates/Spark.json",
                 R"json({ "template": { "name": "Spark", "components": [ { "type": "Marker" } ] } })json");
    folder.Write("templates/Both.json",
                 R"json({ "template": { "name": "Both", "components": [ { "type": "Marker" }, { "type": "Probe" } ] } })json");
    // The Marker sits on the child Piece, and Track itself has none.
    folder.Write("templates/Track.json", R"json({ "template": { "name": "Track", "children": [
        { "name": "Piece", "components": [ { "type": "Marker" } ] } ] } })json");
    folder.Write("data/L.json", R"json({ "type": "Loot" })json");

    // What carries the components (a Beacon is a Marker) and any object for a field without a rule.
    WriteTuned(R"json("effect": "templates/Spark.json", "effects": ["templates/Both.json"],
                      "anything": "templates/Track.json")json");
    Load();
    const Tuned& tuned = Get<Tuned>(Template("templates/T.json"));
    EXPECT_EQ(tuned.effect.Get(), &Template("templates/Spark.json"));
    // Stops the test here if the list is empty, since the next line reads its first entry.
    ASSERT_EQ(tuned.effects.size(), 1u);
    EXPECT_EQ(tuned.effects[0].Get(), &Template("templates/Both.json"));

    const std::string at = "templates/T.json: template.components[0] (Tuned).";
    // Unlike a range report, one about a list of references gives the index, and it names only the
    // missing component. A ":Marker" suffix makes the path mean the component, so it is refused
    // although Spark carries one. The files written above stay in place; only T.json changes.
    const std::pair<std::string, std::string> cases[] = {
        // a child carrying it is not enough: the object itself is what the game takes
        {R"json("effect": "templates/Track.json")json",
         at + "effect: expected an object carrying Marker, \"templates/Track.json\" (Track) has no Marker"},
        {R"json("effects": ["templates/Both.json", "templates/Spark.json"])json",
         at + "effects[1]: expected an object carrying Marker and Probe, \"templates/Spark.json\" (Spark) has no "
              "Probe"},
        {R"json("effect": "templates/Spark.json:Marker")json",
         at + "effect: expected a SceneObject, \"templates/Spark.json:Marker\" is a Marker"},
        {R"json("effect": "data/L.json")json", at + "effect: expected a SceneObject, \"data/L.json\" is a Loot"},
    };
    for (const auto& [fields, expected] : cases) {
        SCOPED_TRACE(fields);
        database.reset();
        WriteTuned(fields);
        Load(false);
        EXPECT_EQ(ErrorLines(), std::vector<std::string>{expected});
    }
}

TEST(DescribeKnownNamesTest, ListsTheClosestNamesFirst) {
    const std::vector<std::string> names = {"Animator", "Button", "Camera", "Canvas", "Collider",
                                            "Image", "Probe", "Proxy", "Marker", "Beacon"};
    // At most five names are given. Counted in single-letter edits, "Prob" is one from Probe and
    // two from Proxy; Beacon, Button, Image and Marker are all five away, so they go by alphabet
    // and Marker drops out.
    EXPECT_EQ(DescribeKnownNames(names, "Prob"), "closest: Probe, Proxy, Beacon, Button, Image");
    EXPECT_EQ(DescribeKnownNames(names, "camra"), "closest: Camera, Canvas, Beacon, Image, Marker");
    // A short list is given whole and sorted, however far the name is from each entry.
    EXPECT_EQ(DescribeKnownNames({"B", "A"}, "x"), "known: A, B");
    EXPECT_EQ(DescribeKnownNames({}, "x"), "none are registered");
}

// Far longer than any known name: refused at once, and the message quotes only its start.
TEST_F(ContentBoundsTest, AMegabyteTypeNameIsRefusedWithAShortMessage) {
    // More names than are listed whole, as the game has: the closest would be measured.
    types.RegisterComponent<Filler<0>>();
    types.RegisterComponent<Filler<1>>();
    types.RegisterComponent<Filler<2>>();
    types.RegisterComponent<Filler<3>>();
    types.RegisterComponent<Filler<4>>();
    // 1 << 20 is 1048576 letters, of which a message keeps the first 64 and an ellipsis inside the
    // quotes.
    const std::string huge(1 << 20, 'Q');
    folder.Write("templates/T.json",
                 R"json({ "template": { "name": "T", "components": [ { "type": ")json" + huge + "\" } ] } }");
    folder.Write("data/X.json", R"json({ "type": ")json" + huge + "\" }");
    folder.Write("templates/M.json", R"json({ "template": { "name": "M", "components": [ { "type": "Probe", "mood": ")json" +
                                         huge + "\" } ] } }");
    Load(false);
    const std::vector<std::string> lines = ErrorLines();
    // One report for each file; the lines below index into the list, so a wrong count must stop
    // the test.
    ASSERT_EQ(lines.size(), 3u);
    const std::string quoted = "\"" + std::string(64, 'Q') + "…\"";
    // Reports follow the order of the paths, not the order in which the files were written.
    EXPECT_EQ(lines[0], "data/X.json: type: unknown data asset type " + quoted + " (known: Loot)");
    EXPECT_EQ(lines[1], "templates/M.json: template.components[0] (Probe).mood: unknown value " + quoted +
                            " (expected one of: Calm, Angry)");
    // Nine component types are registered: Beacon, Marker, Probe, Tuned and five Fillers. For a
    // name this long the first five by alphabet are given as "among them" instead of the closest.
    EXPECT_EQ(lines[2], "templates/T.json: template.components[0].type: unknown component type " + quoted +
                            " (among them: Beacon, Filler0, Filler1, Filler2, Filler3)");
}

TEST_F(ContentBoundsTest, AContentFileBeyondSixteenMebibytesIsRefusedUnread) {
    // Spaces between brackets are legal JSON, so size is the only thing that can be wrong. The
    // text around them takes 32 bytes, which puts Big 32 bytes over 16 MiB and Fits, with 64
    // spaces fewer, 32 bytes under.
    folder.Write("data/Big.json", R"json({ "type": "Loot", "counts": [)json" + std::string(16 << 20, ' ') + "] }");
    folder.Write("data/Fits.json", R"json({ "type": "Loot", "counts": [)json" + std::string((16 << 20) - 64, ' ') +
                                      "] }");
    AssetDatabase& db = Load(false);
    EXPECT_EQ(ErrorLines(),
              std::vector<std::string>{"data/Big.json: the file is larger than 16 MiB, the most a content file may hold"});
    EXPECT_NE(db.FindAsset("data/Fits.json"), nullptr);
}

}  // namespace
}  // namespace contenttest

// Templates: every field kind, nested instances with overrides, and references of every form.
#include <gtest/gtest.h>

#include "engine/core/Rotation.h"
#include "tests/engine/content/ContentTestSupport.h"

using namespace engine;

namespace contenttest {
namespace {

// Gives layer names their numbers, so the test can use "Player" and expect 8, or use "Enemy" in a
// mask and expect bit 9.
constexpr const char* kTemplateLayers = R"json({ "layers": { "Default": 0, "Player": 8, "Enemy": 9 } })json";

// Compares by the angle between the rotations with a small tolerance, since converting from Euler
// angles leaves rounding that an exact comparison would reject.
void ExpectRotation(const glm::quat& actual, const glm::vec3& euler) {
    EXPECT_LT(AngleBetween(actual, QuaternionFromEuler(euler)), 0.01f);
}

// One file sets each reflected field of Probe, and the checks follow the same order: the root's
// own properties, its children, its fields, then its references. Values differ from the member
// defaults wherever a field is set, so a field that was skipped cannot pass by accident.
TEST_F(ContentTest, TemplateReadsObjectsChildrenAndEveryFieldKind) {
    folder.Write("layers.json", kTemplateLayers);
    folder.Write("templates/Unit.json", R"json({
        // comments are allowed
        "template": {
            "name": "Unit", "tag": "Player", "layer": "Player",
            "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
            "components": [
                { "type": "Probe", "speed": 2.5, "count": -7, "flag": true, "label": "lead", "mood": "Angry",
                  "offset": [1, 0, -1], "turn": [30, 0, 0], "tint": "#FF8000", "mask": ["Player", "Enemy"],
                  "list": [3, 1, 2], "table": { "a": 1.5, "b": -2 },
                  "stage": { "count": 4, "label": "boss", "spot": "Hand" },
                  "stages": [ { "count": 1 }, { "count": 2, "spot": "" } ],
                  "target": "Hand/Gun", "partner": ":Probe", "marker": "Tail:Marker",
                  "onHit": [ { "target": "Hand/Gun:Probe", "operation": "Open" } ] },
                { "type": "Marker", "value": 9 }
            ],
            "children": [
                { "name": "Hand", "position": [0, 1, 0], "active": false, "layer": 9,
                  "children": [ { "name": "Gun", "components": [ { "type": "Probe", "enabled": false } ] } ] },
                { "name": "Tail", "components": [ { "type": "Beacon", "value": 3, "range": 1.5 } ] }
            ]
        }
    })json");
    Load();

    SceneObject& unit = Template("templates/Unit.json");
    EXPECT_TRUE(unit.IsTemplate());
    EXPECT_EQ(unit.Name(), "Unit");
    EXPECT_EQ(unit.Tag(), "Player");
    // The name "Player" goes through layers.json to 8; Hand below gives the number 9 directly, and
    // both forms must work.
    EXPECT_EQ(unit.Layer(), 8);
    EXPECT_EQ(unit.Node().LocalPosition(), glm::vec3(1, 2, 3));
    ExpectRotation(unit.Node().LocalRotation(), {0, 90, 0});
    EXPECT_EQ(unit.Node().LocalScale(), glm::vec3(2, 2, 2));
    ASSERT_EQ(unit.Node().ChildCount(), 2u);
    EXPECT_EQ(unit.Node().Child(0)->Owner().Name(), "Hand");
    EXPECT_EQ(unit.Node().Child(1)->Owner().Name(), "Tail");

    SceneObject& hand = At(unit, "Hand");
    SceneObject& gun = At(unit, "Hand/Gun");
    SceneObject& tail = At(unit, "Tail");
    // ActiveSelf is the object's own flag. Hand is switched off in the file, while its sibling
    // Tail keeps the default.
    EXPECT_FALSE(hand.ActiveSelf());
    EXPECT_EQ(hand.Layer(), 9);
    // Tag and layer are not inherited: the root has "Player" and 8, yet Hand without a tag gets
    // "Untagged" and Tail without a layer gets 0.
    EXPECT_EQ(hand.Tag(), "Untagged");
    EXPECT_EQ(hand.Node().LocalPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(tail.Layer(), 0);
    EXPECT_TRUE(tail.ActiveSelf());

    ASSERT_EQ(unit.Components().size(), 2u);
    Probe& probe = Get<Probe>(unit);
    EXPECT_EQ(probe.speed, 2.5f);
    EXPECT_EQ(probe.count, -7);
    EXPECT_TRUE(probe.flag);
    EXPECT_EQ(probe.label, "lead");
    EXPECT_EQ(probe.mood, Mood::Angry);
    EXPECT_EQ(probe.offset, glm::vec3(1, 0, -1));
    ExpectRotation(probe.turn, {30, 0, 0});
    // FF, 80 and 00 are 255, 128 and 0, each divided by 255. The text has no alpha digits, so
    // alpha comes out as 1.
    EXPECT_EQ(probe.tint, (Color{1, 128.0f / 255.0f, 0, 1}));
    // A mask holds one bit per layer number: Player at 8 gives 256 and Enemy at 9 gives 512,
    // together 768.
    EXPECT_EQ(probe.mask.value, (1u << 8) | (1u << 9));
    EXPECT_EQ(probe.list, (std::vector<int>{3, 1, 2}));
    // The -2 is written without a decimal point and must still be read as a float.
    EXPECT_EQ(probe.table, (std::map<std::string, float>{{"a", 1.5f}, {"b", -2.0f}}));
    EXPECT_EQ(probe.stage.count, 4);
    EXPECT_EQ(probe.stage.label, "boss");
    EXPECT_EQ(probe.stage.spot.Get(), &hand);
    ASSERT_EQ(probe.stages.size(), 2u);
    EXPECT_EQ(probe.stages[0].count, 1);
    // A reference left out stays null, whereas the empty path in the next stage names the file's
    // root. The two must not be confused.
    EXPECT_TRUE(probe.stages[0].spot.IsNull());
    EXPECT_EQ(probe.stages[1].spot.Get(), &unit);
    // forward references: the children did not exist yet when the root's fields were read
    EXPECT_EQ(probe.target.Get(), &gun);
    // Nothing stands before the colon in ":Probe", so the object is the file's root and the
    // component is this probe itself.
    EXPECT_EQ(probe.partner.Get(), &probe);
    EXPECT_EQ(probe.marker.Get(), tail.GetComponent<Beacon>());  // found through its base type
    ASSERT_EQ(probe.onHit.Bindings().size(), 1u);
    // The part before the colon walks down by child names, Hand then Gun, and the part after it
    // picks the component there.
    EXPECT_EQ(probe.onHit.Bindings()[0].target.Get(), gun.GetComponent<Probe>());
    EXPECT_EQ(probe.onHit.Bindings()[0].operation, "Open");
    EXPECT_EQ(Get<Marker>(unit).value, 9);
    // Value is declared in Marker and range in Beacon, so this shows that fields of the reflected
    // base are read as well.
    EXPECT_EQ(Get<Beacon>(tail).value, 3);
    EXPECT_EQ(Get<Beacon>(tail).range, 1.5f);

    // Gun's probe is disabled in the file; the root's probe does not mention the flag and stays
    // enabled.
    EXPECT_FALSE(Get<Probe>(gun).IsEnabled());
    EXPECT_TRUE(probe.IsEnabled());
    // template components are data: never created
    EXPECT_FALSE(probe.IsCreated());
    EXPECT_EQ(probe.awakeCount, 0);
}

// Three levels of nesting: Course holds two copies of Gate, and each Gate holds a copy of Lamp.
// Left carries the changes and Right is left plain, so Right shows what a copy looks like
// unchanged and whether Left's overrides leaked into it.
TEST_F(ContentTest, NestedInstancesCopyTheirTemplatesAndApplyOverrides) {
    folder.Write("templates/Lamp.json", R"json({ "template": {
        "name": "Lamp", "components": [ { "type": "Probe", "label": "lamp", "target": "Bulb" } ],
        "children": [ { "name": "Bulb", "components": [ { "type": "Marker", "value": 1 } ] } ] } })json");
    // The Sensor's probe has count 1 and no target. The overrides in Course change both, which
    // lets the checks below tell the original from the changed copy.
    folder.Write("templates/Gate.json", R"json({ "template": {
        "name": "Gate",
        "components": [ { "type": "Probe", "label": "gate", "target": "Sensor", "partner": "Sensor:Probe" } ],
        "children": [
            { "name": "Sensor", "components": [ { "type": "Probe", "count": 1 } ] },
            { "instance": "templates/Lamp.json", "name": "Light", "position": [0, 3, 0] }
        ] } })json");
    // Sorts before Gate.json, so Gate and Lamp load on demand.
    folder.Write("templates/Course.json", R"json({ "template": {
        "name": "Course",
        "components": [ { "type": "Probe", "target": "Left/Sensor", "partner": "Right:Probe" } ],
        "children": [
            { "instance": "templates/Gate.json", "name": "Left", "tag": "Finish", "layer": 3, "active": false,
              "position": [-2, 0, 5], "rotation": [0, 45, 0], "scale": [1, 2, 1],
              "overrides": {
                  "Sensor:Probe": { "count": 5, "target": "Right" },
                  ":Probe": { "label": "left gate" },
                  "Light/Bulb:Marker": { "value": 7 }
              },
              "components": [ { "type": "Marker", "value": 42 } ],
              "children": [ { "name": "Flag", "components": [ { "type": "Probe", "target": "Left/Sensor" } ] } ] },
            { "instance": "templates/Gate.json", "name": "Right" }
        ] } })json");
    // A template whose root is an instance.
    folder.Write("templates/Wide.json", R"json({ "template": {
        "instance": "templates/Gate.json", "name": "WideGate", "scale": [3, 1, 1] } })json");
    Load();

    SceneObject& gate = Template("templates/Gate.json");
    SceneObject& course = Template("templates/Course.json");
    SceneObject& left = At(course, "Left");
    SceneObject& right = At(course, "Right");

    // the instance's own name, flags and placement replace the template root's
    EXPECT_EQ(left.Node().Parent(), &course.Node());
    EXPECT_EQ(left.Tag(), "Finish");
    EXPECT_EQ(left.Layer(), 3);
    EXPECT_FALSE(left.ActiveSelf());
    // These come from the instance entry in Course. Right gives none of them, so it keeps the
    // values of Gate's root: active, untagged and at the origin.
    EXPECT_EQ(left.Node().LocalPosition(), glm::vec3(-2, 0, 5));
    ExpectRotation(left.Node().LocalRotation(), {0, 45, 0});
    EXPECT_EQ(left.Node().LocalScale(), glm::vec3(1, 2, 1));
    EXPECT_EQ(right.Tag(), "Untagged");
    EXPECT_TRUE(right.ActiveSelf());
    EXPECT_EQ(right.Node().LocalPosition(), glm::vec3(0));

    // references inside a copy point inside that copy, at every depth
    Probe& leftProbe = Get<Probe>(left);
    // The path "Sensor" was written once in Gate.json, yet each copy must end at its own Sensor.
    // Pointers are compared because the names are the same in both copies.
    EXPECT_EQ(leftProbe.target.Get(), &At(left, "Sensor"));
    EXPECT_EQ(leftProbe.partner.Get(), At(left, "Sensor").GetComponent<Probe>());
    EXPECT_EQ(Get<Probe>(right).target.Get(), &At(right, "Sensor"));
    EXPECT_EQ(Get<Probe>(At(left, "Light")).target.Get(), &At(left, "Light/Bulb"));
    // The position set on the Lamp instance inside Gate.json must survive when Gate is itself
    // copied into Course.
    EXPECT_EQ(At(left, "Light").Node().LocalPosition(), glm::vec3(0, 3, 0));

    // overrides, with paths of the outer file
    EXPECT_EQ(leftProbe.label, "left gate");
    // The override key "Sensor:Probe" is a path inside the instance, while the target value
    // "Right" is a path from Course's root. Gate has no object named Right, so resolving the value
    // inside the instance could not find it.
    EXPECT_EQ(Get<Probe>(At(left, "Sensor")).count, 5);
    EXPECT_EQ(Get<Probe>(At(left, "Sensor")).target.Get(), &right);
    // The key "Light/Bulb:Marker" reaches through the nested Lamp instance, two templates below
    // the file that holds the override.
    EXPECT_EQ(Get<Marker>(At(left, "Light/Bulb")).value, 7);
    // Right still has the template's values, 1 and 1, so the overrides 5 and 7 were applied to
    // Left's copy alone.
    EXPECT_EQ(Get<Probe>(At(right, "Sensor")).count, 1);
    EXPECT_EQ(Get<Marker>(At(right, "Light/Bulb")).value, 1);

    // extra components and children
    ASSERT_EQ(left.Components().size(), 2u);
    // Components of the instance entry follow the copied ones: index 0 is Gate's Probe and index 1
    // the added Marker.
    EXPECT_EQ(dynamic_cast<Marker*>(left.Components()[1].get())->value, 42);
    ASSERT_EQ(left.Node().ChildCount(), 3u);
    // Gate's own children, Sensor and Light, keep indices 0 and 1, and the added Flag comes after
    // them at index 2.
    EXPECT_EQ(left.Node().Child(2)->Owner().Name(), "Flag");
    // Flag is a child of Left but still writes "Left/Sensor", because paths start at the root of
    // the file they are written in.
    EXPECT_EQ(Get<Probe>(At(left, "Flag")).target.Get(), &At(left, "Sensor"));
    EXPECT_EQ(right.Node().ChildCount(), 2u);

    // the outer template's own references reach into the instances
    EXPECT_EQ(Get<Probe>(course).target.Get(), &At(left, "Sensor"));
    EXPECT_EQ(Get<Probe>(course).partner.Get(), right.GetComponent<Probe>());

    // the source template is untouched and its references stay its own
    EXPECT_EQ(gate.Name(), "Gate");
    // Left has two components and three children by now. The template keeps one and two, so the
    // additions went into the copy.
    EXPECT_EQ(gate.Components().size(), 1u);
    EXPECT_EQ(gate.Node().ChildCount(), 2u);
    EXPECT_EQ(Get<Probe>(gate).label, "gate");
    EXPECT_EQ(Get<Probe>(gate).target.Get(), &At(gate, "Sensor"));
    EXPECT_EQ(Get<Probe>(At(gate, "Sensor")).count, 1);
    // The override pointed Left's Sensor at Right. A target here would mean that the copy still
    // shared its component with the template.
    EXPECT_TRUE(Get<Probe>(At(gate, "Sensor")).target.IsNull());
    EXPECT_EQ(Get<Marker>(At(gate, "Light/Bulb")).value, 1);
    EXPECT_TRUE(gate.ActiveSelf());

    SceneObject& wide = Template("templates/Wide.json");
    EXPECT_EQ(wide.Name(), "WideGate");
    // The instance is the root of Wide.json itself, so it has no parent and must count as a
    // template in its own right, with its references moved to its own Sensor.
    EXPECT_EQ(wide.Node().Parent(), nullptr);
    EXPECT_TRUE(wide.IsTemplate());
    EXPECT_EQ(wide.Node().LocalScale(), glm::vec3(3, 1, 1));
    EXPECT_EQ(Get<Probe>(wide).target.Get(), &At(wide, "Sensor"));
}

// Covers references that leave their file, name it by its own path, or run in a circle. A circle
// can resolve only if a file that is still loading can already be referred to, so it is entered
// once from an asset and once from a template.
TEST_F(ContentTest, ReferencesReachOtherFilesAndResolveInCycles) {
    folder.Write("templates/Armory.json", R"json({ "template": {
        "name": "Armory",
        "components": [ { "type": "Probe",
            "target": "templates/Gate.json", "partner": "templates/Gate.json:Probe", "loot": "data/Chest.json",
            "marker": "Rack:Marker", "stage": { "spot": "templates/Armory.json" },
            "onHit": [ { "target": ":Probe", "operation": "Open" }, { "target": "Rack:Probe", "operation": "Open" } ] } ],
        "children": [ { "name": "Rack", "components": [ { "type": "Beacon" }, { "type": "Probe", "target": "" } ] } ]
    } })json");
    // Loads after Armory, which refers to both its root and its Probe.
    folder.Write("templates/Gate.json", R"json({ "template": { "name": "Gate", "components": [ { "type": "Probe" } ] } })json");
    // asset first in load order: it pulls the template in, which refers back to the asset
    folder.Write("data/Chest.json", R"json({ "type": "Loot", "reward": 12.5, "counts": [1, 2],
        "spawn": "templates/Spawner.json", "keeper": "templates/Spawner.json:Probe", "next": "data/Chest.json" })json");
    folder.Write("templates/Spawner.json", R"json({ "template": {
        "name": "Spawner", "components": [ { "type": "Probe", "loot": "data/Chest.json" } ] } })json");
    // template first in load order: the same cycle the other way round
    folder.Write("templates/Altar.json", R"json({ "template": {
        "name": "Altar", "components": [ { "type": "Probe", "loot": "treasure/Relic.json" } ] } })json");
    // The folder name treasure sorts after templates, so Altar is met first here, while
    // data/Chest.json comes before Spawner.
    folder.Write("treasure/Relic.json", R"json({ "type": "Loot", "spawn": "templates/Altar.json",
        "keeper": "templates/Altar.json:Probe", "next": null })json");
    Load();

    SceneObject& armory = Template("templates/Armory.json");
    SceneObject& gate = Template("templates/Gate.json");
    Loot* chest = database->FindAsset<Loot>("data/Chest.json");
    ASSERT_NE(chest, nullptr);
    Probe& probe = Get<Probe>(armory);
    // A file path refers to the template object itself, not to a copy of it, so the pointers must
    // be equal.
    EXPECT_EQ(probe.target.Get(), &gate);
    EXPECT_EQ(probe.partner.Get(), gate.GetComponent<Probe>());
    EXPECT_EQ(probe.loot.Get(), chest);
    EXPECT_EQ(probe.marker.Get(), At(armory, "Rack").GetComponent<Beacon>());
    // Armory names its own file, which must lead to the root being loaded and not start a second
    // load.
    EXPECT_EQ(probe.stage.spot.Get(), &armory);
    ASSERT_EQ(probe.onHit.Bindings().size(), 2u);
    EXPECT_EQ(probe.onHit.Bindings()[0].target.Get(), &probe);
    // Rack carries a Beacon before its Probe, so the binding has to be matched by type and not by
    // position.
    EXPECT_EQ(probe.onHit.Bindings()[1].target.Get(), At(armory, "Rack").GetComponent<Probe>());
    // The empty path sits on Rack yet gives Armory: it means the root of the file, not the object
    // that holds the component.
    EXPECT_EQ(Get<Probe>(At(armory, "Rack")).target.Get(), &armory);

    EXPECT_EQ(chest->Path(), "data/Chest.json");
    EXPECT_EQ(chest->reward, 12.5f);
    EXPECT_EQ(chest->counts, (std::vector<int>{1, 2}));
    SceneObject& spawner = Template("templates/Spawner.json");
    EXPECT_EQ(chest->spawn.Get(), &spawner);
    EXPECT_EQ(chest->keeper.Get(), spawner.GetComponent<Probe>());
    // The chest names itself as next, the shortest possible circle.
    EXPECT_EQ(chest->next.Get(), chest);
    // Together with the spawn check this closes the circle: the chest points at the spawner and
    // the spawner's probe back at the same chest, so neither was loaded twice.
    EXPECT_EQ(Get<Probe>(spawner).loot.Get(), chest);

    Loot* relic = database->FindAsset<Loot>("treasure/Relic.json");
    ASSERT_NE(relic, nullptr);
    SceneObject& altar = Template("templates/Altar.json");
    EXPECT_EQ(Get<Probe>(altar).loot.Get(), relic);
    EXPECT_EQ(relic->spawn.Get(), &altar);
    EXPECT_EQ(relic->keeper.Get(), altar.GetComponent<Probe>());
    // An explicit null is accepted as a value and leaves the reference empty.
    EXPECT_TRUE(relic->next.IsNull());

    // lookups by kind
    EXPECT_EQ(database->FindTemplate("data/Chest.json"), nullptr);
    // A path that exists but holds the other kind gives null, just as an unknown path does.
    EXPECT_EQ(database->FindAsset("templates/Gate.json"), nullptr);
    EXPECT_EQ(database->FindTemplate("templates/Nope.json"), nullptr);
}

}  // namespace
}  // namespace contenttest

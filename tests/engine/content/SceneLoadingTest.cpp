// Scenes: the numbered list, roots that refer to each other, and building live copies.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "tests/engine/content/ContentTestSupport.h"

using namespace engine;

namespace contenttest {
namespace {

// Writes a small content folder in its constructor, so each test begins with the files in place
// and calls Load() itself.
class SceneLoadingTest : public ContentTest {
protected:
    SceneLoadingTest() {
        folder.Write("scenes.json", R"json({ "scenes": [ "scenes/Menu.json", "scenes/Game.json" ] })json");
        // Main's Probe points up at its own root, a reference from child to ancestor.
        folder.Write("scenes/Menu.json", R"json({ "scene": "Menu", "objects": [
            { "name": "Canvas", "children": [ { "name": "Main", "components": [ { "type": "Probe", "target": "Canvas" } ] } ] }
        ] })json");
        // References run both ways across the roots: Leader names Follower and its child Hat
        // before either has been read, Follower points back to Leader and on to Gate1, which is an
        // instance of a template. They can resolve only once the whole scene is known.
        folder.Write("scenes/Game.json", R"json({ "scene": "Game", "objects": [
            { "name": "Leader", "components": [ { "type": "Probe", "partner": "Follower:Probe", "target": "Follower/Hat",
                "onHit": [ { "target": "Follower:Probe", "operation": "Open" } ] } ] },
            { "name": "Follower", "components": [ { "type": "Probe", "target": "Leader", "partner": "Gate1:Probe" } ],
              "children": [ { "name": "Hat" } ] },
            { "instance": "templates/Gate.json", "name": "Gate1", "position": [0, 0, 10] }
        ] })json");
        // Left out of scenes.json on purpose of the listing test: it must load, yet get no number.
        folder.Write("scenes/Extra.json", R"json({ "scene": "Extra", "objects": [] })json");
        // "Sensor" is relative to the template's own root, so every instance has to find its own
        // Sensor.
        folder.Write("templates/Gate.json", R"json({ "template": { "name": "Gate",
            "components": [ { "type": "Probe", "target": "Sensor" } ], "children": [ { "name": "Sensor" } ] } })json");
    }

    // The roots of one built copy by name.
    struct Built {
        SceneObject* leader;
        SceneObject* follower;
        SceneObject* gate;
    };
    // Takes the roots in file order: Leader, Follower, Gate1. The size check does not stop the
    // test, so at() is what keeps a short list from being read past its end.
    static Built Split(const std::vector<SceneObject*>& roots) {
        EXPECT_EQ(roots.size(), 3u);
        return {roots.at(0), roots.at(1), roots.at(2)};
    }
    // Compares addresses, not names: a reference still aimed at a prototype or at another copy
    // would have the right name but fail here.
    void ExpectOwnReferences(const Built& b, Scene& scene) {
        for (SceneObject* root : {b.leader, b.follower, b.gate}) {
            EXPECT_EQ(root->GetScene(), &scene);
            EXPECT_FALSE(root->IsTemplate());
            EXPECT_TRUE(root->ActiveInHierarchy());
            // Exactly 1: the copy woke, and it did not wake twice.
            EXPECT_EQ(Get<Probe>(*root).awakeCount, 1) << root->Name();
        }
        EXPECT_EQ(b.leader->Name(), "Leader");
        EXPECT_EQ(Get<Probe>(*b.leader).partner.Get(), b.follower->GetComponent<Probe>());
        EXPECT_EQ(Get<Probe>(*b.leader).target.Get(), &At(*b.follower, "Hat"));
        EXPECT_EQ(Get<Probe>(*b.leader).onHit.Bindings().at(0).target.Get(), b.follower->GetComponent<Probe>());
        EXPECT_EQ(Get<Probe>(*b.follower).target.Get(), b.leader);
        EXPECT_EQ(Get<Probe>(*b.follower).partner.Get(), b.gate->GetComponent<Probe>());
        EXPECT_EQ(Get<Probe>(*b.gate).target.Get(), &At(*b.gate, "Sensor"));
        // The position comes from the instance entry in the scene, not from the template.
        EXPECT_EQ(b.gate->Node().Position(), glm::vec3(0, 0, 10));
    }
};

TEST_F(SceneLoadingTest, TheListNumbersScenesAndUnlistedOnesStillLoad) {
    AssetDatabase& db = Load();
    ASSERT_EQ(db.SceneCount(), 2);
    ASSERT_NE(db.SceneAt(0), nullptr);
    EXPECT_EQ(db.SceneAt(0)->name, "Menu");
    EXPECT_EQ(db.SceneAt(0)->buildIndex, 0);
    EXPECT_EQ(db.SceneAt(0)->file, "scenes/Menu.json");
    ASSERT_NE(db.SceneAt(1), nullptr);
    EXPECT_EQ(db.SceneAt(1)->name, "Game");
    EXPECT_EQ(db.SceneAt(1)->buildIndex, 1);
    // One past the end and a negative index both give null, so -1, the buildIndex of an unlisted
    // scene, finds nothing either.
    EXPECT_EQ(db.SceneAt(2), nullptr);
    EXPECT_EQ(db.SceneAt(-1), nullptr);
    EXPECT_EQ(db.FindScene("Game"), db.SceneAt(1));
    ASSERT_NE(db.FindScene("Extra"), nullptr);
    EXPECT_EQ(db.FindScene("Extra")->buildIndex, -1);
    EXPECT_TRUE(db.FindScene("Extra")->roots.empty());
    EXPECT_EQ(db.FindScene("Nope"), nullptr);

    // the prototypes are template objects that never run
    const SceneDescription& game = *db.FindScene("Game");
    ASSERT_EQ(game.roots.size(), 3u);
    for (const SceneObject* root : game.roots) {
        EXPECT_TRUE(root->IsTemplate());
        EXPECT_EQ(root->GetComponent<Probe>()->awakeCount, 0);
    }
    const SceneObject& menuCanvas = *db.FindScene("Menu")->roots.at(0);
    // References inside a prototype are already resolved, to the prototype's own objects.
    EXPECT_EQ(menuCanvas.Node().Find("Main")->Owner().GetComponent<Probe>()->target.Get(), &menuCanvas);
}

TEST_F(SceneLoadingTest, EachBuiltCopyRefersToItselfAndIsAwake) {
    AssetDatabase& db = Load();
    const SceneDescription& game = *db.FindScene("Game");
    // Two scenes share one name and build index, so the copies can be told apart by address alone.
    Scene& first = World().CreateScene("Game", game.buildIndex);
    Scene& second = World().CreateScene("Game", game.buildIndex);
    const Built a = Split(db.BuildScene(game, first));
    const Built b = Split(db.BuildScene(game, second));
    ExpectOwnReferences(a, first);
    ExpectOwnReferences(b, second);
    EXPECT_NE(a.leader, b.leader);

    // wired events reach the copy of their own scene only
    Get<Probe>(*a.leader).onHit.Invoke();
    // Leader's onHit is bound to Open on Follower's Probe. One Invoke on the first copy must raise
    // that counter from 0 to 1 and leave the second copy's and the prototype's at 0.
    EXPECT_EQ(Get<Probe>(*a.follower).opened, 1);
    EXPECT_EQ(Get<Probe>(*b.follower).opened, 0);
    EXPECT_EQ(game.roots[1]->GetComponent<Probe>()->opened, 0);

    // the prototypes did not change
    EXPECT_EQ(game.roots[0]->GetComponent<Probe>()->partner.Get(), game.roots[1]->GetComponent<Probe>());
    EXPECT_EQ(game.roots[0]->GetComponent<Probe>()->awakeCount, 0);
}

}  // namespace
}  // namespace contenttest

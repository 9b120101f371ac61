// The module's types in content: registration, a controller asset read and checked, and an
// animator and effect in a template that reach their controller by path.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/anim/Anim.h"
#include "engine/content/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Gives each test a content folder on disk and a registry holding the animation types. A test
// writes files with Write, then calls LoadErrors, which loads the whole folder and leaves the
// database ready for lookups.
class AnimContentTest : public enginetest::EngineFixture {
protected:
    AnimContentTest() {
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for tests within one process.
        static int s_counter = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("squadrun-anim-" + std::to_string(::getpid()) + "-" + std::to_string(++s_counter));
        // A process that ended early may have left a folder under the same id, and its files would
        // be loaded along with the new ones.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Registration has to come before any load, since content refers to these types by name.
        RegisterAnimTypes(types);
    }
    ~AnimContentTest() override {
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // Creates missing parent folders and replaces a file of the same name. The stream closes with
    // the statement, so the text is on disk when this returns.
    void Write(const std::string& relative, const std::string& text) {
        const auto file = folder / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::vector<std::string> LoadErrors() {
        // emplace destroys the previous database and builds a new one, so each call reads the
        // folder from scratch and errors from an earlier load do not carry over.
        database.emplace(World(), types);
        database->LoadAll(folder);
        std::vector<std::string> lines;
        for (const ContentError& error : database->Errors()) lines.push_back(error.ToString());
        return lines;
    }

    std::filesystem::path folder;
    TypeRegistry types;
    // Empty until LoadErrors has run, so look nothing up before that. It is declared after
    // `types`, and is therefore destroyed before the registry it was built with.
    std::optional<AssetDatabase> database;
};

TEST_F(AnimContentTest, RegistersTheComponentsAndTheControllerAsset) {
    ASSERT_NE(types.FindComponent("Animator"), nullptr);
    ASSERT_NE(types.FindComponent("ParticleEffect"), nullptr);
    ASSERT_NE(types.FindAsset("AnimatorController"), nullptr);
    // The lists are compared in order, so adding, renaming or moving a field has to be matched
    // here.
    EXPECT_EQ(types.FindComponent("Animator")->info->FieldNames(), (std::vector<std::string>{"controller", "speed"}));
    EXPECT_EQ(types.FindComponent("ParticleEffect")->info->FieldNames(),
              (std::vector<std::string>{"duration", "looping", "playOnEnable", "count", "lifetime", "speed", "size",
                                        "color"}));
    // designers may wire the effect's Play and Stop to events
    EXPECT_NE(types.FindComponent("ParticleEffect")->type->FindOperation("Play"), nullptr);
    EXPECT_NE(types.FindComponent("ParticleEffect")->type->FindOperation("Stop"), nullptr);
}

TEST_F(AnimContentTest, TemplateAnimatorPlaysTheControllerItNames) {
    Write("anim/Soldier.json", R"json({ "type": "AnimatorController", "states": [
        { "name": "Idle", "length": 1.5 },
        { "name": "Move", "length": 0.5 },
        { "name": "Death", "length": 0.8, "loop": false } ] })json");
    Write("templates/Soldier.json", R"json({ "template": { "name": "Soldier", "components": [
        { "type": "Animator", "controller": "anim/Soldier.json", "speed": 1.5 },
        { "type": "ParticleEffect", "duration": 2, "looping": true, "count": 30, "color": "#FF0000" } ] } })json");
    // Besides checking for errors, this call does the load that the lookups below depend on.
    ASSERT_EQ(LoadErrors(), std::vector<std::string>{});

    const auto* asset = database->FindAsset<AnimatorController>("anim/Soldier.json");
    ASSERT_NE(asset, nullptr);
    ASSERT_EQ(asset->states.Count(), 3);
    EXPECT_EQ(asset->states[0].name, "Idle");
    EXPECT_FLOAT_EQ(asset->states[0].length, 1.5f);
    EXPECT_TRUE(asset->states[1].loop) << "states loop unless they say otherwise";
    EXPECT_FALSE(asset->states[2].loop);
    // Index 2 is Death, the third state: the stored hash must be the one that StringToHash gives
    // for the name.
    EXPECT_EQ(asset->states.HashAt(2), Animator::StringToHash("Death"));

    SceneObject* soldier = Instantiate(*database->FindTemplate("templates/Soldier.json"));
    auto* animator = soldier->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // Compares addresses: the animator refers to the loaded asset itself, not to a copy of it.
    EXPECT_EQ(animator->controller.Get(), asset);
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->CrossFade(Animator::StringToHash("Move"), 0.1f);
    // 0.1 of Idle's 1.5 s is 0.15 s. The animator's speed of 1.5 does not enter into it, or the
    // result would be 0.1.
    EXPECT_FLOAT_EQ(animator->BlendDuration(), 0.15f);

    auto* effect = soldier->GetComponent<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->duration, 2.0f);
    EXPECT_TRUE(effect->looping);
    EXPECT_EQ(effect->count, 30);
    // A color written with six digits comes out fully opaque, with alpha 1.
    EXPECT_EQ(effect->color, (Color{1, 0, 0, 1}));
    // The template leaves playOnEnable out, and the effect then stays still after it is created,
    // even though it loops.
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(AnimContentTest, BadStateListsNameTheFileTheStateAndTheField) {
    struct Case {
        const char* states;
        const char* expected;
    };
    // The index in each message is that of the entry at fault, counted from zero. For a repeated
    // name it is the later entry, states[2], and not the first use. An entry without a length
    // raises no error, as the plain Idle entries show. The last pair is a known FNV-1a collision:
    // states are found by hash, so two names sharing one could not be told apart.
    const Case cases[] = {
        {R"("Idle")", "anim/Bad.json: states: expected an array of states, got a string"},
        {R"([])", "anim/Bad.json: states: a controller needs at least one state"},
        {R"([{ "length": 1 }])", "anim/Bad.json: states[0].name: every state needs a non-empty name"},
        {R"([{ "name": "Idle" }, { "name": "Move", "length": 0 }])",
         "anim/Bad.json: states[1].length: the length of state \"Move\" must be a number of seconds above 0"},
        {R"([{ "name": "Idle", "length": -2 }])",
         "anim/Bad.json: states[0].length: the length of state \"Idle\" must be a number of seconds above 0"},
        {R"([{ "name": "Idle" }, { "name": "Move" }, { "name": "Idle" }])",
         "anim/Bad.json: states[2].name: state \"Idle\" is listed twice"},
        {R"([{ "name": "liquid" }, { "name": "costarring" }])",
         "anim/Bad.json: states[1].name: state \"costarring\" has the same hash as \"liquid\"; rename one of them"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states);
        Write("anim/Bad.json", std::string(R"({ "type": "AnimatorController", "states": )") + c.states + " }");
        // The whole list is compared, so a bad entry must give exactly one error with no follow-up
        // errors behind it.
        EXPECT_EQ(LoadErrors(), std::vector<std::string>{c.expected});
    }
}

// Values a frame cannot draw or step are content errors at the component, also when an
// instance overrides them, never a run that aborts allocating two billion particles.
TEST_F(AnimContentTest, EffectsBeyondWhatAFrameCanDrawAreContentErrors) {
    struct Case {
        const char* fields;
        const char* expected;
    };
    // 1e-30 is above 0 and would pass the general rule for durations, so it shows that looping
    // effects have a stricter lower bound of their own, 0.02 s.
    const Case cases[] = {
        {R"("count": 2000000000)",
         "templates/Bad.json: template.components[0] (ParticleEffect): count must be 0 to 2000 particles (got "
         "2000000000)"},
        {R"("count": -1)",
         "templates/Bad.json: template.components[0] (ParticleEffect): count must be 0 to 2000 particles (got -1)"},
        {R"("looping": true, "duration": 1e-30)",
         "templates/Bad.json: template.components[0] (ParticleEffect): duration of a looping effect must be at least "
         "0.02 seconds (got 1E-30)"},
        {R"("duration": 0)",
         "templates/Bad.json: template.components[0] (ParticleEffect): duration must be a number of seconds above 0 "
         "(got 0)"},
        {R"("lifetime": -0.5)",
         "templates/Bad.json: template.components[0] (ParticleEffect): lifetime must be 0 or more seconds (got -0.5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Write("templates/Bad.json",
              std::string(R"({ "template": { "name": "Burst", "components": [ { "type": "ParticleEffect", )") +
                  c.fields + " } ] } }");
        EXPECT_EQ(LoadErrors(), std::vector<std::string>{c.expected});
        // Each load takes in the whole folder, so the last bad template would otherwise add its
        // error to the checks after the loop.
        std::filesystem::remove(folder / "templates/Bad.json");
    }

    Write("templates/Spark.json", R"({ "template": { "name": "Spark", "components": [
        { "type": "ParticleEffect", "count": 2000 } ] } })");
    EXPECT_EQ(LoadErrors(), std::vector<std::string>{}) << "the bound itself is allowed";
    // Spark stays valid at 2000 and only the instance asks for 2001, so the one error must name
    // the override in Shower.json and not the template it came from.
    Write("templates/Shower.json", R"({ "template": { "name": "Shower", "children": [
        { "instance": "templates/Spark.json", "overrides": { ":ParticleEffect": { "count": 2001 } } } ] } })");
    EXPECT_EQ(LoadErrors(), std::vector<std::string>{"templates/Shower.json: template.children[0].overrides."
                                                     ":ParticleEffect: count must be 0 to 2000 particles (got 2001)"});
}

}  // namespace

// A component's ValidateLinks waits for its file's whole tree and resolved references: it sees
// children read after it and references to them, and what it reports names its place.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/ValidatedFields.h"
#include "tests/engine/content/ContentTestSupport.h"

using namespace engine;

namespace contenttest {
namespace {

// Needs its `post` wired to an object that carries a Marker.
class Sentry : public Component, public ValidatedFields {
public:
    Ref<SceneObject> post;
    static void Reflect(TypeBuilder<Sentry>& t) { t.Field("post", &Sentry::post); }
    std::string Validate() const override { return {}; }
    std::string ValidateLinks() const override {
        const SceneObject* target = post.Get();
        if (!target) return "post: not wired";
        return target->GetComponent<Marker>() ? std::string() : "post: \"" + target->Name() + "\" has no Marker";
    }
};

class LinkCheckTest : public ::testing::Test {
protected:
    // The sentry on the root names a child that comes after it in the file.
    std::vector<ContentError> Load(const std::string& post, const std::string& childComponents) {
        ContentFolder folder;
        folder.Write("templates/Fort.json", R"({"template": {"name": "Fort",
            "components": [{"type": "Sentry", "post": )" + post + R"(}],
            "children": [{"name": "Tower", "components": [)" + childComponents + R"(]}]}})");
        TypeRegistry types;
        types.RegisterComponent<Sentry>();
        types.RegisterComponent<Marker>();
        Engine world({.echoLog = false});
        AssetDatabase database(world, types);
        database.LoadAll(folder.Path());
        return database.Errors();
    }
};

TEST_F(LinkCheckTest, SeesChildrenAndReferencesReadAfterIt) {
    EXPECT_TRUE(Load(R"("Tower")", R"({"type": "Marker"})").empty());
}

TEST_F(LinkCheckTest, ReportsWhatItFindsAtTheComponent) {
    struct Case {
        const char* post;
        const char* childComponents;
        const char* message;
    };
    for (const Case c : {Case{"null", R"({"type": "Marker"})", "post: not wired"},
                         Case{R"("Tower")", "", R"(post: "Tower" has no Marker)"}}) {
        const std::vector<ContentError> errors = Load(c.post, c.childComponents);
        ASSERT_EQ(errors.size(), 1u) << c.message;
        EXPECT_EQ(errors[0].ToString(), std::string("templates/Fort.json: template.components[0] (Sentry): ") + c.message);
    }
}

}  // namespace
}  // namespace contenttest

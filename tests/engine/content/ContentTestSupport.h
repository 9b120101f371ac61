#pragma once
// What the content tests share: a few reflected test types covering every field kind, and a
// fixture that loads a temporary content folder with them registered.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/reflect/DesignerEvent.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/ContentFolder.h"

namespace contenttest {

using enginetest::ContentFolder;

enum class Mood { Calm, Angry };
inline void ReflectEnum(engine::EnumBuilder<Mood>& e) { e.Value("Calm", Mood::Calm).Value("Angry", Mood::Angry); }

struct Stage {
    int count = 0;
    std::string label;
    engine::Ref<engine::SceneObject> spot;
    static void Reflect(engine::TypeBuilder<Stage>& t);
};

class Probe;

// A data component with no operations, the wrong target for most references.
class Marker : public engine::Component {
public:
    int value = 0;
    static void Reflect(engine::TypeBuilder<Marker>& t);
};

class Loot : public engine::Asset {
public:
    float reward = 0;
    std::vector<int> counts;
    engine::Ref<engine::SceneObject> spawn;
    engine::Ref<Probe> keeper;
    engine::Ref<Loot> next;
    std::vector<engine::Ref<Loot>> chain;
    static void Reflect(engine::TypeBuilder<Loot>& t);
};

// Every kind of field, references of each target kind, an event and an operation to wire.
class Probe : public engine::Behaviour {
public:
    float speed = 0;
    int count = 0;
    bool flag = false;
    std::string label;
    Mood mood = Mood::Calm;
    glm::vec3 offset{0};
    glm::quat turn{1, 0, 0, 0};
    engine::Color tint;
    engine::LayerMask mask;
    std::vector<int> list;
    std::map<std::string, float> table;
    Stage stage;
    std::vector<Stage> stages;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Probe> partner;
    engine::Ref<Loot> loot;
    engine::Ref<Marker> marker;
    engine::DesignerEvent onHit;

    int awakeCount = 0;
    int opened = 0;
    void Open() { ++opened; }

    static void Reflect(engine::TypeBuilder<Probe>& t);

protected:
    void Awake() override { ++awakeCount; }
};

// A component whose reflected base is Marker: "X:Marker" finds it.
class Beacon : public Marker {
public:
    float range = 0;
    static void Reflect(engine::TypeBuilder<Beacon>& t);
};

// The content tests' fixture: the test types above registered.
class ContentTest : public enginetest::ContentFolderTest {
protected:
    ContentTest();

    // The object at `path` under `root` ("" = root), failing the test when absent.
    static engine::SceneObject& At(engine::SceneObject& root, std::string_view path);
    template <class T>
    static T& Get(engine::SceneObject& object) {
        T* component = object.GetComponent<T>();
        EXPECT_NE(component, nullptr) << object.Name() << " has no such component";
        if (!component) throw std::runtime_error("missing component");
        return *component;
    }
};

}  // namespace contenttest

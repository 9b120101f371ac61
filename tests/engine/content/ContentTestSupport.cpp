/*
 * Registers the test types with the fixture's type registry and ties the names used in content
 * files to their members. The fixture's constructor does the registering, so a test can load files
 * that name these types as soon as its body starts. The instantiations at the end emit the
 * reflection code for the five types in this translation unit, while the header just declares
 * their Reflect functions.
 */
#include "tests/engine/content/ContentTestSupport.h"

#include <stdexcept>

#include "engine/reflect/Reflect.h"

namespace contenttest {

ContentTest::ContentTest() {
    // Stage is not registered: it is neither a component nor an asset, just a value held inside
    // Probe.
    types.RegisterComponent<Probe>();
    types.RegisterComponent<Marker>();
    types.RegisterComponent<Beacon>();
    types.RegisterAsset<Loot>();
}

engine::SceneObject& ContentTest::At(engine::SceneObject& root, std::string_view path) {
    engine::SceneNode* node = path.empty() ? &root.Node() : root.Node().Find(path);
    // EXPECT records the message and carries on, and a function returning a reference has nothing
    // to return for null, so the throw ends the test.
    EXPECT_NE(node, nullptr) << "no object " << path << " under " << root.Name();
    if (!node) throw std::runtime_error("missing object");
    return node->Owner();
}

void Stage::Reflect(engine::TypeBuilder<Stage>& t) {
    t.Field("count", &Stage::count).Field("label", &Stage::label).Field("spot", &Stage::spot);
}

void Marker::Reflect(engine::TypeBuilder<Marker>& t) {
    t.Field("value", &Marker::value);
}

void Loot::Reflect(engine::TypeBuilder<Loot>& t) {
    t.Field("reward", &Loot::reward)
        .Field("counts", &Loot::counts)
        .Field("spawn", &Loot::spawn)
        .Field("keeper", &Loot::keeper)
        .Field("next", &Loot::next)
        .Field("chain", &Loot::chain);
}

void Probe::Reflect(engine::TypeBuilder<Probe>& t) {
    // awakeCount and opened stay out of this list: they are counters the tests read, not content.
    t.Field("speed", &Probe::speed)
        .Field("count", &Probe::count)
        .Field("flag", &Probe::flag)
        .Field("label", &Probe::label)
        .Field("mood", &Probe::mood)
        .Field("offset", &Probe::offset)
        .Field("turn", &Probe::turn)
        .Field("tint", &Probe::tint)
        .Field("mask", &Probe::mask)
        .Field("list", &Probe::list)
        .Field("table", &Probe::table)
        .Field("stage", &Probe::stage)
        .Field("stages", &Probe::stages)
        .Field("target", &Probe::target)
        .Field("partner", &Probe::partner)
        .Field("loot", &Probe::loot)
        .Field("marker", &Probe::marker)
        .Field("onHit", &Probe::onHit)
        .Operation("Open", &Probe::Open);
}

void Beacon::Reflect(engine::TypeBuilder<Beacon>& t) {
    // Marker's value comes in through the base, so it is not listed again.
    t.Base<Marker>().Field("range", &Beacon::range);
}

}  // namespace contenttest

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<contenttest::Stage>;
template struct engine::EmittedTypes<contenttest::Marker>;
template struct engine::EmittedTypes<contenttest::Loot>;
template struct engine::EmittedTypes<contenttest::Probe>;
template struct engine::EmittedTypes<contenttest::Beacon>;

#include "tests/engine/content/ContentTestSupport.h"

#include <stdexcept>

namespace contenttest {

ContentTest::ContentTest() {
    types.RegisterComponent<Probe>();
    types.RegisterComponent<Marker>();
    types.RegisterComponent<Beacon>();
    types.RegisterAsset<Loot>();
}

engine::SceneObject& ContentTest::At(engine::SceneObject& root, std::string_view path) {
    engine::SceneNode* node = path.empty() ? &root.Node() : root.Node().Find(path);
    EXPECT_NE(node, nullptr) << "no object " << path << " under " << root.Name();
    if (!node) throw std::runtime_error("missing object");
    return node->Owner();
}

}  // namespace contenttest

#pragma once
// The smallest world a coin flight runs in: saved data in memory, a main camera looking down
// the track, a canvas with the counter (a label and an icon, the flight's two targets), the
// counter animator and the CoinFlying manager, and the flying icon's template.

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/ui/CoinCountingUtils.h"
#include "game/ui/CoinFlying.h"
#include "tests/support/EngineFixture.h"

namespace gametest {

class CoinCounterFixture : public enginetest::EngineFixture {
protected:
    // `savedCoins` is the stored balance the world starts with.
    explicit CoinCounterFixture(int savedCoins = 1000) {
        auto store = std::make_unique<engine::MemorySettingsStore>();
        store->SetString("user_data", R"({"coin":)" + std::to_string(savedCoins) + R"(,"music":0,"sound":0,"level":0})");
        saves = store.get();
        engine::Settings::Install(World(), std::move(store));

        engine::SceneObject* camera = Make("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->Node().SetPosition({0, 13, -11});
        camera->Node().LookAt({0, 0, 7});

        engine::SceneObject* canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        label = Element("CoinText", canvas, {-200, -60})->AddComponent<engine::TextLabel>();
        icon = Element("CoinIcon", canvas, {-360, -60});
        utils = canvas->AddComponent<game::CoinCountingUtils>();
        flying = canvas->AddComponent<game::CoinFlying>();
        flying->coinCountingUtils = utils;
        flying->coinText = label;
        flying->points = {label->Owner().GetComponent<engine::RectLayout>(), icon->GetComponent<engine::RectLayout>()};

        iconTemplate = World().CreateObject("FlyingCoin", &World().TemplateStore());
        iconTemplate->AddComponent<engine::RectLayout>()->sizeDelta = {84, 84};
        iconTemplate->AddComponent<engine::Image>()->icon = "coin";
        flying->coinVFX = iconTemplate;
        Frames(1);
    }

    // A rectangle pinned to the canvas's top-right corner.
    engine::SceneObject* Element(const std::string& name, engine::SceneObject* canvas, glm::vec2 fromTopRight) {
        engine::SceneObject* element = Make(name, canvas);
        auto* rect = element->AddComponent<engine::RectLayout>();
        rect->anchorMin = rect->anchorMax = {1, 1};
        rect->anchoredPosition = fromTopRight;
        return element;
    }

    int32_t Saved() const { return game::DataPersistenceManager::LoadCoin(); }
    // The flying icons now in flight (active children of the manager's object).
    int IconsInFlight() const {
        int count = 0;
        for (const engine::SceneNode* child : flying->Node().Children())
            if (child->Owner().ActiveSelf() && child->Owner().Name().rfind("FlyingCoin", 0) == 0) ++count;
        return count;
    }
    glm::vec2 TargetPixels() const { return icon->GetComponent<engine::RectLayout>()->ScreenPosition(); }

    engine::MemorySettingsStore* saves = nullptr;
    engine::TextLabel* label = nullptr;
    engine::SceneObject* icon = nullptr;
    game::CoinCountingUtils* utils = nullptr;
    game::CoinFlying* flying = nullptr;
    engine::SceneObject* iconTemplate = nullptr;
};

}  // namespace gametest

/*
 * Enters the interface and sound component classes into the engine's type registry, through one
 * function that takes the registry by reference. Each call passes the class as a template argument
 * and nothing else: no name, default or order number. The function keeps no state and returns
 * nothing, so whatever a registration leaves behind lives in the registry the caller hands over.
 * The list is written out by hand, one call per class, and nothing here discovers a component by
 * itself.
 */
#include "game/ui/UiTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ui/ArrowUIMoveAnimation.h"
#include "game/ui/AudioSettingsUI.h"
#include "game/ui/BattleUI.h"
#include "game/ui/ButtonMoveAnimation.h"
#include "game/ui/ButtonPressed.h"
#include "game/ui/ButtonScaleAnimation.h"
#include "game/ui/CoinCountingUtils.h"
#include "game/ui/CoinFlying.h"
#include "game/ui/ConfettiFall.h"
#include "game/ui/DamageInforUI.h"
#include "game/ui/DamageNotifiAnimation.h"
#include "game/ui/HandUIMoveAnimation.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameVictoryUI.h"
#include "game/ui/InGameUI.h"
#include "game/ui/LevelCompletionHandlerUI.h"
#include "game/ui/MainMenuUI.h"
#include "game/ui/MainMenuUIAnimationHelper.h"
#include "game/ui/MilestoneInfoUI.h"
#include "game/ui/MusicManager.h"
#include "game/ui/PageContainer.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupSettingAnimationHelper.h"
#include "game/ui/ScreenCover.h"
#include "game/ui/SoundManager.h"
#include "game/ui/StatUpgradeInfoUI.h"
#include "game/ui/StatUpgradeSystemUI.h"
#include "game/ui/UIEventManager.h"
#include "game/ui/TextMeshFlying.h"

namespace game {

// A new interface or sound component needs two edits in this file: its header among the includes,
// so that the template argument is a complete class, and a line here. Forgetting the second still
// compiles, and the class is then simply not registered by this function, which shows up no
// earlier than when something looks the type up in the registry.
void RegisterGameUiTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<SoundManager>();
    types.RegisterComponent<MusicManager>();
    // audio settings, button and hint animations
    types.RegisterComponent<AudioSettingsUI>();
    types.RegisterComponent<ButtonMoveAnimation>();
    types.RegisterComponent<ButtonScaleAnimation>();
    types.RegisterComponent<ArrowUIMoveAnimation>();
    types.RegisterComponent<HandUIMoveAnimation>();
    types.RegisterComponent<PopupSettingAnimationHelper>();
    types.RegisterComponent<ButtonPressed>();
    types.RegisterComponent<TextMeshFlying>();
    types.RegisterComponent<DamageInforUI>();
    types.RegisterComponent<DamageNotifiAnimation>();
    types.RegisterComponent<BattleUI>();
    types.RegisterComponent<InGameUI>();
    types.RegisterComponent<GameOverUI>();
    types.RegisterComponent<GameVictoryUI>();
    types.RegisterComponent<ConfettiFall>();
    types.RegisterComponent<MainMenuUIAnimationHelper>();
    types.RegisterComponent<MainMenuUI>();
    // coin flight and counters
    types.RegisterComponent<CoinCountingUtils>();
    types.RegisterComponent<CoinFlying>();
    // pages, their container and popups
    types.RegisterComponent<Page>();
    types.RegisterComponent<Popup>();
    types.RegisterComponent<PageContainer>();
    types.RegisterComponent<ScreenCover>();
    // upgrade panel and round progress markers
    types.RegisterComponent<StatUpgradeSystemUI>();
    types.RegisterComponent<UIEventManager>();
    types.RegisterComponent<StatUpgradeInfoUI>();
    types.RegisterComponent<MilestoneInfoUI>();
    types.RegisterComponent<LevelCompletionHandlerUI>();
}

}  // namespace game

/*
 * Builds two snapshots of the running game, one of the page on top and one of the track, by
 * walking scene objects and reading their components. The page read picks its branch by the
 * component found on the top page and turns buttons into screen spots and labels into amounts. The
 * track read takes the squad from the leader object, then walks the active subtree of the track
 * and sorts what is in view into gate rows, hazards and marks. Looked-up objects are cached
 * between reads, while positions, texts and button states are read afresh.
 */
#include "app/autoplay/ScreenReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "app/autoplay/ExactType.h"
#include "app/autoplay/ScreenNumbers.h"
#include "engine/camera/Camera.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/view/ShapeView.h"
#include "engine/view/WorldText.h"
#include "game/flow/GameHandler.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/squad/PlayerHUD.h"
#include "game/squad/SoldierAgent.h"
#include "game/stats/StatType.h"
#include "game/track/CoinCollision.h"
#include "game/track/Gate.h"
#include "game/track/ObstacleDestruct.h"
#include "game/track/PickupObject.h"
#include "game/track/TrapRotationAnimation.h"
#include "game/ui/EndPageUI.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameVictoryUI.h"
#include "game/ui/InGameUI.h"
#include "game/ui/MainMenuUI.h"
#include "game/ui/ScreenCover.h"
#include "game/ui/PageContainer.h"
#include "game/ui/StatUpgradeInfoUI.h"
#include "game/ui/StatUpgradeSystemUI.h"

namespace app {

namespace {

// A page or a button counts as shown once it is this opaque.
constexpr float kShownAlpha = 0.99f;
// The leader keeps this far inside the edge of the ground.
constexpr float kRailMargin = 1.0f;
// Used when no ground plane gives a usable width.
constexpr float kDefaultHalfWidth = 4.0f;
// Things a little outside the picture still count: the eye takes in the edges too.
constexpr float kViewMargin = 0.1f;

// Describes where a button can be pressed. A button that is missing, inactive, not interactable,
// faded or without a rectangle gives a blank spot with no id. One whose centre lies off the screen
// keeps its centre and id but is not ready, so callers have to check ready before using the
// centre.
ButtonSpot Spot(const engine::Button* button, glm::vec2 screen) {
    ButtonSpot spot;
    if (!button || !button->Owner().ActiveInHierarchy() || !button->IsInteractable()) return spot;
    if (engine::OpacityGroup::AlphaAt(button->Owner()) < kShownAlpha) return spot;
    const auto* rect = ExactComponent<engine::RectLayout>(button->Owner());
    if (!rect) return spot;
    spot.centre = rect->ScreenRect().Center();
    spot.id = button->Owner().Id();
    spot.ready = spot.centre.x >= 0 && spot.centre.y >= 0 && spot.centre.x <= screen.x && spot.centre.y <= screen.y;
    return spot;
}

// Goes depth first and takes inactive buttons too; whether one can be pressed is left to Spot.
void CollectButtons(const engine::SceneObject& object, std::vector<const engine::Button*>& out) {
    if (const auto* button = ExactComponent<engine::Button>(object)) out.push_back(button);
    for (const engine::SceneNode* child : object.Node().Children()) CollectButtons(child->Owner(), out);
}

// The largest button of the page other than `except`: the in-game page's tap area.
const engine::Button* LargestButton(const engine::SceneObject& page, const engine::Button* except) {
    std::vector<const engine::Button*> buttons;
    CollectButtons(page, buttons);
    const engine::Button* largest = nullptr;
    float largestArea = 0;
    for (const engine::Button* button : buttons) {
        if (button == except) continue;
        const auto* rect = ExactComponent<engine::RectLayout>(button->Owner());
        if (!rect) continue;
        const glm::vec2 size = rect->ScreenRect().Size();
        // Strictly larger, so the first found wins a tie, and a button with no area is not chosen.
        if (size.x * size.y > largestArea) {
            largestArea = size.x * size.y;
            largest = button;
        }
    }
    return largest;
}

// What an object says: its own label or one right below it (a gate's, an obstacle's).
const engine::WorldText* LabelOf(const engine::SceneObject& object) {
    // The object's own label wins over a child's, and the search stops one level down, so deeper
    // texts are not found.
    if (const auto* label = ExactComponent<engine::WorldText>(object)) return label;
    for (const engine::SceneNode* child : object.Node().Children())
        if (const auto* label = ExactComponent<engine::WorldText>(child->Owner())) return label;
    return nullptr;
}

// A hidden label counts as no amount, so a text left in it from earlier is not taken for a current
// one.
std::optional<double> LabelAmount(const engine::TextLabel* label) {
    return label && label->Owner().ActiveInHierarchy() ? ParseShortAmount(label->text) : std::nullopt;
}

void ReadMainMenu(const game::MainMenuUI& menu, glm::vec2 screen, PageView& page) {
    page.play = Spot(menu.playingBtn.Get(), screen);
    page.coins = LabelAmount(menu.moneyText.Get());
    const auto* panel = menu.Owner().GetComponent<game::StatUpgradeSystemUI>();
    if (!panel) return;
    // The index is also the StatType value, so the order of commands has to match that enum. An
    // empty slot is skipped without shifting the names of those after it.
    for (size_t i = 0; i < panel->commands.size(); ++i) {
        const engine::SceneObject* command = panel->commands[i].Get();
        if (!command) continue;
        UpgradeSpot upgrade;
        upgrade.stat = engine::EnumName(static_cast<game::StatType>(i));
        upgrade.button = Spot(ExactComponent<engine::Button>(*command), screen);
        // A price stands beside the coin icon; a video offer shows its icon instead.
        if (const auto* info = command->GetComponent<game::StatUpgradeInfoUI>()) {
            const engine::SceneObject* coinIcon = info->coin.Get();
            if (coinIcon && coinIcon->ActiveInHierarchy()) upgrade.price = LabelAmount(info->currentPriceText.Get());
        }
        // Added even when the button is not ready or shows no price, so the list still tells which
        // stats are on offer.
        page.upgrades.push_back(upgrade);
    }
}

// The corners of every shape part shown in the subtree, on the ground.
template <class Visit>
void ForEachShapeCorner(const engine::SceneObject& object, Visit&& visit) {
    // Leaves out the whole subtree of a switched-off object, so hidden parts do not widen a
    // footprint.
    if (!object.ActiveInHierarchy()) return;
    if (const auto* view = ExactComponent<engine::ShapeView>(object)) {
        const engine::SceneNode& node = object.Node();
        for (const engine::ShapePart& part : view->parts) {
            // The corners go through the node's transform, so the part's offset and the node's
            // rotation and scale are in the result. A part 2 wide and 4 deep is visited at offset
            // x -1 and +1, z -2 and +2.
            const glm::vec3 half = part.size * 0.5f;
            for (const float dx : {-half.x, half.x})
                for (const float dz : {-half.z, half.z}) visit(node.TransformPoint(part.offset + glm::vec3(dx, 0, dz)));
        }
    }
    for (const engine::SceneNode* child : object.Node().Children()) ForEachShapeCorner(child->Owner(), visit);
}

// Axis-aligned box around the shown shape corners, in world x and z. An object with no shown shape
// becomes a point at its own position, so it still has a place on the track.
Footprint BoundsOf(const engine::SceneObject& object) {
    Footprint bounds;
    bool any = false;
    ForEachShapeCorner(object, [&](const glm::vec3& p) {
        // The first corner replaces the default zeros. Without this, an obstacle between z 40 and
        // 42 would get a box starting at z 0.
        if (!any) {
            bounds = {p.x, p.x, p.z, p.z};
            any = true;
            return;
        }
        bounds.xMin = std::min(bounds.xMin, p.x);
        bounds.xMax = std::max(bounds.xMax, p.x);
        bounds.zMin = std::min(bounds.zMin, p.z);
        bounds.zMax = std::max(bounds.zMax, p.z);
    });
    if (!any) {
        const glm::vec3 p = object.Node().Position();
        bounds = {p.x, p.x, p.z, p.z};
    }
    return bounds;
}

// A spinning trap sweeps the circle its farthest part reaches.
Footprint SweepOf(const engine::SceneObject& trap) {
    const glm::vec3 centre = trap.Node().Position();
    float radius = 0;
    ForEachShapeCorner(trap, [&](const glm::vec3& p) {
        // Measured flat, without height, from the trap's own position. A corner 3 across and 4
        // along gives a radius of 5, whatever angle the trap is at now, so the footprint holds
        // through the spin.
        radius = std::max(radius, glm::length(glm::vec2(p.x - centre.x, p.z - centre.z)));
    });
    return {centre.x - radius, centre.x + radius, centre.z - radius, centre.z + radius};
}

// Only a shape of the ground's kind and size tells how wide the track is.
float HalfWidthOf(const engine::SceneObject& track) {
    // Looks at the direct children of the track, and the widest plane among them wins.
    float widest = 0;
    for (const engine::SceneNode* child : track.Node().Children()) {
        const auto* view = ExactComponent<engine::ShapeView>(child->Owner());
        if (!view) continue;
        for (const engine::ShapePart& part : view->parts)
            if (part.shape == engine::ShapeKind::Plane) widest = std::max(widest, part.size.x * child->LossyScale().x);
    }
    // A plane 10 wide gives 10 / 2 - 1 = 4. One of width 2 or less would leave no room between the
    // margins, so the default is used.
    return widest > 2 * kRailMargin ? widest * 0.5f - kRailMargin : kDefaultHalfWidth;
}

// Fills the caller's view in place while it goes down the track. The view is held by reference and
// has to outlive the walk.
struct TrackWalk {
    const engine::Camera* camera = nullptr;
    TrackView& view;

    bool InView(const glm::vec3& world) const {
        // With no camera there is nothing to cut by, so everything counts as seen.
        if (!camera) return true;
        const glm::vec3 p = camera->WorldToViewportPoint(world);
        // Viewport positions run from 0 to 1 across the picture, so -0.1 to 1.1 is accepted. The
        // depth test comes with it because a point behind the camera can still project inside that
        // range.
        return p.z > 0 && p.x >= -kViewMargin && p.x <= 1 + kViewMargin && p.y >= -kViewMargin && p.y <= 1 + kViewMargin;
    }

    // Gates under the same parent form one row, known by the parent's id; a gate without a parent
    // is a row of its own.
    void AddGate(const engine::SceneObject& object) {
        const engine::SceneNode* assembly = object.Node().Parent();
        const engine::ObjectId rowId = assembly ? assembly->Owner().Id() : object.Id();
        const Footprint bounds = BoundsOf(object);
        GateView gate{bounds.xMin, bounds.xMax, {}};
        if (const engine::WorldText* label = LabelOf(object)) gate.label = label->text;
        for (GateRowView& row : view.gateRows)
            if (row.id == rowId) {
                // The row stands at its smallest z, the first gate the squad reaches, since
                // distance ahead is measured as z minus the squad's z.
                row.z = std::min(row.z, object.Node().Position().z);
                row.gates.push_back(gate);
                return;
            }
        view.gateRows.push_back({rowId, object.Node().Position().z, {gate}});
    }

    void Visit(const engine::SceneObject& object) {
        if (!object.ActiveInHierarchy()) return;
        for (const auto& component : object.Components()) {
            engine::Component& c = *component;
            const bool gate = Exactly<game::Gate>(c), trap = Exactly<game::TrapRotationAnimation>(c),
                       obstacle = Exactly<game::ObstacleDestruct>(c), pickup = Exactly<game::PickupObject>(c),
                       coin = Exactly<game::CoinCollision>(c);
            if (!gate && !trap && !obstacle && !pickup && !coin) continue;
            const glm::vec3 at = object.Node().Position();
            // Judged by the object's position, not its extent. Returning here also leaves out its
            // children.
            if (!InView(at)) return;
            if (gate) AddGate(object);
            if (trap) view.hazards.push_back(SweepOf(object));
            // A standing obstacle goes into two lists: its box as something to avoid and its
            // position as something to line up on. Steering picks between the two by distance.
            if (obstacle) {
                view.hazards.push_back(BoundsOf(object));
                view.obstacles.push_back({at.x, at.z});
            }
            if (pickup) view.pickups.push_back({at.x, at.z});
            if (coin) view.coins.push_back({at.x, at.z});
            return;  // what it carries (a label, a model) is part of it
        }
        // Reached when no component here was one of the five kinds, so plain grouping objects are
        // passed through.
        for (const engine::SceneNode* child : object.Node().Children()) Visit(child->Owner());
    }
};

}  // namespace

const game::PageContainer* ScreenReader::Pages() const {
    // May still be null after the search; the next call then searches again.
    if (!_pages) _pages = engine::Ref<game::PageContainer>(_world.FindObjectOfType<game::PageContainer>());
    return _pages.Get();
}

const engine::SceneObject* ScreenReader::Leader() const {
    // A leader that was switched off is looked up again, so a replacement carrying the tag is
    // picked up.
    if (!_leader || !_leader->ActiveInHierarchy()) _leader = engine::Ref<engine::SceneObject>(_world.FindWithTag("Player"));
    return _leader.Get();
}

// The page kind stays None while nothing is on top, the page is still fading or the cover is up,
// so a caller does not act on a half-shown page.
PageView ScreenReader::ReadPage() const {
    PageView page;
    // Set before the early returns, so an ad is reported even without a page. It does not stop the
    // read: the page beneath is still described, and callers have to look at this flag too.
    page.adShowing = engine::Platform::Service().Screen().IsBusy();
    const game::PageContainer* container = Pages();
    const game::Page* top = container ? container->TopPage() : nullptr;
    if (!top || engine::OpacityGroup::AlphaAt(top->Owner()) < kShownAlpha) return page;
    // A page under the screen cover is not there for the eye, and the cover takes the presses.
    if (const game::ScreenCover* cover = game::ScreenCover::Instance(); cover && cover->IsShowing()) return page;
    const glm::vec2 screen(engine::InputSystem::Of(_world).ScreenSize());
    const engine::SceneObject& owner = top->Owner();
    if (const auto* menu = owner.GetComponent<game::MainMenuUI>()) {
        page.kind = PageKind::MainMenu;
        ReadMainMenu(*menu, screen, page);
    } else if (const auto* inGame = owner.GetComponent<game::InGameUI>()) {
        page.kind = PageKind::InGame;
        // The tap area is looked for once a showing of the page: it stays where it is.
        if (owner.Id() != _tapAreaPage || !_tapArea) {
            _tapArea = engine::Ref<engine::Button>(LargestButton(owner, inGame->settingsBtn.Get()));
            _tapAreaPage = owner.Id();
        }
        // The button is cached but its spot is not, because it can fade, move or stop taking
        // presses between reads.
        page.tapToStart = Spot(_tapArea.Get(), screen);
        page.coins = LabelAmount(inGame->coinText.Get());
    } else if (const auto* end = owner.GetComponent<game::EndPageUI>()) {
        // Both endings share the same buttons, so a second component on the page tells victory
        // from defeat.
        page.kind = owner.GetComponent<game::GameVictoryUI>() ? PageKind::Victory : PageKind::GameOver;
        page.claim = Spot(end->homeBtn.Get(), screen);
        page.video = Spot(end->watchAdsBtn.Get(), screen);
    }
    return page;
}

// The hit has to belong to the button's own object. A hit on another object, even a child of the
// button, counts as covered, and so does no hit.
bool ScreenReader::OnTop(const ButtonSpot& spot) const {
    const engine::PointerTarget* hit = engine::UiEventSystem::Of(_world).Raycast(spot.centre).target;
    return hit && hit->Owner().Id() == spot.id;
}

std::optional<float> ScreenReader::ArmyShown() const {
    const engine::SceneObject* leader = Leader();
    const auto* hud = leader ? leader->GetComponent<game::PlayerHUD>() : nullptr;
    return hud ? ParsePlainNumber(hud->Shown()) : std::nullopt;
}

bool ScreenReader::ReadTrack(TrackView& out) const {
    // Cleared first, so a false return leaves an empty view and not the last frame's track.
    out = TrackView{};
    const engine::SceneObject* leader = Leader();
    const game::GameHandler* handler = game::GameHandler::HasInstance() ? game::GameHandler::Instance() : nullptr;
    const engine::SceneObject* track = handler ? handler->GiveTrackRef() : nullptr;
    if (!leader || !track || !track->ActiveInHierarchy()) return false;

    const glm::vec3 at = leader->Node().Position();
    out.squad.x = at.x;
    out.squad.z = at.z;
    // An unreadable number becomes 0 here; ArmyShown itself keeps the difference.
    out.squad.army = ArmyShown().value_or(0);
    // The spread is the farthest soldier to either side: with soldiers 1.2 to the left and 0.7 to
    // the right it is 1.2. Empty entries in the list are skipped, and with no soldiers it stays 0.
    if (const auto* army = leader->GetComponent<game::MilitaryUnitManager>())
        for (const engine::Ref<game::SoldierAgent>& entry : army->TroopsList)
            if (const game::SoldierAgent* soldier = entry.Get())
                out.squad.halfSpread = std::max(out.squad.halfSpread, std::fabs(soldier->Node().Position().x - at.x));
    out.halfWidth = HalfWidthOf(*track);

    TrackWalk walk{engine::Camera::Main(), out};
    walk.Visit(*track);
    return true;
}

}  // namespace app

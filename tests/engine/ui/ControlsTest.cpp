// Buttons' listeners, the joystick, image fill, opacity groups, text, and loading all of it
// from content.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/content/AssetDatabase.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using Clicks = std::vector<std::string>;

namespace uitest {
namespace {

// Drives buttons and joysticks with simulated pointer input or direct calls, and checks image
// fill, opacity groups, UTF-8 decoding and loading from JSON by reading the results back. Buttons,
// joystick events and probes write into one shared click log, so its contents show both who was
// called and in what order. Pointer changes are followed by a frame before a joystick is read,
// since the frame is what delivers them. The content tests have their own fixture, which writes
// templates to a temporary folder, loads them through an AssetDatabase and examines a copy; the
// UTF-8 tests need no fixture.
class ControlsTest : public UiFixture {
protected:
    Canvas* canvas = MakeCanvas();
    // Reads canvas, so it has to stay declared after it: members are initialised in declaration
    // order.
    SceneObject* root = &canvas->Owner();
    // In screen pixels. Elements placed at the default anchors with no offset have their middle
    // here.
    static constexpr glm::vec2 kCentre{540, 960};

public:
    // Public because the test bodies are classes derived from this one, and C++ does not let them
    // form &ControlsTest::Handle for a protected member.
    void Handle() { clicks.push_back("member"); }
};

TEST_F(ControlsTest, ClickRunsDesignerBindingsThenRuntimeListenersAndRemovalKeepsTheDesigners) {
    Button* button = MakeButton("Play", root, {0, 0});  // runtime listener "click:Play"
    auto* probe = Make("Target")->AddComponent<ClickProbe>();
    probe->log = &clicks;
    // Bound by operation name, the way content does it, and added after the runtime listener to
    // show that designer bindings run first anyway.
    button->onClick.Designer().AddBinding(probe, "Hit");
    button->onClick.AddListener(this, &ControlsTest::Handle);
    // Adding the same listener twice is not merged: it runs twice per click.
    button->onClick.AddListener(this, &ControlsTest::Handle);

    Tap(kCentre);
    EXPECT_EQ(clicks, (Clicks{"designer:Target", "click:Play", "member", "member"}));

    clicks.clear();
    button->onClick.RemoveListener(this, &ControlsTest::Handle);  // one of the two
    // MakeButton registered its listener with the button as the key, so the key alone is enough to
    // remove it.
    button->onClick.RemoveListener(button);                        // the keyed one
    Tap(kCentre);
    EXPECT_EQ(clicks, (Clicks{"designer:Target", "member"}));

    clicks.clear();
    button->onClick.RemoveAllListeners();
    // The count covers runtime listeners; the designer binding is not part of it and still answers
    // the next tap.
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    Tap(kCentre);
    EXPECT_EQ(clicks, (Clicks{"designer:Target"}));

    // Click from code obeys the same switch as a click by the pointer.
    clicks.clear();
    // The switch is read at the time of the click, so setting the field is enough and no frame is
    // needed.
    button->interactable = false;
    button->Click();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ControlsTest, FixedJoystickValueFollowsTheDragInsideTheUnitCircle) {
    // Background 200 x 200 centred on the screen: half size 100 px.
    RectLayout* area = Element("Stick", root, {.size = {200, 200}});
    auto* stick = area->Owner().AddComponent<Joystick>();
    RectLayout* knob = Element("Knob", &area->Owner(), {.size = {60, 60}});
    stick->handle = knob;
    // The knob travels half of the background's 100 px half size, so a value of 1 puts it 50 px
    // from the centre.
    stick->handleRange = 0.5f;

    struct Case {
        glm::vec2 offset;
        glm::vec2 value;
    };
    // The value is the offset divided by 100 px, then shortened to length 1 if it is longer. (100,
    // 100) has length 1.41 and becomes 0.707 on both axes, while (-60, 80) has length exactly 1
    // and is kept.
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{50, 0}, {0.5f, 0}},
        {{0, -25}, {0, -0.25f}},
        {{300, 0}, {1, 0}},                                         // clamped to the rim
        {{100, 100}, {1 / std::sqrt(2.0f), 1 / std::sqrt(2.0f)}},  // kept in the circle
        {{-60, 80}, {-0.6f, 0.8f}},
    };
    // Pressed 10 px off the centre: a fixed joystick measures from its own middle, not from the
    // press, so it reads 0.1 at once.
    Press(kCentre + glm::vec2(10, 0));
    Frames(1);
    EXPECT_TRUE(stick->IsDragging());
    EXPECT_NEAR(stick->Horizontal(), 0.1f, 1e-5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        Move(kCentre + c.offset);
        Frames(1);
        EXPECT_NEAR(stick->Value().x, c.value.x, 1e-5);
        EXPECT_NEAR(stick->Value().y, c.value.y, 1e-5);
        EXPECT_NEAR(knob->anchoredPosition.x, c.value.x * 50, 1e-3);
        EXPECT_NEAR(knob->anchoredPosition.y, c.value.y * 50, 1e-3);
    }
    // The drag goes on outside the joystick's rectangle and ends with the release anywhere.
    Move({0, 0});
    Frames(1);
    // The direction now points to a screen corner, so the length is checked instead of the two
    // parts.
    EXPECT_GT(glm::length(stick->Value()), 0.99f);
    Release({0, 0});
    Frames(1);
    EXPECT_FALSE(stick->IsDragging());
    // Letting go returns the value and the knob to exactly zero, with no gradual return.
    EXPECT_EQ(stick->Value(), glm::vec2(0, 0));
    EXPECT_EQ(knob->anchoredPosition, glm::vec2(0, 0));
}

TEST_F(ControlsTest, JoystickAxesDeadZoneFloatingCentreAndEvents) {
    // The anchors stretch the touch area over half the screen's height and its full width; a size
    // of 0 adds nothing to that.
    RectLayout* area = Element("Area", root, {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .size = {0, 0}});
    auto* stick = area->Owner().AddComponent<Joystick>();
    RectLayout* ring = Element("Ring", &area->Owner(), {.size = {200, 200}});
    // With a background set, the ring's 200 px give the scale, 100 px for a value of 1, not the
    // much larger touch area.
    stick->background = ring;
    stick->mode = JoystickMode::Floating;
    stick->deadZone = 0.2f;
    stick->axis = JoystickAxis::Horizontal;
    auto* probe = Make("Target")->AddComponent<ClickProbe>();
    probe->log = &clicks;
    stick->onPointerDown.Designer().AddBinding(probe, "Hit");
    // The key is the fixture and the callback a lambda, the other form of AddListener beside the
    // member function used for buttons.
    stick->onPointerUp.AddListener(this, [this] { clicks.push_back("up"); });

    // The press is the centre, and the ring moves under it.
    Press({300, 400});
    Frames(1);
    EXPECT_EQ(ring->ScreenPosition(), glm::vec2(300, 400));
    EXPECT_EQ(stick->Value(), glm::vec2(0, 0));
    Move({315, 480});  // 0.15 across (inside the dead zone), the vertical part ignored
    Frames(1);
    EXPECT_EQ(stick->Value(), glm::vec2(0, 0));
    Move({240, 480});
    Frames(1);
    // 240 - 300 is -60 px, so -0.6. Past the dead zone the value is not rescaled; stretching the
    // rest from 0.2 to 1 would give -0.5.
    EXPECT_NEAR(stick->Value().x, -0.6f, 1e-5);
    EXPECT_EQ(stick->Value().y, 0);
    Release({240, 480});
    Frames(1);
    // One press and one release were reported, and the moves in between added nothing.
    EXPECT_EQ(clicks, (Clicks{"designer:Target", "up"}));

    // Deactivating mid-drag lets go of the value; a page may also reset it.
    Press({500, 300});
    Frames(1);
    Move({600, 300});
    Frames(1);
    EXPECT_GT(stick->Horizontal(), 0.9f);
    // The checks follow without a frame in between: deactivating resets the stick during the call
    // itself.
    area->Owner().SetActive(false);
    EXPECT_EQ(stick->Value(), glm::vec2(0, 0));
    EXPECT_FALSE(stick->IsDragging());
    // Setting the value from code works without a drag, and here even on an inactive object.
    stick->SetValue({0.3f, 0});
    EXPECT_EQ(stick->Value(), glm::vec2(0.3f, 0));
}

TEST_F(ControlsTest, FillAmountStaysWithinZeroAndOneAndCutsTheDrawnRectangle) {
    // Anchors and pivot in the same corner put the rectangle's origin at (0, 0), so the expected
    // rectangles can be written down directly.
    RectLayout* bar = Element("Bar", root, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {400, 40}});
    auto* image = bar->Owner().AddComponent<Image>();
    struct Case {
        float set;
        float read;
    };
    // NaN needs a row of its own: it fails both comparisons of an ordinary clamp and would pass
    // through into the rectangle's width.
    const Case cases[] = {{0.25f, 0.25f}, {1.5f, 1}, {-0.2f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        image->SetFillAmount(c.set);
        EXPECT_EQ(image->FillAmount(), c.read);
        // Horizontal filling shortens the width alone: 0.25 leaves 100 of 400, with the height
        // still 40.
        EXPECT_EQ(image->FilledRect(), (UiRect{{0, 0}, {400 * c.read, 40}}));
    }
    image->SetFillAmount(0.8f);
    image->fillMethod = ImageFillMethod::Vertical;
    // Vertical filling cuts the height instead: 0.8 * 40 = 32, at full width.
    EXPECT_EQ(image->FilledRect(), (UiRect{{0, 0}, {400, 32}}));
}

TEST_F(ControlsTest, NestedGroupsMultiplyAlphaAndCombineTheirSwitches) {
    SceneObject* outer = Make("Outer", root);
    auto* outerGroup = outer->AddComponent<OpacityGroup>();
    outerGroup->alpha = 0.5f;
    SceneObject* inner = Make("Inner", outer);
    auto* innerGroup = inner->AddComponent<OpacityGroup>();
    // SetAlpha limits what it stores, unlike the assignments to the alpha field elsewhere in this
    // test.
    innerGroup->SetAlpha(1.6f);  // kept at 1
    SceneObject* leaf = Make("Leaf", inner);
    auto* image = leaf->AddComponent<Image>();
    image->color = {1, 0, 0, 0.8f};

    EXPECT_FLOAT_EQ(innerGroup->Alpha(), 1);
    innerGroup->alpha = 0.5f;
    // 0.5 * 0.5 from the two groups above the leaf; the leaf has no group of its own.
    EXPECT_FLOAT_EQ(OpacityGroup::AlphaAt(*leaf), 0.25f);
    // The groups' 0.25 times the colour's own 0.8. Red, green and blue are not scaled along with
    // it.
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.2f);
    EXPECT_EQ(image->EffectiveColor().r, 1);

    // One switched-off group is enough to switch off everything below it, even though the inner
    // group is still on. Blocking input is a separate switch and is not affected.
    outerGroup->interactable = false;
    EXPECT_FALSE(OpacityGroup::InteractableAt(*leaf));
    EXPECT_TRUE(OpacityGroup::BlocksInputAt(*leaf));
    // The canvas has no group above it or on it, so it keeps the default of being interactable.
    EXPECT_TRUE(OpacityGroup::InteractableAt(*root));
    innerGroup->blocksInput = false;
    EXPECT_FALSE(OpacityGroup::BlocksInputAt(*leaf));
    // Switches work downwards: the inner group's setting does not reach the object above it.
    EXPECT_TRUE(OpacityGroup::BlocksInputAt(*outer));

    // The drawing walk sees the same values, top-down.
    std::vector<std::pair<std::string, float>> drawn;
    // The walk carries the combined state down from parent to child, so its result must agree with
    // the AlphaAt family, which is asked for a single object.
    UiTree::ForEachInDrawOrder(*canvas, [&](SceneObject& object, const UiElementState& state) {
        drawn.emplace_back(object.Name(), state.alpha);
        if (&object == leaf) {
            EXPECT_FALSE(state.interactable);
            EXPECT_FALSE(state.blocksInput);
        }
    });
    // Parents come before their children. The leaf shows 0.25, not 0.2, because the image's own
    // colour is not part of the element state.
    EXPECT_EQ(drawn, (std::vector<std::pair<std::string, float>>{{"Canvas", 1}, {"Outer", 0.5f}, {"Inner", 0.25f}, {"Leaf", 0.25f}}));
}

TEST(Utf8Test, DecodesChineseAndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::u32string codepoints;
    };
    // A malformed sequence turns into a single U+FFFD however many bytes it has, and a valid byte
    // after it is kept. The literal "a\x80" "b" is split because b is a hex digit and would
    // otherwise be read as part of the escape.
    const Case cases[] = {
        {"关卡 12", U"关卡 12"},
        {"\xF0\x9F\x98\x80!", U"\U0001F600!"},
        {"a\x80" "b", U"a\uFFFDb"},                 // stray continuation byte
        {"\xE5\x85", U"\uFFFD"},                    // truncated at the end
        {"\xE5\x85" "x", U"\uFFFDx"},               // truncated before a plain byte
        {"\xC0\xAF", U"\uFFFD"},                    // overlong
        {"\xED\xA0\x80", U"\uFFFD"},                // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"},            // past U+10FFFF
        {"\xFF", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecodeUtf8(c.text), c.codepoints);
    }
}

TEST(Utf8Test, DecodingIntoAKeptStringReplacesWhatItHeld) {
    std::u32string kept = U"一段更长的旧文字";
    // The string is not cleared between rounds and the texts get shorter, down to empty, so
    // appending or leaving an old tail behind would show.
    const std::pair<std::string, std::u32string> cases[] = {{"关卡 3", U"关卡 3"}, {"a\x80", U"a\uFFFD"}, {"", U""}};
    for (const auto& [text, codepoints] : cases) {
        DecodeUtf8(text, kept);
        EXPECT_EQ(kept, codepoints) << text;
    }
}

// ---- from content ----

class UiContentTest : public UiFixture {
protected:
    UiContentTest() {
        // The types must be registered before loading, since the JSON names its components by
        // type. ClickProbe is the tests' own, so it is added separately.
        RegisterUiTypes(types);
        types.RegisterComponent<ClickProbe>();
        // Write opens files with ofstream, which does not create missing folders. The dir member
        // is ready here although it is declared further down, because members are initialised
        // before the constructor's body runs.
        std::filesystem::create_directories(dir / "templates");
    }
    // Also runs when a test fails, so no templates stay behind for a later run to pick up.
    ~UiContentTest() override { std::filesystem::remove_all(dir); }

    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before LoadAll reads it.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(dir / relative) << text; }

    TypeRegistry types;
    // The test's name is part of the folder's, so the tests of this fixture never load each
    // other's templates.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("squadrun_ui_content_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(UiContentTest, EveryComponentReadsItsFieldsAndCopiesKeepDesignerClicksOnly) {
    // References are written as a path from the template's root, then a colon and the component
    // type, as in "Play/Label:ClickProbe". The fillAmount of 3 is out of range on purpose.
    Write("templates/Menu.json", R"json({ "template": {
        "name": "Menu",
        "components": [ { "type": "Canvas", "matchWidthOrHeight": 0.5, "sortOrder": 2 },
                        { "type": "OpacityGroup", "alpha": 0.5, "interactable": false, "blocksInput": false } ],
        "children": [
          { "name": "Play", "scale": [1.5, 1.5, 1],
            "components": [
              { "type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                "anchoredPosition": [0, 120], "sizeDelta": [-200, 180] },
              { "type": "Image", "sprite": "ui/play", "color": "#FF8000", "fillAmount": 3, "fillMethod": "Vertical",
                "raycastTarget": false },
              { "type": "Button", "interactable": false,
                "onClick": [ { "target": "Play/Label:ClickProbe", "operation": "Hit" } ] } ],
            "children": [ { "name": "Label", "components": [
              { "type": "TextLabel", "text": "开始游戏", "fontSize": 48, "alignment": "BottomRight", "color": [0, 0, 0, 1] },
              { "type": "ClickProbe" } ] } ] },
          { "name": "Stick", "components": [
              { "type": "RectLayout" },
              { "type": "Joystick", "mode": "Floating", "axis": "Vertical", "deadZone": 0.1, "handleRange": 0.7,
                "background": "Stick/Ring:RectLayout", "handle": "Stick/Ring/Knob:RectLayout",
                "onPointerDown": [ { "target": "Play/Label:ClickProbe", "operation": "Hit" } ] } ],
            "children": [ { "name": "Ring", "components": [ { "type": "RectLayout" } ],
                            "children": [ { "name": "Knob", "components": [ { "type": "RectLayout" } ] } ] } ] }
        ] } })json");
    AssetDatabase database(World(), types);
    // Stops here on failure and prints the first load error, if there is one, since the rest
    // depends on the template.
    ASSERT_TRUE(database.LoadAll(dir)) << (database.Errors().empty() ? "" : database.Errors()[0].ToString());
    SceneObject* menuTemplate = database.FindTemplate("templates/Menu.json");
    ASSERT_NE(menuTemplate, nullptr);

    auto* templateButton = menuTemplate->Node().Find("Play")->Owner().GetComponent<Button>();
    // Added to the template before it is copied; a copy that took over runtime listeners would log
    // this line when clicked.
    templateButton->onClick.AddListener(this, [this] { clicks.push_back("runtime on the template"); });

    SceneObject* menu = engine::Instantiate(*menuTemplate);
    auto* group = menu->GetComponent<OpacityGroup>();
    EXPECT_EQ(menu->GetComponent<Canvas>()->matchWidthOrHeight, 0.5f);
    EXPECT_EQ(menu->GetComponent<Canvas>()->sortOrder, 2);
    EXPECT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksInput);

    SceneObject& play = menu->Node().Find("Play")->Owner();
    auto* layout = play.GetComponent<RectLayout>();
    EXPECT_EQ(layout->anchorMax, glm::vec2(1, 0));
    EXPECT_EQ(layout->pivot, glm::vec2(0.5f, 0));
    EXPECT_EQ(layout->anchoredPosition, glm::vec2(0, 120));
    EXPECT_EQ(layout->sizeDelta, glm::vec2(-200, 180));
    // The scale is written on the object in the JSON, not on its RectLayout, but is read through
    // the layout.
    EXPECT_EQ(layout->LocalScale(), glm::vec3(1.5f, 1.5f, 1));
    auto* image = play.GetComponent<Image>();
    EXPECT_EQ(image->sprite, "ui/play");
    // Hex 80 is 128 of 255, and a colour of six digits gets an alpha of 1.
    EXPECT_EQ(image->color, (Color{1, 128 / 255.0f, 0, 1}));
    // Content goes through the same limit as SetFillAmount: 3 is read as 1.
    EXPECT_EQ(image->FillAmount(), 1);
    EXPECT_EQ(image->fillMethod, ImageFillMethod::Vertical);
    EXPECT_FALSE(image->raycastTarget);
    auto* label = play.Node().Find("Label")->Owner().GetComponent<TextLabel>();
    EXPECT_EQ(label->text, "开始游戏");
    EXPECT_EQ(label->fontSize, 48);
    EXPECT_EQ(label->alignment, TextAlignment::BottomRight);
    // The JSON does not mention it for the label, so this is a text label's default; the image
    // above had to switch it off explicitly.
    EXPECT_FALSE(label->raycastTarget);

    auto* stick = menu->Node().Find("Stick")->Owner().GetComponent<Joystick>();
    EXPECT_EQ(stick->mode, JoystickMode::Floating);
    EXPECT_EQ(stick->axis, JoystickAxis::Vertical);
    EXPECT_EQ(stick->deadZone, 0.1f);
    EXPECT_EQ(stick->handleRange, 0.7f);
    // Compared with the copy's own ring: references inside the template are redirected to the
    // matching components of the copy.
    EXPECT_EQ(stick->background.Get(), menu->Node().Find("Stick/Ring")->Owner().GetComponent<RectLayout>());
    EXPECT_EQ(stick->handle.Get(), menu->Node().Find("Stick/Ring/Knob")->Owner().GetComponent<RectLayout>());

    // The copy's designer click points at the copy's probe; the template's runtime listener
    // was not copied.
    auto* button = play.GetComponent<Button>();
    EXPECT_FALSE(button->interactable);
    auto* probe = play.Node().Find("Label")->Owner().GetComponent<ClickProbe>();
    // The log pointer does not come from the content, so it is set by hand before a click can
    // reach the probe.
    probe->log = &clicks;
    ASSERT_EQ(button->onClick.Designer().Bindings().size(), 1u);
    EXPECT_EQ(button->onClick.Designer().Bindings()[0].target.Get(), probe);
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    button->interactable = true;
    button->Click();  // the menu's group is still not interactable
    EXPECT_TRUE(clicks.empty());
    // The button's own switch and its group's must both be on before Click does anything.
    group->interactable = true;
    button->Click();
    // The probe logs the name of the object it sits on. The single entry also shows that the
    // template's listener did not run.
    EXPECT_EQ(clicks, (Clicks{"designer:Label"}));
}

TEST_F(UiContentTest, BadFieldValuesAreReportedWithTheirPlace) {
    // The mode is the one wrong value here, so exactly one error is expected.
    Write("templates/Bad.json", R"json({ "template": { "name": "Bad", "components": [
        { "type": "Joystick", "mode": "Sideways" } ] } })json");
    AssetDatabase database(World(), types);
    EXPECT_FALSE(database.LoadAll(dir));
    // An assertion, not an expectation, because the next line reads the first error.
    ASSERT_EQ(database.Errors().size(), 1u);
    const std::string error = database.Errors()[0].ToString();
    // The message has to lead the content's author to the spot: the file, the field, and the
    // values that would be accepted.
    EXPECT_NE(error.find("templates/Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("mode"), std::string::npos) << error;
    EXPECT_NE(error.find("expected one of: Fixed, Floating"), std::string::npos) << error;
}

}  // namespace
}  // namespace uitest

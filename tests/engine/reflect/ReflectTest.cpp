// Field declarations: reading each value kind, the errors, bases, operations, copies, dumps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/reflect/DebugDump.h"
#include "engine/reflect/DesignerEvent.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace squadtest {

enum class Stat { Power = 0, ArmySize = 1, Critical = 2 };
// Gives the enum its names in JSON. Their order here is the order in which the "expected one of"
// error lists them.
inline void ReflectEnum(EnumBuilder<Stat>& e) {
    e.Value("Power", Stat::Power).Value("ArmySize", Stat::ArmySize).Value("Critical", Stat::Critical);
}
enum class Plain { A = 0, B = 5 };  // no names: numbers only

// Kept an aggregate with coins first, because the copy test fills it as {1, a}.
struct Reward {
    int coins = 0;
    Ref<SceneObject> prefab;
    static void Reflect(TypeBuilder<Reward>& t) { t.Field("coins", &Reward::coins).Field("prefab", &Reward::prefab); }
};

// Holds one member for each kind of value the reader knows. A member added here must be declared
// in Reflect as well, or a strict read rejects its name as an unknown field.
struct Everything {
    bool flag = false;
    int count = 0;
    // One byte, to test the range check on narrow integers: 200 fits, 300 does not.
    uint8_t small = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    Stat stat = Stat::Power;
    Plain plain = Plain::A;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    glm::vec4 tint4{0};
    // glm takes w first, so this is the identity rotation, which writes back as the angles [0, 0,
    // 0].
    glm::quat turn{1, 0, 0, 0};
    Color color;
    LayerMask mask;
    std::vector<int> list;
    std::map<std::string, float> byName;
    // JSON keys are text, so a map with integer or enum keys has each key converted on reading,
    // and "ten" or an unknown name fails there.
    std::map<int, std::string> byNumber;
    std::unordered_map<Stat, int> byStat;
    Reward reward;
    std::vector<Reward> rewards;
    // Unlike a single reference, which may be null, a null entry in this list is an error.
    std::vector<Ref<SceneObject>> targets;

    static void Reflect(TypeBuilder<Everything>& t) {
        t.Field("flag", &Everything::flag)
            .Field("count", &Everything::count)
            .Field("small", &Everything::small)
            .Field("speed", &Everything::speed)
            .Field("precise", &Everything::precise)
            .Field("label", &Everything::label)
            .Field("stat", &Everything::stat)
            .Field("plain", &Everything::plain)
            .Field("size", &Everything::size)
            .Field("offset", &Everything::offset)
            .Field("tint4", &Everything::tint4)
            .Field("turn", &Everything::turn)
            .Field("color", &Everything::color)
            .Field("mask", &Everything::mask)
            .Field("list", &Everything::list)
            .Field("byName", &Everything::byName)
            .Field("byNumber", &Everything::byNumber)
            .Field("byStat", &Everything::byStat)
            .Field("reward", &Everything::reward)
            .Field("rewards", &Everything::rewards)
            .Field("targets", &Everything::targets);
    }
};

class Counter : public Behaviour {
public:
    // Not declared in Reflect, so no document can set it; it counts the calls made through Press.
    int presses = 0;
    float step = 1;
    void Press() { ++presses; }
    static void Reflect(TypeBuilder<Counter>& t) { t.Field("step", &Counter::step).Operation("Press", &Counter::Press); }
};

class FancyCounter : public Counter {
public:
    std::string title;
    DesignerEvent onFull;
    void Reset() { presses = 0; }
    static void Reflect(TypeBuilder<FancyCounter>& t) {
        // Base comes first, which puts the inherited "step" ahead of the fields declared here and
        // makes "Press" callable on this type too.
        t.Base<Counter>().Field("title", &FancyCounter::title).Field("onFull", &FancyCounter::onFull).Operation(
            "Reset", &FancyCounter::Reset);
    }
};

// Rewires the event it is called from, as a handler may: once it adds bindings (enough to move
// the list), once it reads the list again from an empty array.
class Rewirer : public Behaviour {
public:
    // Not owned. A test sets it before invoking and points it at whichever event the handler is to
    // change.
    DesignerEvent* event = nullptr;
    Ref<Component> extra;
    void AddMany() {
        // The event is still running its bindings when these are added, so the list can be
        // reallocated in the middle of the call.
        for (int i = 0; i < 64; ++i) event->AddBinding(extra, "Press");
    }
    void Clear() {
        ReadContext context;
        FieldCodec<DesignerEvent>::Read(nlohmann::json::array(), *event, context);
    }
    static void Reflect(TypeBuilder<Rewirer>& t) {
        t.Operation("AddMany", &Rewirer::AddMany).Operation("Clear", &Rewirer::Clear);
    }
};

}  // namespace squadtest

using namespace squadtest;

namespace {

class ReflectTest : public enginetest::EngineFixture {
protected:
    // Gives layer 9 a name, so that "Enemy" in a mask can resolve to bit 9.
    ReflectTest() { World().Layers().SetName(9, "Enemy"); }

    // Reads into a fresh value with a strict context that resolves no references. Members missing
    // from the text keep their defaults, and a bad value throws ReadError to the caller.
    Everything Read(const char* text) {
        Everything value;
        ReadContext context;
        TypeOf<Everything>().ReadObject(&value, nlohmann::json::parse(text), context);
        return value;
    }
    std::string ErrorOf(const char* text) {
        try {
            Read(text);
        } catch (const ReadError& error) {
            // The full text, with the path in front of the message, as in "count: expected an
            // integer, got 2.5".
            return error.what();
        }
        return "no error";
    }
};

TEST_F(ReflectTest, ReadsEveryValueKind) {
    const Everything v = Read(R"({
        "flag": true, "count": -12, "small": 200, "speed": 2.5, "precise": 0.1, "label": "关卡",
        "stat": "Critical", "plain": 5, "size": [1, 2], "offset": [1, 2, 3], "tint4": [0, 0.5, 1, 1],
        "turn": [0, 90, 0], "color": "#FF800040", "mask": ["Default", "Enemy"], "list": [3, 1, 2],
        "byName": {"a": 1.5}, "byNumber": {"10": "ten", "-2": "minus two"}, "byStat": {"ArmySize": 4},
        "reward": {"coins": 50, "prefab": null}, "rewards": [{"coins": 1}, {"coins": 2}], "targets": []
    })");
    EXPECT_TRUE(v.flag);
    EXPECT_EQ(v.count, -12);
    EXPECT_EQ(v.small, 200);
    EXPECT_FLOAT_EQ(v.speed, 2.5f);
    EXPECT_DOUBLE_EQ(v.precise, 0.1);
    EXPECT_EQ(v.label, "关卡");
    EXPECT_EQ(v.stat, Stat::Critical);
    EXPECT_EQ(v.plain, Plain::B);
    EXPECT_EQ(v.size, glm::vec2(1, 2));
    EXPECT_EQ(v.offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(v.tint4, glm::vec4(0, 0.5f, 1, 1));
    // Compares what the rotation does, not its four numbers, since q and -q are the same turn: 90
    // degrees about y carries +z to +x.
    EXPECT_LT(glm::length(v.turn * glm::vec3(0, 0, 1) - glm::vec3(1, 0, 0)), 1e-5f);
    // "#FF800040" splits into FF, 80, 00 and 40, so green is 128 and alpha 64, each divided by
    // 255.
    EXPECT_FLOAT_EQ(v.color.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(v.color.a, 64.0f / 255.0f);
    // "Default" is layer 0 and "Enemy" layer 9, so the mask is 1 + 512 = 513.
    EXPECT_EQ(v.mask.value, (1u << 0) | (1u << 9));
    EXPECT_EQ(v.list, (std::vector<int>{3, 1, 2}));
    EXPECT_FLOAT_EQ(v.byName.at("a"), 1.5f);
    EXPECT_EQ(v.byNumber.at(-2), "minus two");
    EXPECT_EQ(v.byStat.at(Stat::ArmySize), 4);
    EXPECT_EQ(v.reward.coins, 50);
    EXPECT_TRUE(v.reward.prefab.IsNull());  // a single reference may be left unwired
    ASSERT_EQ(v.rewards.size(), 2u);
    EXPECT_EQ(v.rewards[1].coins, 2);
    // members not given keep their declared defaults
    EXPECT_EQ(Read("{}").color, Color::White());
}

TEST_F(ReflectTest, ErrorsNameThePathAndTheReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    // List entries add "[1]" to the path and map keys add ".ten". The range rows go just past what
    // the type holds or far beyond it: 300 against 255 for one byte, 3000000000 against 2147483647
    // for an int.
    const Case cases[] = {
        {R"({"flag": 1})", "flag: expected true or false, got a number"},
        {R"({"count": "3"})", "count: expected an integer, got a string"},
        {R"({"count": 2.5})", "count: expected an integer, got 2.5"},
        {R"({"small": 300})", "small: integer 300 is out of range"},
        {R"({"count": 3000000000})", "count: integer 3000000000 is out of range"},
        {R"({"speed": null})", "speed: expected a number, got null"},
        {R"({"stat": "Speed"})", "stat: unknown value \"Speed\" (expected one of: Power, ArmySize, Critical)"},
        {R"({"stat": 7})", "stat: no member has the value 7"},
        {R"({"offset": [1, 2]})", "offset: expected an array of 3 numbers"},
        {R"({"turn": [0, "a", 0]})", "turn: expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]"},
        {R"({"color": "#12"})", "color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"#12\""},
        {R"({"color": [2, 0, 0]})", "color: colour channel 2 is outside 0..1"},
        {R"({"mask": ["Ghost"]})", "mask: unknown layer \"Ghost\" (layers are named in layers.json)"},
        {R"({"list": [1, "x"]})", "list[1]: expected an integer, got a string"},
        {R"({"byNumber": {"ten": "x"}})", "byNumber.ten: map key \"ten\" is not an integer"},
        {R"({"rewards": [{"coins": 1}, {"gold": 2}]})", "rewards[1].gold: Reward has no field \"gold\" (fields: coins, prefab)"},
        {R"({"reward": {"prefab": "x.json"}})", "reward.prefab: references (\"x.json\") cannot be read here"},
        {R"({"targets": [null]})", "targets[0]: null in a list of references to SceneObject: each entry must be the path of one"},
        {R"({"byStat": {"Speed": 1}})", "byStat.Speed: unknown value \"Speed\" (expected one of: Power, ArmySize, Critical)"},
        {R"({"byNumber": {"99999999999": "x"}})", "byNumber.99999999999: integer 99999999999 is out of range"},
        {R"({"speeed": 1})", "speeed: Everything has no field \"speeed\""},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.text);
        // Compares the beginning alone, so a row may stop early: the last one leaves out the long
        // list of fields that follows. A read that passes gives "no error" and fails the
        // comparison.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.text;
    }
}

TEST_F(ReflectTest, LenientReadingIgnoresUnknownMembers) {
    Reward reward;
    ReadContext context;
    // Strict is the default, under which "gold" would throw; now it is skipped and the members
    // after it are still read.
    context.SetStrict(false);
    TypeOf<Reward>().ReadObject(&reward, nlohmann::json::parse(R"({"gold": 1, "coins": 3})"), context);
    EXPECT_EQ(reward.coins, 3);
}

TEST_F(ReflectTest, DerivedTypesCarryBaseFieldsAndOperations) {
    const TypeInfo& type = TypeOf<FancyCounter>();
    EXPECT_EQ(type.Name(), "FancyCounter");
    EXPECT_EQ(type.FieldNames(), (std::vector<std::string>{"step", "title", "onFull"}));
    SceneObject* object = Make("Panel");
    auto* counter = object->AddComponent<FancyCounter>();
    ReadContext context;
    // One document fills the inherited field and the type's own in a single read.
    type.ReadObject(counter, nlohmann::json::parse(R"({"step": 4, "title": "x"})"), context);
    EXPECT_EQ(counter->step, 4);
    const ComponentType& runtime = ComponentTypeOf<FancyCounter>();
    ASSERT_NE(runtime.FindOperation("Press"), nullptr);
    runtime.FindOperation("Press")->call(*counter);
    runtime.FindOperation("Press")->call(*counter);
    EXPECT_EQ(counter->presses, 2);
    runtime.FindOperation("Reset")->call(*counter);
    EXPECT_EQ(counter->presses, 0);
    EXPECT_EQ(runtime.FindOperation("Explode"), nullptr);
    // Operations pass from base to derived and not back, so the base type knows nothing of
    // "Reset".
    EXPECT_EQ(ComponentTypeOf<Counter>().FindOperation("Reset"), nullptr);
}

TEST_F(ReflectTest, DesignerEventsCallTheirTargetsInOrderAndSkipDestroyedOnes) {
    auto* first = Make("First")->AddComponent<Counter>();
    SceneObject* secondObject = Make("Second");
    auto* second = secondObject->AddComponent<Counter>();
    DesignerEvent event;
    event.AddBinding(first, "Press");
    event.AddBinding(second, "Press");
    // The same target bound twice is called twice, so each Invoke adds 2 to first.
    event.AddBinding(first, "Press");
    event.Invoke();
    EXPECT_EQ(first->presses, 2);
    EXPECT_EQ(second->presses, 1);
    Destroy(secondObject);
    // A frame passes so that the destruction is complete before the event is invoked again.
    Frames(1);
    event.Invoke();
    // Two more presses, 2 + 2 = 4: the binding to the destroyed object is passed over, and the one
    // after it still runs.
    EXPECT_EQ(first->presses, 4);
}

TEST_F(ReflectTest, DesignerEventsRewiredByTheirOwnHandlerRunWhatTheyHeldWhenCalled) {
    auto* first = Make("First")->AddComponent<Counter>();
    auto* extra = Make("Extra")->AddComponent<Counter>();
    auto* rewirer = Make("Rewirer")->AddComponent<Rewirer>();
    DesignerEvent event;
    rewirer->event = &event;
    rewirer->extra = extra;
    // The rewiring handler goes first, so that a binding is still to come when the list changes
    // under the call.
    event.AddBinding(rewirer, "AddMany");
    event.AddBinding(first, "Press");
    event.Invoke();
    // the binding after the rewiring one still runs; the added ones wait for the next invoke
    EXPECT_EQ(first->presses, 1);
    EXPECT_EQ(extra->presses, 0);
    // The two bound above plus the 64 the handler added.
    ASSERT_EQ(event.Bindings().size(), 66u);

    DesignerEvent cleared;
    rewirer->event = &cleared;
    cleared.AddBinding(rewirer, "Clear");
    cleared.AddBinding(first, "Press");
    cleared.Invoke();
    // what the handler removed does not run
    EXPECT_EQ(first->presses, 1);
    EXPECT_TRUE(cleared.Empty());

    // Back to the first event; otherwise AddMany would add its bindings to the cleared one.
    rewirer->event = &event;
    event.Invoke();
    EXPECT_EQ(first->presses, 2);
    // The 64 bindings from the first call run now. AddMany has added 64 more during this call, and
    // those wait in turn, so the count is 64 and not 128.
    EXPECT_EQ(extra->presses, 64);
}

TEST_F(ReflectTest, CopiesRemapReferencesInsideNestedValues) {
    SceneObject* a = Make("A");
    SceneObject* b = Make("B");
    SceneObject* outside = Make("Outside");
    Everything from;
    from.rewards = {{1, a}, {2, outside}};
    from.reward = {3, a};
    from.byName = {{"k", 2}};
    // Stands for copying A to B: a reference to A must come out as B, and any other id comes back
    // unchanged. Inside the struct, from and to are ids and hide the value named from outside.
    struct Remap final : RefRemap {
        ObjectId from, to;
        ObjectId Map(ObjectId id) const override { return id == from ? to : id; }
    } remap;
    remap.from = a->Id();
    remap.to = b->Id();
    Everything to;
    TypeOf<Everything>().CopyFields(&from, &to, remap);
    EXPECT_EQ(to.rewards[0].prefab.Get(), b);
    // An object that is not part of the copy is still shared by both values.
    EXPECT_EQ(to.rewards[1].prefab.Get(), outside);
    // The same mapping reaches a reference in a plain nested struct as well as those inside a
    // list.
    EXPECT_EQ(to.reward.prefab.Get(), b);
    EXPECT_EQ(to.reward.coins, 3);
    EXPECT_EQ(to.byName, from.byName);
}

TEST_F(ReflectTest, WritingGivesBackWhatWasRead) {
    const char* text = R"({"count": 4, "stat": "ArmySize", "plain": 5, "offset": [1, 2, 3], "mask": ["Enemy"], "list": [1],
                           "byNumber": {"-2": "minus two"}, "byStat": {"Critical": 2}, "rewards": [{"coins": 9}]})";
    const Everything first = Read(text);
    nlohmann::json written;
    WriteContext context;
    TypeOf<Everything>().WriteObject(&first, written, context);
    EXPECT_EQ(written["stat"], "ArmySize");
    // A mask is read from names here but written as its bits, 1 << 9 = 512. The second read below
    // must therefore accept the number too.
    EXPECT_EQ(written["mask"], 1u << 9);
    EXPECT_EQ(written["plain"], 5);  // an enum without names writes its number
    EXPECT_EQ(written["byNumber"], nlohmann::json::parse(R"({"-2": "minus two"})"));
    EXPECT_EQ(written["turn"], nlohmann::json::array({0.0, 0.0, 0.0}));
    Everything second;
    ReadContext reading;
    written.erase("rewards");  // references write as names, which plain contexts do not resolve
    // The list of targets can stay, since it is empty and has no reference to resolve.
    written.erase("reward");
    // This context is strict, so it also proves that each name the writer produced is one the
    // reader knows.
    TypeOf<Everything>().ReadObject(&second, written, reading);
    EXPECT_EQ(second.count, 4);
    EXPECT_EQ(second.plain, Plain::B);
    EXPECT_EQ(second.byNumber, first.byNumber);
    EXPECT_EQ(second.byStat, first.byStat);
    EXPECT_EQ(second.mask, first.mask);
    EXPECT_EQ(second.offset, first.offset);
}

TEST_F(ReflectTest, DebugDumpShowsTheTreeWithItsFields) {
    SceneObject* root = Make("Panel");
    root->SetTag("UI");
    auto* counter = root->AddComponent<Counter>();
    counter->step = 3;
    Make("Child", root)->Node().SetLocalPosition({0, 1, 0});
    const nlohmann::json dump = DumpObject(*root);
    EXPECT_EQ(dump["name"], "Panel");
    EXPECT_EQ(dump["tag"], "UI");
    EXPECT_EQ(dump["components"][0]["type"], "Counter");
    // Dumped fields are the declared ones, under "fields" and apart from the component's type
    // name.
    EXPECT_EQ(dump["components"][0]["fields"]["step"], 3.0);
    EXPECT_EQ(dump["children"][0]["position"], nlohmann::json::array({0.0, 1.0, 0.0}));
}

TEST(ReadPath, SegmentsJoinWithDotsBeforeNamesAndNotBeforeIndicesAndAnEmptyNameIsQuoted) {
    ReadContext context;
    context.PushPath("objects");
    context.PushPath("[2]");
    context.PushPath("");
    context.PushPath("hp");
    // An index joins without a dot, and the empty name shows as "" so that it does not vanish
    // between two dots.
    EXPECT_EQ(context.Path(), "objects[2].\"\".hp");
    // Takes off "hp" and then the empty segment, which counts as a pushed segment like the others.
    context.PopPath();
    context.PopPath();
    EXPECT_EQ(context.Path(), "objects[2]");
}

TEST(TypeNames, ShortNamesDropNamespacesButKeepTemplateArguments) {
    EXPECT_EQ(TypeOf<squadtest::Reward>().Name(), "Reward");
    // A result of 0 means the name starts with "vector<". The rest is not compared, because
    // standard libraries spell the template arguments differently.
    EXPECT_EQ(ShortTypeName(typeid(std::vector<squadtest::Reward>).name()).rfind("vector<", 0), 0u);
}

struct RangedRecord {
    float rate = 1;
    std::vector<int> counts;
    static void Reflect(TypeBuilder<RangedRecord>& t) {
        // Range applies to the field declared just before it. On a list it limits each element,
        // and both ends are allowed.
        t.Field("rate", &RangedRecord::rate).Range(0, 2)
            .Field("counts", &RangedRecord::counts).Range(-1, 1);
    }
};

// Outside content nothing waits for a type's own checks: the first number out of range fails
// the read. A deferring reader reads on, keeps the first problem with its path, and fails on it
// when asked, once.
TEST(ReflectRangeTest, OutOfRangeFailsAtOnceOrWhenTheDeferringReaderAsks) {
    // Both fields break their range, which makes the order visible: nlohmann keeps object keys
    // sorted, so "counts" is met before "rate" even though rate is declared first. Inside the list
    // 5 comes before -7, so 5 is the value reported.
    const nlohmann::json bad = {{"counts", {0, 1, 5, -7}}, {"rate", 3}};
    RangedRecord record;
    ReadContext immediate;
    try {
        TypeOf<RangedRecord>().ReadObject(&record, bad, immediate);
        ADD_FAILURE() << "read without an error";
    } catch (const ReadError& error) {
        // The path names the field as a whole, without the index of the bad element.
        EXPECT_EQ(error.path, "counts");
        EXPECT_EQ(error.message, "5 is outside the range -1 to 1 of counts");
    }

    ReadContext deferring;
    deferring.SetDeferRangeProblems(true);
    RangedRecord read;
    EXPECT_NO_THROW(TypeOf<RangedRecord>().ReadObject(&read, bad, deferring));
    // Deferring stores the value despite the problem, so the record holds 3 although the limit is
    // 2.
    EXPECT_EQ(read.rate, 3.0f);
    try {
        deferring.FailOnDeferredRangeProblem();
        ADD_FAILURE() << "the deferred problem was lost";
    } catch (const ReadError& error) {
        // Of the three problems (5, -7 and the rate of 3) the first one met is kept.
        EXPECT_EQ(std::string(error.what()), "counts: 5 is outside the range -1 to 1 of counts");
    }
    // The first report used the problem up, so asking again passes.
    EXPECT_NO_THROW(deferring.FailOnDeferredRangeProblem());

    RangedRecord edges;
    // Values exactly on a limit pass: 0 and, in the next read, 2 for the rate, -1 and 1 for the
    // counts.
    EXPECT_NO_THROW(TypeOf<RangedRecord>().ReadObject(&edges, {{"rate", 0}, {"counts", {-1, 1}}}, immediate));
    EXPECT_NO_THROW(TypeOf<RangedRecord>().ReadObject(&edges, {{"rate", 2}}, immediate));
}

}  // namespace

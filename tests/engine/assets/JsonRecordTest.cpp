/*
 * Checks how records turn into JSON text with Json::Write and how Json::Apply puts such text back
 * into an existing record. Everything gathers the supported kinds of member and Filled gives them
 * telling values, so one comparison covers a whole round trip. The other tests pin down the
 * written form, partial updates, enums, short forms and numeric limits. The error tests check that
 * a failed Apply names the field, leaves the record as it was and repeats no value from the text.
 */
#include "engine/assets/JsonRecord.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using Engine::Color;
using Engine::Curve;
using Engine::Gradient;
using Engine::JsonError;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

enum class Mood { Calm, Angry, Sleepy };
// This enum has no EnumNames, so it is written as a number. Its range is that of uint8_t: the 256
// used in a test below is one too many.
enum class Plain : uint8_t { A, B, C };
// The int8_t base matters to the tests: 5 and -3 fit without having a name, while 128 does not
// fit.
enum class Side : int8_t { Left, Right };

}  // namespace

// A specialization has to be declared in a scope that encloses Engine, so the unnamed namespace is
// closed here and opened again below. It must also come before the first code that would use
// EnumNames for this type.
template <>
struct Engine::EnumNames<Mood> {
    // The position in the list is the enumerator's value, so the order must follow the enum: index
    // 2 is Sleepy. A number with no entry here, such as 3, is refused.
    static constexpr std::string_view names[] = {"Calm", "Angry", "Sleepy"};
};

// Code reads any value other than Left as Right.
template <>
struct Engine::EnumNames<Side> {
    static constexpr std::string_view names[] = {"Left", "Right"};
    static constexpr bool acceptsOtherNumbers = true;
};

namespace {

struct Inner {
    int m_x = 0;
    // The default label is not empty, so a test can tell a label that was defaulted from one that
    // was cleared.
    std::string m_label = "inner";

    // The visitor receives each name with a reference to the member. One list therefore serves
    // both directions, and the order of the calls becomes the order of the keys in the written
    // text.
    template <class V>
    void Fields(V& v) {
        v("m_x", m_x);
        v("m_label", m_label);
    }
    // The comparison of Everything, which holds Inner both directly and in a list, needs this
    // operator.
    friend bool operator==(const Inner&, const Inner&) = default;
};

struct Everything {
    int m_int = 0;
    int64_t m_big = 0;
    uint32_t m_mask = 0;
    float m_float = 0;
    double m_double = 0;
    bool m_bool = false;
    std::string m_text;
    Mood m_mood = Mood::Calm;
    Plain m_plain = Plain::A;
    Color m_color;
    Vector2 m_v2{0, 0};
    Vector3 m_v3{0, 0, 0};
    Vector4 m_v4{0, 0, 0, 0};
    Curve m_curve;
    Gradient m_gradient;
    std::vector<int> m_ints;
    // std::vector<bool> packs its elements and has no bool& to hand out, so it is a case apart
    // from the other lists.
    std::vector<bool> m_flags;
    std::vector<std::vector<float>> m_grid;
    std::vector<Inner> m_inners;
    std::vector<Mood> m_moods;
    Inner m_inner;

    template <class V>
    void Fields(V& v) {
        v("m_int", m_int);
        v("m_big", m_big);
        v("m_mask", m_mask);
        v("m_float", m_float);
        v("m_double", m_double);
        v("m_bool", m_bool);
        v("m_text", m_text);
        v("m_mood", m_mood);
        v("m_plain", m_plain);
        v("m_color", m_color);
        v("m_v2", m_v2);
        v("m_v3", m_v3);
        v("m_v4", m_v4);
        v("m_curve", m_curve);
        v("m_gradient", m_gradient);
        v("m_ints", m_ints);
        v("m_flags", m_flags);
        v("m_grid", m_grid);
        v("m_inners", m_inners);
        v("m_moods", m_moods);
        v("m_inner", m_inner);
    }
    // Compares member by member with ==. A NaN would make a record unequal to itself, so NaN has a
    // check of its own and does not appear in Filled.
    friend bool operator==(const Everything&, const Everything&) = default;
};

struct WithSide {
    Side m_side = Side::Left;
    template <class V>
    void Fields(V& v) {
        v("m_side", m_side);
    }
};

struct OneFloat {
    float m_value = 0;
    template <class V>
    void Fields(V& v) {
        v("m_value", m_value);
    }
};

// Numbers, text, enums and lists here differ from the defaults in Everything, so a member lost on
// the way out or back makes the comparison fail.
Everything Filled() {
    Everything e;
    e.m_int = -42;
    // This value, 9223372036854775807, is far above 2^53, so passing it through a double would
    // change it.
    e.m_big = std::numeric_limits<int64_t>::max();
    e.m_mask = 0xFFFFFFFFu;
    e.m_float = 0.1f;
    e.m_double = 1.0 / 3.0;
    e.m_bool = true;
    // The quote, backslash and line break must be escaped in JSON, and the accented letters take
    // more than one byte each.
    e.m_text = "quote \" slash \\ line\n ünï";
    e.m_mood = Mood::Sleepy;
    e.m_plain = Plain::C;
    e.m_color = {0.25f, 0.5f, 0.75f, 0.3f};
    e.m_v2 = {1.5f, -2};
    e.m_v3 = {1, 2, 3.25f};
    e.m_v4 = {0.1f, 0.2f, 0.3f, 0.4f};
    // A key lists time, value, in tangent and out tangent. The infinite out tangent checks that
    // the special form for infinity also works inside a curve.
    e.m_curve = Curve({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1.5f, 2, -0.5f, 0}});
    e.m_gradient = Gradient({{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}}, {{1, 0}, {0.2f, 0.7f}});
    e.m_ints = {3, 1, 2};
    e.m_flags = {true, false, true};
    // The empty row in the middle must come back as an empty row and not be dropped.
    e.m_grid = {{1, 2}, {}, {0.5f}};
    e.m_inners = {{1, "a"}, {2, "b"}};
    e.m_moods = {Mood::Angry, Mood::Calm};
    e.m_inner = {7, "seven"};
    return e;
}

TEST(JsonRecord, RoundTripsEveryFieldKind) {
    const Everything original = Filled();
    // An indent of -1 gives compact text and 2 gives indented text; both must read back alike.
    for (int indent : {-1, 2}) {
        Everything read;
        Engine::Json::Apply(Engine::Json::Write(original, indent), read);
        EXPECT_EQ(read, original) << Engine::Json::Write(original, 2);
    }
}

TEST(JsonRecord, WritesDeclarationOrderNamedEnumsAndShortFloats) {
    Everything e = Filled();
    // ordered_json keeps members in the order of the text. The plain json type sorts its keys,
    // which would hide a wrong order.
    nlohmann::ordered_json written = nlohmann::ordered_json::parse(Engine::Json::Write(e));
    std::vector<std::string> keys;
    for (const auto& member : written.items()) keys.push_back(member.key());
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "m_int",    "m_big",   "m_mask",     "m_float", "m_double", "m_bool",
                        "m_text",   "m_mood",  "m_plain",    "m_color", "m_v2",     "m_v3",
                        "m_v4",     "m_curve", "m_gradient", "m_ints",  "m_flags",  "m_grid",
                        "m_inners", "m_moods", "m_inner"}));
    EXPECT_EQ(written["m_mood"], "Sleepy");
    EXPECT_EQ(written["m_plain"], 2);  // no names declared: the number
    EXPECT_EQ(written["m_moods"].dump(), R"(["Angry","Calm"])");
    // Widened to double, 0.1f is about 0.10000000149, so a dump of "0.1" shows that the text was
    // made from the float's own precision.
    EXPECT_EQ(written["m_float"].dump(), "0.1");
    EXPECT_EQ(written["m_color"].dump(), "[0.25,0.5,0.75,0.3]");
    EXPECT_EQ(written["m_curve"][0].dump(), R"([0,1,0,"Infinity"])");
}

TEST(JsonRecord, FloatsWriteTheShortestTextThatReadsBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    // The third case, 2^24, expects no ".0": text with a fraction would parse as a floating number
    // and dump with one. The fifth is the smallest positive float. JSON has no number for
    // infinity, so the last two expect quoted strings.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {-2.5f, "-2.5"},
        {1e-45f, "1e-45"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::infinity(), "\"Infinity\""},
        {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
    };
    for (const Case& c : cases) {
        Everything e;
        e.m_float = c.value;
        std::string text = Engine::Json::Write(e);
        EXPECT_EQ(nlohmann::json::parse(text)["m_float"].dump(), c.text);
        Everything read;
        Engine::Json::Apply(text, read);
        // Comparing bits is stricter than ==, which treats 0 and -0 as equal.
        EXPECT_EQ(std::bit_cast<uint32_t>(read.m_float), std::bit_cast<uint32_t>(c.value))
            << c.text;
    }

    // Any finite float, not only the tidy ones.
    std::mt19937 bits(7);
    for (int i = 0; i < 5000; ++i) {
        OneFloat one, read;
        one.m_value = std::bit_cast<float>(static_cast<uint32_t>(bits()));
        // Random bits can also form infinities and NaNs, which are no JSON numbers. They have
        // their own checks above and below this loop.
        if (!std::isfinite(one.m_value)) continue;
        Engine::Json::Apply(Engine::Json::Write(one), read);
        // ASSERT stops at the first mismatch; EXPECT could report thousands of them.
        ASSERT_EQ(std::bit_cast<uint32_t>(read.m_value), std::bit_cast<uint32_t>(one.m_value))
            << Engine::Json::Write(one);
    }

    Everything nan;
    nan.m_float = std::numeric_limits<float>::quiet_NaN();
    Everything read;
    Engine::Json::Apply(Engine::Json::Write(nan), read);
    // NaN differs from itself, so isnan is the check that can pass here.
    EXPECT_TRUE(std::isnan(read.m_float));
}

TEST(JsonRecord, AppliesOnlyPresentMembersAndSkipsUnknownOnes) {
    const Everything original = Filled();
    Everything e = original;
    // "m_extra", "unknown" and "m_flags2" match no member and are passed over, whatever they
    // contain and at whatever depth. Here m_int goes from -42 to 5 and m_inner.m_x from 7 to 9,
    // while the label stays "seven".
    Engine::Json::Apply(R"({"m_int": 5, "m_inner": {"m_x": 9, "m_extra": 1},
                            "unknown": [1, {"deep": true}], "m_flags2": null})",
                        e);
    Everything expected = original;
    expected.m_int = 5;
    expected.m_inner.m_x = 9;  // the nested record keeps its label
    EXPECT_EQ(e, expected);
}

TEST(JsonRecord, ReplacesListsWhole) {
    Everything e = Filled();
    // Filled has three ints, two inners and three grid rows. Afterwards there are one, one and
    // none, so a list is neither merged nor extended, and an empty array clears it.
    Engine::Json::Apply(R"({"m_ints": [9], "m_inners": [{"m_x": 4}], "m_grid": []})", e);
    EXPECT_EQ(e.m_ints, std::vector<int>{9});
    // A new element starts from the element type's defaults, not from the old first element.
    EXPECT_EQ(e.m_inners, (std::vector<Inner>{{4, "inner"}}));
    EXPECT_TRUE(e.m_grid.empty());
}

TEST(JsonRecord, ReadsEnumsByNameAndNumber) {
    Everything e;
    // One list may mix both forms: 2 is the index of Sleepy, and "Calm" is looked up by name.
    Engine::Json::Apply(R"({"m_mood": "Angry", "m_plain": 1, "m_moods": [2, "Calm"]})", e);
    EXPECT_EQ(e.m_mood, Mood::Angry);
    EXPECT_EQ(e.m_plain, Plain::B);
    EXPECT_EQ(e.m_moods, (std::vector<Mood>{Mood::Sleepy, Mood::Calm}));
    Engine::Json::Apply(R"({"m_mood": 0})", e);
    EXPECT_EQ(e.m_mood, Mood::Calm);
}

TEST(JsonRecord, OpenNamedEnumKeepsNumbersWithoutANameOfItsType) {
    WithSide record;
    Engine::Json::Apply(R"({"m_side": 5})", record);
    EXPECT_EQ(static_cast<int>(record.m_side), 5);
    // Without a name for 5 the number itself is written, so the value survives another read.
    EXPECT_EQ(Engine::Json::Write(record), R"({"m_side":5})");
    Engine::Json::Apply(R"({"m_side": "Right"})", record);
    EXPECT_EQ(Engine::Json::Write(record), R"({"m_side":"Right"})");
    Engine::Json::Apply(R"({"m_side": -3})", record);
    EXPECT_EQ(static_cast<int>(record.m_side), -3);
    // 128 is above the int8_t maximum of 127, 1.5 is not whole, and "Up" is not in the list of
    // names. Accepting other numbers does not extend to any of these.
    for (const char* bad : {R"({"m_side": 128})", R"({"m_side": 1.5})", R"({"m_side": "Up"})"})
        EXPECT_THROW(Engine::Json::Apply(bad, record), JsonError) << bad;
    EXPECT_EQ(static_cast<int>(record.m_side), -3);
}

TEST(JsonRecord, ReadsShortFormsOfColoursAndCurveKeys) {
    Everything e;
    // Three colour numbers leave alpha at 1, and a curve key of two numbers gets tangents of 0.
    // The keys arrive with times 1 and 0 and are stored as 0 and 1, so [1, 2] ends up at index 1.
    // 3.0 suits an int because it has no fractional part.
    Engine::Json::Apply(R"({"m_color": [1, 0.5, 0], "m_curve": [[1, 2], [0, 5, 1, 1]],
                            "m_int": 3.0, "m_big": -9007199254740993})",
                        e);
    EXPECT_EQ(e.m_color, (Color{1, 0.5f, 0, 1}));
    ASSERT_EQ(e.m_curve.Keys().size(), 2u);
    EXPECT_EQ(e.m_curve.Keys()[0].time, 0);  // sorted by time
    EXPECT_EQ(e.m_curve.Keys()[1].inTangent, 0);
    EXPECT_EQ(e.m_int, 3);
    EXPECT_EQ(e.m_big, -9007199254740993LL);  // past double precision, still exact
}

TEST(JsonRecord, BadInputThrowsNamingTheFieldAndLeavesTheRecordUnchanged) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The field is empty when the text does not parse or its top level is no object. Otherwise it
    // is a path with dots and indices, such as m_inners[1].m_x. Several cases sit past a limit:
    // 3000000000 is above the int maximum of 2147483647, 1e39 is above the float maximum of about
    // 3.4e38, and 1e400 does not fit a double.
    const Case cases[] = {
        {R"({"m_int": 1,)", ""},
        {R"([1, 2])", ""},
        {R"({"m_int": "5"})", "m_int"},
        {R"({"m_int": 2.5})", "m_int"},
        {R"({"m_int": 3000000000})", "m_int"},
        {R"({"m_mask": -1})", "m_mask"},
        {R"({"m_float": 1e39})", "m_float"},
        {R"({"m_bool": 1})", "m_bool"},
        {R"({"m_text": null})", "m_text"},
        {R"({"m_mood": "Furious"})", "m_mood"},
        {R"({"m_mood": 3})", "m_mood"},
        {R"({"m_plain": 256})", "m_plain"},
        {R"({"m_v3": [1, 2]})", "m_v3"},
        {R"({"m_color": [1, 2, "x"]})", "m_color[2]"},
        {R"({"m_curve": [[0, 1, 2]]})", "m_curve[0]"},
        {R"({"m_gradient": {"colorKeys": [[1, 1, 1]]}})", "m_gradient.colorKeys[0]"},
        {R"({"m_gradient": {"keys": []}})", "m_gradient.keys"},
        {R"({"m_ints": {"0": 1}})", "m_ints"},
        {R"({"m_int": 8, "m_inners": [{"m_x": 1}, {"m_x": false}]})", "m_inners[1].m_x"},
        {R"({"m_inner": [1]})", "m_inner"},
        {R"({"m_double": 1e400})", "m_double"},
        {R"({"m_ints": [1, 2, -1e400]})", "m_ints[2]"},
        {R"({"m_inners": [{"m_x": 1}, {"m_label": "a", "m_x": 1e999}]})", "m_inners[1].m_x"},
        {R"({"m_grid": [[1], [2, 3e400]]})", "m_grid[1][1]"},
    };
    for (const Case& c : cases) {
        // Starting from filled values exposes a partial write. In the case with "m_int": 8 the
        // error comes later, in m_inners[1], and m_int must still be -42.
        const Everything original = Filled();
        Everything e = original;
        try {
            Engine::Json::Apply(c.json, e);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const JsonError& error) {
            EXPECT_EQ(error.Field(), c.field) << c.json << ": " << error.what();
            EXPECT_FALSE(error.Detail().empty());
        }
        EXPECT_EQ(e, original) << c.json;
    }
}

TEST(JsonRecord, ErrorsQuoteNoValueOfTheText) {
    // Each text stops on a bad token right after a value that must not be repeated.
    const char* texts[] = {
        R"({"m_text": "Q7K2M9X4", "m_int": Q7K2M9X4})",
        R"({"m_text": "Q7K2M9X4" "m_int": 1})",
        R"({"m_text": "Q7K2M9X4)",
        R"({"m_text": "Q7K2M9X4\q"})",
        R"({"m_double": 4321987e4000})",
        R"({"m_int": 4321987.5})",
        R"({"m_int": 43219870000000000000})",
        R"({"m_float": 4321987e300})",
        R"({"m_mood": "Q7K2M9X4"})",
        R"({"m_mood": 4321987})",
    };
    for (const char* text : texts) {
        Everything e;
        try {
            Engine::Json::Apply(text, e);
            ADD_FAILURE() << "accepted " << text;
        } catch (const JsonError& error) {
            const std::string what = error.what();
            // Searching for the first four characters also catches a value that is quoted in part.
            EXPECT_EQ(what.find("Q7K2"), std::string::npos) << what;
            EXPECT_EQ(what.find("4321987"), std::string::npos) << what;
            // The JSON library puts "json.exception" into its own messages, and its parse errors
            // quote the text last read. Finding it here would mean such a message was passed on
            // unchanged.
            EXPECT_EQ(what.find("json.exception"), std::string::npos) << what;
        }
    }
}

struct WithRef {
    Engine::Ref<Engine::GameObject> m_target;
    template <class V>
    void Fields(V& v) {
        v("m_target", m_target);
    }
};

// Null is accepted because it needs no lookup. A number would have to be the id of an object in a
// file, and a plain Apply has no such objects to search.
TEST(JsonRecord, RefusesSceneReferencesInPlainRecords) {
    WithRef record;
    Engine::Json::Apply(R"({"m_target": null})", record);
    EXPECT_THROW(Engine::Json::Apply(R"({"m_target": 3})", record), JsonError);
}

}  // namespace

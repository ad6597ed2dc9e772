/*
 * Puts JSON text through the binder, the ordered JSON value and the reflection registry, and
 * compares fields, written text and error messages with fixed expectations. The VESSA_ macros
 * describe the types that both the binder and the registry work with. A number too large or small
 * for its field is clamped, and a note goes to a live RangeNotes object or, without one, to the
 * handler set by SetRangeHandler. That handler is shared state, so it has to be put back after
 * use.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <map>

#include "engine/core/Math.h"
#include "engine/core/MathJson.h"
#include "engine/json/Json.h"

using namespace vessa;

namespace JsonTest {
// The values leave a gap, so 3 is a valid Mood without a name for EnumNameTables to print as a
// number.
enum class Mood { Calm = 0, Angry = 5 };
struct Inner {
    int a = 1;
    bool operator==(const Inner&) const = default;
};
struct Record : reflect::Dynamic {
    int count = 3;
    float ratio = 0.1f;
    double precise = 0.1;
    std::string name = "init";
    Mood mood = Mood::Calm;
    std::vector<int> list{1};
    std::map<int, std::string> byId;
    json::OrderedMap<std::string, int> ordered;
    std::unique_ptr<Inner> maybe;
    std::optional<int> opt;
    Vector3 where{0, 0, 0};
    int64_t big = 0;
    int secret = 42;  // not described: excluded from JSON
};
}  // namespace JsonTest
// Inner and Record list the members the binder may touch; Record also gets the name the registry
// finds it by. Mood lists Angry first, so the ascending order EnumNameTables expects can't come
// from the listing.
VESSA_FIELDS(JsonTest::Inner, (a))
VESSA_RECORD(JsonTest::Record, "JsonTest.Record",
             (count, ratio, precise, name, mood, list, byId, ordered, maybe, opt, where, big))
VESSA_ENUM(JsonTest::Mood, "JsonTest.Mood", (Angry, Calm))

TEST(JsonBinder, RulesTable) {
    using R = JsonTest::Record;
    struct Case {
        const char* what;
        const char* input;  // read into a fresh record
        std::function<void(const R&)> check;
    };
    // In the where row z is absent and keeps its 0, giving (1, 2, 0). The big row uses a number
    // far above the 32-bit limit, so a detour through int would show.
    const Case cases[] = {
        {"member names ignore letter case", R"({"COUNT": 9, "Name": "x"})",
         [](const R& r) { EXPECT_EQ(r.count, 9); EXPECT_EQ(r.name, "x"); }},
        {"absent members keep constructor values", R"({})",
         [](const R& r) { EXPECT_EQ(r.count, 3); EXPECT_EQ(r.name, "init"); EXPECT_EQ(r.list, std::vector<int>{1}); }},
        {"unknown members are ignored", R"({"nope": [1, 2], "count": 4})", [](const R& r) { EXPECT_EQ(r.count, 4); }},
        {"excluded fields are neither read nor written", R"({"secret": 1})", [](const R& r) { EXPECT_EQ(r.secret, 42); }},
        {"enumerations are integers", R"({"mood": 5})", [](const R& r) { EXPECT_EQ(r.mood, JsonTest::Mood::Angry); }},
        {"integer-keyed maps are objects with decimal keys", R"({"byId": {"12": "a", "-3": "b"}})",
         [](const R& r) { EXPECT_EQ(r.byId.at(12), "a"); EXPECT_EQ(r.byId.at(-3), "b"); }},
        {"null empties a reference", R"({"maybe": null, "opt": null})",
         [](const R& r) { EXPECT_FALSE(r.maybe); EXPECT_FALSE(r.opt); }},
        {"references are built when present", R"({"maybe": {"A": 5}, "opt": 2})",
         [](const R& r) { ASSERT_TRUE(r.maybe); EXPECT_EQ(r.maybe->a, 5); EXPECT_EQ(*r.opt, 2); }},
        {"vectors read arrays and objects", R"({"where": {"x": 1, "Y": 2}})",
         [](const R& r) { EXPECT_EQ(r.where, Vector3(1, 2, 0)); }},
        {"64-bit integers keep their value", R"({"big": 1700000000123})", [](const R& r) { EXPECT_EQ(r.big, 1700000000123); }},
        {"a byte-order mark is tolerated", "\xEF\xBB\xBF{\"count\": 8}", [](const R& r) { EXPECT_EQ(r.count, 8); }},
    };
    for (const auto& c : cases) {
        // The checks fail inside lambdas, so this label is what says which row was running.
        SCOPED_TRACE(c.what);
        R r;
        json::FromJsonOverwrite(c.input, r);
        // An ASSERT inside a check returns from that lambda alone, so the remaining rows still
        // run.
        c.check(r);
    }
}

TEST(JsonBinder, WritesDeclaredOrderCompactShortestFloatsAndMapOrder) {
    JsonTest::Record r;
    // Both maps are filled out of sorted order. ordered must give zeta, then alpha, as inserted;
    // byId must give 2, then 10, by number, where sorting the keys as text would put 10 first.
    r.ordered["zeta"] = 1;
    r.ordered["alpha"] = 2;
    r.byId[10] = "ten";
    r.byId[2] = "two";
    r.mood = JsonTest::Mood::Angry;
    std::string text = json::ToJson(r);
    // Floats take the shortest text that reads back as the same value, so ratio is 0.1 and not
    // 0.10000000149, and a whole float keeps its .0. Empty references are written as null.
    EXPECT_EQ(text,
              R"({"count":3,"ratio":0.1,"precise":0.1,"name":"init","mood":5,"list":[1],"byId":{"2":"two","10":"ten"},)"
              R"("ordered":{"zeta":1,"alpha":2},"maybe":null,"opt":null,"where":[0.0,0.0,0.0],"big":0})");
    JsonTest::Record back;
    json::FromJsonOverwrite(text, back);
    EXPECT_EQ(back.ratio, r.ratio) << "floats round-trip exactly";
    EXPECT_EQ(json::ToJson(back), text);
}

TEST(JsonBinder, ReadsIntoTypeChosenAtRunTimeAndReportsFieldPath) {
    auto obj = json::FromJson(R"({"count": 11})", "JsonTest.Record");
    auto* r = dynamic_cast<JsonTest::Record*>(obj.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, 11);
    EXPECT_THROW(json::FromJson("{}", "JsonTest.Nothing"), json::JsonError);
    try {
        json::FromJson<JsonTest::Record>(R"({"list": [1, "two"]})");
        // Reached when nothing was thrown; without it a missing error would pass unnoticed.
        FAIL();
    } catch (const json::JsonError& e) {
        // The index counts from zero: 1 reads well as [0], and the string after it fails as [1].
        EXPECT_STREQ(e.what(), ".list[1]: expected number, found string");
    }
    EXPECT_THROW(json::Parse("{broken"), json::JsonError);
}

TEST(JsonObjectModel, KeepsMemberOrder) {
    json::Value v = json::Value::object();
    v["b"] = 1;
    v["a"] = "x";
    EXPECT_EQ(json::Dump(v), R"({"b":1,"a":"x"})");
}

TEST(Reflect, RegistryByFullAndShortNameAndDerivesFrom) {
    auto& reg = reflect::Registry::Get();
    ASSERT_NE(reg.Find("JsonTest.Record"), nullptr);
    // Pointers are compared, so the short name must lead to the very same entry.
    EXPECT_EQ(reg.Find("Record"), reg.Find("JsonTest.Record"));
    EXPECT_EQ(reg.Find("Missing.Type"), nullptr);
    EXPECT_NE(reg.Create("JsonTest.Record"), nullptr);
    EXPECT_NE(reg.CreateAs<JsonTest::Record>("JsonTest.Record"), nullptr);
    EXPECT_TRUE(reg.DerivesFrom("JsonTest.Record", "JsonTest.Record"));
}

TEST(Reflect, EnumNameTables) {
    using M = JsonTest::Mood;
    EXPECT_EQ(reflect::EnumName(M::Angry), "Angry");
    EXPECT_EQ(reflect::EnumName(static_cast<M>(3)), "3") << "an unnamed value reads as its number";
    EXPECT_EQ(reflect::EnumParse<M>("Calm"), M::Calm);
    EXPECT_FALSE(reflect::EnumParse<M>("Sad"));
    EXPECT_EQ(reflect::EnumValues<M>(), (std::vector<M>{M::Calm, M::Angry})) << "ascending order";
}

namespace JsonTest {
// Has no operator==, so the clamping test compares field by field and a failure names the field.
struct Narrow {
    int32_t i32 = 0;
    int16_t i16 = 0;
    uint8_t u8 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    float f = 0;
    std::vector<int32_t> list;
};
}  // namespace JsonTest
VESSA_FIELDS(JsonTest::Narrow, (i32, i16, u8, u32, i64, f, list))

TEST(JsonBinder, NumbersOutsideTheirFieldsRangeAreClampedAndNoted) {
    struct Case {
        const char* text;
        const char* note;  // empty: fits, no note
        JsonTest::Narrow (*expect)();
    };
    // A fraction is dropped toward zero without counting against the range: 2147483647.9 gives
    // 2147483647 and no note. Notes show the number as it was read, so 1.5e10 prints with .0 and
    // the integer 2147483648 without. 18446744073709551615 fits 64 unsigned bits but not int64_t,
    // so it is clamped as well.
    const Case cases[] = {
        {R"({"i32": 1.5e10})", ".i32: 15000000000.0 is out of range, kept 2147483647", [] { JsonTest::Narrow n; n.i32 = 2147483647; return n; }},
        {R"({"i32": -1.5e10})", ".i32: -15000000000.0 is out of range, kept -2147483648", [] { JsonTest::Narrow n; n.i32 = INT32_MIN; return n; }},
        {R"({"i32": 2147483648})", ".i32: 2147483648 is out of range, kept 2147483647", [] { JsonTest::Narrow n; n.i32 = 2147483647; return n; }},
        {R"({"i32": 2147483647.9})", "", [] { JsonTest::Narrow n; n.i32 = 2147483647; return n; }},
        {R"({"i32": -7.9})", "", [] { JsonTest::Narrow n; n.i32 = -7; return n; }},
        {R"({"i16": -40000})", ".i16: -40000 is out of range, kept -32768", [] { JsonTest::Narrow n; n.i16 = -32768; return n; }},
        {R"({"u8": 300})", ".u8: 300 is out of range, kept 255", [] { JsonTest::Narrow n; n.u8 = 255; return n; }},
        {R"({"u32": -1})", ".u32: -1 is out of range, kept 0", [] { JsonTest::Narrow n; n.u32 = 0; return n; }},
        {R"({"i64": 1e19})", ".i64: 1e+19 is out of range, kept 9223372036854775807", [] { JsonTest::Narrow n; n.i64 = INT64_MAX; return n; }},
        {R"({"i64": 18446744073709551615})", ".i64: 18446744073709551615 is out of range, kept 9223372036854775807", [] { JsonTest::Narrow n; n.i64 = INT64_MAX; return n; }},
        {R"({"f": -1e300})", ".f: -1e+300 is out of range, kept -3.4028235e+38", [] { JsonTest::Narrow n; n.f = -FLT_MAX; return n; }},
        {R"({"list": [1, 5e9]})", ".list[1]: 5000000000.0 is out of range, kept 2147483647", [] { JsonTest::Narrow n; n.list = {1, 2147483647}; return n; }},
    };
    for (const Case& c : cases) {
        // Must exist before FromJson runs, since it gathers the notes raised during its lifetime;
        // a new one per row keeps rows apart.
        json::RangeNotes notes;
        auto n = json::FromJson<JsonTest::Narrow>(c.text);
        const auto e = c.expect();
        EXPECT_EQ(n.i32, e.i32) << c.text;
        EXPECT_EQ(n.i16, e.i16) << c.text;
        EXPECT_EQ(n.u8, e.u8) << c.text;
        EXPECT_EQ(n.u32, e.u32) << c.text;
        EXPECT_EQ(n.i64, e.i64) << c.text;
        EXPECT_EQ(n.f, e.f) << c.text;
        EXPECT_EQ(n.list, e.list) << c.text;
        if (*c.note) {
            ASSERT_EQ(notes.notes().size(), 1u) << c.text;
            EXPECT_EQ(notes.notes()[0], c.note);
        } else {
            EXPECT_TRUE(notes.notes().empty()) << c.text;
        }
    }
}

TEST(JsonBinder, ClampsWithoutACollectorReachTheRangeHandler) {
    std::vector<std::string> seen;
    auto previous = json::SetRangeHandler([&](const std::string& note) { seen.push_back(note); });
    auto n = json::FromJson<JsonTest::Narrow>(R"({"u8": 256, "list": [3]})");
    // The handler refers to the local seen, so the previous one goes back before this test
    // returns; otherwise a later clamp would write to a dead vector.
    json::SetRangeHandler(previous);
    EXPECT_EQ(n.u8, 255);
    EXPECT_EQ(seen, (std::vector<std::string>{".u8: 256 is out of range, kept 255"}));
}

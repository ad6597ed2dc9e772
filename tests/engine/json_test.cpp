#include <gtest/gtest.h>

#include <map>

#include "engine/core/Math.h"
#include "engine/core/MathJson.h"
#include "engine/json/Json.h"

using namespace vessa;

namespace JsonTest {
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
        SCOPED_TRACE(c.what);
        R r;
        json::FromJsonOverwrite(c.input, r);
        c.check(r);
    }
}

TEST(JsonBinder, WritesDeclaredOrderCompactShortestFloatsAndMapOrder) {
    JsonTest::Record r;
    r.ordered["zeta"] = 1;
    r.ordered["alpha"] = 2;
    r.byId[10] = "ten";
    r.byId[2] = "two";
    r.mood = JsonTest::Mood::Angry;
    std::string text = json::ToJson(r);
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
        FAIL();
    } catch (const json::JsonError& e) {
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

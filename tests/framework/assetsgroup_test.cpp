/*
 * Checks how asset groups answer lookups by key, on groups filled in code and on groups loaded
 * from JSON through a catalog. A group holds two parallel lists, m_Objects and m_Paths, where
 * entry i of one is the key for entry i of the other, and the lookups go through a map made from
 * the pair. The grouping types must also be found in the reflection registry under their full
 * names, because an authored group states its type by that name.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/testing/World.h"
#include "framework/assetsgroup/AssetsGroup.h"
#include "framework/common/Errors.h"

using namespace BrindleAssetsGroup;

namespace {
// Takes the pointer by value, so a test that passes its own shared_ptr keeps a copy and can
// compare addresses with what a lookup returns.
template <class T> vessa::AssetRef<vessa::Asset> Held(std::shared_ptr<T> asset) {
    return vessa::AssetRef<vessa::Asset>::Of(std::move(asset));
}
std::shared_ptr<vessa::TextAsset> Text(const char* body) {
    auto t = std::make_shared<vessa::TextAsset>();
    t->text = body;
    return t;
}
}  // namespace

TEST(AssetsGroup, RepeatedKeyTakesItsLastAssetAndKeepsItsFirstPlace) {
    vessa::testing::World world;
    TextAssetGrouping group;
    auto a1 = Text("a1"), b = Text("b"), a2 = Text("a2");
    // Key "a" stands at positions 0 and 2. The later asset a2 replaces a1, but the key keeps
    // position 0, so enumeration gives a, b and not b, a.
    group.m_Objects = {Held(a1), Held(b), Held(a2)};
    group.m_Paths = {"a", "b", "a"};
    EXPECT_EQ(group.Get("a"), a2.get());
    EXPECT_EQ(group.Get("b"), b.get());
    std::vector<std::string> keys;
    for (const auto& [key, asset] : group.AssetsMap()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
}

TEST(AssetsGroup, AnAssetOfAnotherKindReadsAsNoneThroughTheTypedLookups) {
    vessa::testing::World world;
    SpriteGrouping sprites;
    auto picture = std::make_shared<vessa::Texture2D>();
    auto coin = vessa::Sprite::Create("coin", 8, 8);
    sprites.m_Objects = {Held(picture), Held(coin)};
    sprites.m_Paths = {"picture", "coin"};
    // The key exists but holds a texture, so even the throwing Get answers null. It throws only
    // for an absent key, such as "none" below.
    EXPECT_EQ(sprites.Get("picture"), nullptr);
    EXPECT_EQ(sprites.GetOrDefault("picture"), nullptr);
    EXPECT_EQ(sprites.GetObject("picture"), picture.get()) << "the untyped lookup still finds it";
    EXPECT_EQ(sprites.Get("coin"), coin.get());
    EXPECT_THROW(sprites.Get("none"), Brindle::KeyNotFoundException);
    EXPECT_EQ(sprites.GetOrDefault("none"), nullptr);
}

TEST(AssetsGroup, EveryKindIsCreatedByItsFullTypeName) {
    const char* names[] = {"FigmentGrouping",    "MaterialGrouping",       "MeshGrouping",          "QuiddityGrouping",
                           "SpriteGrouping",     "TextAssetGrouping",      "Texture2DGrouping",     "TextureGrouping",
                           "AnimationClipGrouping", "AudioClipGrouping",   "PhysicMaterialGrouping"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const vessa::reflect::TypeInfo* info = vessa::reflect::Registry::Get().Find(std::string("BrindleAssetsGroup.") + name);
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(info->create);
        // The caller owns what create() returns, so the unique_ptr frees it at the end of each
        // round.
        std::unique_ptr<vessa::reflect::Dynamic> made(info->create());
        EXPECT_NE(dynamic_cast<AssetsGroupProto*>(made.get()), nullptr) << "a data asset authored as JSON";
    }
}

TEST(AssetsGroup, AuthoredGroupWithANoneKeyFailsToBuildItsMap) {
    vessa::testing::World world;
    vessa::testing::TempDir dir;
    std::ofstream(dir.path() + "/catalog.json") << R"({"addresses": {
        "Groups/Good.asset": {"file": "good.json", "kind": "data"},
        "Groups/Bad.asset": {"file": "bad.json", "kind": "data"}}})";
    // Left open after "m_Paths" so that each file adds its own key list and closing brace. The two
    // groups then differ only in their second key.
    const char* group = R"({"type": "BrindleAssetsGroup.TextAssetGrouping", "m_Objects": [null, null], "m_Paths": )";
    std::ofstream(dir.path() + "/good.json") << group << R"(["a", "b"]})";
    std::ofstream(dir.path() + "/bad.json") << group << R"(["a", null]})";
    vessa::Assets::UseCatalog(dir.path() + "/catalog.json");
    auto good = vessa::Assets::LoadNow<TextAssetGrouping>("Groups/Good.asset");
    EXPECT_TRUE(good->Has("b"));
    EXPECT_EQ(good->GetOrDefault("b"), nullptr) << "an empty entry is none";
    // Loading accepts the null key. The failure appears at the first lookup, when the map is
    // needed.
    auto bad = vessa::Assets::LoadNow<TextAssetGrouping>("Groups/Bad.asset");
    // "a" is a good key placed before the null one, yet asking for it throws too, since the whole
    // map has to build before any key is answered.
    EXPECT_THROW(bad->Has("a"), Brindle::ArgumentNullException);
    EXPECT_THROW(bad->AssetsMap(), Brindle::ArgumentNullException) << "not half built on the first failure";
    vessa::Assets::UseCatalog("");
}

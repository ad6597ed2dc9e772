// Every address and resource of the shipped catalog loads, and every template and scene builds:
// content and code cannot drift apart silently.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/testing/World.h"

using namespace vessa;

namespace {
// Whether every component of a template tree is of a type this suite links (game types are
// checked by the game suite's own pass over the catalog).
bool AllTypesKnown(const json::Value& node) {
    if (node.contains("components"))
        for (const auto& c : node["components"])
            if (c.contains("type") && !reflect::Registry::Get().Find(c["type"].get<std::string>())) return false;
    for (const char* key : {"children", "roots"})
        if (node.contains(key))
            for (const auto& child : node[key])
                if (!AllTypesKnown(child)) return false;
    return true;
}
}  // namespace

TEST(Catalog, EveryShippedEntryLoads) {
    vessa::testing::World world;
    Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
    auto addresses = Assets::Addresses();
    ASSERT_FALSE(addresses.empty());
    for (const auto& address : addresses) {
        SCOPED_TRACE(address);
        std::shared_ptr<Asset> asset;
        try {
            asset = Assets::LoadNow(address);
        } catch (const AssetError& e) {
            // Data assets of game types are loaded by the game suite.
            if (std::string(e.what()).find("unknown data asset type") != std::string::npos) continue;
            ADD_FAILURE() << e.what();
            continue;
        }
        auto* tpl = dynamic_cast<Template*>(asset.get());
        if (tpl && !AllTypesKnown(tpl->tree)) continue;
        if (tpl && !tpl->tree.contains("roots")) {
            Figment* f = nullptr;
            EXPECT_NO_THROW(f = Instantiate(*tpl));
            if (f) Object::DestroyImmediate(f);
        }
        if (tpl && tpl->tree.contains("roots")) {
            auto h = SceneManager::LoadSceneAsync(address);
            world.Step();
            EXPECT_EQ(h.Status(), LoadStatus::Succeeded) << h.Error();
        }
    }
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 0u);
    Assets::UseCatalog("");
}

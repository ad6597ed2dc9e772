// Every address and resource of the shipped catalog loads, and every template and scene builds:
// content and code cannot drift apart silently. Content made of the game's own types is left to
// the game suite, which links those types (tests/game/tracks_content_test.cpp).
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/testing/World.h"

using namespace vessa;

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
            std::string what = e.what();
            if (what.find("type \"vessa.") == std::string::npos && what.find("unknown") != std::string::npos) continue;
            ADD_FAILURE() << what;
            continue;
        }
        auto* tpl = dynamic_cast<Template*>(asset.get());
        auto gameTypes = [&] { return tpl->tree.dump().find("\"type\":\"Harrowdale.") != std::string::npos; };
        if (tpl && gameTypes()) continue;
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

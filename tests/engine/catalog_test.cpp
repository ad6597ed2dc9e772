// Every address and resource of the shipped catalog loads, and every template and scene builds:
// content and code cannot drift apart silently.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/testing/World.h"

using namespace vessa;

namespace {
// True when every component type the tree names is registered in this program. Templates of the
// layers above the engine (UI canvases, panels) are built by the suites that link those layers.
bool TypesKnown(const json::Value& node) {
    if (node.contains("components"))
        for (auto& c : node["components"])
            if (c.contains("type") && !reflect::Registry::Get().Find(c["type"].get<std::string>())) return false;
    if (node.contains("children"))
        for (auto& c : node["children"])
            if (!TypesKnown(c)) return false;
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
        ASSERT_NO_THROW(asset = Assets::LoadNow(address));
        auto* tpl = dynamic_cast<Template*>(asset.get());
        if (tpl && !tpl->tree.contains("roots") && TypesKnown(tpl->tree)) {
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

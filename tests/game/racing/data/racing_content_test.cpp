// The shipped racing content: every catalog entry loads with the game's types, and the
// motorcycles, riders and tuning hold what the race relies on.
#include <gtest/gtest.h>

#include <set>

#include "tests/game/racing/RacingTestSupport.h"
#include "engine/render/MeshRenderer.h"
#include "game/racing/data/AllCharacterDetailsSO.h"
#include "game/racing/data/AllMotoDetailsSO.h"
#include "game/racing/racers/Character.h"
#include "game/racing/data/CurrentCharacterDetailsSO.h"
#include "game/racing/data/GlobalConfigSO.h"
#include "game/racing/racers/Setting.h"
#include "game/racing/racers/Vehicle.h"

using namespace racingtest;
using BrindleTableTool::TableHelper;

namespace {
const std::string kMotoList = kVehicleDir + "AllMotoDetails.asset";
const std::string kRiderList = kRiderDir + "AllCharacterDetails.asset";
}  // namespace

TEST(RacingContent, EveryCatalogEntryLoadsAndBuilds) {
    vessa::testing::World world;
    vessa::Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
    for (const auto& address : vessa::Assets::Addresses()) {
        SCOPED_TRACE(address);
        std::shared_ptr<vessa::Asset> asset;
        // Ends the test at the first entry that fails to load, since there would be no asset to
        // inspect; the trace above names its address.
        ASSERT_NO_THROW(asset = vessa::Assets::LoadNow(address));
        auto* tpl = dynamic_cast<vessa::Template*>(asset.get());
        // Templates whose tree has "roots" are only loaded; the others are also built once to
        // prove that their components can be created.
        if (tpl && !tpl->tree.contains("roots")) {
            vessa::Figment* f = nullptr;
            EXPECT_NO_THROW(f = vessa::Instantiate(*tpl));
            // Destroyed at once, so the objects of one entry can't affect the next. The pointer
            // stays null if building threw.
            if (f) vessa::Object::DestroyImmediate(f);
        }
    }
    // Catches problems that were logged without throwing, over all entries together.
    EXPECT_EQ(world.logs().Count(vessa::LogLevel::Error), 0u);
    vessa::Assets::UseCatalog("");
}

TEST(RacingContent, MotorcyclesHaveRowsTemplatesAndSpeedsAroundTheContactThreshold) {
    vessa::testing::World world;
    UseShippedContent();
    auto list = vessa::Assets::LoadNow<AllMotoDetailsSO>(kMotoList);
    ASSERT_GE(list->motoList.size(), 8u);
    std::set<int> ids;
    // Set by any motorcycle on either side of the threshold; the loop checks each one alone, and
    // these two are judged after it.
    bool below = false, above = false;
    const auto& tables = TableHelper::AllTables();
    for (const auto& ref : list->motoList) {
        SCOPED_TRACE(ref.address());
        VehicleDetailsSO* moto = ref.get();
        ASSERT_NE(moto, nullptr);
        // The insert reports false when the id is already in the set, which is how a duplicate
        // shows up.
        EXPECT_TRUE(ids.insert(moto->vehicleId).second) << "duplicate id " << moto->vehicleId;
        // The row's existence is settled before it is fetched, so a motorcycle without a row fails
        // here with a clear message.
        ASSERT_TRUE(tables.Motorcycle->Has("id", moto->vehicleId));
        const auto& row = tables.FindTableMotorcycleById(moto->vehicleId);
        EXPECT_TRUE(row.Unlock == "Coin" || row.Unlock == "Video") << row.Unlock;
        EXPECT_GT(row.MaxLevel, 0);
        // A fully upgraded motorcycle may pass the listed maximum by at most one increment. For
        // example, 100 plus 10 levels of 5 gives 150, which is allowed for a maximum of 145 but
        // not for 144.
        EXPECT_LE(row.TopSpeed + row.MaxLevel * row.TopSpeedInc, row.TopSpeedMax + row.TopSpeedInc);
        EXPECT_LE(row.Handling + row.MaxLevel * row.HandlingInc, 1000);
        EXPECT_GT(row.AccelerationNitrogen, 0.f);
        // Upgrades a few races can pay for (a race pays a few hundred coins).
        EXPECT_GE(row.UpgradeMoney, 50);
        EXPECT_LE(row.UpgradeMoney, 500);
        if (row.Unlock == "Coin") {
            EXPECT_LE(row.UnlockCost, 10000);
        }
        // Speed and acceleration are held both in the asset and in the sheet, so an edit to one
        // must be made in the other. Exact comparison works because whole numbers of this size
        // convert to float without loss.
        EXPECT_EQ(moto->vehicleMaxSpeed, static_cast<float>(row.TopSpeed));
        EXPECT_EQ(moto->vehicleAcceleration, static_cast<float>(row.Acceleration));
        // Both comparisons are strict, so a motorcycle exactly at the threshold counts for neither
        // side.
        below |= row.TopSpeed < Setting::CollionDiedSpeed;
        above |= row.TopSpeed > Setting::CollionDiedSpeed;
        ASSERT_NE(moto->aiVehicleDetails.get(), nullptr);
        EXPECT_NE(moto->aiVehicleDetails->aiCarDegree, Project_Assets::Scripts::Global::AICarDegree::None);
        vessa::Figment& parent = world.Spawn("parent");
        vessa::Transform* body = moto->GetVehicle(&parent.transform());
        // The built body is inspected and not just the template, since the references checked
        // below have to be in place on the copy the race uses.
        Vehicle* vehicle = body->figment().GetComponent<Vehicle>();
        EXPECT_EQ(vehicle->Wheesls().size(), 2u);
        EXPECT_NE(vehicle->GetCharacterHolder(), nullptr);
        EXPECT_TRUE(vehicle->sprintVFX);
        EXPECT_TRUE(vehicle->vehicleLean);
        EXPECT_TRUE(vehicle->rb);
    }
    // Ids 1 to 8 must all be present; further motorcycles are allowed.
    for (int id = 1; id <= 8; ++id) EXPECT_TRUE(ids.count(id)) << id;
    // The range needs at least one motorcycle slower than the contact threshold and one faster, or
    // one of the two outcomes of a contact could not occur at base speed.
    EXPECT_TRUE(below);
    EXPECT_TRUE(above);
    EXPECT_EQ(tables.FindTableMotorcycleById(1).UnlockCost, 0);  // the first motorcycle is free
}

TEST(RacingContent, RidersHaveRowsAndTemplates) {
    vessa::testing::World world;
    UseShippedContent();
    auto list = vessa::Assets::LoadNow<AllCharacterDetailsSO>(kRiderList);
    ASSERT_GE(list->characterList.size(), 6u);
    ASSERT_NE(list->Find(1), nullptr);
    std::set<int> ids;
    const auto& tables = TableHelper::AllTables();
    for (const auto& ref : list->characterList) {
        SCOPED_TRACE(ref.address());
        auto* rider = ref.get();
        ASSERT_NE(rider, nullptr);
        EXPECT_TRUE(ids.insert(rider->characterId).second);
        ASSERT_TRUE(tables.Driver->Has("id", rider->characterId));
        // Must hold before the next line, because taking the front of an empty list is undefined.
        ASSERT_FALSE(rider->vehicleList.empty());
        EXPECT_NE(rider->vehicleList.front().get(), nullptr);
        ASSERT_NE(rider->characterPrefab.get(), nullptr);
        vessa::Figment* made = vessa::Instantiate(*rider->characterPrefab.get());
        Character* c = made->GetComponent<Character>();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->animator);
        EXPECT_TRUE(c->rb);
        // Compares addresses: the built rider has to refer back to the very details object it was
        // made from, not to an equal copy.
        EXPECT_EQ(c->characterDetails.get(), rider);
    }
    // Rider 1 costs nothing, like motorcycle 1, so a new player has a pair to start with.
    EXPECT_EQ(tables.FindTableDriverById(1).UnlockCost, 0);
}

// The art puts bike and rider on one origin; held at a body's CharacterHolder as the race holds it,
// every rider's model must land on the bike's model, whatever the pair.
TEST(RacingContent, MotorcyclesAndRidersShowTheirArtOnOneOrigin) {
    vessa::testing::World world;
    UseShippedContent();
    auto motos = vessa::Assets::LoadNow<AllMotoDetailsSO>(kMotoList);
    auto riders = vessa::Assets::LoadNow<AllCharacterDetailsSO>(kRiderList);
    // Collects the mesh holders below an object and checks on the way that each has triangles and
    // a material, so an invisible model fails even if it is in the right place.
    auto drawn = [](vessa::Figment& root) {
        std::vector<vessa::MeshFilter*> out;
        for (vessa::MeshFilter* mf : root.GetComponentsInChildren<vessa::MeshFilter>(true)) {
            EXPECT_TRUE(mf->sharedMesh && !mf->sharedMesh->triangles.empty()) << mf->figment().name();
            auto* r = mf->GetComponent<vessa::MeshRenderer>();
            EXPECT_TRUE(r && r->sharedMaterial()) << mf->figment().name();
            out.push_back(mf);
        }
        return out;
    };
    for (const auto& m : motos->motoList) {
        SCOPED_TRACE(m.address());
        vessa::Figment& parent = world.Spawn("racer");
        // The racer is moved and turned away from the origin, because at the origin a mix-up of
        // local and world coordinates would go unnoticed.
        parent.transform().SetPosition({3, 1, 40});
        parent.transform().SetEulerAngles({0, 30, 0});
        Vehicle* vehicle = m->GetVehicle(&parent.transform())->figment().GetComponent<Vehicle>();
        auto bike = drawn(vehicle->figment());
        // The position check reads element 0, so the test can't go on unless there is exactly one
        // mesh.
        ASSERT_EQ(bike.size(), 1u) << "one bike mesh";
        for (const auto& r : riders->characterList) {
            SCOPED_TRACE(r.address());
            vessa::Figment* made = vessa::Instantiate(*r->characterPrefab.get(), &parent.transform(), false);
            made->transform().SetParent(vehicle->GetCharacterHolder(), false);
            auto rider = drawn(*made);
            ASSERT_EQ(rider.size(), 1u) << "one rider mesh";
            vessa::Vector3 d = rider[0]->transform().position() - bike[0]->transform().position();
            // Positions are compared in world space with a small tolerance, since the turned
            // parents bring in rounding.
            EXPECT_LT(glm::length(d), 1e-4f);
            vessa::Vector3 up = rider[0]->transform().TransformDirection({0, 1, 0});
            // The dot product of two unit vectors is the cosine of the angle between them, so
            // 0.9999 allows a tilt of about 0.8 degrees. A turn about the up axis itself is not
            // noticed here.
            EXPECT_GT(glm::dot(up, bike[0]->transform().TransformDirection({0, 1, 0})), 0.9999f);
            // Removed before the next rider is seated, because the same bike serves every rider in
            // the list.
            vessa::Object::DestroyImmediate(made);
        }
    }
}

TEST(RacingContent, TuningAndFallbackAreShipped) {
    vessa::testing::World world;
    UseShippedContent();
    auto tuning = vessa::Assets::LoadNow<GlobalConfigSO>(
        "Assets/Project_Assets/FetchableBundleRes/ScriptObjectAssets/Global/GlobalConfig.asset");
    EXPECT_FALSE(tuning->isDev);  // upgrades change a race
    // A default-built config is the baseline: its isDev is true while the shipped one is false,
    // which proves that the asset's value was really read.
    GlobalConfigSO fresh;
    EXPECT_TRUE(fresh.isDev);
    EXPECT_EQ(tuning->roadWidth, fresh.roadWidth);
    // This is 0.3 as a float, written out in double precision. A plain 0.3 is a different double
    // and would fail the exact comparison; the 0.2 below is written out for the same reason.
    EXPECT_EQ(tuning->allAiCarSlowerThreshold_PlayerToLastAiCarDisPercent, 0.30000001192092896);
    EXPECT_EQ(tuning->AorSAiCar_SpeedUpThreshold_ToPlayerPercent, 0.20000000298023224);
    EXPECT_EQ(tuning->slopeAngle, 15.f);
    EXPECT_EQ(tuning->slopeHight, 2.f);
    EXPECT_EQ(tuning->acceleratePropDuration, 3.f);
    EXPECT_EQ(tuning->UIShowScaleMultiple, 1.5f);
    EXPECT_EQ(tuning->waitForSecondsTobeResurrected, 2.f);
    EXPECT_EQ(tuning->beforehandResurrectedDistance, 100.f);

    auto fallback = vessa::Assets::LoadNow<CurrentCharacterDetailsSO>(kRiderDir + "CurrentCharacterDetails.asset");
    // Both references are checked first, because the id checks below follow them.
    ASSERT_NE(fallback->characterDetails.get(), nullptr);
    ASSERT_NE(fallback->vehicleDetails.get(), nullptr);
    EXPECT_EQ(fallback->characterDetails->characterId, 1);
    EXPECT_EQ(fallback->vehicleDetails->vehicleId, 1);
}

TEST(RacingContent, ListsFindById) {
    AllMotoDetailsSO empty;
    EXPECT_EQ(empty.Find(1), nullptr);
    vessa::testing::World world;
    UseShippedContent();
    auto list = vessa::Assets::LoadNow<AllMotoDetailsSO>(kMotoList);
    AllMotoDetailsSO part;
    // The entries are out of order on purpose: id 3 stands first and id 1 second, so a search by
    // position instead of by id would return the wrong motorcycle.
    part.motoList = {list->motoList[2], list->motoList[0], vessa::AssetRef<VehicleDetailsSO>("Nowhere/Moto.asset")};
    EXPECT_EQ(part.Find(3), list->motoList[2].get());
    EXPECT_EQ(part.Find(1), list->motoList[0].get());
    EXPECT_EQ(part.Find(2), nullptr);  // an entry that names nothing is passed over
    auto riders = vessa::Assets::LoadNow<AllCharacterDetailsSO>(kRiderList);
    EXPECT_EQ(riders->Find(6)->characterId, 6);
    // An unknown id gives null and not an exception, so callers have to check the result.
    EXPECT_EQ(riders->Find(99), nullptr);
}

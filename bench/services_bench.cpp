// Saving the game: a full save record written (serialised into the archive's pending text and
// handed to the asynchronous write at the archive's frame), beside the JSON serialisation of the
// same record alone, measured in the same run. The record is a late-game one: every motorcycle
// and rider unlocked, video counters, the day's tasks, claimed sign-in days, pending purchases.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/storage/Storage.h"
#include "engine/testing/World.h"
#include "game/services/ArchiveKit.h"
#include "game/services/archive/Archive.h"
#include "game/services/archive/ArchiveInRuntime.h"
#include "game/services/archive/ArchiveVer1001.h"

namespace {

void FillLateGameRecord(BrindleArchive::ArchiveVer1001& r) {
    r.money = 1'234'567;
    r.propShield = 42;
    r.propSpeedUp = 57;
    r.level = 180;
    r.currentLevelId = 23;
    r.unlockMotorIDList.clear();
    r.motorlevelInfos.clear();
    for (int id = 1; id <= 12; ++id) {
        r.unlockMotorIDList.push_back(id);
        r.unlockDriverIDList.push_back(id);
        Harrowdale::MotorLevelInfo info{id, {}};
        for (int a = 0; a < 3; ++a) info.attributeList.push_back({Harrowdale::MotorAttribute(a), id % 6});
        r.motorlevelInfos.push_back(info);
        r.motorVideoUnlockInfos[id + 20] = {id + 20, id};
        r.driverVideoUnlockInfos[id + 20] = {id + 20, id};
    }
    for (int id = 1; id <= 6; ++id) r.taskInfos.push_back({id, 1.5f * id, Harrowdale::TaskState::Uncomplete});
    for (int d = 1; d <= 6; ++d) r.receiveSignDay.push_back(d);
    r.signDay = 7;
    r.TomorrowTimeStampMs = 1'767'139'200'000;
    r.UnShippingIAP = std::vector<std::string>{"com.harrowdale.coins.small", "com.harrowdale.nitro.large"};
}

struct SaveWorld {
    vessa::testing::World world;
    SaveWorld() {
        BrindleArchive::InitializeParams params;
        params.User = "bench";
        BrindleArchive::Archive::Initialize(params);
        FillLateGameRecord(BrindleArchive::Archive::Data());
    }
};

}  // namespace

static void BM_SerialiseRecordOnly(benchmark::State& state) {
    SaveWorld w;
    const vessa::reflect::Dynamic& record = BrindleArchive::Archive::Data();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = vessa::json::ToJson(record);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_SerialiseRecordOnly);

static void BM_SaveFullRecord(benchmark::State& state) {
    SaveWorld w;
    auto& runtime = BrindleArchive::ArchiveInRuntime::Instance();
    int sinceFrame = 0;
    for (auto _ : state) {
        BrindleArchive::Archive::Save();  // stamp and serialise into the pending text
        runtime.Writer->Flush();          // the archive's frame: hand it to the asynchronous write
        if (++sinceFrame == 64) {         // let the writes land and their completions run
            state.PauseTiming();
            vessa::Engine::Step(2);
            sinceFrame = 0;
            state.ResumeTiming();
        }
    }
    vessa::Engine::Step(2);  // after the timed loop
}
BENCHMARK(BM_SaveFullRecord);

BENCHMARK_MAIN();

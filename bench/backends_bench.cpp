// The server cloud archive's sync of one changed record (recorded, then uploaded by a sync work
// through the SDK facade) against a loopback archive server, beside one bare POST of a body of
// the same size through the SDK's HTTP client, measured in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/testing/World.h"
#include "sdk/backends/pavo/PavoCloudArchive.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/OstraSdk.h"
#include "sdk/core/ZHttpClient.h"
#include "tests/support/LoopbackServer.h"

namespace {

constexpr size_t kRecord = 4096;  // bytes of content in the changed record

struct Setup {
    vessa::testing::World world;
    harrowdale_test::LoopbackServer server;
    Setup() {
        server.server.set_keep_alive_max_count(100);
        server.server.Post(".*", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"ret\":\"ok\"}", "application/json");
        });
        server.Start();
        Ostra::SdkSettings::Get().channel = Ostra::AppChannel::Test;  // a backend that needs no host side
        Ostra::OstraSdk::SetInstanceNull();
        Ostra::OstraSdk::LOG_MODE = false;
    }
};

void StepUntil(const std::function<bool()>& done) {
    while (!done()) vessa::Engine::Step(1);
}

void BM_ArchiveSyncOfAChangedRecord(benchmark::State& state) {
    Setup s;
    Ostra::PavoCloudArchive::SERVER_URL = s.server.Url("");
    auto* archive = Ostra::PavoCloudArchive::CreateInstance();
    int ends = 0;
    archive->Initialize(42, "bench-token", nullptr, [&] { ++ends; });
    const std::string content(kRecord, 'x');
    int64_t version = 0;
    for (auto _ : state) {
        archive->SetArchiveData("slot", ++version, content);
        archive->UploadSyncArchive();
        int target = ends + 1;
        StepUntil([&] { return ends == target; });
    }
    state.SetItemsProcessed(state.iterations());
    Ostra::PavoCloudArchive::SERVER_URL.clear();
}
BENCHMARK(BM_ArchiveSyncOfAChangedRecord)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BarePostOfTheSameSize(benchmark::State& state) {
    Setup s;
    auto* client = Ostra::ZHttpClient::CreateInstance();
    // The size of the sync request's body: account, and the record with its work fields.
    vessa::json::Value data = {{"key", "slot"}, {"version", 1}, {"content", std::string(kRecord, 'x')},
                               {"work", "end"}, {"work_id", "1767139200000_12345"}};
    const std::string body = vessa::json::Value({{"user_id", 42}, {"user_token", "bench-token"}, {"data", data}}).dump();
    const std::string url = s.server.Url("/pavo_archive//user/archive/save_64k_work");
    for (auto _ : state) {
        bool done = false;
        client->Post(url, body, [&](const Ostra::HttpPostSuccessResult&) { done = true; },
                     [&](const std::string&) { done = true; }, {}, 60);
        StepUntil([&] { return done; });
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BarePostOfTheSameSize)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

#include "engine/testing/World.h"

#include <filesystem>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Random.h"

namespace vessa::testing {

static std::string MakeTempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0; i < 100; ++i) {
        auto p = base / ("vessa-test-" + std::to_string(rd()) + std::to_string(rd()));
        if (std::filesystem::create_directory(p)) return p.string();
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::TempDir() : path_(MakeTempDir()) {}
TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

World::World(bool silenceLogs) : dataDir_(MakeTempDir()), logs_(silenceLogs) {
    Engine::Reset();
    Application::SetPersistentDataPath(dataDir_);
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    Application::SetHeadless(true);
    Application::ClearQuit();
    Random::InitState(0);
}

World::~World() {
    Engine::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

Figment& World::Spawn(std::string name) { return *Figment::Create(std::move(name)); }

}  // namespace vessa::testing

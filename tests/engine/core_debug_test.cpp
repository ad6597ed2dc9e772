#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/testing/World.h"

using namespace vessa;

namespace {
// Puts the filter back whatever a test left it at.
struct FilterGuard {
    LogLevel saved = Debug::Filter();
    ~FilterGuard() { Debug::SetFilter(saved); }
};
}  // namespace

// Lines built on demand: made and delivered when their level passes, never made otherwise.
TEST(DebugLog, LazyLinesAreBuiltOnlyWhenTheirLevelPasses) {
    vessa::testing::World world;
    FilterGuard guard;
    int built = 0;
    auto line = [&] {
        ++built;
        return std::string("speed ") + std::to_string(42);
    };
    struct Case {
        LogLevel filter;
        bool info, warning;
    };
    const Case cases[] = {
        {LogLevel::Info, true, true},
        {LogLevel::Warning, false, true},
        {LogLevel::Error, false, false},
        {LogLevel::None, false, false},
    };
    for (const Case& c : cases) {
        Debug::SetFilter(c.filter);
        world.logs().Clear();
        built = 0;
        EXPECT_EQ(Debug::IsEnabled(LogLevel::Info), c.info);
        EXPECT_EQ(Debug::IsEnabled(LogLevel::Warning), c.warning);
        Debug::Log(line);
        Debug::LogWarning(line);
        Debug::Log("plain text");  // literals still take the plain overload
        EXPECT_EQ(built, int(c.info) + int(c.warning));
        EXPECT_EQ(world.logs().Count(LogLevel::Info), c.info ? 2u : 0u);
        EXPECT_EQ(world.logs().Count(LogLevel::Warning), c.warning ? 1u : 0u);
        EXPECT_EQ(world.logs().Contains("speed 42", LogLevel::Info), c.info);
    }
}

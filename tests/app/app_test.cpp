/*
 * Tests the program from two sides: ParseOptions by direct calls, and whole headless runs by
 * starting the executable through a shell and checking its exit status and output. The run tests
 * go through RunProgram, which waits for the program to end.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "app/Options.h"
#include "engine/testing/World.h"

namespace {
struct Run {
    int status;
    std::string output;
};
Run RunProgram(const std::string& args, bool withErrors = true) {
    // Merging the error stream lets a test search for the reason of a failure; dropping it leaves
    // standard output alone, as the byte comparison needs.
    std::string cmd = std::string(HARROWDALE_EXE) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 256> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
    int rc = p ? pclose(p) : -1;
    // pclose gives a wait status, not the exit code itself. A failed popen or an abnormal end
    // becomes -1, which no normal exit can give.
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, out};
}
}  // namespace

TEST(Options, ParsesAndRejects) {
    using Harrowdale::App::ParseOptions;
    std::string err;
    auto o = ParseOptions({"--headless", "--frames", "12", "--seed", "7", "--data-dir", "/tmp/x"}, err);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->frames, 12);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    auto play = ParseOptions({"--headless", "--autoplay", "--races", "4"}, err);
    ASSERT_TRUE(play);
    EXPECT_TRUE(play->autoplay);
    EXPECT_EQ(play->races, 4);
    const std::vector<std::vector<std::string>> bad = {{"--frames"}, {"--frames", "ten"}, {"--seed", "-1"}, {"--bogus"},
                                                       {"--headless", "--screenshot", "a.png"},
                                                       {"--headless", "--autoplay", "--races", "0"}};
    for (auto& args : bad) {
        // Cleared so that the reason left by the previous case can't pass for this one's.
        err.clear();
        EXPECT_FALSE(ParseOptions(args, err));
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(err.find('\n'), std::string::npos) << "one-line reason";
    }
}

TEST(Program, HeadlessRunStepsFramesAndExitsZero) {
    auto r = RunProgram("--headless --frames 30 --seed 3 --data-dir " + std::string(::testing::TempDir()) + "/hd");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(Program, BadOptionOrMissingAssetExitsNonZeroWithReason) {
    auto bad = RunProgram("--headless --frames x");
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.output.find("--frames"), std::string::npos);
    auto missing = RunProgram("--headless --frames 3 --asset-dir /nonexistent-folder");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.output.find("start scene"), std::string::npos) << missing.output;
}

TEST(Program, AutoplayPrintsOneLinePerRaceAndTheSameSeedGivesTheSameBytes) {
    // Fresh data folders of their own: an archive left by another run would start another level.
    vessa::testing::TempDir dirA, dirB;
    auto a = RunProgram("--headless --autoplay --races 3 --seed 9 --data-dir " + dirA.path(), false);
    auto b = RunProgram("--headless --autoplay --races 3 --seed 9 --data-dir " + dirB.path(), false);
    ASSERT_EQ(a.status, 0) << a.output;
    EXPECT_EQ(a.output, b.output);
    size_t lines = 0;
    // The increment steps past the newline just found; without it the search would find the same
    // one forever.
    for (size_t at = 0; (at = a.output.find('\n', at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, 3u);
    // Searching backwards from position 0 can match only at the very start, so nothing may be
    // printed before the first record.
    EXPECT_EQ(a.output.rfind("{\"level\":", 0), 0u) << a.output;
    for (const char* key : {"\"place\":", "\"reward\":", "\"frames\":", "\"crashes\":", "\"revives\":", "\"distance\":"})
        EXPECT_NE(a.output.find(key), std::string::npos) << key;
}

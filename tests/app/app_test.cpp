#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "app/Options.h"

namespace {
struct Run {
    int status;
    std::string output;
};
Run RunProgram(const std::string& args) {
    std::string cmd = std::string(HARROWDALE_EXE) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 256> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
    int rc = p ? pclose(p) : -1;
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
    const std::vector<std::vector<std::string>> bad = {{"--frames"}, {"--frames", "ten"}, {"--seed", "-1"}, {"--bogus"}};
    for (auto& args : bad) {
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

// The content generators and checkers run as the build runs them, on small content folders.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "engine/testing/World.h"

namespace fs = std::filesystem;

namespace {

const std::string kTools = std::string(HARROWDALE_FIXTURE_DIR) + "/../../tools";

// The status is what pclose returns, not the tool's exit code: on Linux an exit code of 1 reads as
// 256. Tests should therefore only compare it with 0.
struct ToolRun {
    int status;
    std::string output;  // stdout and stderr
};
// The umask is set in the shell that popen starts, so it governs the files Python creates and
// leaves the test process's own umask alone. If the shell can't be started, the status stays -1,
// which also counts as a failure.
ToolRun Python(const std::string& args, const char* umask = "022") {
    const std::string command = std::string("umask ") + umask + " && python3 " + args + " 2>&1";
    ToolRun r{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) r.output.append(buf, n);
    // The loop above reads until end of file first, so the tool can't block on a full pipe while
    // pclose waits for it to exit.
    r.status = pclose(pipe);
    return r;
}
// Creates the missing parent folders first, because ofstream doesn't, and replaces a file that
// already exists.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}
// The struct starts zeroed, so a file that can't be read gives mode 0 and fails a permission check
// instead of passing by chance. The mask drops the file type bits and leaves a value such as 0644.
unsigned Mode(const fs::path& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

// Two sheets, one linking the other.
void WriteTables(const fs::path& dir) {
    Write(dir / "tables.json", R"({"enums": {}, "sheets": [
        {"name": "Task", "keys": ["id"], "columns": ["Id:int", "Name:string"]},
        {"name": "reward", "keys": ["id"], "columns": ["Id:int", "Title:string"]}]})");
    // The cells task_a and title_a double as text keys in the key check below. With the header as
    // row 1, task_a is on row 2, which the expected message there names.
    Write(dir / "Task.csv", "Id,Name\n1,task_a\n");
    Write(dir / "reward.csv", "Id,Title\n1,title_a\n");
}

}  // namespace

TEST(TableGenerator, ASheetWhoseFileIsMissingFailsNamingTheSheet) {
    vessa::testing::TempDir dir;
    const fs::path d = dir.path();
    WriteTables(d);
    const std::string args = kTools + "/tablegen.py --schema " + (d / "tables.json").string() + " --sheets " + d.string() +
                             " --out " + (d / "out/allInOne.json").string();
    // A passing run with the same arguments comes first, so the later failure can only be due to
    // the removed sheet.
    ASSERT_EQ(Python(args).status, 0);
    fs::remove(d / "reward.csv");
    // The first run's output has to go as well, or the check that a failed run writes nothing
    // would find the old file.
    fs::remove(d / "out/allInOne.json");
    ToolRun r = Python(args);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("sheet \"reward\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("missing"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(d / "out/allInOne.json"));
    // Fixture folders that hold only some sheets say so.
    EXPECT_EQ(Python(args + " --allow-missing-sheets").status, 0);
}

// Under umask 077 a file created with the usual 0666 ends up as 0600, and 0600 & 0444 is 0400, not
// 0444. The generators pass only if they widen the permissions themselves.
TEST(ContentGenerators, GeneratedFilesAreReadableByEveryUser) {
    vessa::testing::TempDir dir;
    const fs::path d = dir.path();
    WriteTables(d);
    Write(d / "localize/languages.txt", "English\n");
    Write(d / "localize/English.csv", "key,text\ntask_a,Task A\n");
    ASSERT_EQ(Python(kTools + "/tablegen.py --schema " + (d / "tables.json").string() + " --sheets " + d.string() +
                         " --out " + (d / "out/allInOne.json").string() + " --cpp-dir " + (d / "out").string(),
                     "077")
                  .status,
              0);
    ASSERT_EQ(Python(kTools + "/localizegen.py --languages " + (d / "localize/languages.txt").string() + " --out " +
                         (d / "out/texts.json").string() + " --keys-header " + (d / "out/LocalizeKeys.h").string(),
                     "077")
                  .status,
              0);
    // The first three files come from tablegen.py and the last two from localizegen.py.
    for (const char* file : {"allInOne.json", "TableTool/AllTables.h", "TableTool/AllTables.cpp", "texts.json", "LocalizeKeys.h"})
        EXPECT_EQ(Mode(d / "out" / file) & 0444, 0444u) << file << " mode " << std::oct << Mode(d / "out" / file);
}

TEST(TextKeyCheck, KeysUsedByCodeOrSheetsMustHaveATextInEveryLanguage) {
    // Each case shares the sheets and the English table and varies the source file and the Deutsch
    // table. A null german means that file is not written at all, although languages.txt still
    // lists the language.
    struct Case {
        const char* name;
        const char* code;         // a source file of the game
        const char* german;       // the second language's table
        const char* mustName;     // empty: the check passes
    };
    // In the third case Task.csv uses task_a and English has it, but the Deutsch table holds only
    // title_a, so the message must name both the cell and the language. In the last case the whole
    // table is absent, which must count as lacking the texts and not as a language to skip.
    const Case cases[] = {
        {"all present", "auto t = LocalizeKeys::title_a;", "key,text\ntask_a,A\ntitle_a,T\n", ""},
        {"code key missing everywhere", "Get(LocalizeKeys::nowhere);", "key,text\ntask_a,A\ntitle_a,T\n",
         "\"nowhere\" used at "},
        {"sheet key missing in one language", "", "key,text\ntitle_a,T\n",
         "\"task_a\" used at sheet \"Task\", row 2, column Name has no text in Deutsch"},
        {"language file missing", "", nullptr, "has no text in Deutsch"},
    };
    for (const Case& c : cases) {
        vessa::testing::TempDir dir;
        const fs::path d = dir.path();
        WriteTables(d);
        Write(d / "localize/languages.txt", "English\nDeutsch\n");
        Write(d / "localize/English.csv", "key,text\ntask_a,A\ntitle_a,T\n");
        if (c.german) Write(d / "localize/Deutsch.csv", c.german);
        Write(d / "src/screens/Panel.cpp", std::string("// panel\n") + c.code + "\n");
        // The --sheet-columns list tells the checker which cells are text keys: the Name column of
        // Task and the Title column of reward.
        ToolRun r = Python(kTools + "/localizecheck.py --languages " + (d / "localize/languages.txt").string() + " --sources " +
                       (d / "src").string() + " --sheets " + d.string() + " --sheet-columns Task.Name reward.Title --stamp " +
                       (d / "out/checked.stamp").string());
        if (!*c.mustName) {
            EXPECT_EQ(r.status, 0) << c.name << ": " << r.output;
            EXPECT_TRUE(fs::exists(d / "out/checked.stamp")) << c.name;
        } else {
            EXPECT_NE(r.status, 0) << c.name;
            EXPECT_NE(r.output.find(c.mustName), std::string::npos) << c.name << ": " << r.output;
            // A stamp left by a failed run would let a build that tracks it take the check as
            // passed.
            EXPECT_FALSE(fs::exists(d / "out/checked.stamp")) << c.name;
        }
    }
}

// The game and saves folders: lookup, whole-file reads and the game's file operations.
#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/files.h"
#include "tests/testkit.h"

namespace {

class Files : public ::testing::Test {
  protected:
    std::string saves, game;

    void SetUp() override
    {
        saves = tk_temp_dir("saves");
        game = tk_temp_dir("game");
        ASSERT_FALSE(saves.empty() || game.empty());
        ASSERT_EQ(files_init(saves.c_str(), game.c_str()), 0);
    }
    void TearDown() override
    {
        tk_remove_tree(saves);
        tk_remove_tree(game);
    }

    static long write(const char *name, const std::string &text)
    {
        return files_io.write_file(files_io.context, name, text.data(), (long)text.size());
    }
    static long read(const char *name, char *buf, long cap)
    {
        return files_io.read_file(files_io.context, name, buf, cap);
    }
    std::vector<std::string> listing(int max = 16)
    {
        char names[16][13];
        int n = files_io.list(files_io.context, names, max);
        std::vector<std::string> out(names, names + n);
        std::sort(out.begin(), out.end());
        return out;
    }
    static int entries(const std::string &dir)
    {
        std::error_code ec;
        int n = 0;
        for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end;
             it.increment(ec))
            n++;
        return n;
    }
};

TEST_F(Files, FindIgnoresCase)
{
    ASSERT_TRUE(tk_write_text(game + "/Orvax.Exe", "MZ"));
    char out[1100];
    ASSERT_EQ(files_find(game.c_str(), "ORVAX.EXE", out, sizeof out), 1);
    EXPECT_EQ(std::string(out), game + "/Orvax.Exe") << "spelt as the folder holds it";
    EXPECT_EQ(files_find(game.c_str(), "ORVAX.GRF", out, sizeof out), 0);
    EXPECT_EQ(std::string(out), game + "/ORVAX.GRF");
    EXPECT_EQ(files_find((game + "/none").c_str(), "ORVAX.EXE", out, sizeof out), 0);
    EXPECT_EQ(files_find(game.c_str(), "ORVAX.EXE", out, game.size() + 5), 0) << "never cut";
}

// A game folder's name of 1024 bytes is refused; a saves folder's leaves no saves folder,
// which every operation then finds unusable (as a folder that is not there), never another.
TEST_F(Files, InitRefusesLongNames)
{
    std::string name(1023, 'a');
    EXPECT_EQ(files_init(name.c_str(), game.c_str()), 0);
    name += 'a';
    EXPECT_EQ(files_init(saves.c_str(), name.c_str()), -1);
    ASSERT_TRUE(tk_write_text(saves + "/A.CDR", "CDR"));
    EXPECT_EQ(files_init(name.c_str(), game.c_str()), 1);
    EXPECT_EQ(files_io.exists(nullptr, "A.CDR"), 0);
    uint8_t buffer[8];
    EXPECT_EQ(files_io.read_file(nullptr, "A.CDR", buffer, sizeof buffer), -1);
    EXPECT_EQ(files_io.write_file(nullptr, "B.CDR", "CDR", 3), -1);
    char names[4][13];
    EXPECT_EQ(files_io.list(nullptr, names, 4), 0);
    EXPECT_EQ(files_init("", game.c_str()), 0) << "none given: no folder either";
    EXPECT_EQ(files_io.write_file(nullptr, "B.CDR", "CDR", 3), -1);
}

TEST_F(Files, SlurpWholeFilesOnly)
{
    size_t size = 1;
    ASSERT_TRUE(tk_write_text(game + "/a", "hello"));
    uint8_t *bytes = files_slurp((game + "/a").c_str(), &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(memcmp(bytes, "hello", 5), 0);
    free(bytes);

    ASSERT_TRUE(tk_write_text(game + "/empty", ""));
    EXPECT_EQ(files_slurp((game + "/empty").c_str(), &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(files_slurp((game + "/none").c_str(), &size), nullptr);

    // A sparse file just over the limit: refused without being read.
    ASSERT_TRUE(tk_write_text(game + "/big", ""));
    ASSERT_EQ(truncate((game + "/big").c_str(), (off_t)FILES_SLURP_MAX + 1), 0);
    EXPECT_EQ(files_slurp((game + "/big").c_str(), &size), nullptr);
}

// Every refusal names its cause, and nothing that is not a regular file is waited on: a
// named pipe with no writer would hold a plain open for ever.
TEST_F(Files, ReadsRefuseWhatIsNotARegularFileAndSayWhy)
{
    ASSERT_TRUE(tk_write_text(game + "/empty", ""));
    ASSERT_TRUE(tk_write_text(game + "/big", ""));
    ASSERT_EQ(truncate((game + "/big").c_str(), (off_t)FILES_SLURP_MAX + 1), 0);
    ASSERT_EQ(mkfifo((game + "/pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((game + "/folder").c_str(), 0700), 0);
    ASSERT_EQ(symlink("/dev/null", (game + "/device").c_str()), 0);
    struct {
        const char *name, *cause;
    } cases[] = {
        {"none", "not found"},
        {"none/x", "not found"},
        {"pipe", "not a regular file"},
        {"folder", "not a regular file"},
        {"device", "not a regular file"},
        {"empty", "empty"},
        {"big", "larger than the limit"},
    };
    for (const auto &c : cases) {
        size_t size = 1;
        const char *cause = nullptr;
        EXPECT_EQ(files_slurp((game + "/" + c.name).c_str(), &size, &cause), nullptr) << c.name;
        EXPECT_EQ(size, 0u) << c.name;
        EXPECT_STREQ(cause, c.cause) << c.name;
    }
    // The names the game logic reads: the title music and a commander file.
    ASSERT_EQ(mkfifo((game + "/adblue.mid").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((saves + "/PIPE.CDR").c_str(), 0600), 0);
    char buffer[16];
    testing::internal::CaptureStderr();
    EXPECT_EQ(files_io.read_file(nullptr, "ADBLUE.MID", buffer, sizeof buffer), -1);
    EXPECT_EQ(files_io.read_file(nullptr, "PIPE.CDR", buffer, sizeof buffer), -1);
    EXPECT_EQ(files_io.read_file(nullptr, "NONE.CDR", buffer, sizeof buffer), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              game +
                  "/adblue.mid: cannot be read: not a regular file: the title music is silent\n" +
                  saves + "/PIPE.CDR: cannot be read: not a regular file\n")
        << "a missing commander is left to the game to report";
}

TEST_F(Files, ListingTakesUpperCaseDosNames)
{
    for (const char *name :
         {"ALICE.CDR", "alice.cdr", "LONGNAME1.CDR", "A.CDR", "CON.CDR", "A B.CDR", "NOTES.TXT"})
        ASSERT_TRUE(tk_write_text(saves + "/" + name, "x"));
    EXPECT_EQ(listing(), (std::vector<std::string>{"A.CDR", "ALICE.CDR"}));
    EXPECT_EQ(listing(1).size(), 1u);
    ASSERT_EQ(files_init((saves + "/none").c_str(), game.c_str()), 0);
    EXPECT_TRUE(listing().empty());
}

TEST_F(Files, NameRule)
{
    const char *refused[] = {
        "alice.cdr",  "Alice.CDR", "../ESCAPE.CDR", "A/B.CDR",  "ABCDEFGHI.CDR",
        ".CDR",       "A.CDR.",    "A B.CDR",       "A_B.CDR",  "A.TXT",
        "ADBLUE.MID", "CON.CDR",   "PRN.CDR",       "AUX.CDR",  "NUL.CDR",
        "COM1.CDR",   "COM9.CDR",  "LPT1.CDR",      "LPT9.CDR", "",
    };
    char buf[8];
    for (const char *name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(write(name, "data"), -1);
        EXPECT_EQ(files_io.exists(files_io.context, name), 0);
        EXPECT_EQ(read(name, buf, sizeof buf), -1);
    }
    EXPECT_EQ(entries(saves), 0) << "nothing reached the disk";
    EXPECT_FALSE(tk_exists(game + "/../ESCAPE.CDR"));

    const char *taken[] = {"A.CDR", "ABCDEFGH.CDR", "A-1.CDR", "COM0.CDR", "CONS.CDR", "LPT10.CDR"};
    for (const char *name : taken) {
        SCOPED_TRACE(name);
        EXPECT_EQ(write(name, "data"), 4);
        EXPECT_EQ(files_io.exists(files_io.context, name), 1);
        EXPECT_EQ(read(name, buf, sizeof buf), 4);
        EXPECT_EQ(memcmp(buf, "data", 4), 0);
    }
}

TEST_F(Files, MusicComesFromTheGameFolderOnly)
{
    ASSERT_TRUE(tk_write_text(game + "/adblue.mid", "MThd"));
    ASSERT_TRUE(tk_write_text(game + "/OTHER.MID", "MThd"));
    ASSERT_TRUE(tk_write_text(saves + "/adblue.mid", "saves"));
    char buf[16];
    EXPECT_EQ(read("ADBLUE.MID", buf, sizeof buf), 4);
    EXPECT_EQ(memcmp(buf, "MThd", 4), 0);
    EXPECT_EQ(read("ADBLUE.MID", buf, 2), 2) << "at most capacity bytes";
    EXPECT_EQ(read("BLUTEST.MID", buf, sizeof buf), -1) << "not there";
    EXPECT_EQ(read("OTHER.MID", buf, sizeof buf), -1);
    EXPECT_EQ(read("adblue.mid", buf, sizeof buf), -1);
}

TEST_F(Files, ExistsMeansThereNotReadable)
{
    ASSERT_TRUE(tk_write_text(saves + "/LOCKED.CDR", "x"));
    ASSERT_EQ(chmod((saves + "/LOCKED.CDR").c_str(), 0), 0);
    EXPECT_EQ(files_io.exists(files_io.context, "LOCKED.CDR"), 1);
    EXPECT_EQ(files_io.exists(files_io.context, "GONE.CDR"), 0);
}

TEST_F(Files, WriteReplacesWholeOrNotAtAll)
{
    ASSERT_EQ(write("JAMES.CDR", "first"), 5);
    ASSERT_EQ(write("JAMES.CDR", "second"), 6);
    EXPECT_EQ(tk_read(saves + "/JAMES.CDR").size(), 6u);
    EXPECT_EQ(entries(saves), 1) << "a temporary file stayed";

    // The target is a folder: the temporary file is written, the rename fails, nothing stays.
    ASSERT_EQ(mkdir((saves + "/HOLE.CDR").c_str(), 0755), 0);
    EXPECT_EQ(write("HOLE.CDR", "x"), -1);
    EXPECT_EQ(entries(saves), 2) << "a temporary file stayed";

    // The saves folder is a file: nothing can be created.
    ASSERT_EQ(files_init((saves + "/JAMES.CDR").c_str(), game.c_str()), 0);
    EXPECT_EQ(write("JAMES.CDR", "x"), -1);
    ASSERT_EQ(files_init(saves.c_str(), game.c_str()), 0);
    EXPECT_EQ(tk_read(saves + "/JAMES.CDR").size(), 6u);
}

TEST_F(Files, ReadOnlyFolderRefusesWrites)
{
    ASSERT_EQ(write("OLD.CDR", "old"), 3);
    ASSERT_EQ(chmod(saves.c_str(), 0555), 0);
    if (!tk_write_text(saves + "/probe", "x")) {
        EXPECT_EQ(write("OLD.CDR", "new"), -1);
    } else {
        // Folder permissions do not bind the superuser (as in CI): try the write as the
        // unprivileged user "nobody" in a child process instead.
        unlink((saves + "/probe").c_str());
        pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(2);
            _exit(write("OLD.CDR", "new") == -1 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 2)
            GTEST_SKIP() << "cannot drop the superuser's rights here";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the write into a read-only folder succeeded";
    }
    EXPECT_EQ(tk_read(saves + "/OLD.CDR").size(), 3u);
    EXPECT_EQ(entries(saves), 1) << "a temporary file stayed";
}

TEST_F(Files, WritableFolders)
{
    EXPECT_TRUE(files_writable(saves.c_str()));
    EXPECT_EQ(entries(saves), 0) << "the probe stayed";
    EXPECT_FALSE(files_writable((saves + "/missing").c_str()));
}

// Why a folder cannot be used is named, and a saves folder that will refuse every save is
// said once at start; nothing is said of a good one.
TEST_F(Files, FolderProblemsAreNamed)
{
    ASSERT_TRUE(tk_write_text(game + "/file", "x"));
    struct {
        std::string folder;
        const char *cause;
    } cases[] = {
        {saves, nullptr},
        {saves + "/missing", "not found"},
        {game + "/file", "not a folder"},
        {game + "/file/below", "not a folder"},
    };
    for (const auto &c : cases) {
        EXPECT_STREQ(files_folder_cause(c.folder.c_str()), c.cause) << c.folder;
        testing::internal::CaptureStderr();
        files_check_saves(c.folder.c_str());
        std::string said = testing::internal::GetCapturedStderr();
        std::string want = c.cause ? c.folder + ": the saves folder cannot be used (" + c.cause +
                                         "): saving commanders will fail\n"
                                   : "";
        EXPECT_EQ(said, want) << c.folder;
    }

    // Permissions, as the unprivileged user "nobody" (they do not bind the superuser).
    std::string locked = saves + "/locked", read_only = saves + "/read-only", said = game + "/said";
    ASSERT_EQ(chmod(saves.c_str(), 0755), 0);
    ASSERT_EQ(chmod(game.c_str(), 0777), 0);
    ASSERT_EQ(mkdir(locked.c_str(), 0), 0);
    ASSERT_EQ(mkdir(read_only.c_str(), 0555), 0);
    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        if (!freopen(said.c_str(), "w", stderr))
            _exit(3);
        const char *cause = files_folder_cause(locked.c_str());
        files_check_saves(read_only.c_str());
        fflush(stderr);
        _exit(cause && strcmp(cause, "permission denied") == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    chmod(locked.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "cannot drop the superuser's rights here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a folder without permissions was not named so";
    std::vector<uint8_t> text = tk_read(said);
    EXPECT_EQ(
        std::string(text.begin(), text.end()),
        read_only +
            ": the saves folder cannot be used (cannot be written): saving commanders will fail\n");
}

// What a killed save or folder probe leaves behind is removed at the first listing and never
// listed; files that only look like it stay, and a save under way later is not touched.
TEST_F(Files, FirstListingRemovesLeftoverTemporaryFiles)
{
    const char *leftovers[] = {"JAMESON.CDR.tmp", "JAMESON.CDR.4242-0.tmp", "A.CDR.1-17.tmp",
                               "WRITABLE.99-3.tmp"};
    const char *kept[] = {"JAMESON.CDR",         "notes.tmp",           "jameson.cdr.tmp",
                          "JAMESON.CDR.42.tmp",  "JAMESON.CDR.x-1.tmp", "JAMESON.CDR.1-.tmp",
                          "LONGERTHAN8.CDR.tmp", "JAMESON.tmp"};
    for (const char *name : leftovers)
        ASSERT_TRUE(tk_write_text(saves + "/" + name, "x"));
    for (const char *name : kept)
        ASSERT_TRUE(tk_write_text(saves + "/" + name, "x"));
    EXPECT_EQ(listing(), std::vector<std::string>{"JAMESON.CDR"});
    for (const char *name : leftovers)
        EXPECT_FALSE(tk_exists(saves + "/" + name)) << name;
    for (const char *name : kept)
        EXPECT_TRUE(tk_exists(saves + "/" + name)) << name;

    ASSERT_TRUE(tk_write_text(saves + "/LATER.CDR.7-1.tmp", "x"));
    EXPECT_EQ(listing(), std::vector<std::string>{"JAMESON.CDR"});
    EXPECT_TRUE(tk_exists(saves + "/LATER.CDR.7-1.tmp"));
}

TEST_F(Files, MakeFoldersMakesEachOnTheWay)
{
    ASSERT_TRUE(tk_write_text(game + "/file", "x"));
    const struct {
        std::string path;
        int made;
    } cases[] = {
        {saves + "/a/b/c", 1}, {saves + "/a/b/c/", 1},  // there already
        {saves + "//d//e", 1}, {game + "/file/f", 0},  {game + "/file", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(files_make_folders(c.path.c_str()), c.made) << c.path;
        EXPECT_EQ(files_folder_cause(c.path.c_str()) == nullptr, c.made == 1) << c.path;
    }
}

// Paths are joined with one separator, never two.
TEST_F(Files, JoinAddsOneSeparator)
{
    const struct {
        const char *folder, *name, *path;
    } cases[] = {
        {"game", "ORVAX.EXE", "game/ORVAX.EXE"},
        {"game/", "ORVAX.EXE", "game/ORVAX.EXE"},
        {"/", "ORVAX.EXE", "/ORVAX.EXE"},
    };
    for (const auto &c : cases) {
        char out[32];
        ASSERT_EQ(files_join(out, sizeof out, c.folder, c.name), 1) << c.folder;
        EXPECT_STREQ(out, c.path);
    }
    char small[8] = "x";
    EXPECT_EQ(files_join(small, sizeof small, "game", "ORVAX.EXE"), 0);
    EXPECT_STREQ(small, "") << "never cut";
}

}  // namespace

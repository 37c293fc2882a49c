// The game and saves folders: lookup, whole-file reads and the game's file operations.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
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

// Saves copied from another system come in any case and length: each commander file is
// offered under a name of the game's form and opens as itself. A file whose name is already
// of that form keeps it; one that is so but for case is offered in upper case unless that
// name is taken; any other gets the first letters of its name, "_" and a number.
TEST_F(Files, ListingOffersCommanderFilesWhateverTheirCase)
{
    const struct {
        const char *file;
        const char *shown;  // "": not listed; "*": an alias, which one depends on the order
    } cases[] = {
        {"ALICE.CDR", "ALICE.CDR"},
        {"alice.cdr", "ALICE_1.CDR"},  // the same name but for case: both are offered
        {"Bob.Cdr", "BOB.CDR"},
        {"A.CDR", "A.CDR"},
        {"commander.cdr", "*"},  // nine letters
        {"Commander.CDR", "*"},
        {"A B.CDR", ""},
        {"NOTES.TXT", ""},
        {"Zo\xc3\xab.cdr", ""},
        {".cdr", ""},
        {"A.CDR.bak", ""},
    };
    for (const auto &c : cases)
        ASSERT_TRUE(tk_write_text(saves + "/" + c.file, c.file));
    ASSERT_EQ(mkdir((saves + "/FOLDER.CDR").c_str(), 0755), 0);
    std::vector<std::string> want = {"A.CDR",   "ALICE.CDR",    "ALICE_1.CDR",
                                     "BOB.CDR", "COMMAN_1.CDR", "COMMAN_2.CDR"};
    std::vector<std::string> got = listing();
    EXPECT_EQ(got, want);

    char buf[64];
    for (const auto &c : cases) {
        if (c.shown[0] == 0 || c.shown[0] == '*')
            continue;
        long n = read(c.shown, buf, sizeof buf);
        EXPECT_EQ(std::string(buf, n > 0 ? (size_t)n : 0), c.file) << c.shown;
    }
    // The two aliases open the two long names, one each.
    std::vector<std::string> opened;
    for (const char *alias : {"COMMAN_1.CDR", "COMMAN_2.CDR"}) {
        long n = read(alias, buf, sizeof buf);
        opened.push_back(std::string(buf, n > 0 ? (size_t)n : 0));
    }
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::string>{"Commander.CDR", "commander.cdr"}));
    EXPECT_EQ(files_io.origin(nullptr, "ALICE.CDR"), 0) << "one folder: nothing to say";

    EXPECT_EQ(listing(1).size(), 1u);
    ASSERT_EQ(files_init((saves + "/none").c_str(), game.c_str()), 0);
    EXPECT_TRUE(listing().empty());
    EXPECT_EQ(read("ALICE_1.CDR", buf, sizeof buf), -1) << "an alias lives as long as its listing";
}

void set_age(const std::string &path, int seconds)
{
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A player whose saves had to move to a folder of their own still finds the commanders saved
// beside the game: the saves folder's first, then the game folder's; a name in both once, the
// newer file, and the box can say where each came from.
TEST_F(Files, GameFolderListedAfterTheSavesFolder)
{
    const struct {
        const char *folder;  // "saves" or "game"
        const char *file;
        int age;  // seconds
    } files[] = {
        {"saves", "NEW.CDR", 10},  {"saves", "JAMES.CDR", 10}, {"saves", "BOTH.CDR", 500},
        {"game", "OLD.CDR", 10},   {"game", "james.cdr", 500}, {"game", "BOTH.CDR", 10},
        {"game", "ORVAX.EXE", 10},
    };
    for (const auto &f : files) {
        std::string path = (strcmp(f.folder, "saves") == 0 ? saves : game) + "/" + f.file;
        ASSERT_TRUE(tk_write_text(path, std::string(f.folder) + " " + f.file));
        set_age(path, f.age);
    }
    EXPECT_EQ(listing(), (std::vector<std::string>{"BOTH.CDR", "JAMES.CDR", "NEW.CDR"}));

    files_list_game_folder();
    char names[16][13];
    int n = files_io.list(nullptr, names, 16);
    ASSERT_EQ(n, 4);
    std::vector<std::string> first(names, names + 3);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"BOTH.CDR", "JAMES.CDR", "NEW.CDR"}))
        << "the saves folder's names come first";
    EXPECT_STREQ(names[3], "OLD.CDR");
    const struct {
        const char *name;
        const char *text;
        int origin;
    } loads[] = {
        {"NEW.CDR", "saves NEW.CDR", OG_FROM_SAVES},
        {"JAMES.CDR", "saves JAMES.CDR", OG_FROM_SAVES},  // the newer of the two
        {"BOTH.CDR", "game BOTH.CDR", OG_FROM_GAME},
        {"OLD.CDR", "game OLD.CDR", OG_FROM_GAME},
    };
    char buf[64];
    for (const auto &l : loads) {
        long got = read(l.name, buf, sizeof buf);
        EXPECT_EQ(std::string(buf, got > 0 ? (size_t)got : 0), l.text) << l.name;
        EXPECT_EQ(files_io.origin(nullptr, l.name), l.origin) << l.name;
    }

    // Saves go to the saves folder alone; the newer file there is then the one offered.
    ASSERT_EQ(write("OLD.CDR", "new old"), 7);
    EXPECT_EQ(files_io.list(nullptr, names, 16), 4);
    EXPECT_EQ(read("OLD.CDR", buf, sizeof buf), 7);
    EXPECT_EQ(files_io.origin(nullptr, "OLD.CDR"), OG_FROM_SAVES);
    EXPECT_EQ(tk_read(game + "/OLD.CDR").size(), 12u) << "the game folder's file is not touched";
}

TEST_F(Files, NameRule)
{
    const char *refused[] = {
        "alice.cdr", "Alice.CDR", "../ESCAPE.CDR", "A/B.CDR", "ABCDEFGHI.CDR", ".CDR",
        "A.CDR.",    "A B.CDR",   "A_B.CDR",       "A.TXT",   "ADBLUE.MID",    "",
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

    // The device names of Windows are files like any other here.
    const char *taken[] = {"A.CDR",     "ABCDEFGH.CDR", "A-1.CDR",  "COM0.CDR", "CONS.CDR",
                           "LPT10.CDR", "CON.CDR",      "PRN.CDR",  "AUX.CDR",  "NUL.CDR",
                           "COM1.CDR",  "COM9.CDR",     "LPT1.CDR", "LPT9.CDR"};
    for (const char *name : taken) {
        SCOPED_TRACE(name);
        EXPECT_EQ(write(name, "data"), 4);
        EXPECT_EQ(files_io.exists(files_io.context, name), 1);
        EXPECT_EQ(read(name, buf, sizeof buf), 4);
        EXPECT_EQ(memcmp(buf, "data", 4), 0);
    }
    EXPECT_EQ(listing().size(), sizeof taken / sizeof taken[0]) << "and listed";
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
// listed. Another copy of the program may be saving into the folder meanwhile: a temporary
// file goes only when the process named in it is gone or when it is over a minute old. Files
// that only look like one stay, and a save under way later is not touched.
TEST_F(Files, FirstListingRemovesOnlyWhatNoRunningCopyIsWriting)
{
    pid_t gone = fork();
    ASSERT_NE(gone, -1);
    if (gone == 0)
        _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    pid_t alive = fork();  // another copy of the program, busy saving
    ASSERT_NE(alive, -1);
    if (alive == 0) {
        pause();
        _exit(0);
    }
    std::string g = std::to_string(gone), a = std::to_string(alive);
    const struct {
        std::string name;
        int age;  // seconds
        bool removed;
    } cases[] = {
        {"JAMESON.CDR." + g + "-0.tmp", 0, true},
        {"WRITABLE." + g + "-3.tmp", 0, true},
        {"A.CDR.99999999999-1.tmp", 0, true},  // an id no process can have
        {"JAMESON.CDR." + a + "-0.tmp", 0, false},
        {"WRITABLE." + a + "-1.tmp", 0, false},
        {"JAMESON.CDR." + a + "-2.tmp", 120, true},  // too old for a save under way
        {"JAMESON.CDR.tmp", 0, false},               // no maker named: its age alone tells
        {"A.CDR.tmp", 120, true},
        // Only look like one.
        {"notes.tmp", 120, false},
        {"jameson.cdr.tmp", 120, false},
        {"JAMESON.CDR.42.tmp", 120, false},
        {"JAMESON.CDR.x-1.tmp", 120, false},
        {"JAMESON.CDR.1-.tmp", 120, false},
        {"LONGERTHAN8.CDR.tmp", 120, false},
        {"JAMESON.tmp", 120, false},
    };
    ASSERT_TRUE(tk_write_text(saves + "/JAMESON.CDR", "x"));
    for (const auto &c : cases) {
        ASSERT_TRUE(tk_write_text(saves + "/" + c.name, "x"));
        if (c.age)
            set_age(saves + "/" + c.name, c.age);
    }
    EXPECT_EQ(listing(), std::vector<std::string>{"JAMESON.CDR"});
    kill(alive, SIGKILL);
    waitpid(alive, nullptr, 0);
    for (const auto &c : cases)
        EXPECT_EQ(tk_exists(saves + "/" + c.name), !c.removed) << c.name;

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

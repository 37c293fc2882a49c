// The program as a whole: start-up failures of the built binary, and the main loop run
// headless over the stand-in release.
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "game/state/og_data.h"
#include "host/files.h"
#include "host/main.h"
#include "standin/standin.h"
#include "tests/testkit.h"

namespace {

const char *const SEARCHED = "ORVAX.EXE was not found in this program's folder (";

struct run_case {
    const char *args;
    int status;
    const char *says;
};

// The build folder holds the program but no ORVAX.EXE (the stand-in lives in a subfolder),
// so from an empty folder every search comes up empty.
TEST(Binary, StartUpWithoutAGame)
{
    std::string dir = tk_temp_dir("nogame");
    ASSERT_TRUE(tk_write_text(dir + "/notes.txt", "not a folder"));
    const run_case cases[] = {
        {"", 1, SEARCHED},
        {"--data", 1, SEARCHED},  // a missing value: the option is ignored and the search runs
        {"--saves x --speaker --data nowhere", 1, "ORVAX.EXE was not found in nowhere."},
        {"--data notes.txt", 1, "notes.txt: the game folder cannot be read: not a folder\n"},
        {"--version", 0, "Farfold " FARFOLD_VERSION "\n"},
        {"-V", 0, "Farfold " FARFOLD_VERSION "\n"},
        {"--help", 0, "--any-release"},
        {"-h", 0, "Usage: farfold"},
        {"--bogus --help", 0, "--data DIR"},
        {"--volume 101 --help", 0, "--volume 101: not a whole number from 0 to 100: ignored"},
        {"--find-game", 1, SEARCHED},  // asked where the game is: nowhere, as the play does
    };
    for (const run_case &c : cases) {
        std::string out;
        int status = tk_run("cd '" + dir + "' && '" + tk_farfold() + "' " + c.args, &out);
        EXPECT_EQ(status, c.status) << c.args << ": " << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.args << ": " << out;
    }
    std::string out;
    std::string program = tk_farfold();
    std::string own = program.substr(0, program.rfind('/') + 1);
    // Every place looked in is named once, the per-user folder too, by its path where the
    // words do not give it.
    const struct {
        std::string env;
        std::string places;
    } searches[] = {
        {"HOME='" + dir + "/home' XDG_DATA_HOME=",
         "this program's folder (" + own +
             "), the current one, original/ or your own data folder (" + dir +
             "/home/.local/share/farfold)"},
        {"HOME= XDG_DATA_HOME=",
         "this program's folder (" + own + "), the current one or original/"},
    };
    for (const auto &c : searches) {
        tk_run("cd '" + dir + "' && " + c.env + " '" + program + "'", &out);
        EXPECT_EQ(out, "Farfold needs your copy of Orvax Plus: ORVAX.EXE was not found in " +
                           c.places +
                           ".\n"
                           "Put this program in the game's folder, or give it with --data DIR.\n"
                           "No copy at hand? scripts/play.sh plays the free stand-in release "
                           "(see README.md).\n");
    }
    tk_remove_tree(dir);
}

// Without --data the game is looked for in the program's folder, the current one, original/
// and then the per-user data folder. Each place here holds a file named ORVAX.EXE that is no
// program: the message names the one that was taken.
TEST(Binary, GameSearchOrderEndsInTheUserDataFolder)
{
    std::string dir = tk_temp_dir("search");
    ASSERT_EQ(tk_run("mkdir -p '" + dir + "/run/original' '" + dir + "/xdg/farfold' '" + dir +
                         "/home/.local/share/farfold' '" + dir + "/empty'",
                     nullptr),
              0);
    ASSERT_TRUE(tk_write_text(dir + "/run/original/ORVAX.EXE", "not a program"));
    ASSERT_TRUE(tk_write_text(dir + "/xdg/farfold/orvax.exe", "not a program"));
    ASSERT_TRUE(tk_write_text(dir + "/home/.local/share/farfold/ORVAX.EXE", "not a program"));
    const struct {
        const char *cwd;
        const char *xdg;  // XDG_DATA_HOME: "" set empty, "-" a relative one
        const char *taken;
    } cases[] = {
        {"run", "xdg", "original/ORVAX.EXE"},  // original/ comes before the user's folder
        {"empty", "xdg", "/xdg/farfold/orvax.exe"},
        {"empty", "", "/home/.local/share/farfold/ORVAX.EXE"},
        {"empty", "-", "/home/.local/share/farfold/ORVAX.EXE"},  // a relative one is no place
    };
    for (const auto &c : cases) {
        std::string xdg = c.xdg[0] == 0 ? "" : c.xdg[0] == '-' ? "xdg" : dir + "/" + c.xdg;
        std::string out;
        int status = tk_run("cd '" + dir + "/" + c.cwd + "' && HOME='" + dir +
                                "/home' XDG_DATA_HOME='" + xdg + "' '" + tk_farfold() + "'",
                            &out);
        EXPECT_EQ(status, 1) << out;
        std::string first = out.substr(0, out.find(':'));
        EXPECT_EQ(first.substr(first.size() - std::min(first.size(), strlen(c.taken))), c.taken)
            << c.cwd << " " << c.xdg << ": " << out;
        // --find-game names the folder of the file the play would take, and plays nothing:
        // scripts/play.sh asks it before it falls back to the stand-in.
        status =
            tk_run("cd '" + dir + "/" + c.cwd + "' && HOME='" + dir + "/home' XDG_DATA_HOME='" +
                       xdg + "' '" + tk_farfold() + "' --find-game 2>/dev/null",
                   &out);
        std::string folder = std::string(c.taken).substr(0, std::string(c.taken).rfind('/'));
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(out.find(folder + "\n"), std::string::npos)
            << c.cwd << " " << c.xdg << ": " << out;
    }
    tk_remove_tree(dir);
}

// However long the path a message names, the message is whole: the path, the reason, the
// end of the line.
TEST(Binary, ALongGameFolderIsNamedWholeWithTheReason)
{
    std::string dir = tk_temp_dir("longdata");
    std::string data = dir;
    while (data.size() < 2500)
        data += "/folder";
    std::string out;
    EXPECT_EQ(tk_run("cd '" + dir + "' && '" + tk_farfold() + "' --data '" + data + "'", &out), 1);
    EXPECT_EQ(out, data + ": the game folder's name is too long (1023 bytes at most)\n");
    tk_remove_tree(dir);
}

// Given no folder, the stand-in generator writes into the per-user data folder (and the ones
// above it that are missing), says where in one line, and the game then finds it there.
TEST(Binary, StandInWithNoFolderGoesWhereTheGameLooks)
{
    std::string dir = tk_temp_dir("standin-user");
    ASSERT_EQ(tk_run("mkdir '" + dir + "/empty'", nullptr), 0);
    std::string env = "HOME='" + dir + "/home' XDG_DATA_HOME='" + dir + "/deep/xdg' ";
    std::string out;
    ASSERT_EQ(tk_run(env + "'" + tk_standin() + "' </dev/null", &out), 0) << out;
    std::string user = dir + "/deep/xdg/farfold";
    EXPECT_EQ(out, "The stand-in release is in " + user + ", where Farfold finds it.\n");
    for (const char *name : {"ORVAX.EXE", "ORVAX.GRF", "ADBLUE.MID", "BLUTEST.MID"})
        EXPECT_TRUE(tk_exists(user + "/" + name)) << name;
    EXPECT_EQ(tk_run("cd '" + dir + "/empty' && " + env + "'" + tk_farfold() +
                         "' --find-game 2>/dev/null",
                     &out),
              0);
    EXPECT_EQ(out, user + "\n");
    tk_remove_tree(dir);
}

TEST(Binary, UnreadableOrForeignExecutable)
{
    std::string dir = tk_temp_dir("badgame");
    ASSERT_TRUE(tk_write_text(dir + "/orvax.exe", "not a program"));
    std::string out;
    EXPECT_EQ(tk_run("cd '" + dir + "' && '" + tk_farfold() + "' --data .", &out), 1);
    EXPECT_EQ(out.rfind("./orvax.exe: ", 0), 0u) << out;
    tk_remove_tree(dir);
}

// ---- headless main loop

int passes;
int quit_at;
bool header_ok;
bool waits_ok;

void count_passes(int pass)
{
    passes = pass + 1;
    if (pass == 0)
        header_ok = g.io == &files_io && g.wait_for != nullptr;
    if (pass == 1) {
        // Targets stale or far off are not waited for (a hang here fails by time-out).
        uint32_t now = g.ticks;
        g.wait_for(&g, now + 100000, 0);
        g.wait_for(&g, now, 0);
        waits_ok = true;
    }
    if (pass == quit_at) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }
}

class Loop : public ::testing::Test {
  protected:
    std::string root, game, saves, shots;

    void SetUp() override
    {
        // What the program says is compared whole: no sound device may add its own lines.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        root = tk_temp_dir("loop");
        game = root + "/game";
        saves = root + "/saves";
        shots = root + "/shots";
        std::string out;
        ASSERT_EQ(tk_run(std::string("'") + tk_standin() + "' '" + game + "'", &out), 0) << out;
        ASSERT_TRUE(tk_exists(game + "/ORVAX.EXE"));
        ASSERT_EQ(tk_run("mkdir '" + saves + "' '" + shots + "'", nullptr), 0);
        passes = 0;
        header_ok = waits_ok = false;
        host_pass_hook = count_passes;
    }
    void TearDown() override
    {
        host_pass_hook = nullptr;
        tk_remove_tree(root);
    }

    int run(std::vector<const char *> args)
    {
        args.insert(args.begin(), "farfold");
        return host_run((int)args.size(), const_cast<char **>(args.data()));
    }
};

TEST_F(Loop, RunsUntilQuitAndTakesScreenshots)
{
    quit_at = 30;
    ASSERT_EQ(run({"--any-release", "--data", game.c_str(), "--saves", saves.c_str(), "--shots",
                   shots.c_str()}),
              0);
    EXPECT_EQ(passes, 31) << "the pass that saw the quit is the last";
    EXPECT_TRUE(header_ok);
    EXPECT_TRUE(waits_ok);
    EXPECT_EQ(g.fixes, OG_FIXES);
    // 31 frames presented: shots of the 1st and the 26th.
    std::vector<uint8_t> first = tk_read(shots + "/000001.ppm");
    ASSERT_EQ(first.size(), 15u + 320 * 200 * 3);
    EXPECT_EQ(std::string(first.begin(), first.begin() + 15), "P6\n320 200\n255\n");
    EXPECT_TRUE(tk_exists(shots + "/000026.ppm"));
    EXPECT_FALSE(tk_exists(shots + "/000002.ppm"));
    EXPECT_FALSE(tk_exists(shots + "/000051.ppm"));
    // The opening picture stands still: it is put in the window once, not at every flip.
    EXPECT_GE(host_window_presents(), 1);
    EXPECT_LE(host_window_presents(), 10);
}

void skip_the_opening(int pass)
{
    count_passes(pass);
    if (pass == 5 || pass == 10)
        tk_loop_press(SDL_SCANCODE_RETURN);
}

// A copy whose release is not one we know, but that passes every check, plays without any
// option: one warning line names its digest.
TEST_F(Loop, UnrecognisedReleasePlaysWithOneWarning)
{
    std::vector<uint8_t> img;
    standin_build_image(&img);
    img[0x5000] ^= 0x55;  // a byte only the digest sees
    char want[96];
    snprintf(want, sizeof want, "%s/ORVAX.EXE: unrecognised release (digest %08X)\n", game.c_str(),
             (unsigned)og_data_digest(img.data(), img.size()));
    ASSERT_TRUE(tk_write(game + "/ORVAX.EXE", standin_pack_exe(img, 1)));

    std::string log = root + "/stderr.txt";
    fflush(stderr);
    int kept = dup(2);
    FILE *f = fopen(log.c_str(), "w");
    ASSERT_TRUE(f != nullptr && kept >= 0);
    dup2(fileno(f), 2);
    quit_at = 40;
    host_pass_hook = skip_the_opening;
    int status = run({"--data", game.c_str(), "--saves", saves.c_str(), "--no-theme"});
    fflush(stderr);
    dup2(kept, 2);
    close(kept);
    fclose(f);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(passes, 41);
    EXPECT_EQ(g.bar_layout, 5) << "the parade page is up";
    std::vector<uint8_t> bytes = tk_read(log);
    std::string said(bytes.begin(), bytes.end());
    size_t at = said.find(want);
    EXPECT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find("unrecognised", at + strlen(want)), std::string::npos) << said;
}

// A saves folder that is not there is said at start, in one line; the game runs on.
TEST_F(Loop, AMissingSavesFolderIsSaidAtStart)
{
    std::string missing = root + "/nosuch";
    quit_at = 1;
    testing::internal::CaptureStderr();
    int status = run({"--no-theme", "--data", game.c_str(), "--saves", missing.c_str()});
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(passes, 2);
    EXPECT_NE(
        said.find(missing +
                  ": the saves folder cannot be used (not found): saving commanders will fail\n"),
        std::string::npos)
        << said;
}

// A saves folder whose name is too long is one more folder that cannot be used: said in one
// line at start, and the game runs on (saving will fail); so is a screenshot folder that
// cannot take the screenshots.
TEST_F(Loop, UnusableSavesAndScreenshotFoldersAreSaidAtStart)
{
    std::string long_saves = root;
    while (long_saves.size() < 1100)
        long_saves += "/saves";
    std::string file = root + "/file", none = root + "/none";
    ASSERT_TRUE(tk_write_text(file, "not a folder"));
    const struct {
        std::vector<const char *> args;
        std::string says;
    } cases[] = {
        {{"--saves", long_saves.c_str()},
         long_saves + ": the saves folder cannot be used (its name is too long): saving "
                      "commanders will fail\n"},
        {{"--saves", saves.c_str(), "--shots", file.c_str()},
         file + ": the screenshot folder cannot be used (not a folder): no screenshots are "
                "taken\n"},
        {{"--saves", saves.c_str(), "--shots", none.c_str()},
         none + ": the screenshot folder cannot be used (not found): no screenshots are "
                "taken\n"},
    };
    quit_at = 1;
    for (const auto &c : cases) {
        std::vector<const char *> args = {"--any-release", "--no-theme", "--data", game.c_str()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        testing::internal::CaptureStderr();
        int status = run(args);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0) << c.says;
        EXPECT_EQ(passes, 2) << c.says;
        EXPECT_EQ(said, c.says);
    }
}

TEST_F(Loop, OriginalTurnsTheFixesOff)
{
    quit_at = 1;
    ASSERT_EQ(
        run({"--original", "--any-release", "--data", game.c_str(), "--saves", saves.c_str()}), 0);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(g.fixes, 0);
}

// A picture file that is there but cut or damaged is said to be damaged, in one line,
// whether it loses all its pictures or some; the game plays on with corner marks for them.
TEST_F(Loop, ACutOrDamagedPictureFileIsSaidToBeDamaged)
{
    std::string path = game + "/ORVAX.GRF";
    std::vector<uint8_t> whole = tk_read(path);
    ASSERT_GT(whole.size(), 1000u);
    std::vector<uint8_t> wide = whole;
    wide[16] = 0xFF, wide[17] = 0x7F;  // the first picture wider than a screen row
    const struct {
        const char *what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"28 bytes", std::vector<uint8_t>(whole.begin(), whole.begin() + 28)},
        {"40 bytes", std::vector<uint8_t>(whole.begin(), whole.begin() + 40)},
        {"64 bytes", std::vector<uint8_t>(whole.begin(), whole.begin() + 64)},
        {"half", std::vector<uint8_t>(whole.begin(), whole.begin() + (long)whole.size() / 2)},
        {"the last byte cut", std::vector<uint8_t>(whole.begin(), whole.end() - 1)},
        {"a picture too wide", wide},
    };
    quit_at = 1;
    for (const auto &c : cases) {
        ASSERT_TRUE(tk_write(path, c.bytes)) << c.what;
        testing::internal::CaptureStderr();
        int status =
            run({"--any-release", "--no-theme", "--data", game.c_str(), "--saves", saves.c_str()});
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_EQ(said.rfind(path + ": damaged: ", 0), 0u) << c.what << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
        EXPECT_NE(said.find("left out\n"), std::string::npos) << c.what << ": " << said;
    }
    ASSERT_TRUE(tk_write(path, whole));
}

// The title music missing or not a music file is said once, by name, and the game runs on.
TEST_F(Loop, TitleMusicThatCannotBePlayedIsSaidOnce)
{
    std::string path = game + "/ADBLUE.MID";
    std::vector<uint8_t> music = tk_read(path);
    ASSERT_FALSE(music.empty());
    const struct {
        const char *what;
        const char *text;  // none: no file
        std::string says;
    } cases[] = {
        {"missing", nullptr, path + ": missing: the title music is silent\n"},
        {"not music", "MThd but not really",
         "ADBLUE.MID: not a music file the player takes: the title music is silent\n"},
    };
    quit_at = 1;
    for (const auto &c : cases) {
        remove(path.c_str());
        if (c.text) {
            ASSERT_TRUE(tk_write_text(path, c.text));
        }
        testing::internal::CaptureStderr();
        int status =
            run({"--any-release", "--no-theme", "--data", game.c_str(), "--saves", saves.c_str()});
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_EQ(said, c.says) << c.what;
    }
    ASSERT_TRUE(tk_write(path, music));
}

long limited_save;

void save_at_pass_three(int pass)
{
    count_passes(pass);
    if (pass == 3) {
        static const uint8_t record[OG_COMMANDER_SIZE] = {1};
        limited_save = g.io->write_file(g.io->context, "TESTER.CDR", record, sizeof record);
    }
}

// Under a file-size limit (ulimit -f) the writes past it fail as on a full disk: the save
// gives the game its failure, the recording stops with its line, and the program plays on
// to the end of its run instead of being killed by the limit's signal.
TEST_F(Loop, AFileSizeLimitFailsTheWritesInsteadOfEndingTheProgram)
{
    std::string said = root + "/said";
    std::string recording = root + "/run.ffr";
    quit_at = 60;
    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        alarm(60);
        if (!freopen(said.c_str(), "w", stderr))
            _exit(2);
        struct rlimit limit = {100, 100};  // room for the recording's header, no more
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(3);
        host_pass_hook = save_at_pass_three;
        int r = run({"--any-release", "--no-theme", "--data", game.c_str(), "--saves",
                     saves.c_str(), "--record", recording.c_str()});
        fflush(stderr);
        _exit(r != 0 ? 4 : passes != quit_at + 1 ? 5 : limited_save != -1 ? 6 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::vector<uint8_t> text = tk_read(said);
    std::string line(text.begin(), text.end());
    EXPECT_NE(line.find(recording + ": cannot be written: the recording stops here\n"),
              std::string::npos)
        << line;
    EXPECT_FALSE(tk_exists(saves + "/TESTER.CDR"));
}

// A game file that is a named pipe, a folder or a device is refused at once with one line that
// names the cause: the executable stops the start, the pictures and the music are left out.
// Each run is a child on an alarm, so a read that waits fails the case instead of the suite.
TEST_F(Loop, GameFilesThatAreNotRegularFilesAreRefusedAtOnce)
{
    struct {
        const char *file;
        int status;
    } files[] = {{"ORVAX.EXE", 1}, {"ORVAX.GRF", 0}, {"ADBLUE.MID", 0}};
    struct {
        const char *kind;
        const char *make;  // shell command making $F
    } kinds[] = {{"pipe", "mkfifo \"$F\""},
                 {"folder", "mkdir \"$F\""},
                 {"device", "ln -s /dev/null \"$F\""}};
    std::string said = root + "/said";
    quit_at = 1;
    for (const auto &f : files) {
        for (const auto &k : kinds) {
            std::string path = game + "/" + f.file;
            std::string kept = path + ".kept";
            ASSERT_EQ(rename(path.c_str(), kept.c_str()), 0) << f.file;
            ASSERT_EQ(tk_run("F='" + path + "'; " + k.make, nullptr), 0) << k.kind;
            pid_t pid = fork();
            ASSERT_NE(pid, -1);
            if (pid == 0) {
                alarm(5);
                if (!freopen(said.c_str(), "w", stderr))
                    _exit(2);
                int r = run({"--any-release", "--no-theme", "--data", game.c_str(), "--saves",
                             saves.c_str()});
                fflush(stderr);
                _exit(r);
            }
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            tk_run("rm -rf '" + path + "'", nullptr);
            ASSERT_EQ(rename(kept.c_str(), path.c_str()), 0);
            ASSERT_TRUE(WIFEXITED(status)) << f.file << " as a " << k.kind << " never let go";
            EXPECT_EQ(WEXITSTATUS(status), f.status) << f.file << " as a " << k.kind;
            std::vector<uint8_t> text = tk_read(said);
            std::string line(text.begin(), text.end());
            std::string want = path + ": cannot be read: not a regular file";
            EXPECT_NE(line.find(want), std::string::npos)
                << f.file << " as a " << k.kind << ": " << line;
            EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1)
                << f.file << " as a " << k.kind << ": said once: " << line;
        }
    }
}

// A game folder the player cannot write to: commanders go to the player's own data folder,
// and one line says where; the commanders saved beside the game earlier are still offered.
// The run is made as an unprivileged user, whom folder permissions bind.
TEST_F(Loop, SavesGoToTheUsersFolderWhenTheGameFolderIsReadOnly)
{
    std::string home = root + "/home";
    std::string said = home + "/said";
    ASSERT_TRUE(tk_write_text(game + "/OLD.CDR", "old"));
    ASSERT_EQ(tk_run("mkdir -m 777 '" + home + "' && chmod 755 '" + root + "' && chmod 555 '" +
                         game + "'",
                     nullptr),
              0);
    quit_at = 1;
    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(77);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        if (!freopen(said.c_str(), "w", stderr))
            _exit(2);
        if (run({"--any-release", "--data", game.c_str()}) != 0)
            _exit(3);
        fflush(stderr);
        // The record's file operations now write there.
        static const char bytes[4] = {'C', 'D', 'R', 0};
        if (files_io.write_file(nullptr, "TESTER.CDR", bytes, 4) != 4)
            _exit(4);
        char names[4][13];
        int n = files_io.list(nullptr, names, 4);
        _exit(n == 2 && strcmp(names[0], "TESTER.CDR") == 0 && strcmp(names[1], "OLD.CDR") == 0
                  ? 0
                  : 5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    tk_run("chmod 755 '" + game + "'", nullptr);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "cannot drop the superuser's rights here";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::string folder = home + "/Farfold/saves";
    EXPECT_TRUE(tk_exists(folder + "/TESTER.CDR"));
    EXPECT_FALSE(tk_exists(game + "/TESTER.CDR"));
    std::vector<uint8_t> text = tk_read(said);
    std::string line(text.begin(), text.end());
    EXPECT_NE(line.find("commanders are saved in " + folder + "\n"), std::string::npos) << line;
}

}  // namespace

// The files module as built for Windows, run under Wine by wine_checks.sh: a saves folder and a
// game folder whose names have letters beyond ASCII, a commander written, replaced through the
// temporary file and read back, the listing (which clears a killed save's leftover but not a
// running copy's, offers names of any case and the game folder's commanders after the saves
// folder's), the case-insensitive lookup, paths built with one separator, why a folder cannot
// be used, and the refusals.
// Usage: farfold-files-check.exe FOLDER (an existing, empty folder to work in).
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "host/files.h"
#include "host/png.h"

static int passed, failed;

static void check(bool ok, const char *what)
{
    printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    (ok ? passed : failed)++;
}

static bool make_folder(const std::string &utf8)
{
    wchar_t wide[1024];
    return MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide, 1024) > 0 &&
           CreateDirectoryW(wide, NULL) != 0;
}

static bool write_whole(const std::string &path, const std::string &bytes)
{
    FILE *f = files_open(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

// Moves the file's last change a few minutes back.
static bool age(const std::string &utf8, int minutes)
{
    wchar_t wide[1024];
    if (MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide, 1024) <= 0)
        return false;
    HANDLE h = CreateFileW(wide, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                           OPEN_EXISTING, 0, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t;
    t.LowPart = now.dwLowDateTime;
    t.HighPart = now.dwHighDateTime;
    t.QuadPart -= (ULONGLONG)minutes * 60 * 10000000;
    FILETIME then = {t.LowPart, t.HighPart};
    bool ok = SetFileTime(h, NULL, NULL, &then) != 0;
    CloseHandle(h);
    return ok;
}

// The id of a process that has run and ended: this program run again with --exit.
static unsigned long ended_process(void)
{
    wchar_t self[MAX_PATH];
    if (!GetModuleFileNameW(NULL, self, MAX_PATH))
        return 0;
    std::wstring line = std::wstring(L"\"") + self + L"\" --exit";
    STARTUPINFOW si;
    memset(&si, 0, sizeof si);
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    if (!CreateProcessW(self, &line[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
        return 0;
    WaitForSingleObject(pi.hProcess, 30000);
    unsigned long id = pi.dwProcessId;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return id;
}

static bool there(const std::string &folder, const std::string &name)
{
    char path[1100];
    return files_find(folder.c_str(), name.c_str(), path, sizeof path) == 1;
}

static long save(const char *name, const std::string &bytes)
{
    return files_io.write_file(files_io.context, name, bytes.data(), (long)bytes.size());
}

static std::string load(const char *name)
{
    char buffer[512];
    long n = files_io.read_file(files_io.context, name, buffer, sizeof buffer);
    return n < 0 ? std::string("(failed)") : std::string(buffer, (size_t)n);
}

int main(int argc, char **argv)
{
    if (argc == 2 && strcmp(argv[1], "--exit") == 0)
        return 0;
    if (argc != 2) {
        fprintf(stderr, "usage: farfold-files-check FOLDER\n");
        return 2;
    }
    const std::string saves = std::string(argv[1]) + "/Sauvegardes de Zoë – Ærø 東京";
    const std::string game = std::string(argv[1]) + "/Jeu d'Åsa";
    check(make_folder(saves) && make_folder(game), "folders with non-ASCII names made");
    check(files_init(saves.c_str(), game.c_str()) == 0, "files_init takes them");

    // Two commanders of the real size, different in every byte, so a stale or mixed file shows.
    std::string first(226, 0), second(226, 0);
    for (size_t i = 0; i < first.size(); i++) {
        first[i] = (char)i;
        second[i] = (char)(255 - i);
    }
    check(save("JAMESON.CDR", first) == 226, "a new commander is written");
    check(files_io.exists(files_io.context, "JAMESON.CDR") == 1, "and then exists");
    check(load("JAMESON.CDR") == first, "and reads back as written");
    check(save("JAMESON.CDR", second) == 226, "writing again replaces it");
    check(load("JAMESON.CDR") == second, "and reads back the new bytes");

    char path[1100];
    check(files_find(saves.c_str(), "JAMESON.CDR.tmp", path, sizeof path) == 0,
          "no temporary file is left");
    check(write_whole(saves + "/JAMESON.CDR.77-0.tmp", "left") &&
              age(saves + "/JAMESON.CDR.77-0.tmp", 2),
          "a killed save's temporary file");
    char names[4][13];
    int listed = files_io.list(files_io.context, names, 4);
    check(listed == 1 && strcmp(names[0], "JAMESON.CDR") == 0,
          "the listing shows the commander alone");
    check(files_find(saves.c_str(), "JAMESON.CDR.77-0.tmp", path, sizeof path) == 0,
          "and has removed the leftover");

    // A temporary file goes only when its maker is gone or it is over a minute old: another
    // copy of the program may be saving into the same folder.
    std::string own = std::to_string(GetCurrentProcessId());
    std::string ended = std::to_string(ended_process());
    check(ended != "0", "a process that ran and ended");
    check(write_whole(saves + "/NEW.CDR." + ended + "-0.tmp", "x") &&
              write_whole(saves + "/NEW.CDR." + own + "-0.tmp", "x") &&
              write_whole(saves + "/OLD.CDR." + own + "-1.tmp", "x") &&
              age(saves + "/OLD.CDR." + own + "-1.tmp", 2),
          "temporary files of an ended process, a running one, and an old one");
    files_init(saves.c_str(), game.c_str());
    files_io.list(files_io.context, names, 4);
    check(!there(saves, "NEW.CDR." + ended + "-0.tmp"), "the ended process's file is removed");
    check(there(saves, "NEW.CDR." + own + "-0.tmp"), "the running process's file stays");
    check(!there(saves, "OLD.CDR." + own + "-1.tmp"), "the old file is removed");
    std::string kept = saves + "/NEW.CDR." + own + "-0.tmp";
    wchar_t wide_kept[1024];
    MultiByteToWideChar(CP_UTF8, 0, kept.c_str(), -1, wide_kept, 1024);
    DeleteFileW(wide_kept);

    // Names of any case, and names too long for the game, are offered in its form.
    check(write_whole(saves + "/commander.cdr", "long") &&
              write_whole(saves + "/Alice.Cdr", "alice"),
          "commanders saved under other systems' names");
    listed = files_io.list(files_io.context, names, 4);
    bool alias = false, alice = false;
    for (int i = 0; i < listed; i++) {
        alias |= strcmp(names[i], "COMMAN_1.CDR") == 0;
        alice |= strcmp(names[i], "ALICE.CDR") == 0;
    }
    check(listed == 3 && alias && alice, "they are listed as COMMAN_1.CDR and ALICE.CDR");
    check(load("COMMAN_1.CDR") == "long" && load("ALICE.CDR") == "alice", "and load");

    // The game folder's commanders after the saves folder's, each said where it came from.
    check(write_whole(game + "/OLD.CDR", "old"), "a commander saved beside the game");
    files_list_game_folder();
    listed = files_io.list(files_io.context, names, 4);
    check(listed == 4 && strcmp(names[3], "OLD.CDR") == 0, "the game folder's come last");
    check(load("OLD.CDR") == "old" &&
              files_io.origin(files_io.context, "OLD.CDR") == OG_FROM_GAME &&
              files_io.origin(files_io.context, "ALICE.CDR") == OG_FROM_SAVES,
          "and each is said to come from its folder");
    files_init(saves.c_str(), game.c_str());

    // Paths are built with Windows' separator alone.
    char joined[1100];
    check(files_join(joined, sizeof joined, "C:\\Jeux", "ORVAX.EXE") &&
              strcmp(joined, "C:\\Jeux\\ORVAX.EXE") == 0 &&
              files_join(joined, sizeof joined, "C:\\Jeux\\", "ORVAX.EXE") &&
              strcmp(joined, "C:\\Jeux\\ORVAX.EXE") == 0,
          "a path is joined with one backslash");
    char given[] = "C:/Jeux/Partie";
    files_native_separators(given);
    check(strcmp(given, "C:\\Jeux\\Partie") == 0, "a path the player gives with / takes \\");
    std::string shots_folder = saves + "/screenshots";
    std::vector<char> folder(shots_folder.begin(), shots_folder.end());
    folder.push_back(0);
    files_native_separators(folder.data());
    static uint32_t frame[320 * 200];
    char shot[1100];
    check(png_screenshot(frame, folder.data(), shot, sizeof shot) && !strchr(shot, '/') &&
              strstr(shot, "\\screenshots\\shot-0001.png"),
          "a screenshot's name has no other separator");
    char user[1100];
    check(files_user_folder(user, sizeof user) && !strchr(user, '/') &&
              strstr(user, "\\farfold") == user + strlen(user) - 8,
          "the per-user data folder ends in \\farfold");

    // Windows' own lookup ignores case already, so the path may keep the name as asked.
    check(files_find(saves.c_str(), "jameson.cdr", path, sizeof path) == 1, "lookup ignores case");
    size_t size = 0;
    uint8_t *whole = files_slurp(path, &size);
    check(whole && size == 226 && memcmp(whole, second.data(), 226) == 0,
          "the whole file is slurped");
    free(whole);

    check(write_whole(game + "/Adblue.Mid", "MThd"), "a music file in the game folder");
    check(load("ADBLUE.MID") == "MThd",
          "the title music is read from the game folder whatever its case");

    const char *cause = files_folder_cause(saves.c_str());
    check(cause == NULL, "the saves folder can be listed");
    cause = files_folder_cause((saves + "/missing").c_str());
    check(cause && strcmp(cause, "not found") == 0, "a missing folder is not found");
    cause = files_folder_cause((game + "/Adblue.Mid").c_str());
    check(cause && strcmp(cause, "not a folder") == 0, "a file is not a folder");

    // Windows opens a device for these names in any folder: they are never files to write.
    check(save("CON.CDR", first) == -1 && save("COM1.CDR", first) == -1,
          "device names are refused");
    check(files_init((saves + "/missing").c_str(), game.c_str()) == 0 &&
              save("JAMESON.CDR", first) == -1,
          "a save into a folder that is not there fails");

    printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}

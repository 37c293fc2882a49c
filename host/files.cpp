// Files: the game folder (the DOS game's own files) and the saves folder (commander files).
//
// The game logic names files only through `io`; those names come from the player's typing
// and from the DOS game's texts, so they are checked before they come near the disk: a saves
// name is an upper-case DOS 8.3 commander name, and the game folder gives out only the two
// title-music files.
#define _FILE_OFFSET_BITS 64

#include "host/files.h"
#include "host/web.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#ifdef _WIN32
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

enum {
    FOLDER_MAX = 1024,
    PATH_MAX_BYTES = 1100,
    TEMP_MAX_BYTES = 1140,  // the path, a dot, a process id, a dash, a number and ".tmp"
};

static char base[FOLDER_MAX] = ".";         // the saves folder
static char data[FOLDER_MAX] = "original";  // the game folder
static int swept;        // the saves folder was cleared of leftover temporary files
static int both_listed;  // the load list covers the game folder after the saves folder

// The files the last listing offered, so that a name given to the game opens the file it
// stands for.
enum {
    LISTED_MAX = 255,   // files one listing keeps
    ENTRY_BYTES = 128,  // the longest name of a file taken, with its end
};
struct listed_file {
    char shown[13];           // the name the game is given ("NAME.CDR"); "" when not offered
    char upper[ENTRY_BYTES];  // the file's name in upper case
    char entry[ENTRY_BYTES];  // the file's name as its folder spells it
    int from;                 // OG_FROM_SAVES or OG_FROM_GAME
    int64_t modified;         // its last change, in the platform's units
};
static listed_file listed[LISTED_MAX];
static int listed_count;

#ifdef _WIN32
// Paths are UTF-8 inside the program; Windows takes them as UTF-16 in its wide file calls, so
// a folder under a user name with accents is found. Paths are at most TEMP_MAX_BYTES bytes
// and UTF-8 never takes fewer bytes than UTF-16 takes units, so `wide` always fits.
struct wide_path {
    wchar_t text[TEMP_MAX_BYTES];
};

static int widen(wide_path *out, const char *path)
{
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, out->text, TEMP_MAX_BYTES);
    return n > 0;
}
#endif

static int separator(char c);

FILE *files_open(const char *path, const char *mode)
{
#ifdef _WIN32
    wide_path w, m;
    if (!widen(&w, path) || !widen(&m, mode))
        return NULL;
    return _wfopen(w.text, m.text);
#else
    return fopen(path, mode);
#endif
}

FILE *files_create_new(const char *path, int *exists)
{
    *exists = 0;
#ifdef _WIN32
    wide_path w;
    if (!widen(&w, path))
        return NULL;
    int fd = _wopen(w.text, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
#endif
    if (fd < 0) {
        *exists = errno == EEXIST;
        return NULL;
    }
#ifdef _WIN32
    FILE *f = _fdopen(fd, "wb");
    if (!f)
        _close(fd);
#else
    FILE *f = fdopen(fd, "wb");
    if (!f)
        close(fd);
#endif
    return f;
}

int files_make_folder(const char *path)
{
#ifdef _WIN32
    wide_path w;
    if (!widen(&w, path))
        return 0;
    if (_wmkdir(w.text) == 0)
        return 1;
    DWORD attributes = GetFileAttributesW(w.text);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
#else
    if (mkdir(path, 0755) == 0)
        return 1;
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
#endif
}

int files_make_folders(const char *path)
{
    if (path && files_make_folder(path))
        return 1;
    char part[TEMP_MAX_BYTES];
    size_t n = path ? strlen(path) : 0;
    if (n == 0 || n >= sizeof part)
        return 0;
    memcpy(part, path, n + 1);
    // Each folder on the way, from the top; a drive ("C:") or a name that cannot be made (a
    // server's) is passed over, and the last one says whether the whole is there.
    for (size_t i = 1; i < n; i++) {
        if (!separator(part[i]) || separator(part[i - 1]) || (i == 2 && part[1] == ':'))
            continue;
        part[i] = 0;
        files_make_folder(part);
        part[i] = path[i];
    }
    return files_make_folder(part);
}

// Opens a file for reading only when it is a regular file. The open does not wait (a named
// pipe with no writer would otherwise hold start-up for ever) and the kind is checked on the
// descriptor that was opened, so nothing can be swapped in between a check and the open.
FILE *files_open_read(const char *path, const char **cause)
{
    const char *why = NULL;
    FILE *f = NULL;
#ifdef _WIN32
    wide_path w;
    int fd = widen(&w, path) ? _wopen(w.text, _O_RDONLY | _O_BINARY) : -1;
    if (fd < 0) {
        why = errno == EACCES ? "permission denied" : "not found";
    } else {
        struct _stat64 st;
        if (_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
            why = "not a regular file";
            _close(fd);
        } else if (!(f = _fdopen(fd, "rb"))) {
            why = "cannot be opened";
            _close(fd);
        }
    }
#else
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = errno == EACCES || errno == EPERM     ? "permission denied"
              : errno == ENOENT || errno == ENOTDIR ? "not found"
                                                    : "cannot be opened";
    } else {
        struct stat st;
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            why = "not a regular file";
            close(fd);
        } else {
            // Reads of a regular file never wait anyway; blocking mode is what stdio expects.
            int flags = fcntl(fd, F_GETFL);
            if (flags != -1)
                fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
            if (!(f = fdopen(fd, "rb"))) {
                why = "cannot be opened";
                close(fd);
            }
        }
    }
#endif
    if (cause)
        *cause = why;
    return f;
}

// 1 when something of that name is in its folder, whatever its kind; nothing is opened.
static int present(const char *path)
{
#ifdef _WIN32
    wide_path w;
    struct _stat64 st;
    return widen(&w, path) && _wstat64(w.text, &st) == 0;
#else
    struct stat st;
    return stat(path, &st) == 0;
#endif
}

static int remove_file(const char *path)
{
#ifdef _WIN32
    wide_path w;
    return widen(&w, path) ? _wremove(w.text) : -1;
#else
    return remove(path);
#endif
}

int files_init(const char *saves, const char *game)
{
    if (!saves || !game || strlen(game) >= FOLDER_MAX)
        return -1;
    // A saves folder whose name does not fit is no saves folder: every operation on it fails.
    size_t n = strlen(saves) < FOLDER_MAX ? strlen(saves) : 0;
    memcpy(base, saves, n);
    base[n] = 0;
    swept = 0;
    memcpy(data, game, strlen(game) + 1);
    both_listed = 0;
    listed_count = 0;
    return n > 0 || saves[0] == 0 ? 0 : 1;
}

void files_list_game_folder(void)
{
    both_listed = 1;
    listed_count = 0;
}

static int separator(char c)
{
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

int files_join(char *out, size_t size, const char *folder, const char *name)
{
    if (size == 0)
        return 0;
    // No folder is no place to be in.
    if (folder[0] == 0) {
        out[0] = 0;
        return 0;
    }
    size_t length = strlen(folder);
    const char between[2] = {FILES_SEPARATOR, 0};
    const char *sep = length > 0 && separator(folder[length - 1]) ? "" : between;
    int n = snprintf(out, size, "%s%s%s", folder, sep, name);
    if (n < 0 || (size_t)n >= size) {
        out[0] = 0;
        return 0;
    }
    return 1;
}

static int join(char *out, size_t size, const char *folder, const char *name)
{
    return files_join(out, size, folder, name);
}

void files_native_separators(char *path)
{
#ifdef _WIN32
    for (; path && *path; path++)
        if (*path == '/')
            *path = '\\';
#else
    (void)path;
#endif
}

int files_user_folder(char *out, size_t size)
{
    if (size == 0)
        return 0;
    out[0] = 0;
#ifdef _WIN32
    // The wide form: a user name with letters outside the ANSI code page stays whole.
    const wchar_t *root = _wgetenv(L"APPDATA");
    if (!root || !root[0])
        return 0;
    int n =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, root, -1, out, (int)size, NULL, NULL);
    if (n <= 0) {
        out[0] = 0;
        return 0;
    }
    char folder[FOLDER_MAX];
    if (strlen(out) >= sizeof folder) {
        out[0] = 0;
        return 0;
    }
    memcpy(folder, out, strlen(out) + 1);
    return join(out, size, folder, "farfold");
#else
    // A relative XDG_DATA_HOME is no folder the player meant: it would depend on where the
    // program was started from.
    const char *root = getenv("XDG_DATA_HOME");
    const char *tail = "farfold";
    if (!root || root[0] != '/') {
        root = getenv("HOME");
        tail = ".local/share/farfold";
    }
    if (!root || !root[0])
        return 0;
    return join(out, size, root, tail);
#endif
}

void files_print(FILE *stream, const char *text)
{
#ifdef _WIN32
    HANDLE h = (HANDLE)_get_osfhandle(_fileno(stream));
    DWORD mode = 0;
    if (h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode)) {
        int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, NULL, 0);
        wchar_t *wide = units > 0 ? (wchar_t *)malloc((size_t)units * sizeof *wide) : NULL;
        if (wide && MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, units) > 0) {
            fflush(stream);
            DWORD written = 0;
            WriteConsoleW(h, wide, (DWORD)(units - 1), &written, NULL);
            free(wide);
            return;
        }
        free(wide);
    }
#endif
    fputs(text, stream);
}

#ifdef _WIN32
char **files_utf8_arguments(int *argc)
{
    int n = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &n);
    if (!wide)
        return NULL;
    char **out = (char **)calloc((size_t)n + 1, sizeof *out);
    for (int i = 0; out && i < n; i++) {
        int bytes = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, NULL, 0, NULL, NULL);
        out[i] = bytes > 0 ? (char *)malloc((size_t)bytes) : NULL;
        if (!out[i] ||
            WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, out[i], bytes, NULL, NULL) <= 0) {
            out = NULL;  // what was made lives on with the program: too little to free
            break;
        }
    }
    LocalFree(wide);
    if (out)
        *argc = n;
    return out;
}
#endif

// ---- directory walking

struct dir_walk {
#ifdef _WIN32
    HANDLE handle;
    WIN32_FIND_DATAW found;
    int fresh;                    // `found` holds an entry not yet handed out
    char name[MAX_PATH * 3 + 1];  // the entry's name in UTF-8 (3 bytes at most per unit)
#else
    DIR *dir;
#endif
};

static int walk_open(dir_walk *w, const char *folder)
{
#ifdef _WIN32
    char pattern[PATH_MAX_BYTES];
    wide_path wide;
    if (!join(pattern, sizeof pattern, folder, "*") || !widen(&wide, pattern))
        return 0;
    w->handle = FindFirstFileW(wide.text, &w->found);
    w->fresh = 1;
    return w->handle != INVALID_HANDLE_VALUE;
#else
    w->dir = opendir(folder);
    return w->dir != NULL;
#endif
}

// The next entry's name in directory order, or none at the end.
static const char *walk_next(dir_walk *w)
{
#ifdef _WIN32
    // A name that has no UTF-8 form (a lone surrogate) cannot be opened by ours: skip it.
    for (;;) {
        if (!w->fresh && !FindNextFileW(w->handle, &w->found))
            return NULL;
        w->fresh = 0;
        if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, w->found.cFileName, -1, w->name,
                                (int)sizeof w->name, NULL, NULL) > 0)
            return w->name;
    }
#else
    struct dirent *e = readdir(w->dir);
    return e ? e->d_name : NULL;
#endif
}

static void walk_close(dir_walk *w)
{
#ifdef _WIN32
    FindClose(w->handle);
#else
    closedir(w->dir);
#endif
}

static int upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

static int same_name(const char *a, const char *b)
{
    for (; *a && *b; a++, b++)
        if (upper((unsigned char)*a) != upper((unsigned char)*b))
            return 0;
    return *a == *b;
}

int files_find(const char *folder, const char *name, char *out, size_t size)
{
    if (!join(out, size, folder, name))
        return 0;
    if (present(out))
        return 1;
    dir_walk w;
    if (!walk_open(&w, folder))
        return 0;
    int found = 0;
    for (const char *entry; (entry = walk_next(&w)) != NULL;) {
        if (same_name(entry, name)) {
            found = 1;
            join(out, size, folder, entry);
            break;
        }
    }
    walk_close(&w);
    if (!found)
        join(out, size, folder, name);
    return found && out[0];
}

// ---- whole files

static int64_t file_length(FILE *f)
{
#ifdef _WIN32
    if (_fseeki64(f, 0, SEEK_END) != 0)
        return -1;
    int64_t n = _ftelli64(f);
    if (_fseeki64(f, 0, SEEK_SET) != 0)
        return -1;
#else
    if (fseeko(f, 0, SEEK_END) != 0)
        return -1;
    int64_t n = (int64_t)ftello(f);
    if (fseeko(f, 0, SEEK_SET) != 0)
        return -1;
#endif
    return n;
}

uint8_t *files_slurp(const char *path, size_t *size, const char **cause)
{
    *size = 0;
    const char *why = NULL;
    if (!cause)
        cause = &why;
    FILE *f = files_open_read(path, cause);
    if (!f)
        return NULL;
    // A file larger than any game file is refused rather than read into memory whole.
    int64_t n = file_length(f);
    if (n <= 0 || n > FILES_SLURP_MAX) {
        *cause = n == 0 ? "empty" : n < 0 ? "cannot be read to its end" : "larger than the limit";
        fclose(f);
        return NULL;
    }
    uint8_t *bytes = (uint8_t *)malloc((size_t)n);
    if (!bytes) {
        *cause = "not enough memory";
        fclose(f);
        return NULL;
    }
    size_t got = fread(bytes, 1, (size_t)n, f);
    fclose(f);
    if (got != (size_t)n) {
        *cause = "cannot be read to its end";
        free(bytes);
        return NULL;
    }
    *size = (size_t)n;
    return bytes;
}

// ---- commander file names

static int name_char(char c)
{
    return c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// Whether the upper-case stem of a name is one of Windows' device names: opening "CON.CDR"
// there opens the console, whatever the folder, not a file. Elsewhere they are names like
// any other.
static int device_name(const char *stem, size_t length)
{
#ifdef _WIN32
    static const char *const devices[] = {"CON", "PRN", "AUX", "NUL"};
    for (const char *d : devices)
        if (length == 3 && memcmp(stem, d, 3) == 0)
            return 1;
    return length == 4 && (memcmp(stem, "COM", 3) == 0 || memcmp(stem, "LPT", 3) == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
#else
    (void)stem;
    (void)length;
    return 0;
#endif
}

// A commander file name as the game writes it: 1 to 8 characters of "-", digits and
// upper-case letters, then ".CDR". Anything else (paths, "..", lower case, spaces) could reach
// outside the saves folder, so it is refused.
static int commander_name(const char *name)
{
    size_t n = strlen(name);
    if (n < 5 || n > 12 || strcmp(name + n - 4, ".CDR") != 0)
        return 0;
    size_t stem = n - 4;
    for (size_t i = 0; i < stem; i++)
        if (!name_char(name[i]))
            return 0;
    return !device_name(name, stem);
}

// ---- the load list

// A commander file whatever the case of its name, as players copy them from other systems:
// letters, digits and "-" (at least one), then ".cdr" in any case. Its upper-case form goes
// into upper (size bytes).
static int listable(const char *entry, char *upper_name, size_t size)
{
    size_t n = strlen(entry);
    if (n < 5 || n >= size)
        return 0;
    for (size_t i = 0; i <= n; i++)
        upper_name[i] = (char)upper((unsigned char)entry[i]);
    if (strcmp(upper_name + n - 4, ".CDR") != 0)
        return 0;
    for (size_t i = 0; i < n - 4; i++)
        if (!name_char(upper_name[i]))
            return 0;
    return !device_name(upper_name, n - 4);
}

// When the regular file at path last changed (in the platform's units), or -1 when it is not
// a regular file.
static int64_t modified_time(const char *path)
{
#ifdef _WIN32
    wide_path w;
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!widen(&w, path) || !GetFileAttributesExW(w.text, GetFileExInfoStandard, &a) ||
        (a.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return -1;
    return (int64_t)((uint64_t)a.ftLastWriteTime.dwHighDateTime << 32 |
                     a.ftLastWriteTime.dwLowDateTime);
#else
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return (int64_t)st.st_mtim.tv_sec * 1000000000 + st.st_mtim.tv_nsec;
#endif
}

// Adds the commander files of a folder to the listing, in the folder's order. A file whose
// name (case aside) is already listed from the other folder takes that place when it is the
// newer of the two.
static void collect(const char *folder, int from)
{
    dir_walk w;
    if (!walk_open(&w, folder))
        return;
    char upper_name[ENTRY_BYTES];
    char path[PATH_MAX_BYTES];
    for (const char *entry; (entry = walk_next(&w)) != NULL;) {
        if (!listable(entry, upper_name, sizeof upper_name) ||
            !join(path, sizeof path, folder, entry))
            continue;
        int64_t when = modified_time(path);
        if (when < 0)
            continue;
        listed_file *same = NULL;
        for (int i = 0; i < listed_count && !same; i++)
            if (listed[i].from != from && strcmp(listed[i].upper, upper_name) == 0)
                same = &listed[i];
        listed_file *f = same;
        if (!f) {
            if (listed_count == LISTED_MAX)
                break;
            f = &listed[listed_count++];
            memcpy(f->upper, upper_name, strlen(upper_name) + 1);
        } else if (when <= same->modified) {
            continue;
        }
        memcpy(f->entry, entry, strlen(entry) + 1);
        f->from = from;
        f->modified = when;
    }
    walk_close(&w);
}

static int shown_taken(const char *name)
{
    for (int i = 0; i < listed_count; i++)
        if (strcmp(listed[i].shown, name) == 0)
            return 1;
    return 0;
}

// A name of the game's form that no other listed file has: the first letters of the file's,
// "_" and a number, "_" being a character no saved name holds.
static void alias(listed_file *f)
{
    size_t stem = strlen(f->upper) - 4;
    for (int k = 1; k <= 999; k++) {
        char number[8];
        int digits = snprintf(number, sizeof number, "_%d", k);
        size_t keep = 8 - (size_t)digits < stem ? 8 - (size_t)digits : stem;
        char name[13];
        memcpy(name, f->upper, keep);
        memcpy(name + keep, number, (size_t)digits);
        memcpy(name + keep + digits, ".CDR", 5);
        if (!shown_taken(name)) {
            memcpy(f->shown, name, sizeof name);
            return;
        }
    }
}

// The names the game is given. A file whose name is already the game's own form keeps it;
// then one that is so but for case ("alice.cdr" is ALICE.CDR) unless that is taken; every
// other file gets an alias.
static void name_listed(void)
{
    for (int i = 0; i < listed_count; i++)
        listed[i].shown[0] = 0;
    for (int exact = 1; exact >= 0; exact--) {
        for (int i = 0; i < listed_count; i++) {
            listed_file *f = &listed[i];
            if (f->shown[0] || !commander_name(f->upper) || (exact && strcmp(f->entry, f->upper)))
                continue;
            if (!shown_taken(f->upper))
                memcpy(f->shown, f->upper, strlen(f->upper) + 1);
        }
    }
    for (int i = 0; i < listed_count; i++)
        if (!listed[i].shown[0])
            alias(&listed[i]);
}

// The listed file the game knows by name, or none.
static const listed_file *listed_as(const char *name)
{
    for (int i = 0; i < listed_count; i++)
        if (listed[i].shown[0] && strcmp(listed[i].shown, name) == 0)
            return &listed[i];
    return NULL;
}

// The title music is the only thing the game reads from its own folder.
static int music_name(const char *name)
{
    return strcmp(name, "ADBLUE.MID") == 0 || strcmp(name, "BLUTEST.MID") == 0;
}

static int io_exists(void *context, const char *name)
{
    (void)context;
    char path[PATH_MAX_BYTES];
    if (!name || !commander_name(name) || !join(path, sizeof path, base, name))
        return 0;
#ifdef _WIN32
    wide_path wide;
    struct _stat64 st;
    return widen(&wide, path) && _wstat64(wide.text, &st) == 0 && (st.st_mode & _S_IFREG) != 0;
#else
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
#endif
}

static long io_read_file(void *context, const char *name, void *buffer, long capacity)
{
    (void)context;
    char path[PATH_MAX_BYTES];
    if (!name || !buffer || capacity < 0)
        return -1;
    const listed_file *l = NULL;
    int music = music_name(name);
    if (music) {
        if (!files_find(data, name, path, sizeof path)) {
            fprintf(stderr, "%s: missing: the title music is silent\n", path[0] ? path : name);
            return -1;
        }
    } else if ((l = listed_as(name)) != NULL) {
        if (!join(path, sizeof path, l->from == OG_FROM_GAME ? data : base, l->entry))
            return -1;
    } else if (!commander_name(name) || !join(path, sizeof path, base, name)) {
        return -1;
    }
    const char *cause = NULL;
    FILE *f = files_open_read(path, &cause);
    if (!f) {
        // A missing commander is the game's own business (it says no such file was read);
        // anything else in its place is named. The title music is named whatever the cause:
        // the game says nothing of a music file it was not given.
        if (music)
            fprintf(stderr, "%s: cannot be read: %s: the title music is silent\n", path, cause);
        else if (strcmp(cause, "not found") != 0)
            fprintf(stderr, "%s: cannot be read: %s\n", path, cause);
        return -1;
    }
    size_t got = fread(buffer, 1, (size_t)capacity, f);
    int bad = ferror(f);
    fclose(f);
    return bad ? -1 : (long)got;
}

static int replace(const char *from, const char *to)
{
#ifdef _WIN32
    wide_path wide_from, wide_to;
    return widen(&wide_from, from) && widen(&wide_to, to) &&
           MoveFileExW(wide_from.text, wide_to.text,
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    if (rename(from, to) != 0)
        return 0;
    // The rename itself lives in the folder: sync it too. The file is already replaced by now,
    // so a failure here is not reported as a failed save.
    int fd = open(base, O_RDONLY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return 1;
#endif
}

// Creates a temporary file next to path that no other file, process or earlier run shares:
// the name carries the process id and a running number, and the file must not exist yet.
// Returns its descriptor and its name in temp, or -1.
static int create_temp(const char *path, char *temp, size_t size)
{
    static unsigned serial;
#ifdef _WIN32
    unsigned long pid = (unsigned long)GetCurrentProcessId();
#else
    unsigned long pid = (unsigned long)getpid();
#endif
    for (int attempt = 0; attempt < 100; attempt++) {
        int n = snprintf(temp, size, "%s.%lu-%u.tmp", path, pid, serial++);
        if (n < 0 || (size_t)n >= size)
            return -1;
#ifdef _WIN32
        wide_path w;
        if (!widen(&w, temp))
            return -1;
        int fd = _wopen(w.text, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
        int fd = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
#endif
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

static int put_all(int fd, const uint8_t *bytes, long length)
{
    long done = 0;
    while (done < length) {
#ifdef _WIN32
        int n = _write(fd, bytes + done, (unsigned)(length - done));
#else
        ssize_t n = write(fd, bytes + done, (size_t)(length - done));
        if (n < 0 && errno == EINTR)
            continue;
#endif
        if (n <= 0)
            return 0;
        done += n;
    }
    return 1;
}

// Makes what was written durable before the rename publishes it; a crash could otherwise
// leave the new name pointing at an empty file.
static int sync_fd(int fd)
{
#ifdef _WIN32
    return _commit(fd) == 0;
#else
    return fsync(fd) == 0;
#endif
}

static int close_fd(int fd)
{
#ifdef _WIN32
    return _close(fd) == 0;
#else
    return close(fd) == 0;
#endif
}

// Writes through a temporary file and a replacing rename, so that the file under `name` is
// always either the old one or the new one whole, whatever happens in between; the
// temporary file is removed on every failure.
static long io_write_file(void *context, const char *name, const void *bytes, long length)
{
    (void)context;
    char path[PATH_MAX_BYTES];
    if (!name || !commander_name(name) || !join(path, sizeof path, base, name))
        return -1;
    return files_write_whole(path, bytes, length) == 0 ? length : -1;
}

int files_write_whole(const char *path, const void *bytes, long length)
{
    char temp[TEMP_MAX_BYTES];
    if (!path || (!bytes && length != 0) || length < 0)
        return -1;
    int fd = create_temp(path, temp, sizeof temp);
    if (fd < 0)
        return -1;
    int ok = put_all(fd, (const uint8_t *)bytes, length) && sync_fd(fd);
    ok = close_fd(fd) && ok;
    if (!ok || !replace(temp, path)) {
        remove_file(temp);
        return -1;
    }
    web_flush();
    return 0;
}

const char *files_folder_cause(const char *folder)
{
#ifdef _WIN32
    wide_path w;
    struct _stat64 st;
    if (!widen(&w, folder) || _wstat64(w.text, &st) != 0)
        return errno == EACCES ? "permission denied" : "not found";
    if ((st.st_mode & _S_IFMT) != _S_IFDIR)
        return "not a folder";
    dir_walk d;
    if (!walk_open(&d, folder))
        return GetLastError() == ERROR_ACCESS_DENIED ? "permission denied" : "cannot be listed";
    walk_close(&d);
    return NULL;
#else
    // opendir opens with O_DIRECTORY: a pipe or device of that name is refused, never waited on.
    DIR *d = opendir(folder);
    if (d) {
        closedir(d);
        return NULL;
    }
    return errno == EACCES || errno == EPERM ? "permission denied"
           : errno == ENOENT                 ? "not found"
           : errno == ENOTDIR                ? "not a folder"
                                             : "cannot be listed";
#endif
}

int files_what(const char *path, int *read_only)
{
    *read_only = 0;
#ifdef _WIN32
    wide_path w;
    if (!widen(&w, path))
        return FILES_UNKNOWN;
    DWORD a = GetFileAttributesW(w.text);
    if (a == INVALID_FILE_ATTRIBUTES) {
        DWORD e = GetLastError();
        return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? FILES_NOTHING
                                                                      : FILES_UNKNOWN;
    }
    if (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
        return FILES_OTHER;
    *read_only = (a & FILE_ATTRIBUTE_READONLY) != 0;
    return FILES_REGULAR;
#else
    // lstat: a symbolic link is what is there, whatever it points at.
    struct stat st;
    if (lstat(path, &st) != 0)
        return errno == ENOENT ? FILES_NOTHING : FILES_UNKNOWN;
    if (!S_ISREG(st.st_mode))
        return FILES_OTHER;
    *read_only = (st.st_mode & S_IWUSR) == 0;
    return FILES_REGULAR;
#endif
}

void files_check_saves(const char *folder)
{
    const char *cause = files_folder_cause(folder);
    if (!cause && !files_writable(folder))
        cause = "cannot be written";
    if (cause)
        fprintf(stderr, "%s: the saves folder cannot be used (%s): saving commanders will fail\n",
                folder, cause);
}

int files_writable(const char *folder)
{
    char probe[PATH_MAX_BYTES];
    char temp[TEMP_MAX_BYTES];
    if (!folder || !join(probe, sizeof probe, folder, "WRITABLE"))
        return 0;
    int fd = create_temp(probe, temp, sizeof temp);
    if (fd < 0)
        return 0;
    close_fd(fd);
    remove_file(temp);
    return 1;
}

// A temporary file that a save or a folder probe of ours leaves behind when the program is
// killed before its rename or removal: "NAME.CDR.<pid>-<n>.tmp" and "WRITABLE.<pid>-<n>.tmp"
// as create_temp makes them (1, and the id of the process that made it in *pid; 0 there for
// an id no process can have), or "NAME.CDR.tmp" of earlier versions (0: no maker known).
// -1 for any other name.
static int leftover_temp(const char *name, unsigned long long *pid)
{
    *pid = 0;
    size_t n = strlen(name);
    if (n < 5 || strcmp(name + n - 4, ".tmp") != 0)
        return -1;
    char stem[16];
    size_t end = n - 4;  // the ".tmp"
    size_t dot = end;
    while (dot > 0 && name[dot - 1] != '.')
        dot--;
    if (dot == 0)
        return -1;
    // dot - 1 is the dot before the last part: "CDR" (the plain form) or "<pid>-<n>".
    const char *part = name + dot;
    size_t part_length = end - dot;
    size_t stem_length = dot - 1;
    int kind = 1;
    if (part_length == 3 && memcmp(part, "CDR", 3) == 0) {
        stem_length = end;
        kind = 0;
    } else {
        size_t dash = 0, digits = 0;
        unsigned long long id = 0;
        for (size_t i = 0; i < part_length; i++) {
            if (part[i] == '-' && dash == 0 && digits > 0) {
                dash = i;
            } else if (part[i] >= '0' && part[i] <= '9') {
                digits++;
                if (dash == 0)
                    id = id > 0xFFFFFFFFull ? id : id * 10 + (unsigned)(part[i] - '0');
            } else {
                return -1;
            }
        }
        if (dash == 0 || dash + 1 == part_length)
            return -1;
        *pid = id > 0xFFFFFFFFull ? 0 : id;
    }
    if (stem_length >= sizeof stem)
        return -1;
    memcpy(stem, name, stem_length);
    stem[stem_length] = 0;
    return commander_name(stem) || strcmp(stem, "WRITABLE") == 0 ? kind : -1;
}

// 1 when no process has that id: the maker of a temporary file is gone.
static int process_gone(unsigned long long pid)
{
    if (pid == 0)
        return 1;
#ifdef _WIN32
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, (DWORD)pid);
    if (!h)
        return GetLastError() != ERROR_ACCESS_DENIED;
    DWORD code = 0;
    int gone = GetExitCodeProcess(h, &code) && code != STILL_ACTIVE;
    CloseHandle(h);
    return gone;
#else
    if (pid > 0x7FFFFFFFull)
        return 1;
    return kill((pid_t)pid, 0) != 0 && errno == ESRCH;
#endif
}

enum {
    LEFTOVER_SECONDS = 60,  // a save takes far less: a temporary file this old was left behind
};

// Whether the file last changed more than LEFTOVER_SECONDS ago.
static int old_file(const char *path)
{
#ifdef _WIN32
    wide_path w;
    struct _stat64 st;
    if (!widen(&w, path) || _wstat64(w.text, &st) != 0)
        return 0;
    return difftime(time(NULL), (time_t)st.st_mtime) > LEFTOVER_SECONDS;
#else
    struct stat st;
    if (lstat(path, &st) != 0)
        return 0;
    return difftime(time(NULL), st.st_mtime) > LEFTOVER_SECONDS;
#endif
}

// Removes leftover temporary files from the saves folder, once per folder. Another copy of
// the program may be saving into the same folder right now: a temporary file goes only when
// the process that made it is gone, or when it is too old to be a save under way.
static void sweep(void)
{
    if (swept)
        return;
    swept = 1;
    dir_walk w;
    if (!walk_open(&w, base))
        return;
    char path[PATH_MAX_BYTES];
    for (const char *entry; (entry = walk_next(&w)) != NULL;) {
        unsigned long long pid = 0;
        int kind = leftover_temp(entry, &pid);
        if (kind < 0 || !join(path, sizeof path, base, entry))
            continue;
        if ((kind == 1 && process_gone(pid)) || old_file(path))
            remove_file(path);
    }
    walk_close(&w);
}

static int io_list(void *context, char (*names)[13], int max)
{
    (void)context;
    if (!names || max <= 0)
        return 0;
    sweep();
    listed_count = 0;
    collect(base, OG_FROM_SAVES);
    if (both_listed && strcmp(base, data) != 0)
        collect(data, OG_FROM_GAME);
    name_listed();
    int count = 0;
    for (int i = 0; i < listed_count && count < max; i++) {
        if (listed[i].shown[0]) {
            memcpy(names[count], listed[i].shown, strlen(listed[i].shown) + 1);
            count++;
        }
    }
    return count;
}

static int io_origin(void *context, const char *name)
{
    (void)context;
    const listed_file *f = both_listed && name ? listed_as(name) : NULL;
    return f ? f->from : 0;
}

const og_io files_io = {NULL, io_exists, io_read_file, io_write_file, io_list, io_origin};

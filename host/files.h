// The game folder and the saves folder: whole-file reads, case-insensitive lookup, and the
// file operations the game logic sees through `io`.
#ifndef HOST_FILES_H
#define HOST_FILES_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "game/state/og_game.h"

// Sets the saves folder and the game folder: 0; -1 (nothing changed) if the game folder's
// name is 1024 bytes or longer; 1 if the saves folder's is, and then there is no saves folder
// (every operation on it fails, as with a folder that cannot be used). The load list then
// covers the saves folder alone.
int files_init(const char *saves, const char *game);

// From now on the load list covers the saves folder and then the game folder, for a player
// whose saves had to move to a folder of their own: the commanders saved earlier beside the
// game stay in reach. A name in both is offered once, the newer file of the two.
void files_list_game_folder(void);

// The separator of the platform's paths.
#ifdef _WIN32
#define FILES_SEPARATOR '\\'
#else
#define FILES_SEPARATOR '/'
#endif

// folder, the platform's separator (unless folder already ends in one) and name into out; 0
// when that does not fit (out is then empty: a path is never cut).
int files_join(char *out, size_t size, const char *folder, const char *name);

// On Windows, turns every '/' of a path the player gave into '\\', so that the paths the
// program builds from it and prints use one separator; elsewhere nothing.
void files_native_separators(char *path);

// The per-user data folder, where the game is looked for last and the stand-in generator
// writes when given no folder: $XDG_DATA_HOME/farfold (an absolute XDG_DATA_HOME only), else
// ~/.local/share/farfold; on Windows %APPDATA%\farfold. 0 when no such folder can be named.
int files_user_folder(char *out, size_t size);

// Writes UTF-8 text to stream; a Windows console is given it in its own wide form, so that
// every letter shows whatever the console's code page (elsewhere, and into a file or a pipe,
// the bytes go as they are).
void files_print(FILE *stream, const char *text);

#ifdef _WIN32
// The program's arguments as Windows holds them (UTF-16), in UTF-8: what main's narrow argv
// gives loses every letter outside the ANSI code page. The strings live as long as the
// program; none when they cannot be had.
char **files_utf8_arguments(int *argc);
#endif

// 1 and folder/name in out when the folder holds the file, its name compared without regard
// to case (out then spells it as the folder does); else 0. When the file is not found, out
// still holds folder/name if that fits, else an empty string.
int files_find(const char *folder, const char *name, char *out, size_t size);

// The whole file in a new buffer (the caller frees it with free) and its size, or none (size
// 0) when it is not a regular file, cannot be read completely, is empty, or is larger than
// FILES_SLURP_MAX; then *cause, when given, names why in a few words.
enum { FILES_SLURP_MAX = 64 * 1024 * 1024 };
uint8_t *files_slurp(const char *path, size_t *size, const char **cause = NULL);

// The file opened for reading when it is a regular file; else none, and *cause (when given)
// is "not found", "permission denied", "not a regular file" or "cannot be opened". Never
// waits, whatever the path names.
FILE *files_open_read(const char *path, const char **cause);

// None when the folder can be listed; else why not: "not found", "permission denied", "not a
// folder" or "cannot be listed".
const char *files_folder_cause(const char *folder);

// What is at path, a symbolic link taken as itself: FILES_NOTHING, FILES_REGULAR (then
// *read_only is 1 when its owner may not write it), FILES_OTHER (a folder, a link, a device, a
// pipe...) or FILES_UNKNOWN (it cannot be told). Nothing is opened.
enum { FILES_NOTHING, FILES_REGULAR, FILES_OTHER, FILES_UNKNOWN };
int files_what(const char *path, int *read_only);

// Says in one line on standard error when the saves folder does not exist or cannot be
// written, since every save will then fail; the game runs on either way.
void files_check_saves(const char *folder);

// 1 when a new file can be created in the folder (tried with a file of a name no other
// file has, removed at once), else 0.
int files_writable(const char *folder);
// Writes a whole file at path through a temporary file and a replacing rename, like a
// commander file: path then holds the old file or the new one whole. 0, or -1 on failure.
int files_write_whole(const char *path, const void *bytes, long length);
// fopen for a UTF-8 path, on every platform (Windows takes its wide form).
FILE *files_open(const char *path, const char *mode);

// A new file for writing (binary), or none: never opens a file that is already there (then
// *exists is set to 1, else 0), so two writers can never pick the same name.
FILE *files_create_new(const char *path, int *exists);
// Makes the folder unless it is there; 1 when it is there afterwards.
int files_make_folder(const char *path);
// The same, making the folders above it first where they are missing (a new account may have
// no ~/.local/share yet); 1 when the folder is there afterwards.
int files_make_folders(const char *path);

// The file operations for `io` of the game-state record. The listing offers each commander
// file whatever the case of its name, as the game's upper-case 8.3 name ("alice.cdr" as
// ALICE.CDR); a name that is not one (longer, or the same as another but for case) is offered
// as the first letters of its name, "_" and a number ("commander.cdr" as COMMAN_1.CDR).
// Reading a listed name opens the file it stands for.
extern const og_io files_io;

#endif

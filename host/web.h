// The program in a browser page (WebAssembly): what differs there from the desktop, in one
// place. The page puts the player's game files in a folder of the in-memory file system and
// mounts the browser's storage as the saves folder, and names both on the command line
// (--data and --saves), so the folder search and the saves folder are the desktop's own; a
// quit returns from the program, and the page goes back to its start.
#ifndef HOST_WEB_H
#define HOST_WEB_H

#ifdef __EMSCRIPTEN__
// What follows the line that names the folder without the game: the page's own choices.
#define WEB_NOT_FOUND_REST "Pick the folder that holds your copy, or play the free stand-in.\n"

// The saves folder lives in memory until the page writes it out to the browser's storage:
// asked after every file saved whole.
void web_flush(void);
#else
static inline void web_flush(void) {}
#endif

#endif

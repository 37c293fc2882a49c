// Saving and loading commanders: the save box with its name entry and overwrite question,
// the load box with its scrolling list of saved files. Files are reached only through the
// host's operations in `io`; a name that reaches them is always a commander file name.
#include "game/screens/og_saves.h"

#include <string.h>

#include "game/flight/og_flight.h"
#include "game/render/og_render.h"
#include "game/render/og_text.h"
#include "game/screens/og_station.h"
#include "game/sound/og_sound.h"
#include "game/state/og_commander.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_game.h"
#include "game/universe/og_trade.h"

enum {
    KEY_ENTER = 13,
    KEY_ESCAPE = 27,
    KEY_UP = 72,
    KEY_DOWN = 80,
    PROMPT_SAVE_NAME = 19,
    PROMPT_OVERWRITE = 20,
    PROMPT_SAVED = 21,
    PROMPT_LOAD_LIST = 22,
    PROMPT_NO_FILES = 23,
    PROMPT_READ_FAILED = 24,
    PROMPT_REJECTED = 25,
    PROMPT_LOADED = 26,
    // Data-segment texts of the two boxes.
    DS_SAVE_BOX = 1011,
    DS_LOAD_BOX = 1026,
    DS_SAVE_LINE = 1118,
    DS_OVERWRITE = 1148,
    DS_PRESS_SPACE = 1187,
    DS_WRITE_FAILED = 1245,
    DS_SAVED = 1279,
    DS_NO_FILES = 1339,
    DS_CHOOSE = 1406,
    DS_LOADED = 1480,
    DS_READ_FAILED = 1534,
    DS_REJECTED = 1597,
    // The name entry.
    ENTRY_X = 128,
    ENTRY_Y = 60,
    ENTRY_COLOUR = 15,
    ENTRY_BG = 1,
    ENTRY_CLEAR_W = 72,
    // The load list.
    DS_FILE_LIST = 136,
    FILE_LIST_USED = 364,  // the list's last byte stays a NUL
    LIST_NAMES = 40,
    LIST_ROWS = 12,
    LIST_X = 30,
    LIST_Y = 26,
    LIST_W = 76,
    LIST_NORMAL = 7 | 1 << 8,  // text colour, background
    LIST_SELECTED = 15 | 9 << 8,
    LIST_CENTRED = 0x80,
    DS_LIST_STATE = 2432,  // the list's state in the segment: 17 bytes from list_rows
    // Which folder a loaded commander came from, right of the list under the box's notes.
    ORIGIN_X = 112,
    ORIGIN_Y = 116,
    ORIGIN_COLOUR = 14,
    // The laser of type 3 on the front mount counts as equipment item 13, not item 4.
    ITEM_FRONT_LASER = 4,
    ITEM_LASER_TYPE_3 = 13,
};

static const char EXTENSION[] = ".CDR";

static int name_char(uint8_t c)
{
    return c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

int og_save_name(const uint8_t *rec, char *out)
{
    int n = 0;
    while (n < OG_SAVE_NAME_MAX && name_char(rec[OG_COMMANDER_NAME + n])) {
        out[n] = (char)rec[OG_COMMANDER_NAME + n];
        n++;
    }
    out[n] = 0;
    return n;
}

// "NAME.CDR" of the commander into out (13 bytes); 0 when the name cannot name a file.
static int file_name(const og_game *g, char *out)
{
    int n = og_save_name(g->commander, out);
    memcpy(out + n, EXTENSION, sizeof EXTENSION);
    return n;
}

static void close_box(og_game *g)
{
    og_box_close(g);
    g->prompt = 0;
}

// ---- saving

int og_save_screen(og_game *g)
{
    og_box_open(g, DS_SAVE_BOX);
    text_centred(g, DS_SAVE_LINE, -1, 36, 14);
    g->entry_max = OG_SAVE_NAME_MAX;
    g->entry_x = ENTRY_X;
    g->entry_y = ENTRY_Y;
    g->entry_colour = ENTRY_COLOUR;
    g->entry_bg = ENTRY_BG;
    g->entry_blink = 0xFF;
    og_render_rect(&g->view, ENTRY_BG, ENTRY_X, ENTRY_Y, ENTRY_CLEAR_W, 8);
    // The name may come from a loaded file and hold anything: only what can name a file is
    // offered.
    char name[OG_SAVE_NAME_MAX + 1];
    int n = og_save_name(g->commander, name);
    memcpy(g->entry_chars, name, (size_t)n + 1);
    g->entry_len = (uint8_t)n;
    entry_text(g);
    g->prompt = PROMPT_SAVE_NAME;
    return 6;
}

static int write_commander(og_game *g)
{
    char name[OG_SAVE_NAME_MAX + sizeof EXTENSION];
    long written = -1;
    if (file_name(g, name) > 0 && g->io && g->io->write_file)
        written = g->io->write_file(g->io->context, name, g->commander, OG_COMMANDER_SIZE);
    if (written == OG_COMMANDER_SIZE) {
        text_header(g, DS_SAVED);
        // A new game after a death starts again from the commander last saved.
        memcpy(g->commander_saved, g->commander, OG_COMMANDER_SIZE);
    } else {
        text_header(g, DS_WRITE_FAILED);
        text_header(g, DS_PRESS_SPACE);
    }
    g->prompt = PROMPT_SAVED;
    return 1;
}

static int name_entered(og_game *g)
{
    int n = g->entry_len <= OG_SAVE_NAME_MAX ? g->entry_len : (int)OG_SAVE_NAME_MAX;
    memcpy(g->commander + OG_COMMANDER_NAME, g->entry_chars, (size_t)n);
    g->commander[OG_COMMANDER_NAME + n] = 0;
    g->re_arrival = 1;
    og_sync_to_commander(g);
    og_commander_seal(g->commander);
    char name[OG_SAVE_NAME_MAX + sizeof EXTENSION];
    if (file_name(g, name) > 0 && g->io && g->io->exists && g->io->exists(g->io->context, name)) {
        text_centred(g, DS_OVERWRITE, -1, 75, 15);
        g->prompt = PROMPT_OVERWRITE;
        return 2;
    }
    return write_commander(g);
}

int og_save_key(og_game *g, uint8_t key)
{
    switch (g->prompt) {
    case PROMPT_SAVE_NAME: {
        uint32_t r = entry_key(g, key);
        if (r == 0)
            return 6;
        if (r != 1) {
            close_box(g);
            return 0;
        }
        return name_entered(g);
    }
    case PROMPT_OVERWRITE:
        if ((key & 0xDF) == 'Y')
            return write_commander(g);
        text_header(g, DS_PRESS_SPACE);
        g->prompt = PROMPT_SAVED;
        return 1;
    default:
        close_box(g);
        return 0;
    }
}

// ---- loading

// The list's state as the segment holds it, 17 bytes from list_rows, to and from list_saved.
static void list_state_save(og_game *g)
{
    for (int i = 0; i < (int)sizeof g->list_saved; i++)
        g->list_saved[i] = (uint8_t)og_ds_byte(g, (uint16_t)(DS_LIST_STATE + i));
}

static uint16_t word_at(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }

static void list_state_restore(og_game *g)
{
    const uint8_t *s = g->list_saved;
    g->list_rows = s[0];
    g->list_sel = s[1];
    g->list_first = word_at(s + 2);
    g->list_sel_text = word_at(s + 4);
    g->list_x = word_at(s + 6);
    g->list_y = word_at(s + 8);
    g->list_width = word_at(s + 10);
    memcpy(g->list_colours, s + 12, 4);
    g->list_centred = s[16];
}

// The names the host lists, each without its extension, one after another in file_list.
// Returns how many were stored.
static int fill_file_list(og_game *g)
{
    static char names[LIST_NAMES][13];
    int n = 0;
    if (g->io && g->io->list)
        n = g->io->list(g->io->context, names, LIST_NAMES);
    if (n > LIST_NAMES)
        n = LIST_NAMES;
    memset(g->file_list, 0, sizeof g->file_list);
    int used = 0, count = 0;
    for (int i = 0; i < n; i++) {
        int len = 0;
        while (len < 12 && names[i][len] && names[i][len] != '.')
            len++;
        if (len == 0)
            continue;
        if (used + len + 1 > FILE_LIST_USED)
            break;
        memcpy(g->file_list + used, names[i], (size_t)len);
        used += len + 1;
        count++;
    }
    return count;
}

int og_load_screen(og_game *g)
{
    list_state_save(g);
    og_box_open(g, DS_LOAD_BOX);
    int count = fill_file_list(g);
    g->file_count = (uint8_t)count;
    g->file_scroll = 0;
    if (count == 0) {
        text_header(g, DS_NO_FILES);
        g->prompt = PROMPT_NO_FILES;
        return 1;
    }
    text_header(g, DS_CHOOSE);
    int rows = count > LIST_ROWS ? LIST_ROWS : count;
    og_list_open(g, LIST_NORMAL, LIST_SELECTED, (uint8_t)(rows | LIST_CENTRED), 0, DS_FILE_LIST,
                 LIST_X, LIST_Y, LIST_W);
    g->prompt = PROMPT_LOAD_LIST;
    return 3;
}

// The selected name (at most 8 characters) with ".CDR" into out (13 bytes); the extension
// is written after the name in file_list too, where it fits in the list.
static void selected_file(og_game *g, char *out)
{
    int at = g->list_sel_text - DS_FILE_LIST;
    int n = 0;
    if (at >= 0 && at < (int)sizeof g->file_list)
        while (n < OG_SAVE_NAME_MAX && at + n < (int)sizeof g->file_list && g->file_list[at + n]) {
            out[n] = (char)g->file_list[at + n];
            n++;
        }
    memcpy(out + n, EXTENSION, sizeof EXTENSION);
    if (at >= 0 && at + n + (int)sizeof EXTENSION <= (int)sizeof g->file_list)
        memcpy(g->file_list + at + n, EXTENSION, sizeof EXTENSION);
}

// When the list covers two folders (the player's saves moved to a folder of their own), the
// box says which one the loaded commander came from.
static void say_origin(og_game *g, const char *name)
{
    int from = g->io && g->io->origin ? g->io->origin(g->io->context, name) : 0;
    static const char saves[] = "From your saves folder";
    static const char game[] = "From the game folder";
    const char *text = from == OG_FROM_SAVES ? saves : from == OG_FROM_GAME ? game : NULL;
    if (text)
        og_render_text(&g->view, ORIGIN_COLOUR, ORIGIN_X, ORIGIN_Y, (const uint8_t *)text,
                       (int)strlen(text), 0);
}

static int load_selected(og_game *g)
{
    char name[OG_SAVE_NAME_MAX + sizeof EXTENSION];
    selected_file(g, name);
    uint8_t buffer[OG_COMMANDER_SIZE];
    long got = -1;
    if (g->io && g->io->read_file)
        got = g->io->read_file(g->io->context, name, buffer, OG_COMMANDER_SIZE);
    if (got > OG_COMMANDER_SIZE)
        got = OG_COMMANDER_SIZE;
    int whole = got == OG_COMMANDER_SIZE && og_commander_valid(buffer);
    // The original copied a damaged file over the commander in play and then went back to the
    // title, so a game not yet saved was lost to another file's damage. The file is judged
    // first instead: a damaged one is refused like one that cannot be read, and the game in
    // play goes on as it was.
    if (got < 0 || (!whole && (g->fixes & OG_FIX_LOAD))) {
        text_header(g, DS_READ_FAILED);
        g->prompt = PROMPT_READ_FAILED;
        return 1;
    }
    memcpy(g->commander, buffer, (size_t)got);
    og_sync_from_commander(g);
    if (whole) {
        og_hold_recount(g);
        og_commander_seal(g->commander);
        // The commander a new game after a death starts from.
        memcpy(g->commander_saved, g->commander, OG_COMMANDER_SIZE);
        text_header(g, DS_LOADED);
        say_origin(g, name);
        g->prompt = PROMPT_LOADED;
    } else {
        og_commander_seal(g->commander);
        text_header(g, DS_REJECTED);
        g->prompt = PROMPT_REJECTED;
    }
    return 1;
}

static int list_key(og_game *g, uint8_t key)
{
    g->list_key = key;
    uint32_t r = og_list_poll(g, 0);
    switch (r) {
    case KEY_ESCAPE:
        list_state_restore(g);
        close_box(g);
        return 0;
    case KEY_UP:
        if (g->file_count > LIST_ROWS && g->file_scroll > 0) {
            g->file_scroll--;
            load_scroll(g, 0);
        }
        return 3;
    case KEY_DOWN:
        if (g->file_count > LIST_ROWS && g->file_count > g->file_scroll + LIST_ROWS) {
            g->file_scroll++;
            load_scroll(g, LIST_ROWS - 1);
        }
        return 3;
    case KEY_ENTER:
        return load_selected(g);
    default:
        return 3;
    }
}

// The loaded commander goes into the station: the front laser of type 3 is known by its own
// equipment item, and the game goes on docked.
static void enter_loaded(og_game *g)
{
    uint8_t *c = g->commander;
    int type3_front = (c[OG_COMMANDER_LASER_MOUNTS] & 1) && (c[OG_COMMANDER_LASER_TYPES] & 3) == 3;
    if (type3_front && c[OG_COMMANDER_EQUIPMENT + ITEM_LASER_TYPE_3] == 0) {
        c[OG_COMMANDER_EQUIPMENT + ITEM_LASER_TYPE_3] = 1;
        c[OG_COMMANDER_EQUIPMENT + ITEM_FRONT_LASER] = 0;
    }
    // A commander loaded on the title after a death would otherwise launch dead, with its
    // controls locked: the loaded one starts from the flight state a new game has.
    og_flight_clear(g);
    g->bar_drawn = 0xFF;
    g->in_flight = 1;
    og_music_stop(g);
    og_effects_on(g);
    g->exit_request = 3;
}

int og_load_key(og_game *g, uint8_t key)
{
    switch (g->prompt) {
    case PROMPT_LOAD_LIST:
        return list_key(g, key);
    case PROMPT_REJECTED:
        // Back to the title. The record now holds whatever the file held; the commander
        // last saved, loaded or started takes its place so that nothing can save it.
        g->exit_request = 1;
        g->bar_drawn = 0xFF;
        g->in_flight = 0;
        memcpy(g->commander, g->commander_saved, OG_COMMANDER_SIZE);
        og_sync_from_commander(g);
        g->prompt = 0;
        return 0;
    case PROMPT_LOADED:
        enter_loaded(g);
        g->prompt = 0;
        return 0;
    default:  // the notes that nothing was listed or read
        list_state_restore(g);
        close_box(g);
        return 0;
    }
}

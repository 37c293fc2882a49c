#include "tests/testkit.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/render/og_render.h"
#include "game/state/og_boot.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_grf.h"
#include "game/universe/og_galaxy.h"
#include "game/universe/og_search.h"
#include "host/grf.h"
#include "host/main.h"
#include "host/screen.h"
#include "standin/grf.h"
#include "standin/image.h"
#include "standin/sound.h"
#include "standin/standin.h"

std::string tk_temp_dir(const char *tag)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "farfold-").string();
    pattern += tag;
    pattern += "-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    // mkdtemp overwrites the six X's in place, so it needs this writable, zero-ended copy of the
    // pattern; an empty string tells the caller that no folder was made.
    if (!mkdtemp(buf.data()))
        return std::string();
    return std::string(buf.data());
}

void tk_remove_tree(const std::string &path)
{
    std::error_code ec;
    // A test may have taken away the folder's own permissions, and it could not be emptied without
    // them. Only the top folder gets them back, not those inside it. Errors land in ec, so neither
    // call throws for a path that is already gone.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
}

bool tk_write(const std::string &path, const std::vector<uint8_t> &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), (std::streamsize)bytes.size());
    return (bool)out;
}

bool tk_write_text(const std::string &path, const std::string &text)
{
    return tk_write(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> tk_read(const std::string &path)
{
    // A file that cannot be opened gives an empty vector, the same as an empty file; tk_exists
    // tells the two apart.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

bool tk_exists(const std::string &path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

int tk_run(const std::string &command, std::string *output)
{
    // The shell applies the assignments to the first command and 2>&1 to the last, so pass one
    // simple command rather than a chain or pipeline.
    std::string full = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + command + " 2>&1";
    FILE *p = popen(full.c_str(), "r");
    if (!p)
        return -1;
    std::string text;
    char buf[4096];
    size_t n;
    // The pipe is drained before pclose waits, since a child with more output than the pipe holds
    // would otherwise block.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        text.append(buf, n);
    int status = pclose(p);
    if (output)
        *output = text;
    // An end by signal has no exit status and counts as -1; a plain exit with 3 gives 3.
    if (status == -1 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

const char *tk_farfold(void) { return FARFOLD_BINARY; }
const char *tk_standin(void) { return FARFOLD_STANDIN_BINARY; }

// The caller keeps `fields` to eight values and leaves room in draw_list, as neither is checked.
// Fields {5, 7} give f1 = 5, f2 = 7 and f3 to f8 = 0; larger values are cut to 16 bits. The
// pointer returned leads into the list itself, so changes through it change the entry.
og_entry *tk_entry(og_view *view, int kind, int colour, std::initializer_list<int> fields)
{
    og_entry *e = &view->draw_list[view->draw_count++];
    memset(e, 0, sizeof *e);
    e->kind = (uint8_t)kind;
    e->colour = (uint8_t)colour;
    int16_t *f[8] = {&e->f1, &e->f2, &e->f3, &e->f4, &e->f5, &e->f6, &e->f7, &e->f8};
    int i = 0;
    for (int v : fields)
        *f[i++] = (int16_t)v;
    return e;
}

void tk_load_standin_sound_ds(void)
{
    static std::vector<uint8_t> ds;
    // The image is built on the first call only; later calls copy the kept bytes again, which
    // undoes what a test changed in og_ds_initial.
    if (ds.empty()) {
        standin_image img;
        standin_image_init(&img);
        standin_sound(&img);
        ds.assign(img.bytes.begin() + OG_DS_IMAGE, img.bytes.begin() + OG_DS_IMAGE + OG_DS_USED);
    }
    memset(og_ds_initial, 0, sizeof og_ds_initial);
    memcpy(og_ds_initial, ds.data(), ds.size());
}

int tk_load_standin_tables(void)
{
    static std::vector<uint8_t> exe;
    if (exe.empty()) {
        std::vector<uint8_t> image;
        standin_build_image(&image);
        exe = standin_pack_exe(image, 0);
    }
    return og_data_load_ex(exe.data(), exe.size(), nullptr) == OG_DATA_OK ? 0 : -1;
}

int tk_load_standin_pictures(void)
{
    std::vector<uint8_t> grf;
    standin_grf_bytes(&grf);
    // The two calls report success in opposite ways: og_data_grf with 0, grf_parse with a true
    // value. The host's store is left alone when the game refuses the file.
    if (og_data_grf(grf.data(), grf.size()) != 0)
        return -1;
    return grf_parse(grf.data(), grf.size()) ? 0 : -1;
}

int tk_boot_standin(og_game *rec)
{
    // The tables come first because the boot works from them, and the record is zeroed so that
    // nothing from an earlier test survives in it.
    if (tk_load_standin_tables() != 0)
        return -1;
    memset((void *)rec, 0, sizeof *rec);
    og_boot(rec, 2, 2, 0, 0, 0);
    og_output_begin(rec);
    return 0;
}

int tk_select_neighbour(og_game *rec)
{
    uint8_t *c = rec->commander;
    int x0 = c[OG_COMMANDER_HERE_X], y0 = c[OG_COMMANDER_HERE_Y];
    int best = -1, best_d = 1 << 30, bx = 0, by = 0;
    for (int k = 0; k < 256; k++) {
        uint16_t seed[3];
        og_system_seed(seed, c[OG_COMMANDER_GALAXY], k);
        // The position comes straight from the seed: x is 0..255 from a high byte, y is 0..127
        // from the top seven bits. Distances stay squared, as only their order matters: from (20,
        // 86) to (23, 82) is 9 + 16 = 25.
        int x = seed[1] >> 8, y = seed[0] >> 9;
        int d = (x - x0) * (x - x0) + (y - y0) * (y - y0);
        // A distance of 0 rules out the current system and any other on the same spot; the strict
        // comparison lets the lowest number win a tie.
        if (d > 0 && d < best_d) {
            best = k;
            best_d = d;
            bx = x;
            by = y;
        }
    }
    if (best < 0)
        return -1;
    // og_select_system is given nothing but the record, so the chart kind and cursor must be in
    // place before the call.
    c[OG_COMMANDER_CHART_LOCAL] = 0;
    c[OG_COMMANDER_CURSOR_X] = (uint8_t)bx;
    c[OG_COMMANDER_CURSOR_Y] = (uint8_t)by;
    og_select_system(rec);
    return best;
}

tk_script tk_loop;

void tk_loop_reset(void)
{
    tk_loop.step = 0;
    tk_loop.quiet = 0;
    tk_loop.waited = 0;
    tk_loop.failures.clear();
}

void tk_loop_fail(const std::string &what)
{
    // The step is read at the time of the call, so record a failure before tk_loop_next. The
    // script carries on afterwards.
    tk_loop.failures.push_back("step " + std::to_string(tk_loop.step) + ": " + what);
}

void tk_loop_report(void)
{
    for (const std::string &f : tk_loop.failures)
        ADD_FAILURE() << f;
}

bool tk_loop_stalled(int pass, int last_pass, std::string (*detail)(void))
{
    if (pass < last_pass) {
        tk_loop.waited++;
        return false;
    }
    tk_loop_fail("the script stalled (mode " + std::to_string(host_mode()) + ", page " +
                 std::to_string(g.docked_page) + ", prompt " + std::to_string(g.prompt) +
                 (detail ? ", " + detail() : std::string()) + ")");
    // This only queues the quit, so the current pass still runs on; a script should return as soon
    // as it gets true.
    tk_loop_quit();
    return true;
}

bool tk_loop_settled(bool reached)
{
    if (!reached) {
        tk_loop.quiet = 1;
        return false;
    }
    // With quiet at 1, the first pass that finds the state reached gives false and leaves 0, and
    // the second gives true. It then stays true until the state is lost or a key sets quiet again.
    // Call it once a pass, as each call counts down.
    return tk_loop.quiet-- <= 0;
}

void tk_loop_next(void)
{
    tk_loop.step++;
    // quiet is left alone, so the wait begun by a key press carries over into the new step.
    tk_loop.waited = 0;
}

void tk_loop_key(int scancode, bool down)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // Only the scancode is filled in; the key symbol and modifiers stay zero.
    e.key.keysym.scancode = (SDL_Scancode)scancode;
    SDL_PushEvent(&e);
}

void tk_loop_press(int scancode)
{
    tk_loop.quiet = 1;
    tk_loop_key(scancode, true);
    tk_loop_key(scancode, false);
}

bool tk_loop_press_when(bool reached, int scancode)
{
    if (!tk_loop_settled(reached))
        return false;
    tk_loop_press(scancode);
    tk_loop_next();
    return true;
}

int tk_loop_button(int command)
{
    for (int b = 0; b < 12; b++)
        if (g.bar_commands[b] == command)
            return b;
    return -1;
}

bool tk_loop_press_command(int command)
{
    int b = tk_loop_button(command);
    if (b < 0) {
        tk_loop_fail("no button carries command " + std::to_string(command));
        return false;
    }
    // SDL numbers F1 to F12 consecutively, so button 0 is F1 and button 11 is F12. The step does
    // not move on here; that is left to the script.
    tk_loop_press(SDL_SCANCODE_F1 + b);
    return true;
}

bool tk_loop_new_game(void)
{
    switch (tk_loop.step) {
    case 0:
        tk_loop_press_when(host_mode() == TK_MODE_TITLE_PROMPT && g.title_phase == 1,
                           SDL_SCANCODE_RETURN);
        return false;
    case 1:
        tk_loop_press_when(g.title_phase == 2, SDL_SCANCODE_RETURN);
        return false;
    case 2:
        tk_loop_press_when(host_mode() == TK_MODE_TITLE, SDL_SCANCODE_SPACE);
        return false;
    case 3:
        // Step 3 gives true without moving on, so the script calls tk_loop_next itself to reach
        // its own steps from 4 up.
        return tk_loop_settled(host_mode() == TK_MODE_DOCKED);
    default:
        return true;
    }
}

bool tk_loop_docked(void)
{
    switch (tk_loop.step) {
    case 0:
        host_dock();
        tk_loop_next();
        return false;
    case 1:
        return tk_loop_settled(host_mode() == TK_MODE_DOCKED && g.bar_drawn == 1);
    default:
        return true;
    }
}

void tk_loop_answer_quit(void)
{
    tk_loop_press_when(host_mode() == TK_MODE_PROMPT && g.prompt == 18, SDL_SCANCODE_Y);
}

void tk_loop_quit(void)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

bool tk_frame_shows(int picture, int x, int y)
{
    const grf_picture *p = grf_get(picture);
    if (!p)
        return false;
    for (int r = 0; r < p->height; r++)
        for (int c = 0; c < p->width; c++) {
            uint8_t v = p->pixels[r * p->width + c];
            // Value 0 is see-through only in a picture marked transparent; in others it must match
            // like the rest. There is no clipping, so the picture must lie wholly inside the
            // frame.
            if (p->transparent && v == 0)
                continue;
            if (screen_px[(y + r) * SCREEN_W + x + c] != v)
                return false;
        }
    return true;
}

std::vector<uint8_t> tk_frame_area(int x0, int x1, int y, int rows)
{
    std::vector<uint8_t> v;
    for (int r = y; r < y + rows; r++)
        v.insert(v.end(), screen_px + r * SCREEN_W + x0, screen_px + r * SCREEN_W + x1);
    return v;
}

uint8_t tk_frame_at(int x, int y) { return screen_px[y * SCREEN_W + x]; }

std::vector<uint8_t> tk_frame_text(int x0, int x1, int y, int background, int colour, int x,
                                   const std::string &text)
{
    // The probe has its own output lists, so the running game's record is untouched. The strip
    // must be read out before screen_px is put back, and its 8 rows match a tk_frame_area call
    // with rows = 8.
    static og_game probe;
    std::vector<uint8_t> keep(screen_px, screen_px + SCREEN_W * SCREEN_H);
    og_output_begin(&probe);
    og_render_rect(&probe.view, background, x0, y, x1 - x0, 8);
    og_render_text(&probe.view, colour, x, y, (const uint8_t *)text.data(), (int)text.size(), 0);
    screen_draw(&probe);
    std::vector<uint8_t> v = tk_frame_area(x0, x1, y, 8);
    memcpy(screen_px, keep.data(), keep.size());
    return v;
}

void tk_loop_shot(const char *folder_variable, const std::string &name)
{
    const char *dir = getenv(folder_variable);
    if (!dir)
        return;
    std::vector<uint32_t> rgba(SCREEN_W * SCREEN_H);
    screen_rgba(rgba.data());
    std::string path = std::string(dir) + "/" + name + ".ppm";
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return;
    fprintf(f, "P6\n%d %d\n255\n", SCREEN_W, SCREEN_H);
    for (uint32_t p : rgba) {
        // PPM wants red, green, blue; these are taken from bits 16-23, 8-15 and 0-7 and the top
        // byte is dropped, so 0xFF102030 is written as 10 20 30.
        uint8_t rgb[3] = {(uint8_t)(p >> 16), (uint8_t)(p >> 8), (uint8_t)p};
        fwrite(rgb, 1, 3, f);
    }
    fclose(f);
}

std::string tk_loop_user_data;
std::vector<std::string> tk_loop_extra_args;

int tk_loop_run_on_standin(const char *tag, void (*script)(int pass))
{
    std::string root = tk_temp_dir(tag);
    std::string game = root + "/game";
    std::string out;
    if (tk_run(std::string("'") + tk_standin() + "' '" + game + "'", &out) != 0) {
        tk_remove_tree(root);
        // Pushed directly rather than through tk_loop_fail, as no script has begun and there is no
        // step to name.
        tk_loop.failures.push_back("the stand-in release could not be written: " + out);
        return -1;
    }
    tk_loop_reset();
    // The player's own settings stay out of the run, and the run's stay out of theirs.
    std::string user = tk_loop_user_data.empty() ? root + "/user" : tk_loop_user_data;
    setenv("XDG_DATA_HOME", user.c_str(), 1);
    host_pass_hook = script;
    // The arguments point into game, root and tk_loop_extra_args, so a script must not change that
    // list while the loop runs.
    std::vector<const char *> args = {"farfold",    "--any-release", "--data",
                                      game.c_str(), "--saves",       root.c_str()};
    for (const std::string &a : tk_loop_extra_args)
        args.push_back(a.c_str());
    int status = host_run((int)args.size(), const_cast<char **>(args.data()));
    // Cleared so that a later host_run does not call this script. A folder named in
    // tk_loop_user_data lies outside root unless the test put it there, and so outlives the
    // removal for the next run to find.
    host_pass_hook = nullptr;
    tk_remove_tree(root);
    return status;
}

void tk_loop_expect_run(const char *tag, void (*script)(int pass), int last_step)
{
    // EXPECT rather than ASSERT, so a wrong status does not hide the step reached or the script's
    // own failures.
    EXPECT_EQ(tk_loop_run_on_standin(tag, script), 0) << tag << ": the exit status";
    if (last_step >= 0) {
        EXPECT_EQ(tk_loop.step, last_step) << tag << ": the step the script ended at";
    }
    tk_loop_report();
}

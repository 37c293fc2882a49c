#include "tests/testkit.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/render/og_render.h"
#include "game/state/og_boot.h"
#include "game/state/og_data.h"
#include "game/state/og_grf.h"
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
    if (!mkdtemp(buf.data()))
        return std::string();
    return std::string(buf.data());
}

void tk_remove_tree(const std::string &path)
{
    std::error_code ec;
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
    std::string full = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + command + " 2>&1";
    FILE *p = popen(full.c_str(), "r");
    if (!p)
        return -1;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        text.append(buf, n);
    int status = pclose(p);
    if (output)
        *output = text;
    if (status == -1 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

const char *tk_farfold(void) { return FARFOLD_BINARY; }
const char *tk_standin(void) { return FARFOLD_STANDIN_BINARY; }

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
    if (og_data_grf(grf.data(), grf.size()) != 0)
        return -1;
    return grf_parse(grf.data(), grf.size()) ? 0 : -1;
}

int tk_boot_standin(og_game *rec)
{
    if (tk_load_standin_tables() != 0)
        return -1;
    memset((void *)rec, 0, sizeof *rec);
    og_boot(rec, 2, 2, 0, 0, 0);
    og_output_begin(rec);
    return 0;
}

tk_script tk_loop;

void tk_loop_fail(const std::string &what)
{
    tk_loop.failures.push_back("step " + std::to_string(tk_loop.step) + ": " + what);
}

bool tk_loop_settled(bool reached)
{
    if (!reached) {
        tk_loop.quiet = 1;
        return false;
    }
    return tk_loop.quiet-- <= 0;
}

void tk_loop_press(int scancode)
{
    tk_loop.quiet = 1;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = (SDL_Scancode)scancode;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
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

std::string tk_loop_user_data;
std::vector<std::string> tk_loop_extra_args;

int tk_loop_run_on_standin(const char *tag, void (*script)(int pass))
{
    std::string root = tk_temp_dir(tag);
    std::string game = root + "/game";
    std::string out;
    if (tk_run(std::string("'") + tk_standin() + "' '" + game + "'", &out) != 0) {
        tk_remove_tree(root);
        tk_loop.failures.push_back("the stand-in release could not be written: " + out);
        return -1;
    }
    tk_loop.step = 0;
    tk_loop.quiet = 0;
    tk_loop.failures.clear();
    // The player's own settings stay out of the run, and the run's stay out of theirs.
    std::string user = tk_loop_user_data.empty() ? root + "/user" : tk_loop_user_data;
    setenv("XDG_DATA_HOME", user.c_str(), 1);
    host_pass_hook = script;
    std::vector<const char *> args = {"farfold",    "--any-release", "--data",
                                      game.c_str(), "--saves",       root.c_str()};
    for (const std::string &a : tk_loop_extra_args)
        args.push_back(a.c_str());
    int status = host_run((int)args.size(), const_cast<char **>(args.data()));
    host_pass_hook = nullptr;
    tk_remove_tree(root);
    return status;
}

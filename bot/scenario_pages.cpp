// pages: a new game, the launch, straight out beyond the safe zone and the station's blip, and
// there, with the cockpit standing still, every page of the flight key bar opened in turn and
// left again by the cockpit button: the market, the status, the short-range chart, the
// galactic chart and the data page. It succeeds when each time the cockpit comes back
// identical, outside the view, to the frame before the page was opened (other ships' blips on
// the scanner aside).
#include "bot/scenarios.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "bot/keys.h"
#include "bot/look.h"
#include "bot/run.h"
#include "bot/steer.h"
#include "bot/travel.h"
#include "game/screens/og_key_bar.h"
#include "game/ships/og_slot.h"
#include "host/grf.h"
#include "host/main.h"
#include "host/screen.h"

namespace {

enum {
    VIEW_X0 = 8,  // the view: what lies outside it is the cockpit
    VIEW_X1 = 312,
    VIEW_Y0 = 9,
    VIEW_Y1 = 133,
    STILL_FRAMES = 10,
    TRIES = 3,
};

struct page_visit {
    const char *name;
    int commands[2];  // the buttons pressed in turn (0: none)
};

const page_visit visits[] = {
    {"market", {OG_CMD_MARKET, 0}},           {"status", {OG_CMD_STATUS, 0}},
    {"short-range chart", {OG_CMD_CHART, 0}}, {"galactic chart", {OG_CMD_CHART, OG_CMD_CHART}},
    {"data", {OG_CMD_STATUS, OG_CMD_DATA}},
};

// The pictures every flight frame paints afresh (the scanner and the compass, with the
// blips and the dot on them): nothing a page leaves can stay there, and other ships move
// their blips, so they are not compared.
const int repainted[][3] = {{0, 96, 160}, {51, 296, 157}};

// Whether the cockpit comparison looks at pixel (x, y): outside the view and outside the
// pictures repainted every frame.
int compared(int x, int y)
{
    if (x >= VIEW_X0 && x < VIEW_X1 && y >= VIEW_Y0 && y < VIEW_Y1)
        return 0;
    for (const int *r : repainted) {
        const grf_picture *p = grf_get(r[0]);
        if (p && x >= r[1] && x < r[1] + p->width && y >= r[2] && y < r[2] + p->height)
            return 0;
    }
    return 1;
}

std::vector<uint8_t> cockpit(void)
{
    std::vector<uint8_t> v;
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            if (compared(x, y))
                v.push_back(screen_px[y * SCREEN_W + x]);
    return v;
}

// Pixels that differ, and the box round them.
struct difference {
    int count, x0, y0, x1, y1;
};

difference compare(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
{
    difference d = {0, SCREEN_W, SCREEN_H, -1, -1};
    size_t k = 0;
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            if (!compared(x, y))
                continue;
            if (k < a.size() && k < b.size() && a[k] != b[k]) {
                d.count++;
                d.x0 = x < d.x0 ? x : d.x0;
                d.y0 = y < d.y0 ? y : d.y0;
                d.x1 = x > d.x1 ? x : d.x1;
                d.y1 = y > d.y1 ? y : d.y1;
            }
            k++;
        }
    return d;
}

// The shields and the energy full (nobody is firing at the ship), no message or warning up,
// the speed steady: the instruments stand still.
int quiet(void)
{
    return g.energy == 1023 && g.shield == 255 && g.rear_shield == 255 &&
           (g.message_time & 0xFF) == 0 && g.warning_time == 0 && g.speed == 4;
}

// Waits until the cockpit has stood still for a while; 0 after bot_fail.
int still_cockpit(std::vector<uint8_t> *frame)
{
    double end = bot_seconds() + 120;
    int still = 0;
    std::vector<uint8_t> last = cockpit();
    while (still < STILL_FRAMES) {
        if (!bot_flying())
            return bot_fail("waiting for a still cockpit: no longer flying");
        if (bot_seconds() > end)
            return bot_fail("the cockpit did not stand still for two minutes");
        bot_steer_stop();
        bot_speed_towards(4);
        if (!bot_pass())
            return bot_fail("waiting for a still cockpit: the game ended");
        std::vector<uint8_t> now = cockpit();
        if (bot_trace && now != last) {
            difference d = compare(last, now);
            bot_note("pages: the cockpit moved: %d pixels in (%d, %d)-(%d, %d)", d.count, d.x0,
                     d.y0, d.x1, d.y1);
        }
        if (bot_trace && !quiet() && (int)(bot_seconds() * 27) % 54 == 0)
            bot_note("pages: not quiet: energy %d shields %d/%d message %d warning %d speed %d",
                     g.energy, g.shield, g.rear_shield, g.message_time, g.warning_time, g.speed);
        still = now == last && quiet() ? still + 1 : 0;
        last = now;
    }
    *frame = last;
    return 1;
}

int cockpit_up(void) { return bot_flying() && g.page_shown == 0; }

}  // namespace

int bot_pages(bot_run *run)
{
    (void)run;
    // Out past the planet's side, then straight away from the station: it stays right behind,
    // so the compass stands still too.
    if (!bot_new_game() || !bot_launch() || !bot_turn_somewhere(350, 700) ||
        !bot_leave_safe_zone(4000))
        return 0;
    double end = bot_seconds() + 20;
    for (;;) {
        bot_vec s = bot_slot_position(2);
        bot_vec away = {-s.x, -s.y, -s.z};
        if (bot_steer_towards(bot_to_ship(away)) < 2 && g.roll_rate == 0 && g.pitch_rate == 0)
            break;
        if (bot_seconds() > end)
            return bot_fail("could not turn away from the station");
        if (!bot_pass())
            return bot_fail("turning away: the game ended");
    }
    std::string differ;
    for (const page_visit &v : visits) {
        difference d = {0, 0, 0, 0, 0};
        int tries = 0;
        for (; tries < TRIES; tries++) {
            std::vector<uint8_t> before;
            if (!still_cockpit(&before))
                return 0;
            for (int c : v.commands) {
                if (!c)
                    continue;
                if (!bot_command(c) ||
                    !bot_until([]() -> int { return g.page_shown != 0; }, 2, v.name) ||
                    !bot_passes(8 + bot_choice(20)))
                    return 0;
            }
            if (!bot_command(OG_CMD_LAUNCH) || !bot_until(cockpit_up, 2, "back to the cockpit"))
                return 0;
            if (!bot_passes(STILL_FRAMES))
                return bot_fail("back from the %s: the game ended", v.name);
            if (!quiet())
                continue;  // an attacker came, or a message: try again
            d = compare(before, cockpit());
            break;
        }
        if (tries == TRIES)
            return bot_fail("attackers kept coming while the %s page was tried", v.name);
        if (d.count) {
            // Every page is tried; the reasons are listed together.
            char line[100];
            snprintf(line, sizeof line, "%s%s: %d pixels in (%d, %d)-(%d, %d)",
                     differ.empty() ? "" : "; ", v.name, d.count, d.x0, d.y0, d.x1, d.y1);
            differ += line;
        } else {
            bot_note("pages: the %s page left the cockpit as it was", v.name);
        }
    }
    if (!differ.empty())
        return bot_fail("back from a page the cockpit differs: %s", differ.c_str());
    return 1;
}

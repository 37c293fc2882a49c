// The status page and the arrival sequence on the stand-in's texts and tables: the rating
// lookup, the figures of the page, the ship's fitted items, promotions, the paid offer and
// each mission's briefing, progress and reward.
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>

#include "game/render/og_render.h"
#include "game/screens/og_station.h"
#include "game/screens/og_status.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"
#include "game/universe/og_trade.h"
#include "tests/standin_record.h"

namespace {

// Drives the status screen and the station's key handler on one shared game record, then checks
// the record's fields and the draw and event lists left in it. The fixture boots the record before
// each test, and tests write the state they need straight into it. open() shows the page or
// whatever news is due, and key() then answers the prompt that open() left in the record, so their
// order matters. Both empty the output lists first, so the text and picture helpers see what the
// latest call drew.
og_game rec;

uint32_t cash() { return og_commander_cash(rec.commander); }
// Amounts are in tenths, so 60001 stands for 6000.1.
void set_cash(uint32_t v)
{
    og_commander_set_cash(rec.commander, v);
    og_cash_text(rec.commander);
}
void set_u16(int at, uint16_t v)
{
    // Low byte first, whatever the host's byte order: 4800 is 0x12C0 and is stored as C0, then 12.
    // u16() puts the bytes together the same way.
    rec.commander[at] = (uint8_t)v;
    rec.commander[at + 1] = (uint8_t)(v >> 8);
}
uint16_t u16(int at) { return (uint16_t)(rec.commander[at] | rec.commander[at + 1] << 8); }

std::string ds_string(uint16_t a)
{
    char buf[64];
    og_ds_string(&rec, a, buf, sizeof buf);
    return buf;
}

// The characters of the text drawn at (x, y) this frame (layout codes dropped), "" if none.
std::string text_at(int x, int y)
{
    const og_view &v = rec.view;
    for (int i = 0; i < v.draw_count; ++i) {
        const og_entry &e = v.draw_list[i];
        // Entries of kind 12 are texts: f1 and f2 hold the position, f3 the start in text_pool and
        // f4 the length in bytes. The first entry at the position is the one returned, even if
        // more follow.
        if (e.kind != 12 || e.f1 != x || e.f2 != y)
            continue;
        std::string s;
        for (int k = 0; k < e.f4; ++k) {
            uint8_t b = v.text_pool[e.f3 + k];
            if (b == 0)
                break;
            if (b == 1 || b == 2) {
                // Code 1 has one argument byte and code 2 has four. They are stepped over before
                // any test for zero, because an argument may itself be 0 and would otherwise end
                // the text. For the bytes 1, 15, 'A', k goes from 0 to 1 here and the loop's own
                // step takes it to 2, the 'A'.
                k += b == 1 ? 1 : 4;
                continue;
            }
            s += (char)b;
        }
        return s;
    }
    return "";
}

// Pictures drawn this frame, as "number@x,y".
std::string pictures()
{
    std::string s;
    const og_view &v = rec.view;
    for (int i = 0; i < v.draw_count; ++i) {
        const og_entry &e = v.draw_list[i];
        // For a picture the colour field holds its number. Entries are joined in drawing order,
        // each with a space after it, so a test can look for several neighbours as one string and
        // thereby check their order too.
        if (e.kind == 10)
            s += std::to_string(e.colour) + "@" + std::to_string(e.f1) + "," +
                 std::to_string(e.f2) + " ";
    }
    return s;
}

bool has_event(int kind, int value)
{
    for (int i = 0; i < rec.event_count; ++i)
        if (rec.events[i].kind == kind && rec.events[i].value == value)
            return true;
    return false;
}

class Status : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(sr_boot(&rec));
        // With launched at 0 the page first brings any news that is due on arrival; tests that
        // want the page alone set launched to 1.
        rec.bar_layout = 1;
        rec.launched = 0;
        rec.prompt = 0;
        // Nine 16-bit kill thresholds. They sit in a global table that one test overwrites, so
        // TearDown puts this copy back to keep the change from reaching later tests.
        memcpy(thresholds, og_ds_initial + 36527, sizeof thresholds);
    }
    void TearDown() override { memcpy(og_ds_initial + 36527, thresholds, sizeof thresholds); }
    uint8_t thresholds[18];

    // The status screen opened with the output lists emptied first.
    int open()
    {
        og_output_begin(&rec);
        // The tests expect 0 when the page itself is shown, 1 when a prompt waits for a key to
        // acknowledge it, and 2 when a prompt wants yes or no. og_station_key answers with the
        // same three values.
        return og_status_screen(&rec);
    }
    int key(uint8_t k)
    {
        og_output_begin(&rec);
        return og_station_key(&rec, k);
    }
};

TEST_F(Status, RatingForKillCounts)
{
    // The counts sit on both sides of a step, such as 7 and 8 or 4799 and 4800: a count equal to a
    // threshold already has the higher rating. 65535 is the largest count the field can hold.
    struct {
        uint16_t kills;
        const char *rating;
    } cases[] = {
        {0, "Rookie"},    {7, "Rookie"},       {8, "Cadet"},      {23, "Cadet"},
        {24, "Wingman"},  {159, "Skirmisher"}, {160, "Veteran"},  {4799, "Nemesis"},
        {4800, "Legend"}, {65534, "Legend"},   {65535, "Legend"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ds_string(og_rating_text(&rec, c.kills)), c.rating) << c.kills;
    // The address is checked as well as the words; 36644 is where the last rating's text starts,
    // and the next test relies on the same number.
    EXPECT_EQ(og_rating_text(&rec, 4800), 36644);
}

TEST_F(Status, RatingLookupStopsAtTheLastRatingWhateverTheThresholds)
{
    // Thresholds that a count can pass altogether: the ninth rating, not a text past the table.
    for (int i = 0; i < 9; ++i) {
        // The thresholds become 10 to 18. A count of 16 passes seven of them and gets the eighth
        // rating, 17 passes eight and gets the ninth, and 65535 passes all nine, where an
        // unlimited lookup would go on to a tenth.
        og_ds_initial[36527 + 2 * i] = (uint8_t)(10 + i);
        og_ds_initial[36527 + 2 * i + 1] = 0;
    }
    EXPECT_EQ(og_rating_text(&rec, 65535), 36644);
    EXPECT_EQ(og_rating_text(&rec, 17), 36644);
    EXPECT_EQ(ds_string(og_rating_text(&rec, 16)), "Nemesis");
}

TEST_F(Status, PageShowsFuelLegalStatusAndRating)
{
    // The fuel lines fit 36 units to the light year, cut down to tenths and not rounded: 100 * 10
    // / 36 is 27, shown as 2.7, while 35 gives 9, shown as 0.9. Legal status 0 is clean, 1 to 39
    // an offender, and 40 upwards a fugitive.
    struct {
        uint8_t fuel, legal;
        uint16_t kills;
        const char *fuel_line, *legal_word, *rating;
    } cases[] = {
        {255, 0, 0, "Fuel:  7.0 light years", "Clean", "Rookie"},
        {100, 1, 30, "Fuel:  2.7 light years", "Offender", "Wingman"},
        {0, 39, 400, "Fuel:  0.0 light years", "Offender", "Marksman"},
        {36, 40, 65535, "Fuel:  1.0 light years", "Fugitive", "Legend"},
        {35, 255, 0, "Fuel:  0.9 light years", "Fugitive", "Rookie"},
    };
    rec.launched = 1;  // the page alone, no arrival news
    for (const auto &c : cases) {
        rec.commander[OG_COMMANDER_FUEL] = c.fuel;
        rec.commander[OG_COMMANDER_LEGAL_STATUS] = c.legal;
        set_u16(OG_COMMANDER_KILLS, c.kills);
        EXPECT_EQ(open(), 0);
        EXPECT_EQ(rec.docked_page, 1);
        EXPECT_EQ(text_at(20, 55), c.fuel_line) << (int)c.fuel;
        EXPECT_EQ(text_at(104, 100), c.legal_word) << (int)c.legal;
        EXPECT_EQ(text_at(69, 115), c.rating) << c.kills;
    }
}

// Whether a text drawn this frame on row y reads `word`.
bool row_shows(int y, const std::string &word)
{
    for (int i = 0; i < rec.view.draw_count; ++i) {
        const og_entry &e = rec.view.draw_list[i];
        // The entry's own x is handed on, so the word may start in any column of the row.
        if (e.kind == 12 && e.f2 == y && text_at(e.f1, y) == word)
            return true;
    }
    return false;
}

TEST_F(Status, ConditionDockedOrFromFlight)
{
    rec.launched = 1;
    // Condition 0 would read "Red" in flight, so this shows that being docked takes precedence
    // over the level.
    rec.condition = 0;
    open();
    EXPECT_TRUE(row_shows(85, "Docked"));
    const char *words[4] = {"Red", "Green", "Yellow", "Blue"};
    for (int level = 0; level < 8; ++level) {
        // Set again on each pass because opening the page from flight changes the layout to 2.
        // Only the low two bits of the level choose the word: level 5 gives 5 & 3 = 1, "Green".
        rec.bar_layout = 0;  // the status page seen from flight
        rec.condition = (uint8_t)level;
        open();
        EXPECT_EQ(rec.bar_layout, 2);
        EXPECT_TRUE(row_shows(85, words[level & 3])) << level;
    }
}

TEST_F(Status, TribbleCountAndDeepSpace)
{
    rec.launched = 1;
    rec.tribbles = 1;
    open();
    EXPECT_EQ(text_at(174, 44), "1 furball");
    rec.tribbles = 12345;
    open();
    EXPECT_EQ(text_at(174, 44), "12345 furballs");
    rec.tribbles = 0;
    rec.in_hyperspace = 100;
    open();
    EXPECT_EQ(text_at(70, 25), "Deep space");
    EXPECT_EQ(text_at(100, 40), "Deep space");
}

TEST_F(Status, ShipPictureShowsWhatIsFitted)
{
    uint8_t *c = rec.commander;
    memset(c + OG_COMMANDER_EQUIPMENT + 1, 0, 14);
    c[OG_COMMANDER_LASER_MOUNTS] = 0;
    og_output_begin(&rec);
    og_status_picture(&rec);
    // The whole string is compared, so an unfitted ship must draw these two pictures and nothing
    // more.
    EXPECT_EQ(pictures(), "55@32,144 56@176,144 ");

    c[OG_COMMANDER_MISSILES] = 9;  // more than there are places for: four drawn
    c[OG_COMMANDER_HAS_ECM] = 1;
    // One bit for each mount: bit 0 is the front and bit 2 the left, while bit 1, the rear, stays
    // clear.
    c[OG_COMMANDER_LASER_MOUNTS] = 0x5;       // front and left
    // Two bits for each mount, in the same order: 0xF gives type 3 to the front and to the rear,
    // and leaves the left at type 0. The rear has a type but no mount bit, and the mount bit must
    // decide.
    c[OG_COMMANDER_LASER_TYPES] = 0x3 | 0xC;  // type 3 and a stray type on the empty rear
    og_output_begin(&rec);
    og_status_picture(&rec);
    std::string p = pictures();
    size_t missiles = 0;
    for (size_t at = p.find("77@"); at != std::string::npos; at = p.find("77@", at + 1))
        ++missiles;
    EXPECT_EQ(missiles, 4u);
    EXPECT_NE(p.find("90@64,139 90@100,139"), std::string::npos);
    // Front mount: two pictures of type 3, and the front laser picture of its type.
    EXPECT_NE(p.find("69@34,163 69@46,166 76@84,144"), std::string::npos) << p;
    // Left mount, type 0 pointing up; nothing for the rear mount.
    EXPECT_NE(p.find("59@128,147 59@214,143"), std::string::npos) << p;
    EXPECT_EQ(p.find("@288,"), std::string::npos) << p;
}

TEST_F(Status, PromotionIsAnnouncedOnce)
{
    // Ten kills rate as Cadet and thirty as Wingman, so the count has passed a step since it was
    // last rated.
    set_u16(OG_COMMANDER_KILLS, 30);
    set_u16(OG_COMMANDER_RATED_KILLS, 10);
    EXPECT_EQ(open(), 1);
    EXPECT_EQ(rec.prompt, OG_PROMPT_PROMOTION);
    // The rated count is brought up to date as the announcement opens, before any key, which is
    // what keeps the second open() below silent.
    EXPECT_EQ(u16(OG_COMMANDER_RATED_KILLS), 30);
    EXPECT_EQ(key(' '), 0);
    EXPECT_EQ(rec.docked_page, 1);
    EXPECT_EQ(open(), 0);  // the same count again: no page
}

TEST_F(Status, TopRatingShowsItsPictureInItsPalette)
{
    set_u16(OG_COMMANDER_KILLS, 4800);
    EXPECT_EQ(open(), 1);
    // This flag makes the first key lead on to the picture instead of closing the prompt. The
    // second key closes it, clears the flag and changes the palette back from 5956 to 4420.
    EXPECT_EQ(rec.top_rating_due, 1);
    EXPECT_EQ(key('A'), 1);
    EXPECT_EQ(rec.prompt, OG_PROMPT_TOP_RATING);
    EXPECT_TRUE(has_event(OG_EVENT_PALETTE, 5956));
    EXPECT_NE(pictures().find("138@0,0"), std::string::npos);
    EXPECT_EQ(key('A'), 0);
    EXPECT_TRUE(has_event(OG_EVENT_PALETTE, 4420));
    EXPECT_EQ(rec.top_rating_due, 0);
}

TEST_F(Status, NoNewsWhileOutInSpace)
{
    // After a launch, and while the count after a galactic jump runs down.
    for (uint8_t launched : {1, 40, 2}) {
        rec.launched = launched;
        set_u16(OG_COMMANDER_KILLS, 30);
        set_u16(OG_COMMANDER_RATED_KILLS, 0);
        // A promotion and a mission briefing are both made due, so either would open a prompt if
        // launched did not hold it back. The stage and the rated count must stay as they were, or
        // the news would be lost for the next docking.
        rec.mission = 2;
        rec.mission_stage = 0;
        EXPECT_EQ(open(), 0) << (int)launched;
        EXPECT_EQ(rec.prompt, 0);
        EXPECT_EQ(rec.mission_stage, 0);
        EXPECT_EQ(u16(OG_COMMANDER_RATED_KILLS), 0);
    }
}

TEST_F(Status, OfferComesWhenTheCashPassesItsLevel)
{
    // The cash must be above the level, not equal to it, and level 0 means no offer at all. The
    // pair 65535 and 65536 needs a comparison wider than 16 bits, since 65536 cut to 16 bits would
    // be 0.
    struct {
        uint16_t level;
        uint32_t cash;
        int offered;
    } cases[] = {
        {0, 900000, 0},     {60000, 60000, 0},  {60000, 60001, 1},
        {0xFFFF, 65535, 0}, {0xFFFF, 65536, 1}, {1, 0, 0},
    };
    for (const auto &c : cases) {
        set_u16(OG_COMMANDER_OFFER_PRICE, c.level);
        set_cash(c.cash);
        // An offer left open by the previous case would otherwise still be standing here.
        rec.prompt = 0;
        int r = open();
        EXPECT_EQ(rec.prompt == OG_PROMPT_OFFER, c.offered == 1) << c.level << " " << c.cash;
        if (c.offered) {
            EXPECT_EQ(r, 2);
            // Opening the offer uses up its level, so it does not come again at the next docking
            // unless the answer sets a new one.
            EXPECT_EQ(u16(OG_COMMANDER_OFFER_PRICE), 0);
        }
    }
}

TEST_F(Status, OfferAnswers)
{
    // Accepting costs 50000: 60001 leaves 10001, and 40000 is too little. Declining sets the level
    // to 0xFFFF only while the cash is not yet above that; at 70000 the offer would come straight
    // back, so the level stays 0.
    struct {
        uint32_t cash;
        uint8_t answer;
        uint16_t tribbles, level_after;
        uint32_t cash_after;
    } cases[] = {
        {60001, 'y', 1, 0, 10001},       // bought
        {40000, 'Y', 0, 0, 40000},       // cannot pay: nothing aboard, nothing taken
        {60001, 'n', 0, 0xFFFF, 60001},  // declined: asked again past 6553.6
        {70000, 'N', 0, 0, 70000},       // declined when richer: not asked again
    };
    for (const auto &c : cases) {
        rec.tribbles = 0;
        // Level 1 is below every amount in the table, so the offer is sure to open.
        set_u16(OG_COMMANDER_OFFER_PRICE, 1);
        set_cash(c.cash);
        ASSERT_EQ(open(), 2);
        EXPECT_EQ(key('x'), 2);  // not an answer: stays open
        EXPECT_EQ(key(c.answer), 0);
        EXPECT_EQ(rec.tribbles, c.tribbles);
        EXPECT_EQ(u16(OG_COMMANDER_OFFER_PRICE), c.level_after);
        EXPECT_EQ(cash(), c.cash_after);
        EXPECT_EQ(rec.docked_page, 1);
    }
}

// Each mission: its state before docking, the prompt the arrival opens, the cash it pays,
// and what the acknowledgement leaves behind.
struct mission_case {
    const char *what;
    std::function<void(og_game *)> setup;
    // Zero means the arrival must pass without a prompt, leaving the mission as it was.
    int prompt;
    // In tenths, and expected in the cash as soon as the prompt opens, before it is acknowledged.
    uint32_t paid;
    std::function<bool(og_game *)> after;
};

TEST_F(Status, MissionsOpenProgressAndReward)
{
    // A constant with a known value, which is why the lambdas below can use it without capturing
    // it. Made non-const, it would have to be captured.
    const uint8_t here = 7;
    const mission_case cases[] = {
        {"gang briefing", [](og_game *g) { g->mission = 2; }, OG_PROMPT_HUNT_BRIEFING, 0,
         [](og_game *g) {
             return g->targets_left == 5 && g->target_jumps == 2 && g->mission == 2;
         }},
        {"gang done with the device",
         [](og_game *g) {
             g->mission = 2, g->mission_stage = 1, g->dock_now = 1, g->target_leader_dead = 1;
             // The item is carried as mission cargo until the reward, which clears it and sets the
             // fitted device in its place.
             g->commander[OG_COMMANDER_MISSION_ITEM] = 1;
         },
         OG_PROMPT_HUNT_DONE, 0,
         [](og_game *g) {
             return g->mission == 0 && g->mission_stage == 0 && g->target_leader_dead == 0 &&
                    g->commander[OG_COMMANDER_HAS_MISSION_DEVICE] == 1 &&
                    g->commander[OG_COMMANDER_MISSION_ITEM] == 0;
         }},
        {"gang leader alive",
         [](og_game *g) { g->mission = 2, g->mission_stage = 1, g->dock_now = 1; }, 0, 0,
         [](og_game *g) { return g->mission == 2; }},
        {"refugees delivered from the large hold",
         [](og_game *g) {
             g->mission = 1, g->mission_stage = 1, g->dock_now = 1, g->siege_arrived = 1;
             g->commander[OG_COMMANDER_MISSION_CARGO] = 35;
             g->commander[OG_COMMANDER_CARGO_USED] = 35;
         },
         OG_PROMPT_CARGO_DELIVERED, 14000,
         [](og_game *g) {
             // The digit is the one that varies in the sum paid: '4' for 1400.0 with 35 aboard,
             // '0' for 1000.0 with 20. The hold space the refugees took is given back as well.
             return g->mission == 0 && g->reward_digit == '4' &&
                    g->commander[OG_COMMANDER_MISSION_CARGO] == 0 &&
                    g->commander[OG_COMMANDER_CARGO_USED] == 0;
         }},
        {"refugees delivered from the small hold",
         [](og_game *g) {
             g->mission = 1, g->mission_stage = 1, g->dock_now = 1, g->siege_arrived = 1;
             g->commander[OG_COMMANDER_MISSION_CARGO] = 20;
         },
         OG_PROMPT_CARGO_DELIVERED, 10000, [](og_game *g) { return g->reward_digit == '0'; }},
        {"refugees still aboard, not docked",
         [](og_game *g) { g->mission = 1, g->mission_stage = 1, g->siege_arrived = 1; }, 0, 0,
         [](og_game *g) { return g->mission == 1; }},
        {"rogue briefing", [](og_game *g) { g->mission = 4; }, OG_PROMPT_ERRAND_BRIEFING, 0,
         [](og_game *g) { return g->mission_step == 1 && g->mission_system != here; }},
        {"rogue destroyed",
         [](og_game *g) {
             // Step 3 earns the reward; the case after this one stops at step 2 and must leave the
             // mission running.
             g->mission = 4, g->mission_stage = 1, g->dock_now = 1, g->mission_step = 3;
         },
         OG_PROMPT_ERRAND_DONE, 40000, [](og_game *g) { return g->mission == 0; }},
        {"rogue still out there",
         [](og_game *g) {
             g->mission = 4, g->mission_stage = 1, g->dock_now = 1, g->mission_step = 2;
         },
         0, 0, [](og_game *g) { return g->mission == 4; }},
        {"courier briefing", [](og_game *g) { g->mission = 5; }, OG_PROMPT_ERRAND_BRIEFING, 0,
         [](og_game *g) { return g->mission_system != here && g->mission_stage == 1; }},
        {"parcel delivered",
         [](og_game *g) {
             g->mission = 5, g->mission_stage = 1, g->dock_now = 1, g->mission_system = here;
         },
         OG_PROMPT_ERRAND_DONE, 50000, [](og_game *g) { return g->mission == 0; }},
        {"parcel elsewhere",
         [](og_game *g) {
             g->mission = 5, g->mission_stage = 1, g->dock_now = 1, g->mission_system = here + 1;
         },
         0, 0, [](og_game *g) { return g->mission == 5; }},
        {"convoy briefing", [](og_game *g) { g->mission = 6; }, OG_PROMPT_ERRAND_BRIEFING, 0,
         [](og_game *g) { return g->mission_step == 50; }},
        {"convoy broken",
         [](og_game *g) {
             // The briefing sets mission_step to 50, and the reward is already due at 1, not only
             // at 0.
             g->mission = 6, g->mission_stage = 1, g->dock_now = 1, g->mission_step = 1;
         },
         OG_PROMPT_ERRAND_DONE, 60000, [](og_game *g) { return g->mission == 0; }},
        {"siege briefing", [](og_game *g) { g->mission = 7, g->siege_arrived = 1; },
         OG_PROMPT_SIEGE_BRIEFING, 0,
         [](og_game *g) { return g->siege_arrived == 0 && g->mission_step == 1; }},
        {"siege broken",
         [](og_game *g) {
             g->mission = 3, g->mission_stage = 1, g->dock_now = 1, g->station_destroyed = 1;
         },
         OG_PROMPT_SIEGE_DONE, 0,
         [](og_game *g) {
             return g->mission == 0 && g->station_destroyed == 0 &&
                    g->commander[OG_COMMANDER_HAS_CLOAK] == 1 &&
                    memcmp(g->commander + OG_COMMANDER_TITLE_WORD, "Captain\0\0", 9) == 0;
         }},
        {"siege on",
         [](og_game *g) {
             g->mission = 3, g->mission_stage = 1, g->dock_now = 1, g->station_siege = 1;
         },
         0, 0, [](og_game *g) { return g->mission == 3; }},
    };
    for (const mission_case &c : cases) {
        // Booted again for each case, so that nothing a mission leaves behind can set off or hide
        // the next one's prompt. The fixture's settings are lost by this and have to be repeated.
        ASSERT_TRUE(sr_boot(&rec));
        rec.bar_layout = 1;
        rec.launched = 0;
        rec.commander[OG_COMMANDER_HERE_SYSTEM] = here;
        set_cash(1000);
        // Runs after the common values are in place, so a case can override any of them.
        c.setup(&rec);
        int r = open();
        EXPECT_EQ(rec.prompt, c.prompt) << c.what;
        EXPECT_EQ(r, c.prompt ? 1 : 0) << c.what;
        EXPECT_EQ(cash(), 1000 + c.paid) << c.what;
        // A key is pressed only if a prompt is open; the checks after it then hold for the silent
        // cases too.
        if (c.prompt) {
            EXPECT_EQ(key(' '), 0) << c.what;
        }
        EXPECT_EQ(rec.prompt, 0) << c.what;
        EXPECT_EQ(rec.docked_page, 1) << c.what;
        EXPECT_TRUE(c.after(&rec)) << c.what;
    }
}

TEST_F(Status, NovaCargoOffer)
{
    for (uint8_t answer : {'Y', 'N'}) {
        ASSERT_TRUE(sr_boot(&rec));
        rec.bar_layout = 1;
        rec.launched = 0;
        rec.mission = 1;
        // Cargo entries are two bytes apart, so this is five units of good 3, there to show
        // whether the answer empties the hold.
        rec.commander[OG_COMMANDER_CARGO + 2 * 3] = 5;
        rec.commander[OG_COMMANDER_HAS_LARGE_BAY] = 1;
        EXPECT_EQ(open(), 2);
        EXPECT_EQ(rec.prompt, OG_PROMPT_CARGO_OFFER);
        EXPECT_EQ(key(answer), 1);
        EXPECT_EQ(rec.prompt, answer == 'Y' ? OG_PROMPT_CARGO_TAKEN : OG_PROMPT_CARGO_DECLINED);
        EXPECT_EQ(key(' '), 0);
        // The countdown starts and this system is marked whichever answer is given; the answer
        // decides only about the cargo and the mission.
        EXPECT_EQ(rec.nova_countdown, 4000);
        EXPECT_EQ(rec.commander[OG_COMMANDER_NOVA_SYSTEM], rec.commander[OG_COMMANDER_HERE_SYSTEM]);
        if (answer == 'Y') {
            EXPECT_EQ(rec.mission, 1);
            // Accepting gives up the trade goods to make room, and the refugees fill the large
            // bay's 35 places. Declining leaves the goods alone and ends the mission.
            EXPECT_EQ(rec.commander[OG_COMMANDER_CARGO + 2 * 3], 0);
            EXPECT_EQ(rec.commander[OG_COMMANDER_MISSION_CARGO], 35);
            EXPECT_EQ(rec.commander[OG_COMMANDER_CARGO_USED], 35);
        } else {
            EXPECT_EQ(rec.mission, 0);
            EXPECT_EQ(rec.commander[OG_COMMANDER_CARGO + 2 * 3], 5);
        }
    }
}

}  // namespace

// The command dispatcher, the key bar, the pause and the short flight commands.
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>

#include "game/flight/og_geometry.h"
#include "game/flight/og_systems.h"
#include "game/flight/og_travel.h"
#include "game/render/og_render.h"
#include "game/screens/og_commands.h"
#include "game/screens/og_flight_commands.h"
#include "game/screens/og_key_bar.h"
#include "game/ships/og_slot.h"
#include "game/state/og_commander.h"
#include "game/state/og_data.h"
#include "game/state/og_dsmap.h"
#include "game/state/og_grf.h"
#include "game/universe/og_galaxy.h"
#include "tests/testkit.h"

namespace {

// One record serves the whole suite. The fixture boots it again before each test, and tests that
// loop over cases call SetUp themselves so that a case does not start from what the last one left.
og_game rec;  // too large for the stack

// Base of the equipment bytes in the commander record. Writing 1 to ITEM + n fits an item, while
// ITEM + 1 is a count of missiles: firing one takes it from 2 to 1.
enum { ITEM = OG_COMMANDER_EQUIPMENT };

class Commands : public ::testing::Test {
  protected:
    // The assertion stops a test when gtest runs SetUp before the body. When a test calls SetUp by
    // hand, a failure is recorded but only SetUp returns, and the test carries on.
    void SetUp() override { ASSERT_EQ(tk_boot_standin(&rec), 0); }

    // Counts the events of one kind now in the record. The default value of -1 matches every
    // value, so a negative value cannot be asked for by itself. Tests call og_output_begin first
    // when they want only what the next step emits.
    int events(int kind, int value = -1)
    {
        int n = 0;
        for (int i = 0; i < rec.event_count; i++)
            n += rec.events[i].kind == kind && (value < 0 || rec.events[i].value == value);
        return n;
    }
    // Takes the full path of a key through the dispatcher and the commands now on the bar. Tests
    // that call og_flight_command directly skip the bar, so they need not draw it first.
    int press(uint8_t key)
    {
        rec.key = key;
        return og_commands(&rec);
    }
    // The distance is a 16-bit word stored low byte first: 300 is written as 44, then 1.
    void set_distance(int d)
    {
        rec.commander[OG_COMMANDER_SELECTED_DISTANCE] = (uint8_t)d;
        rec.commander[OG_COMMANDER_SELECTED_DISTANCE + 1] = (uint8_t)(d >> 8);
    }
};

TEST_F(Commands, EveryButtonKeyAndFunctionKeyPicksItsButton)
{
    const uint8_t keys[12] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '='};
    for (int b = 0; b < 12; b++) {
        // Each button answers to two codes, its character and 151 + b. The last button is
        // therefore both '=' and 162.
        for (uint8_t key : {keys[b], (uint8_t)(151 + b)}) {
            // Only button b carries a command: the option toggle, easy to see.
            memset(rec.bar_commands, 0, sizeof rec.bar_commands);
            rec.bar_commands[b] = OG_CMD_STOP_ON_REVERSE;
            // The command is a toggle, so the option must go back to 0 for the second key;
            // otherwise that press would turn it off and the check for 1 would fail.
            rec.steer_stop_on_reverse = 0;
            og_output_begin(&rec);
            EXPECT_EQ(press(key), 0);
            EXPECT_EQ(rec.steer_stop_on_reverse, 1) << "key " << (int)key;
            EXPECT_EQ(events(OG_EVENT_SOUND, 4), 1) << "key " << (int)key;
            EXPECT_EQ(rec.list_key, key) << "a list on the page sees every key";
            // Every other button is empty: no sound, nothing done.
            og_output_begin(&rec);
            // Picks a key that is sure to belong to another button: '2' when b is 0, '1' for the
            // rest.
            uint8_t other = b == 0 ? keys[1] : keys[0];
            EXPECT_EQ(press(other), 0);
            EXPECT_EQ(rec.steer_stop_on_reverse, 1);
            EXPECT_EQ(events(OG_EVENT_SOUND), 0);
        }
    }
    EXPECT_EQ(press('Q'), 0) << "not a button key";
    EXPECT_EQ(press(0xFF), 0) << "no key";
}

TEST_F(Commands, EscapePausesOnlyFromFlightDockedAndPages)
{
    // {layout, result, layout during the pause}
    const struct {
        // Flight (0) pauses with bar 3, and layouts 1 and 2 both pause with bar 4. From layouts 3
        // to 5 the key gives 0 and leaves the bar as it is.
        int layout, result, paused;
    } cases[] = {{0, 3, 3}, {1, 3, 4}, {2, 3, 4}, {3, 0, 3}, {4, 0, 4}, {5, 0, 5}};
    for (const auto &c : cases) {
        SetUp();
        rec.bar_layout = (uint8_t)c.layout;
        EXPECT_EQ(press(27), c.result) << "layout " << c.layout;
        EXPECT_EQ(rec.bar_layout, c.paused) << "layout " << c.layout;
        if (c.result) {
            // Since two layouts share pause bar 4, the bar alone cannot tell where to go back to;
            // paused_layout keeps that.
            EXPECT_EQ(rec.paused_layout, c.layout);
            EXPECT_EQ(events(OG_EVENT_SAVE, 2), 1);
        }
    }
}

TEST_F(Commands, PauseEndsOnSpaceAndRestoresTheBar)
{
    rec.bar_layout = 1;
    // Draws bar 1 before the pause, so that the later checks of bar_drawn see it change to 4 and
    // then back to 1.
    og_key_bar(&rec);
    ASSERT_EQ(press(27), 3);
    og_output_begin(&rec);
    rec.key = 0xFF;
    // og_pause_idle tells its caller what happened: 0 while there is no key, 4 when space ends the
    // pause, 2 when a command has opened a prompt.
    EXPECT_EQ(og_pause_idle(&rec), 0);
    EXPECT_EQ(rec.bar_drawn, 4);
    rec.key = ' ';
    EXPECT_EQ(og_pause_idle(&rec), 4);
    EXPECT_EQ(rec.bar_layout, 1);
    EXPECT_EQ(rec.bar_drawn, 1);
    EXPECT_EQ(rec.trigger_latch, 1);
    EXPECT_EQ(events(OG_EVENT_RESTORE, 2), 1);
    // A command on the pause bar: the quit question opens a prompt.
    ASSERT_EQ(press(27), 3);
    og_key_bar(&rec);
    int quit = -1;
    for (int b = 0; b < 12; b++)
        if (rec.bar_commands[b] == OG_CMD_QUIT)
            quit = b;
    // The button is looked up in the drawn bar instead of being fixed here. If no button carries
    // the command, quit is still -1 and the test stops before a wrong key code is made from it.
    ASSERT_GE(quit, 0);
    rec.key = (uint8_t)(151 + quit);
    EXPECT_EQ(og_pause_idle(&rec), 2);
    EXPECT_EQ(rec.prompt, 18);
}

TEST_F(Commands, KeyBarAdjustments)
{
    using setup = std::function<void(og_game *)>;
    // {layout, setup, button (0..11), command wanted}
    const struct {
        // Each case boots the game, applies its change, draws the bar and looks at one button. A
        // wanted command of 0 means that the button must be empty.
        int layout;
        setup how;
        int button, command;
    } cases[] = {
        {1, [](og_game *) {}, 0, OG_CMD_LAUNCH},
        {1, [](og_game *r) { r->chart_up = 1; }, 6, 0},
        {1, [](og_game *r) { r->chart_up = 1; }, 7, OG_CMD_FIND},
        {1, [](og_game *r) { r->chart_up = 1; }, 9, OG_CMD_HOME},
        {1, [](og_game *r) { r->bar_flags = 1; }, 8, OG_CMD_BUY},
        {1, [](og_game *r) { r->bar_flags = 2; }, 9, OG_CMD_SELL},
        {1, [](og_game *r) { r->bar_flags = 12; }, 8, OG_CMD_EQUIPMENT_BUY},
        {1, [](og_game *r) { r->bar_flags = 12; }, 9, OG_CMD_EQUIPMENT_SELL},
        {2, [](og_game *r) { r->chart_up = 1; }, 8, OG_CMD_FIND_NAME},
        {2, [](og_game *r) { r->commander[ITEM + 10] = 1; }, 6, OG_CMD_GALACTIC},
        {2,
         [](og_game *r) {
             r->commander[ITEM + 10] = 1;
             // The countdown is the only difference from the case above, so it alone must empty
             // the button.
             r->jump_countdown = 3;
         },
         6, 0},
        {0, [](og_game *r) { r->commander[ITEM + 3] = 1; }, 5, OG_CMD_ECM},
        {0, [](og_game *r) { r->commander[ITEM + 1] = 2; }, 6, OG_CMD_TARGET},
        {0,
         [](og_game *r) {
             r->commander[ITEM + 1] = 2;
             // The lock decides what is offered: with two missiles and no lock the case above
             // finds the target command on button 6, and with lock 2 the fire command is on button
             // 7.
             r->missile_lock = 2;
         },
         7, OG_CMD_FIRE},
        {0, [](og_game *r) { r->commander[OG_COMMANDER_HAS_MISSION_DEVICE] = 1; }, 7,
         OG_CMD_MISSION_DEVICE},
        {0, [](og_game *r) { r->commander[ITEM + 8] = 1; }, 8, OG_CMD_BOMB},
        {0, [](og_game *r) { r->commander[ITEM + 7] = 1; }, 9, OG_CMD_CAPSULE},
        {0, [](og_game *r) { r->commander[OG_COMMANDER_HAS_CLOAK] = 1; }, 11, OG_CMD_CLOAK},
        {0, [](og_game *r) { r->jump_countdown = 5; }, 0, 0},
        {0, [](og_game *r) { r->jump_countdown = 5; }, 10, 0},
        {0,
         [](og_game *r) {
             r->escape_capsule = 100;
             r->commander[ITEM + 3] = 1;
         },
         4, 0},
        {0,
         [](og_game *r) {
             r->escape_capsule = 100;
             // Fits the item that puts the ECM command on this button in an earlier case. Without
             // it the button could be empty for lack of the item and the case would prove nothing
             // about the capsule.
             r->commander[ITEM + 3] = 1;
         },
         5, 0},
        {5, [](og_game *r) { r->title_running = 1; }, 3, og_key_rows[5 * 12 + 3]},
    };
    for (const auto &c : cases) {
        SetUp();
        c.how(&rec);
        rec.bar_layout = (uint8_t)c.layout;
        og_key_bar(&rec);
        EXPECT_EQ(rec.bar_commands[c.button], c.command)
            << "layout " << c.layout << " button " << c.button;
        // bar_shown must follow bar_commands after every draw, for it is what the next draw can be
        // compared with.
        EXPECT_EQ(rec.bar_shown[c.button], c.command);
    }
    // Title parade: buttons 1, 2, 3, 8, 9 and 12 are empty.
    SetUp();
    rec.title_running = 1;
    rec.bar_layout = 5;
    og_key_bar(&rec);
    for (int b : {0, 1, 2, 7, 8, 11})
        EXPECT_EQ(rec.bar_commands[b], 0) << b;
}

TEST_F(Commands, KeyBarDrawsOnlyWhatChanged)
{
    rec.bar_layout = 1;
    og_key_bar(&rec);
    // The first draw emits all twelve icons, a repeat emits none, and a change of one button emits
    // one.
    EXPECT_EQ(events(OG_EVENT_ICON), 12);
    // An icon event packs the button and its sprite as button * 256 + sprite. The rows of
    // og_key_rows are 12 long, so entry 12 is the first button of layout 1.
    EXPECT_EQ(events(OG_EVENT_ICON, 0 * 256 + og_icon_sprite[og_key_rows[12]]), 1);
    // Empties the event list but not the bar's memory of what it has drawn, which is why the next
    // call emits no icons.
    og_output_begin(&rec);
    og_key_bar(&rec);
    EXPECT_EQ(events(OG_EVENT_ICON), 0);
    rec.bar_flags = 1;
    og_key_bar(&rec);
    EXPECT_EQ(events(OG_EVENT_ICON), 1);
    EXPECT_EQ(events(OG_EVENT_ICON, 8 * 256 + og_icon_sprite[OG_CMD_BUY]), 1);
    og_output_begin(&rec);
    // Layout 9 must be reported through a bad-value event.
    rec.bar_layout = 9;
    og_key_bar(&rec);
    EXPECT_EQ(events(OG_EVENT_BAD_VALUE, 744), 1);
}

TEST_F(Commands, SoundSwitchMarksTheMusicOffOnThePauseBar)
{
    rec.bar_layout = 4;
    rec.page_shown = 2;
    og_key_bar(&rec);
    int sound = -1;
    for (int b = 0; b < 12; b++)
        if (rec.bar_commands[b] == OG_CMD_SOUND)
            sound = b;
    ASSERT_GE(sound, 0);
    // The mark at x 218 lies over the sound button.
    EXPECT_LE(16 + 24 * sound, 218);
    // Buttons are 24 wide and start at x 16. Both checks hold only for button 8, which spans 208
    // to 232 and so covers the mark from 218 to 226.
    EXPECT_GE(16 + 24 * sound + 24, 218 + 8);
    og_output_begin(&rec);
    // Adding to '1' reaches the right key only for buttons 0 to 8, because the tenth button is
    // '0'. The checks above have already pinned the button to 8, so the key is '9'.
    rec.key = (uint8_t)('1' + sound);
    og_commands(&rec);
    EXPECT_EQ(rec.sound_off, 1);
    og_key_bar(&rec);
    bool marked = false;
    // Searches the whole draw list, since the place of the mark among the other entries does not
    // matter; one match is enough.
    for (int i = 0; i < rec.view.draw_count; i++) {
        const og_entry &e = rec.view.draw_list[i];
        marked |= e.kind == OG_DRAW_SPRITE && e.colour == 54 && e.f1 == 218 &&
                  e.f2 == og_bar_colour[2] + 3;
    }
    EXPECT_TRUE(marked);
}

// The device marker, the option ticks and the music-off mark sit over the buttons whose
// commands they mark, on the pause bars and on the title's.
TEST_F(Commands, KeyBarMarksSitOnTheirButtons)
{
    for (int layout : {3, 4, 5}) {
        for (int device = 0; device < 3; device++) {
            SetUp();
            rec.bar_layout = (uint8_t)layout;
            rec.page_shown = layout == 3 ? 0 : 2;
            rec.control = (uint8_t)device;
            // With the sound off and all four options on, everything that can be marked is marked.
            // The pause bars then show one device marker, four ticks and one music-off mark, the 6
            // counted below.
            rec.sound_off = 1;
            rec.steer_stop_on_reverse = rec.steer_self_centre = rec.invert_pitch =
                rec.invert_steering = 1;
            og_output_begin(&rec);
            og_key_bar(&rec);
            int marks = 0;
            for (int i = 0; i < rec.view.draw_count; i++) {
                const og_entry &e = rec.view.draw_list[i];
                // In a sprite entry the colour field holds the sprite number. Sprite 54 is the
                // music-off mark, and 50 serves both the device marker and the ticks.
                if (e.kind != OG_DRAW_SPRITE || (e.colour != 50 && e.colour != 54))
                    continue;
                marks++;
                // The button under the middle of the mark.
                int button = (e.f1 + og_sprite_width[e.colour] / 2 - 16) / 24;
                // The division turns an x into a button: a mark with its middle at 222 gives (222
                // - 16) / 24 = 8. The range is checked before the result is used as an index.
                ASSERT_GE(button, 0);
                ASSERT_LT(button, 12);
                int command = rec.bar_commands[button];
                if (e.colour == 54) {
                    EXPECT_EQ(command, OG_CMD_SOUND) << "layout " << layout;
                } else if (e.f1 == (og_ds_byte(&rec, (uint16_t)(995 + device)) & 0xFF)) {
                    // The marker looks like a tick, so it is told apart by its x, read from the
                    // data segment byte for this device. The device commands must follow
                    // OG_CMD_KEYS in the order of the device numbers.
                    EXPECT_EQ(command, OG_CMD_KEYS + device)
                        << "layout " << layout << " device " << device;
                } else {
                    // What remains is a tick, and it must lie over one of the option commands. The
                    // check relies on those commands having consecutive numbers.
                    EXPECT_GE(command, OG_CMD_STOP_ON_REVERSE) << "layout " << layout;
                    EXPECT_LE(command, OG_CMD_INVERT_STEERING) << "layout " << layout;
                }
            }
            EXPECT_EQ(marks, layout == 5 ? 2 : 6) << "layout " << layout;
        }
    }
}

TEST_F(Commands, HyperspaceRefusalsAndStart)
{
    // {distance, fuel, message, countdown}
    const struct {
        // The cases sit on the limits. A distance of 40 needs 40 x 3.6 = 144 fuel, so 143 is
        // refused and 144 starts. Distance 70 is the longest that starts; 71 is refused even with
        // 255 fuel, and 0 has a refusal of its own.
        int d, fuel, message, countdown;
    } cases[] = {
        {0, 255, 44675, 0},  {71, 255, 44642, 0},  {70, 255, 44611, 10},
        {40, 143, 44707, 0}, {40, 144, 44611, 10},
    };
    for (const auto &c : cases) {
        SetUp();
        rec.bar_layout = 0;
        set_distance(c.d);
        rec.commander[OG_COMMANDER_FUEL] = (uint8_t)c.fuel;
        // The start selects the system under the cursor: system 77, on the galactic chart.
        uint16_t seed[3];
        og_system_seed(seed, rec.commander[OG_COMMANDER_GALAXY], 77);
        rec.commander[OG_COMMANDER_CHART_LOCAL] = 0;
        // The galactic chart position comes from the system's seed: x is the high byte of the
        // second word, y the high byte of the first word halved. This puts the cursor exactly on
        // system 77.
        rec.commander[OG_COMMANDER_CURSOR_X] = (uint8_t)(seed[1] >> 8);
        rec.commander[OG_COMMANDER_CURSOR_Y] = (uint8_t)(seed[0] >> 9);
        // The result is 1 for a refusal as well as for a start, so only the message and the
        // countdown tell them apart.
        EXPECT_EQ(og_flight_command(&rec, OG_CMD_HYPERSPACE), 1);
        EXPECT_EQ(rec.message, c.message) << c.d << " " << c.fuel;
        EXPECT_EQ(rec.jump_countdown, c.countdown) << c.d << " " << c.fuel;
        if (c.countdown) {
            EXPECT_EQ(rec.commander[OG_COMMANDER_JUMP_SYSTEM], 77);
            EXPECT_EQ(rec.jump_target[10], 77);
            EXPECT_EQ(memcmp(rec.jump_digits, "10", 2), 0);
        }
    }
    // Fuel for the jump: distance x 3.6, at least 1.
    SetUp();
    set_distance(70);
    og_flight_command(&rec, OG_CMD_HYPERSPACE);
    EXPECT_EQ(rec.jump_distance, 252);
    // While a siege holds the station, no jump.
    SetUp();
    set_distance(40);
    // The distance of 40 is one that would otherwise be allowed, which leaves the siege as the
    // reason for the refusal.
    rec.station_siege = rec.siege_arrived = 1;
    og_flight_command(&rec, OG_CMD_HYPERSPACE);
    EXPECT_EQ(rec.message, 44786);
    EXPECT_EQ(rec.jump_countdown, 0);
}

TEST_F(Commands, JumpCountdownStepsEveryTenFrames)
{
    set_distance(30);
    og_flight_command(&rec, OG_CMD_HYPERSPACE);
    // Ten counts of ten frames: the digits become " 9" at frame 10, the count is still 1 at frame
    // 99, and frame 100 brings it to 0.
    for (int frame = 1; frame <= 100; frame++) {
        og_output_begin(&rec);
        og_countdowns(&rec);
        if (frame == 10) {
            EXPECT_EQ(memcmp(rec.jump_digits, " 9", 2), 0);
        }
        if (frame == 99) {
            EXPECT_EQ(rec.jump_countdown, 1);
        }
    }
    EXPECT_EQ(rec.jump_countdown, 0);
    // Each frame begins with an empty event list, so this count covers frame 100 alone and shows
    // that the sound comes with the end of the countdown.
    EXPECT_EQ(events(OG_EVENT_SOUND, 26), 1);
    // The galactic jump ends with its own sound.
    SetUp();
    rec.commander[ITEM + 11] = 1;
    EXPECT_EQ(og_flight_command(&rec, OG_CMD_GALACTIC), 1);
    // The galactic countdown starts at 11 rather than 10 and therefore needs 110 frames.
    EXPECT_EQ(rec.jump_countdown, 11);
    EXPECT_EQ(rec.launched, 40);
    for (int frame = 1; frame <= 110; frame++) {
        og_output_begin(&rec);
        og_countdowns(&rec);
    }
    EXPECT_EQ(events(OG_EVENT_SOUND, 27), 1);
}

// The countdown message as the message line shows it (the zero-width colour codes left out),
// for destinations of every name length and both forms of the digits: a gap on each side of
// "in", however the name's length leaves the filling.
TEST_F(Commands, JumpMessageReadsWithAGapEachSideOfIn)
{
    rec.fixes = OG_FIX_PLAYER;
    const std::string names = "QUARTZEN";
    for (int n = 1; n <= 8; n++) {
        uint8_t *name = rec.commander + OG_COMMANDER_SELECTED_NAME;
        memcpy(name, names.data(), (size_t)n);
        name[n] = 0;
        og_jump_name(&rec);
        for (const char *digits : {"10", " 9"}) {
            // The digits are two characters with no terminator, written in place into the record
            // from which the message is put together.
            memcpy(rec.jump_digits, digits, 2);
            uint8_t text[64];
            // 0xAE43 is 44611, the message that a started hyperspace jump sets.
            int len = og_ds_text(&rec, 0xAE43, text, sizeof text);
            std::string shown;
            for (int i = 0; i < len && text[i]; i++) {
                // A byte of 1 introduces a colour code and the byte after it is the colour, so
                // both are skipped.
                if (text[i] == 1)
                    i++;
                else
                    shown += (char)text[i];
            }
            std::string head = "Jump to " + names.substr(0, (size_t)n) + " ";
            std::string tail = std::string("in ") + digits;
            // The filling before "in" may be one space or two, depending on the name's length.
            // With " 9" the digits bring a second space of their own after "in".
            bool reads = shown == head + tail || shown == head + " " + tail;
            EXPECT_TRUE(reads) << "\"" << shown << "\"";
        }
    }
}

// The numbers the message line shows while a countdown runs, frame by frame in the flight
// frame's order (the line first, the countdowns after the commands): each number in turn, not
// only the first, though the message keeps the same text with new digits in it.
TEST_F(Commands, CountdownMessagesShowEveryNumber)
{
    // Returns one entry for each time the message line is drawn: the digits at that moment, or
    // "view" while another message is on the line. A number that was never redrawn would be
    // missing from the string.
    auto run = [&](int frames, const std::function<std::string()> &digits) {
        std::string shown;
        for (int frame = 0; frame < frames; frame++) {
            og_output_begin(&rec);
            og_message_tick(&rec);
            for (int i = 0; i < rec.view.draw_count; i++) {
                const og_entry &e = rec.view.draw_list[i];
                if (e.kind == OG_DRAW_SPRITE && e.colour == 108)
                    shown +=
                        (rec.message_drawn == rec.message ? digits() : std::string("view")) + ",";
            }
            og_countdowns(&rec);
        }
        return shown;
    };
    // No warning takes the line: full energy, high above the planet.
    auto calm = [&] {
        rec.fixes = OG_FIX_PLAYER;
        rec.energy = 1000;
        rec.altitude = 255;
    };
    calm();
    set_distance(30);
    og_flight_command(&rec, OG_CMD_HYPERSPACE);
    // Runs 99 frames so that it stops before the count reaches 0. The spaces in the wanted text
    // belong to digits such as " 9" and are not separators.
    EXPECT_EQ(run(99, [&] { return std::string(rec.jump_digits, 2); }),
              "10, 9, 8, 7, 6, 5, 4, 3, 2, 1,");

    SetUp();
    calm();
    rec.commander[ITEM + 7] = 1;
    og_flight_command(&rec, OG_CMD_CAPSULE);
    // The capsule's message appears only after the first eight frames, so the line starts with the
    // other text. Stopping at 39 keeps the end of the 40-frame countdown out of the result.
    EXPECT_EQ(run(39, [&] { return std::string(1, (char)rec.capsule_digit); }), "view,5,4,3,2,");
}

TEST_F(Commands, EscapeCapsuleCountdownAndLowEnergy)
{
    rec.commander[ITEM + 7] = 1;
    rec.energy = 1000;
    og_flight_command(&rec, OG_CMD_CAPSULE);
    EXPECT_EQ(rec.capsule_countdown, 40);
    og_flight_command(&rec, OG_CMD_CAPSULE);
    EXPECT_EQ(rec.capsule_countdown, 0) << "pressed again it is cancelled";
    og_flight_command(&rec, OG_CMD_CAPSULE);
    // Eight steps take the count from 40 to 32, where the message with the digit '5' is set.
    for (int i = 0; i < 8; i++)
        og_countdowns(&rec);
    EXPECT_EQ(rec.message, 45208);
    EXPECT_EQ(rec.capsule_digit, '5');
    // Low energy cuts a running countdown short: 766 releases the capsule at the next step with 32
    // still to go. Leaving uses up the capsule, empties the hold and clears the legal status.
    rec.energy = 766;
    rec.commander[OG_COMMANDER_CARGO] = 9;
    rec.commander[OG_COMMANDER_LEGAL_STATUS] = 50;
    og_countdowns(&rec);
    EXPECT_EQ(rec.escape_capsule, 100);
    EXPECT_EQ(rec.message, 45251);
    EXPECT_EQ(rec.commander[ITEM + 7], 0);
    EXPECT_EQ(rec.commander[OG_COMMANDER_CARGO], 0);
    EXPECT_EQ(rec.commander[OG_COMMANDER_LEGAL_STATUS], 0);
    // Low energy: the capsule leaves at once, and the world has moved 12 times by minus the
    // player's velocity (24-bit positions, so a coordinate may cross zero).
    SetUp();
    rec.commander[ITEM + 7] = 1;
    rec.energy = 767;
    // Makes slot 35 the last one in use, so the test covers both ends of the loop that moves the
    // world.
    rec.slot_count = 36;
    rec.player_vx = -2;
    rec.player_vz = 5;
    rec.slots[2 * 64 + 8] = 10;     // station at z 10
    rec.slots[35 * 64 + 4] = 0xFF;  // last slot at x 0x00FFFF
    rec.slots[35 * 64 + 5] = 0xFF;
    og_flight_command(&rec, OG_CMD_CAPSULE);
    EXPECT_EQ(rec.capsule_countdown, 0);
    EXPECT_EQ(rec.escape_capsule, 100);
    // Twelve moves by minus 5 take z from 10 to -50, across zero.
    EXPECT_EQ(og_slot_coord(rec.slots + 2 * 64, 2), 10 - 60);
    // Twelve moves by plus 2 take x from 65535 to 65559, which no longer fits 16 bits and so needs
    // the carry into the third byte.
    EXPECT_EQ(og_slot_coord(rec.slots + 35 * 64, 0), 0xFFFF + 24);
}

TEST_F(Commands, MissilesEcmAndCloak)
{
    rec.commander[ITEM + 1] = 2;
    og_flight_command(&rec, OG_CMD_TARGET);
    EXPECT_EQ(rec.missile_lock, 1);
    EXPECT_EQ(rec.message, 45177);
    // Firing works from lock 2. The target command goes from 0 to 1, and from 2 it drops the lock
    // to 0.
    rec.missile_lock = 2;
    og_flight_command(&rec, OG_CMD_FIRE);
    EXPECT_EQ(rec.missile_lock, 0);
    EXPECT_EQ(rec.commander[ITEM + 1], 1);
    EXPECT_EQ(rec.message, 45160);
    rec.missile_lock = 2;
    og_flight_command(&rec, OG_CMD_TARGET);
    EXPECT_EQ(rec.missile_lock, 0);
    EXPECT_EQ(rec.message, 45192);
    rec.missile_lock = 2;
    rec.missile_jammed = 1;
    og_flight_command(&rec, OG_CMD_FIRE);
    EXPECT_EQ(rec.commander[ITEM + 1], 1) << "a jammed launcher fires nothing";
    // ECM: missiles in flight lose their active bit; 20 energy, or death below that.
    rec.commander[ITEM + 3] = 1;
    // Byte 0 of a slot holds the active bit in bit 0 and the ship type above it. Type 20 is 41
    // while active and 40 afterwards; type 21 stands beside it to show that other ships keep their
    // bit.
    rec.slots[5 * 64] = 1 | 20 << 1;
    rec.slots[6 * 64] = 1 | 21 << 1;
    rec.energy = 100;
    og_flight_command(&rec, OG_CMD_ECM);
    EXPECT_EQ(rec.slots[5 * 64], 20 << 1);
    EXPECT_EQ(rec.slots[6 * 64], 1 | 21 << 1);
    EXPECT_EQ(rec.energy, 80);
    EXPECT_EQ(rec.ecm_flash, 1);
    // One less than the 20 that a burst costs: energy stops at 0 instead of going negative, and
    // the player dies.
    rec.energy = 19;
    og_flight_command(&rec, OG_CMD_ECM);
    EXPECT_EQ(rec.energy, 0);
    EXPECT_EQ(rec.player_dead, 1);
    og_flight_command(&rec, OG_CMD_CLOAK);
    EXPECT_EQ(rec.cloak_on, 1);
    EXPECT_EQ(rec.message, 44892);
    og_flight_command(&rec, OG_CMD_CLOAK);
    EXPECT_EQ(rec.cloak_on, 0);
    EXPECT_EQ(rec.message, 44911);
}

TEST_F(Commands, MissileStartsAheadAlongTheView)
{
    // {view, x, z}: the start point lies where the missile's yaw heads it.
    const struct {
        // Angles run 2048 to the full turn, so the cases are the four quarter turns. View 512
        // heads towards negative x.
        uint16_t view;
        int x, z;
    } cases[] = {{0, 0, 100}, {512, -100, 0}, {1024, 0, -100}, {1536, 100, 0}};
    for (const auto &c : cases) {
        SetUp();
        rec.view_angle = c.view;
        og_launch_missile(&rec);
        const uint8_t *m = nullptr;
        // Searches from slot 3 for the first ship with the missile behaviour; the test on m ends
        // the loop at the first find.
        for (int n = 3; n < 36 && !m; n++)
            if (rec.slots[n * 64 + 51] == 2)  // missile behaviour
                m = rec.slots + n * 64;
        ASSERT_NE(m, nullptr);
        // 100 out, then two moves at the missile's own speed along the same heading.
        int out = 100 + 2 * og_spawn[1];
        // Stretches the table's 100 to the full distance. With a speed of 30 it would be 100 + 60
        // = 160, and view 512 would give x -160. The division is exact because the entries are 0
        // or 100 either way.
        EXPECT_EQ(og_slot_coord(m, 0), c.x * out / 100) << "view " << c.view;
        EXPECT_EQ(og_slot_coord(m, 1), 0) << "view " << c.view;
        EXPECT_EQ(og_slot_coord(m, 2), c.z * out / 100) << "view " << c.view;
        EXPECT_EQ(m[12] | m[13] << 8, c.view) << "its yaw is the view's";
    }
    // The missile is a whole blueprint-0 ship: it can turn, be hit and reach its target.
    const uint8_t *m = nullptr;
    // The pointer inside the loop above is gone, but the record still holds the missile of the
    // last case, so it is looked up again.
    for (int n = 3; n < 36 && !m; n++)
        if (rec.slots[n * 64 + 51] == 2)
            m = rec.slots + n * 64;
    ASSERT_NE(m, nullptr);
    const uint8_t *bp = og_spawn;
    ASSERT_NE(bp[2], 0) << "the stand-in's missile turns";
    // Slot offsets that receive blueprint bytes 1 to 9, in that order: byte 1, the speed, goes to
    // slot byte 24, and byte 9 to slot byte 28.
    const int to[9] = {24, 29, 49, 50, 44, 45, 43, 63, 28};
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(m[to[i]], bp[1 + i]) << "blueprint byte " << 1 + i;
    EXPECT_EQ(m[0], 1 | (bp[0] & 31) << 1);
    EXPECT_EQ(m[52], 1) << "lifetime";
}

TEST_F(Commands, DockingComputerSwitch)
{
    rec.bar_layout = 0;
    rec.commander[ITEM + 10] = 0;
    docking_computer(&rec);
    EXPECT_EQ(rec.message, 45016) << "not fitted";
    rec.commander[ITEM + 10] = 1;
    rec.station_near = 1;
    docking_computer(&rec);
    EXPECT_EQ(rec.message, 45620) << "inside the safe zone";
    rec.station_near = 0;
    // A stage left over from earlier, so that the reset to 0 on switching on can be seen.
    rec.dock_stage = 7;
    docking_computer(&rec);
    EXPECT_EQ(rec.docking_computer_on, 1);
    EXPECT_EQ(rec.dock_stage, 0) << "switched on, it starts from its first stage";
    EXPECT_EQ(rec.message, 44989);
    rec.dock_stage = 5;
    docking_computer(&rec);
    EXPECT_EQ(rec.docking_computer_on, 0);
    EXPECT_EQ(rec.dock_stage, 5) << "switched off, the stage stays";
    EXPECT_EQ(rec.message, 44961);
}

TEST_F(Commands, ViewCycleAndBackToTheCockpit)
{
    // From straight ahead the view goes half a turn round, then to one side, then to the other,
    // and back to 0.
    const uint16_t views[] = {0x0400, 0x0200, 0x0600, 0x0000};
    for (uint16_t v : views) {
        EXPECT_EQ(og_view_command(&rec), 0);
        EXPECT_EQ(rec.view_angle, v);
    }
    // Coming from a page, the command goes back to the cockpit and looks ahead instead of taking
    // the next view. It returns 1 for that and 0 when it only turns the view.
    rec.view_angle = 0x0600;
    rec.player_roll = 300;
    rec.page_shown = 2;
    EXPECT_EQ(og_view_command(&rec), 1);
    EXPECT_EQ(rec.page_shown, 0);
    EXPECT_EQ(rec.view_angle, 0);
    EXPECT_EQ(rec.player_roll, 0) << "the roll word is cleared on the way back";
    EXPECT_EQ(rec.view.draw_count, 10) << "the cockpit's ten pictures";
    rec.jump_countdown = 4;
    EXPECT_EQ(og_view_command(&rec), 0);
    EXPECT_EQ(rec.view_angle, 0) << "no view change during a jump";
}

TEST_F(Commands, UnknownCommandIsNotedAndTreatedAsAPage)
{
    memset(rec.bar_commands, 0, sizeof rec.bar_commands);
    rec.bar_commands[0] = 40;
    // A command that the dispatcher does not know gives result 2, and the event carries its
    // number.
    EXPECT_EQ(press('1'), 2);
    EXPECT_EQ(events(OG_EVENT_BAD_VALUE, 40), 1);
}

}  // namespace

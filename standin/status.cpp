// The status page, the arrival pages and the missions of the stand-in: captions, the fuel and
// stowaway lines, condition, legal and rating words with their pointer tables and kill
// thresholds, where the fitted items sit on the ship picture, and the texts of promotions,
// the paid offer and the six missions. Every mission page says what to do and where.
//
// Data-segment layout of the items placed here (DS offset, room):
//   0x8607   9  the title word given by the siege mission's reward
//   0x891F  10  mission page title      0x8929 15 offer title      0x8938 21 promotion title
//   0x8DC0..0x8E31  stowaway and mission-cargo captions, the stowaway line (bound, 15), the
//               system captions, the fuel line (bound, 30)
//   0x8E38..0x8F2B  condition, legal status and rating captions, words and tables
//   0x92FB  12  the system name in deep space
//   0x9307..0xA3DF  promotion, offer and mission texts; 0x9972 the reward's digit (bound)
//   0xA3E0  40  the missile and laser places on the ship picture
#include <string.h>

#include "standin/image.h"
#include "standin/page_text.h"

namespace {

enum {
    TITLE = 15,
    CAPTION = 16,  // orange labels of the status page
    VALUE = 15,
    NOTE = 14,
    TEXT_X = 24,
    GO_ON_Y = 150,
};

const standin_line go_on = {TEXT_X, GO_ON_Y, NOTE, "Press any key to go on."};

const standin_ds_text plain[] = {
    {0x8607, 0x8610, "Captain", "siege reward title word"},
    {0x891F, 0x8929, "Mission", "mission page title"},
    {0x8929, 0x8938, "Special offer", "offer page title"},
    {0x8938, 0x894D, "Promotion", "promotion page title"},
    {0x8E49, 0x8E52,
     "\x01\x0f"
     "Docked",
     "condition when docked"},
    {0x92FB, 0x9307, "Deep space", "deep-space system name"},
};

// Words reached through pointer tables: packed one after another from `at`.
void words(standin_image *img, uint16_t table, uint16_t at, uint16_t next,
           std::initializer_list<const char *> list, const char *what)
{
    int i = 0;
    for (const char *w : list) {
        standin_poke_u16(img, standin_ds(table + 2 * i), at);
        at = (uint16_t)(standin_put_text(img, standin_ds(at), standin_ds(next), w, what) -
                        standin_ds(0));
        ++i;
    }
}

// A bound text's boot value: exactly its size, zero-padded.
void bound(standin_image *img, uint16_t at, int size, const char *s, int length, const char *what)
{
    uint8_t b[64] = {0};
    memcpy(b, s, (size_t)length);
    standin_put(img, standin_ds(at), b, (size_t)size, what);
}

void status_page(standin_image *img)
{
    standin_put_ds_texts(img, plain);
    standin_put_lines(img, 0x8DC0, 0x8DD8, "stowaway caption",
                      {{174, 32, CAPTION, "Also aboard:"}});
    standin_put_lines(img, 0x8DD8, 0x8DE6, "mission cargo caption", {{174, 44, VALUE, "Refugees"}});
    // Five digits, a space and the word; its plural's s and the NUL are written live.
    bound(img, 0x8DE6, 15, "    0 furball", 13, "stowaway line");
    standin_put_lines(img, 0x8DF5, 0x8E02, "present system caption",
                      {{20, 25, CAPTION, "System:"}});
    standin_put_lines(img, 0x8E02, 0x8E14, "selected system caption",
                      {{20, 40, CAPTION, "Jump target:"}});
    // Light years at byte 9 and tenths at 11 (in the value colour); the copy after "000" at
    // bytes 25..29 stays behind the NUL.
    const char fuel[] = "Fuel:\x01\x0f  7.0 light years\0"
                        "00070";
    bound(img, 0x8E14, 30, fuel, (int)sizeof fuel - 1, "fuel line");
    standin_put_lines(img, 0x8E38, 0x8E49, "condition caption", {{20, 85, CAPTION, "Condition:"}});
    standin_put_lines(img, 0x8E71, 0x8E84, "legal status caption",
                      {{20, 100, CAPTION, "Legal status:"}});
    standin_put_lines(img, 0x8EA2, 0x8EAF, "rating caption", {{20, 115, CAPTION, "Rating:"}});
    standin_claim_range(img, standin_ds(0x8E52), 8, "condition pointers");
    words(img, 0x8E52, 0x8E5A, 0x8E71, {"Red", "Green", "Yellow", "Blue"}, "condition words");
    standin_claim_range(img, standin_ds(0x8E84), 6, "legal status pointers");
    words(img, 0x8E84, 0x8E8A, 0x8EA2, {"Clean", "Offender", "Fugitive"}, "legal status words");

    // Kills needed for each rating; the ninth rating's text is the top one.
    static const uint16_t thresholds[9] = {8, 24, 64, 160, 400, 1000, 2200, 4800, 0xFFFF};
    for (int i = 0; i < 9; i++)
        standin_poke_u16(img, standin_ds(0x8EAF + 2 * i), thresholds[i]);
    standin_claim_range(img, standin_ds(0x8EAF), 18, "rating thresholds");
    standin_claim_range(img, standin_ds(0x8EC1), 18, "rating pointers");
    words(img, 0x8EC1, 0x8ED3, 0x8F24,
          {"Rookie", "Cadet", "Wingman", "Skirmisher", "Veteran", "Marksman", "Ace", "Nemesis"},
          "rating words");
    standin_poke_u16(img, standin_ds(0x8EC1 + 16), 0x8F24);
    standin_put_text(img, standin_ds(0x8F24), standin_ds(0x8F2C), "Legend", "top rating word");
}

// Where the fitted items sit on the ship picture (its halves at (32, 144) and (176, 144)).
void ship_places(standin_image *img)
{
    // Missiles under the wings, {u16 x, u16 y}.
    static const uint16_t missiles[8] = {122, 172, 138, 172, 154, 172, 170, 172};
    for (int i = 0; i < 8; i++)
        standin_poke_u16(img, standin_ds(0xA3E0 + 2 * i), missiles[i]);
    standin_claim_range(img, standin_ds(0xA3E0), 16, "missile places");
    // Two pictures per mount, added to the type's first laser picture: its direction
    // (forward, back, up, down), then {u16 x, u8 y} of the eight pictures.
    static const uint8_t direction[8] = {0, 0, 1, 1, 2, 2, 3, 3};
    standin_put(img, standin_ds(0xA3F0), direction, 8, "laser mount pictures");
    static const int places[8][2] = {{34, 163},  {46, 166},  {288, 150}, {288, 160},
                                     {128, 147}, {214, 143}, {128, 171}, {214, 172}};
    uint8_t b[24];
    for (int k = 0; k < 8; k++) {
        b[3 * k] = (uint8_t)places[k][0];
        b[3 * k + 1] = (uint8_t)(places[k][0] >> 8);
        b[3 * k + 2] = (uint8_t)places[k][1];
    }
    standin_put(img, standin_ds(0xA3F8), b, sizeof b, "laser mount places");
}

// The mission-1 reward: the hundreds digit of the sum is a live byte at 0x9972, so the
// text before it fills the bytes up to it exactly.
void cargo_reward(standin_image *img)
{
    const uint16_t at = 0x993F, digit = 0x9972, next = 0x99A0;
    std::vector<uint8_t> head = standin_lines(
        {{TEXT_X, 40, VALUE, "The refugees are safe."}, {TEXT_X, 52, VALUE, "You are paid 1"}}, 0);
    size_t want = (size_t)(digit - at);
    if (head.size() > want)
        standin_fail("the cargo reward text is %zu bytes before its digit; %zu fit", head.size(),
                     want);
    // Spaces at the end of the first line (not seen) bring the digit to its place.
    size_t first_end = 5 + strlen("The refugees are safe.");
    head.insert(head.begin() + (long)first_end, want - head.size(), ' ');
    standin_put(img, standin_ds(at), head.data(), head.size(), "cargo reward text");
    standin_put(img, standin_ds(digit), "0", 1, "cargo reward digit");
    std::vector<uint8_t> tail = standin_lines({{0, 0, VALUE, "00.0 credits."}, go_on});
    tail.erase(tail.begin(), tail.begin() + 5);  // continues the text: no header of its own
    if (tail.size() > (size_t)(next - digit - 1))
        standin_fail("the cargo reward's tail is %zu bytes; %d fit", tail.size(), next - digit - 1);
    standin_put(img, standin_ds(digit + 1), tail.data(), tail.size(), "cargo reward tail");
}

void arrival_pages(standin_image *img)
{
    standin_put_lines(img, 0x9307, 0x931F, "promotion caption",
                      {{TEXT_X, 40, NOTE, "Confirmed kills: "}});
    // After the kill count: the new rating follows in the value colour, then the last text.
    std::vector<uint8_t> t =
        standin_lines({{0, 0, NOTE, "."}, {TEXT_X, 56, NOTE, "Your rating is now "}});
    t.erase(t.begin(), t.begin() + 5);  // continues the caption: no header of its own
    if (t.size() > 0x934F - 0x931F)
        standin_fail("the promotion text is too long");
    standin_put(img, standin_ds(0x931F), t.data(), t.size(), "promotion text");
    std::vector<uint8_t> u = standin_lines({{0, 0, NOTE, "!"}, go_on});
    u.erase(u.begin(), u.begin() + 5);
    if (u.size() > 0x937B - 0x934F)
        standin_fail("promotion text 2 is too long");
    standin_put(img, standin_ds(0x934F), u.data(), u.size(), "promotion text 2");

    standin_put_lines(img, 0x937B, 0x9523, "offer text",
                      {{TEXT_X, 30, VALUE, "A trader hails you in the docking bay."},
                       {TEXT_X, 42, VALUE, "She sells furballs, the purring pets"},
                       {TEXT_X, 54, VALUE, "of the rim worlds, said to bring a"},
                       {TEXT_X, 66, VALUE, "ship good luck. One costs 5000.0"},
                       {TEXT_X, 78, VALUE, "credits."},
                       {TEXT_X, 100, NOTE, "Will you buy one? (Y/N)"}});

    // Mission 1: the nova. Offered with a question; the answer is printed under it.
    standin_put_lines(img, 0x9523, 0x95A9, "nova briefing",
                      {{TEXT_X, 30, VALUE, "This system's sun will go nova soon."},
                       {TEXT_X, 42, VALUE, "Carry refugees to any other system?"},
                       {TEXT_X, 54, NOTE, "Your hold will be emptied. (Y/N)"}});
    standin_put_lines(img, 0x95A9, 0x968D, "nova declined",
                      {{TEXT_X, 78, VALUE, "Then leave soon, commander:"},
                       {TEXT_X, 90, VALUE, "this sun will not wait for you."},
                       go_on});
    standin_put_lines(img, 0x968D, 0x9766, "nova accepted",
                      {{TEXT_X, 78, VALUE, "The refugees are aboard. Jump to"},
                       {TEXT_X, 90, VALUE, "any other system and dock there."},
                       {TEXT_X, 102, VALUE, "No fuel is sold to you until then."},
                       go_on});
    cargo_reward(img);

    // Mission 2: a pirate gang.
    standin_put_lines(img, 0x9D4F, 0x9E70, "gang briefing",
                      {{TEXT_X, 30, VALUE, "A gang of five pirate ships raids the"},
                       {TEXT_X, 42, VALUE, "trade lanes. They will strike within"},
                       {TEXT_X, 54, VALUE, "your next two jumps."},
                       {TEXT_X, 72, VALUE, "Destroy the gang and its leader, then"},
                       {TEXT_X, 84, VALUE, "dock at any station to report."},
                       go_on});
    standin_put_text(img, standin_ds(0x9766), standin_ds(0x9787), "The gang is broken",
                     "gang done title");
    standin_put_lines(img, 0x9E70, 0x9F3C, "gang done",
                      {{TEXT_X, 30, VALUE, "The gang's leader is dead and the"},
                       {TEXT_X, 42, VALUE, "lanes are safer. The bounties you"},
                       {TEXT_X, 54, VALUE, "earned on the way are yours."},
                       go_on});
    standin_put_lines(img, 0x9F3C, 0x9FA0, "gang done, every ship",
                      {{TEXT_X, 30, VALUE, "Not one ship of the gang is left."},
                       {TEXT_X, 42, VALUE, "Fine shooting, commander!"},
                       go_on});
    standin_put_lines(img, 0x9FA0, 0xA090, "gang done, device found",
                      {{TEXT_X, 30, VALUE, "The leader's wreck held a prototype:"},
                       {TEXT_X, 110, VALUE, "The navy lets you keep the device;"},
                       {TEXT_X, 122, VALUE, "it is fitted. Try it out in flight."},
                       go_on});

    // Missions 4..6: errands to a named system (the name is printed between the two texts).
    standin_put_lines(img, 0x99A0, 0x9A1E, "rogue briefing",
                      {{TEXT_X, 30, VALUE, "The navy tracks a rogue ship."},
                       {TEXT_X, 42, VALUE, "Its hideout: "}});
    standin_put_lines(img, 0x9A1E, 0x9A7D, "rogue briefing 2",
                      {{TEXT_X, 54, VALUE, "Destroy it there, then dock"},
                       {TEXT_X, 66, VALUE, "anywhere: 4000.0 credits."},
                       go_on});
    standin_put_lines(img, 0x9787, 0x981D, "rogue done",
                      {{TEXT_X, 30, VALUE, "The rogue ship is no more."},
                       {TEXT_X, 42, VALUE, "The navy pays you 4000.0 credits."},
                       go_on});
    standin_put_lines(img, 0x9A7D, 0x9B28, "courier briefing",
                      {{TEXT_X, 30, VALUE, "A governor's sealed parcel needs"},
                       {TEXT_X, 42, VALUE, "a courier. Deliver it to: "}});
    standin_put_lines(img, 0x9B28, 0x9BB1, "courier briefing 2",
                      {{TEXT_X, 54, VALUE, "Dock there: 5000.0 credits. Beware"},
                       {TEXT_X, 66, VALUE, "of Veduzadu scouts on the way."},
                       go_on});
    standin_put_lines(img, 0x981D, 0x98B8, "courier done",
                      {{TEXT_X, 30, VALUE, "The parcel is in the governor's hands."},
                       {TEXT_X, 42, VALUE, "You are paid 5000.0 credits."},
                       go_on});
    standin_put_lines(img, 0x9BB1, 0x9BEE, "convoy briefing",
                      {{TEXT_X, 30, VALUE, "Smugglers' base: "}});
    standin_put_lines(img, 0x9BEE, 0x9D4F, "convoy briefing 2",
                      {{TEXT_X, 42, VALUE, "Go there and destroy the ring's"},
                       {TEXT_X, 54, VALUE, "transports, 49 of them, to break it."},
                       {TEXT_X, 66, VALUE, "Then dock at any station for"},
                       {TEXT_X, 78, VALUE, "6000.0 credits."},
                       go_on});
    standin_put_lines(img, 0x98B8, 0x993F, "convoy done",
                      {{TEXT_X, 30, VALUE, "The smuggling ring is broken."},
                       {TEXT_X, 42, VALUE, "You are paid 6000.0 credits."},
                       go_on});

    // Missions 3 and 7: a station under siege.
    standin_put_lines(img, 0xA090, 0xA1EF, "siege briefing",
                      {{TEXT_X, 30, VALUE, "A Veduzadu fleet is about to besiege"},
                       {TEXT_X, 42, VALUE, "a station. Your next jump takes you"},
                       {TEXT_X, 54, VALUE, "there: break the siege, keep the"},
                       {TEXT_X, 66, VALUE, "station standing, and dock to report."},
                       go_on});
    standin_put_lines(img, 0xA1EF, 0xA3E0, "siege done",
                      {{TEXT_X, 30, VALUE, "The siege is broken and the"},
                       {TEXT_X, 42, VALUE, "station stands. The navy fits"},
                       {TEXT_X, 54, VALUE, "your ship with a cloak (use it"},
                       {TEXT_X, 66, VALUE, "in flight) and names you"},
                       {TEXT_X, 78, VALUE, "Captain."},
                       go_on});
}

}  // namespace

void standin_status(standin_image *img)
{
    status_page(img);
    ship_places(img);
    arrival_pages(img);
}

// Texts of the fights: the bounty message with room for its amount, the missile-lock prefix
// that runs on into the target's name, and the messages of kills and lost targets.
//
// Data-segment layout of the items placed here (DS offset, room):
//   0x805C  16  bounty message: bytes 7 and 8 become spaces and 9..12 the amount when a
//               bounty is paid; the NUL stays at byte 15
//   0x806C   1  NUL after the bounty message
//   0x806D  20  the lock message's first part, exactly 20 characters and no NUL: the
//               record's lock text follows it at 0x8081
//   0xAEC1  23  the hyperspace force beaten       0xAED8  26  the marked patrol destroyed
//   0xAF97  10  a kill without a bounty           0xB21B  25  the missile's target lost
#include <string.h>

#include "standin/image.h"

namespace {

enum {
    DS_BOUNTY = 0x805C,
    BOUNTY_SIZE = 17,
    DS_LOCK_PREFIX = 0x806D,
    LOCK_PREFIX_SIZE = 20,
};

const standin_ds_text texts[] = {
    {0xAEC1, 0xAED8, "Veduzadu force beaten", "force beaten message"},
    {0xAED8, 0xAEF2, "Rogue patrol destroyed", "mission target message"},
    {0xAF97, 0xAFA1, "No bounty", "no bounty message"},
    {0xB21B, 0xB234, "Missile target lost", "target lost message"},
};

}  // namespace

void standin_combat_texts(standin_image *img)
{
    // "Bounty:" then the two spaces and " 0.0" the payment overwrites, the unit, and NULs.
    static const char bounty[BOUNTY_SIZE] = "Bounty:   0.0Cr\0";
    static_assert(sizeof bounty == BOUNTY_SIZE, "bounty text and its two NULs");
    standin_put(img, standin_ds(DS_BOUNTY), bounty, BOUNTY_SIZE, "bounty message");
    static const char lock[] = "Missile locked onto ";
    static_assert(sizeof lock - 1 == LOCK_PREFIX_SIZE, "lock prefix is exactly 20 characters");
    standin_put(img, standin_ds(DS_LOCK_PREFIX), lock, LOCK_PREFIX_SIZE, "lock message prefix");
    standin_put_ds_texts(img, texts);
}

// The equipment page of the stand-in: its title and column headings, the laser mounts' names
// and the titles of the mount lists, and the page's refusals.
//
// Data-segment layout of the items placed here (DS offset, room):
//   0x88FA  11  page title
//   0x8D5A..0x8DBF  refusals: fitted already, hold too full to sell the extension, the
//               mining laser wants a scoop rig, the rig holds the mining laser, no fuel
//               during the nova evacuation
//   0x92E6  19  every mount is in use
//   0xAD64..0xAE19  four missiles, the mount list titles, tank already full, tank filled,
//               the mount names (20), the column headings (44)
#include "standin/image.h"
#include "standin/page_text.h"

namespace {

const standin_ds_text texts[] = {
    {0x88FA, 0x8900, "Gear", "equipment page title"},
    {0x8D5A, 0x8D6A, "Already fitted", "refusal: fitted"},
    {0x8D6A, 0x8D7A, "Unload first", "refusal: extension in use"},
    {0x8D7A, 0x8D94, "Needs a Scoop Rig first", "refusal: mining laser wants scoops"},
    {0x8D94, 0x8DAD, "Mining Laser needs it", "refusal: scoops hold the mining laser"},
    {0x8DAD, 0x8DC0, "Pumps shut: nova", "refusal: fuel during the evacuation"},
    {0x92E6, 0x92F9, "All mounts in use", "refusal: no free mount"},
    {0xAD64, 0xAD7C, "Missile racks are full", "refusal: four missiles"},
    {0xAD7C, 0xAD95, "Fit the laser where?", "mount list title: fit"},
    {0xAD95, 0xADAA, "Take it off where?", "mount list title: remove"},
    {0xADAA, 0xADC3, "The tank is full already", "refusal: tank above 250"},
    {0xADC3, 0xADDB, "Tank filled to the brim", "tank filled"},
};

}  // namespace

void standin_equipment(standin_image *img)
{
    standin_put_ds_texts(img, texts);
    // The four mounts in mount order (front, rear, the two sides), in 20 bytes.
    static const char mounts[] = "Fore\0Aft\0Left\0Right";
    standin_put(img, standin_ds(0xADDB), mounts, sizeof mounts, "laser mount names");
    standin_put_lines(img, 0xADEF, 0xAE1B, "equipment headings",
                      {{12, 11, 15, "Item"}, {189, 11, 15, "Buy"}, {266, 11, 15, "Sell"}});
}

// Flying to the station: closing in from afar, and docking by hand.
#ifndef BOT_DOCK_H
#define BOT_DOCK_H

// Flies into the station's slot by hand, steering and speed keys only (and the jump drive
// over a long way in): 1 once docked.
int bot_dock_by_hand(double seconds);
// Flies towards the station (on the jump drive where it runs) until it is no further than
// `distance`: 1 then.
int bot_close_in(double distance, double seconds);

#endif

// PLACEHOLDER for the flight frame: draws nothing and stays in flight.
#include "game/og_flight.h"

int og_flight_frame(og_game *g)
{
    (void)g;
    return 0;
}

int og_flight_resume(og_game *g)
{
    (void)g;
    return 0;
}

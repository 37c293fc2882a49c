// Picking a hyperspace target on the short-range chart, and the systems a jump reaches.
#ifndef BOT_CHART_H
#define BOT_CHART_H

// What the bot knows of a system, as the data page and the chart tell it.
struct bot_system {
    int number;
    int x, y;
    int government, economy, tech;
    int distance;  // tenths of a light year from the current system
    char name[9];
};

// The systems a jump can reach now (within the tank's range and the short-range chart),
// nearest first; returns how many were written (at most max).
int bot_systems_in_range(bot_system *out, int max);
// Opens the short-range chart, moves its cursor onto the system with the steering keys and
// presses the find button: 1 once that system is the selected one.
int bot_chart_select(const bot_system *s);

#endif

// The scenarios farfold-bot plays, one file each (scenario_*.cpp): each is a bot_scenario.
#ifndef BOT_SCENARIOS_H
#define BOT_SCENARIOS_H

#include "bot/run.h"

int bot_fight(bot_run *run);
int bot_trade(bot_run *run);
int bot_dock(bot_run *run);
int bot_autodock(bot_run *run);
int bot_die_load(bot_run *run);
int bot_pages(bot_run *run);
int bot_title(bot_run *run);

#endif

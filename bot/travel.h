// Sequences the scenarios share: the title to a new game, the arrival's questions, the
// launch, leaving the safe zone, a hyperspace jump.
#ifndef BOT_TRAVEL_H
#define BOT_TRAVEL_H

// Waits for the title and presses a key to leave its opening picture: 1 on the text page or
// the parade.
int bot_past_opening(void);
// Past the title's opening, the title's button that carries `command` pressed (on the text
// page, which passes it on, or on the parade), until done() holds: 1 then.
int bot_title_command(int command, int (*done)(void), const char *what);
// From wherever the run begins: through the title to a new game, docked with the arrival's
// pages acknowledged. 1 when docked.
int bot_new_game(void);
// Acknowledges whatever prompt the arrival sequence holds open (declining offers) until the
// docked pages run.
int bot_settle_docked(void);
// Launches from the station: 1 once in flight past the tunnel.
int bot_launch(void);
// Turns the ship onto a heading of the seed's choosing: the picture turned by any roll, then
// the nose by a pitch from `least` to `most` of the game's angle units (2048 a turn), as a
// player heading somewhere of their own.
int bot_turn_somewhere(int least, int most);
// Flies straight on at full speed until outside the safe zone and `margin` further.
int bot_leave_safe_zone(double margin);
// Starts the hyperspace countdown to the selected system and waits for the arrival.
int bot_hyperspace(void);

#endif

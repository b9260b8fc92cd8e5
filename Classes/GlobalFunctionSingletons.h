// Bringing the game's process-wide managers into being after the script boot, and letting go of
// them when the game ends.
#pragma once

// After the boot scripts have run: makes the game's managers (the waiting indicator, the
// receivers of server UI files and scripts, tables, chat, items, monsters, the map manager with
// its game scene), sets the music volume to 10 and loads the tables and language texts.
// Managers something made earlier are kept.
void initialization();
// Lets go of the managers of one game, each only when it exists; the next getSingleton of one
// makes it afresh. The engine's NetException, the script receiver, the tables and chat stay.
void finalization();
// finalization, then the director ends at its next loop.
void exitGame();

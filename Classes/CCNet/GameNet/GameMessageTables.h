// The message tables of the game's modules that read game messages, registered together with
// the id registry; the receiver registers its own table beside them. A new message is a row in
// its module's table; a new module adds its table here.
#pragma once

// Registers every module's table with WSNetMsgPool; calling it again changes nothing.
void registerModuleMessageTables();

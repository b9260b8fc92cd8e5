// A record with an array and number fields of several widths, bound by a module of its own that
// is generated for the tests with the game module's options (ScriptExportProbe.pkg): the game
// module binds no array yet, and this shows how its entries will convert and guard them.
#pragma once

struct lua_State;

struct ProbeCell {
    int value = 0;
};

struct ProbeRecord {
    ProbeCell cells[3];
    short small = 0;
    unsigned char byte = 0;
    unsigned int count = 0;
    float ratio = 0;
};

int tolua_scriptexport_probe_open(lua_State* tolua_S);

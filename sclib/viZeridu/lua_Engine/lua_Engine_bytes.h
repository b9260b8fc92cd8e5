// Engine entries that move raw bytes between scripts and the makers' streams. Script strings
// are immutable and may hold zero bytes: readers hand the bytes back as a new string, writers
// take at most the string's own length, and whole buffers go out with their length.
#pragma once

#include "tolua_entry.h"

namespace VIZeridu {
class SCDataTransStream;
class SCInputStream;
class SCOutputStream;
}  // namespace VIZeridu

// Written by hand in place of the generated entries (tolua++ skips a TOLUA_DISABLE_ name).
#define TOLUA_DISABLE_tolua_Engine_SCDataTransStream_read00
#define TOLUA_DISABLE_tolua_Engine_SCDataTransStream_getBuffer00
#define TOLUA_DISABLE_tolua_Engine_SCInputStream_readData00
#define TOLUA_DISABLE_tolua_Engine_SCOutputStream_getData00
// read(buffer, count) and readData(buffer, count): the boolean of the native read (all count
// bytes were there; the position moves only then) and the bytes read, or nil.
int tolua_Engine_SCDataTransStream_read00(lua_State* L);
int tolua_Engine_SCInputStream_readData00(lua_State* L);
// getBuffer() and getData(): every byte of the stream.
int tolua_Engine_SCDataTransStream_getBuffer00(lua_State* L);
int tolua_Engine_SCOutputStream_getData00(lua_State* L);

namespace engine_script {

// The writers: the string argument at index 2 and the count at index 3, clamped to the
// string's length (nil is empty, a negative count 0). The streams refuse what passes their
// 65535-byte limit whole.
bool writeBytes(VIZeridu::SCDataTransStream* stream, lua_State* L, const char*, unsigned short);
void writeData(VIZeridu::SCDataTransStream* stream, lua_State* L, const char*, unsigned short);
void writeData(VIZeridu::SCOutputStream* stream, lua_State* L, const char*, unsigned short);
VIZeridu::SCInputStream* inputStreamWithBuffer(lua_State* L, const char*, unsigned int);
VIZeridu::SCOutputStream* outputStreamWithBuffer(lua_State* L, const char*, unsigned short);

}  // namespace engine_script

/*
 * Script bindings that move raw bytes between scripts and the byte streams. Each reader entry
 * checks its arguments with checkedReader or checkedObject, reads into a fresh vector and returns
 * a boolean and a string built with an explicit length, so zero bytes survive. Getter entries push
 * the stream's whole buffer with its size. The engine_script writers take the string and count
 * through bytesArgument, which clamps the count to the string, and pass nothing on when the count
 * exceeds the stream's kMaxSize. Each exported entry runs its body through toluafix_guarded.
 */
#include "lua_Engine_bytes.h"

#include <cstdint>
#include <string>
#include <vector>

#include "SCDataTransStream.h"
#include "SCInputStream.h"
#include "SCOutputStream.h"

using namespace VIZeridu;

namespace {

constexpr int kBytes = 2;  // where the byte string stands, after the object or class table
// Stack index of the count argument, right after the string.
constexpr int kCount = 3;

// data always points somewhere, "" for nil, and count never exceeds the string's length.
struct Bytes {
    const char* data;
    uint32_t count;
};

// The string argument and how many of its bytes the count asks for, within the string.
Bytes bytesArgument(lua_State* L)
{
    size_t length = 0;
    // A nil string gives null here and becomes "" below; lua_tolstring also turns a number
    // argument into its text.
    const char* data = lua_type(L, kBytes) == LUA_TNIL ? nullptr : lua_tolstring(L, kBytes, &length);
    const double asked = lua_tonumber(L, kCount);
    uint32_t count = 0;
    if (asked > 0)  // NaN and negatives ask for nothing
        count = asked >= static_cast<double>(length) ? static_cast<uint32_t>(length) : static_cast<uint32_t>(asked);
    return {data ? data : "", count};
}

// The checking form's tests of an entry taking (buffer, count): the object, a string, a number
// and nothing more. Returns the object.
template <class T>
T* checkedReader(lua_State* L, const char* type, const char* argumentError, const char* selfError)
{
    tolua_Error err;
    // The checks stop at the first failure, and err then names the argument that failed.
    if (!tolua_isusertype(L, 1, type, 0, &err) || !tolua_isstring(L, 2, 0, &err) || !tolua_isnumber(L, 3, 0, &err) ||
        !tolua_isnoobj(L, 4, &err))
        toluafix_error(L, argumentError, &err);
    T* self = static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    if (!self)
        toluafix_error(L, selfError, nullptr);
    return self;
}

// The same for an entry without arguments.
template <class T>
T* checkedObject(lua_State* L, const char* type, const char* argumentError, const char* selfError)
{
    tolua_Error err;
    if (!tolua_isusertype(L, 1, type, 0, &err) || !tolua_isnoobj(L, 2, &err))
        toluafix_error(L, argumentError, &err);
    T* self = static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    if (!self)
        toluafix_error(L, selfError, nullptr);
    return self;
}

// On success the bytes are pushed with their size, so zero bytes are kept; on failure the second
// result is nil.
void pushRead(lua_State* L, bool ok, const std::vector<unsigned char>& bytes)
{
    lua_pushboolean(L, ok);
    if (ok)
        lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    else
        lua_pushnil(L);
}

int streamRead(lua_State* L)
{
    auto* self = checkedReader<SCDataTransStream>(L, "SCDataTransStream", "#ferror in function 'read'.",
                                                  "invalid 'self' in function 'read'");
    // Only the count matters: the string argument is type-checked, but its content is never read,
    // and a fresh buffer of count bytes is filled.
    const auto count = toluafix_tonumber<unsigned short>(L, kCount, 0);
    std::vector<unsigned char> bytes(count);
    const bool ok = self->read(bytes.data(), count);
    pushRead(L, ok, bytes);
    return 2;
}

int inputReadData(lua_State* L)
{
    auto* self = checkedReader<SCInputStream>(L, "SCInputStream", "#ferror in function 'readData'.",
                                              "invalid 'self' in function 'readData'");
    const auto count = toluafix_tonumber<unsigned int>(L, kCount, 0);
    // More than remains fails without moving: no need to make room for it.
    if (count > self->getRemainSize()) {
        pushRead(L, false, {});
        return 2;
    }
    std::vector<unsigned char> bytes(count);
    // The count is already known to fit the remaining bytes here, so the buffer never outgrows the
    // stream.
    const bool ok = self->readData(bytes.data(), count);
    pushRead(L, ok, bytes);
    return 2;
}

int streamGetBuffer(lua_State* L)
{
    auto* self = checkedObject<SCDataTransStream>(L, "SCDataTransStream", "#ferror in function 'getBuffer'.",
                                                  "invalid 'self' in function 'getBuffer'");
    // The stream's size sets the length, not a terminator, so the whole buffer goes out.
    lua_pushlstring(L, reinterpret_cast<const char*>(self->getBuffer()), self->getSize());
    return 1;
}

int outputGetData(lua_State* L)
{
    auto* self = checkedObject<SCOutputStream>(L, "SCOutputStream", "#ferror in function 'getData'.",
                                               "invalid 'self' in function 'getData'");
    const uint8_t* data = self->getData();
    // With no data yet, an empty string is returned rather than reading through null.
    lua_pushlstring(L, data ? reinterpret_cast<const char*>(data) : "", data ? self->getSize() : 0);
    return 1;
}

}  // namespace

int tolua_Engine_SCDataTransStream_read00(lua_State* L) { return toluafix_guarded<streamRead>(L); }
int tolua_Engine_SCInputStream_readData00(lua_State* L) { return toluafix_guarded<inputReadData>(L); }
int tolua_Engine_SCDataTransStream_getBuffer00(lua_State* L) { return toluafix_guarded<streamGetBuffer>(L); }
int tolua_Engine_SCOutputStream_getData00(lua_State* L) { return toluafix_guarded<outputGetData>(L); }

namespace engine_script {

// The last two parameters are ignored; the string and count come from the stack.
bool writeBytes(SCDataTransStream* stream, lua_State* L, const char*, unsigned short)
{
    const Bytes bytes = bytesArgument(L);
    // An oversized count returns false without writing, so the cast below can never truncate.
    if (bytes.count > SCDataTransStream::kMaxSize)
        return false;
    return stream->write(reinterpret_cast<const unsigned char*>(bytes.data), static_cast<unsigned short>(bytes.count));
}

void writeData(SCDataTransStream* stream, lua_State* L, const char*, unsigned short)
{
    const Bytes bytes = bytesArgument(L);
    // An oversized count is dropped without a word to the script.
    if (bytes.count <= SCDataTransStream::kMaxSize)
        stream->writeData(bytes.data, static_cast<unsigned short>(bytes.count));
}

void writeData(SCOutputStream* stream, lua_State* L, const char*, unsigned short)
{
    const Bytes bytes = bytesArgument(L);
    if (bytes.count <= SCOutputStream::kMaxSize)
        stream->writeData(bytes.data, static_cast<uint16_t>(bytes.count));
}

SCInputStream* inputStreamWithBuffer(lua_State* L, const char*, unsigned int)
{
    const Bytes bytes = bytesArgument(L);
    // The count is passed unclamped by any stream limit, since this factory takes an unsigned int
    // size.
    return SCInputStream::streamWithBuffer(bytes.data, bytes.count);
}

SCOutputStream* outputStreamWithBuffer(lua_State* L, const char*, unsigned short)
{
    const Bytes bytes = bytesArgument(L);
    // Too much for one stream: refused whole, as its writes are.
    if (bytes.count > SCOutputStream::kMaxSize)
        return SCOutputStream::stream();
    return SCOutputStream::streamWithBuffer(bytes.data, static_cast<uint16_t>(bytes.count));
}

}  // namespace engine_script

/*
 * Reads the transport mode from the defaults store, and writes it back only when the stored value
 * differs.
 */
#include "OVTransportMode.h"

#include "NSObjectExternal.h"
#include "OVStoreFile.h"

int OVTransportMode::current()
{
    const Json::Value value = OVStoreFile::defaults().value(kKey);
    return value.isNull() ? kUnknown : NSNullSafe::intValue(value);
}

void OVTransportMode::set(int mode)
{
    if (OVStoreFile::defaults().value(kKey) != Json::Value(mode))
        OVStoreFile::defaults().setValue(kKey, mode);
}

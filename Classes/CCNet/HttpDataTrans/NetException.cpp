/*
 * The singleton is created on first request and never freed. init returns true once per process
 * through a function-level static.
 */
#include "NetException.h"

NetException* NetException::_singleton = nullptr;

NetException* NetException::getSingleton()
{
    if (!_singleton)
        _singleton = new NetException();
    return _singleton;
}

bool NetException::init()
{
    static bool first = true;
    const bool wasFirst = first;
    first = false;
    return wasFirst;
}

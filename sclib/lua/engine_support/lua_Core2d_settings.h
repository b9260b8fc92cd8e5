// What the Core2d entries of the settings store and the sound facade need beside the engine:
// a store's box kept across purgeSharedUserDefault points at a destroyed store, so its entries
// raise the invalid-self error unless the box is the current store; and setResource, static
// for scripts, reaches the facade.
#pragma once

#include <string>

namespace core2d {
class CCUserDefault;
}  // namespace core2d

namespace core2d_script {

void checkCurrentStore(const char* entry, const core2d::CCUserDefault* store);

// Entries whose arguments do not change what must hold.
template <class... Rest>
void checkCurrentStore(const char* entry, const core2d::CCUserDefault* store, const Rest&...)
{
    checkCurrentStore(entry, store);
}

void setSoundResource(const char* name);

}  // namespace core2d_script

#define toluafix_guard_CCUserDefault_getBoolForKey(...) core2d_script::checkCurrentStore("getBoolForKey", __VA_ARGS__)
#define toluafix_guard_CCUserDefault_getIntegerForKey(...) core2d_script::checkCurrentStore("getIntegerForKey", __VA_ARGS__)
#define toluafix_guard_CCUserDefault_getFloatForKey(...) core2d_script::checkCurrentStore("getFloatForKey", __VA_ARGS__)
#define toluafix_guard_CCUserDefault_getDoubleForKey(...) core2d_script::checkCurrentStore("getDoubleForKey", __VA_ARGS__)
#define toluafix_guard_CCUserDefault_getStringForKey(...) core2d_script::checkCurrentStore("getStringForKey", __VA_ARGS__)
#define toluafix_guard_CCUserDefault_setBoolForKey(...) core2d_script::checkCurrentStore("setBoolForKey", __VA_ARGS__)
#define toluafix_guard_CCUserDefault_setIntegerForKey(...) core2d_script::checkCurrentStore("setIntegerForKey", __VA_ARGS__)
#define toluafix_guard_CCUserDefault_setFloatForKey(...) core2d_script::checkCurrentStore("setFloatForKey", __VA_ARGS__)
#define toluafix_guard_CCUserDefault_setDoubleForKey(...) core2d_script::checkCurrentStore("setDoubleForKey", __VA_ARGS__)
#define toluafix_guard_CCUserDefault_setStringForKey(...) core2d_script::checkCurrentStore("setStringForKey", __VA_ARGS__)

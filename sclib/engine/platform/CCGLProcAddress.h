// GL extension entry points that the GL library does not export by name; the platform's
// context knows where they are.
#pragma once

namespace core2d {

// The entry point of a GL extension function, or null when the context has none.
void* ccGLProcAddress(const char* name);

}  // namespace core2d

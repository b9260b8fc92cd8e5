// Entries of the game's script module whose code is the binding's own rather than one native
// operation (see GameNetSend.pkg).
#pragma once

#include <string>

#include "GameNetSend.h"

namespace scriptexport {

// Scripts give the role name and a value; the sender's third argument is always "1". The name
// goes back to the script unchanged.
inline void send_phpCreaterole(GameNetSend* self, std::string& roleName, int value)
{
    self->send_phpCreaterole(roleName, value, "1");
}

}  // namespace scriptexport

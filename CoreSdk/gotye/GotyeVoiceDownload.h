// Fetching received voice messages into the Documents folder, shared by the root view
// controller (messages of the open conversation and history batches) and the history store
// (every received message).
#pragma once

#include <string>

#include "GotyeMessage.h"

// A new random (version 4) UUID in its usual upper-case text form.
std::string newUUIDText();

// Asks the client to download the message's media into Documents/<new UUID> and records that
// path as the media's saved path. Each message is fetched once: media that already has a saved
// path keeps it, and media without a download address asks for nothing. Only voice messages.
void downloadVoiceMessage(const GotyeMessagePtr& message);

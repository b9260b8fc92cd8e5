// Checked reads of a game message body for handlers that must not take a damaged or cut-short
// value for a good one. Kept apart from WSTransData so that only their users depend on them.
#pragma once

#include <cstdint>

namespace HttpDataTrans {

class WSTransData;

// Reads the next value as a whole number: false, with the value 0, at the body's end or when
// the value there is no number or is cut short.
bool readWholeInt(WSTransData* msg, int32_t& value);

// Reads every value left in the body, so that nothing after it sees a half-read one; a damaged
// value ends the body.
void skipMessageBody(WSTransData* msg);

}  // namespace HttpDataTrans

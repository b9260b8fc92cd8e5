// Base64 (RFC 4648 alphabet) decoding for images embedded in particle files and the layer
// data of tile maps.
#pragma once

namespace core2d {

// Decodes inLength bytes. Bytes outside the alphabet are skipped, "=" ends the text and an
// unfinished last group without "=" is dropped. Returns the number of decoded bytes and
// sets *out to a new array (free with delete[]); on a malformed end returns 0 and sets *out
// to null.
int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out);

}  // namespace core2d

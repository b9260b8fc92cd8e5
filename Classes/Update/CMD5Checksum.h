// MD5 digests (RFC 1321) of files, as 32 upper-case hexadecimal digits: the resource updater
// checks downloaded packages against the checksum the update service sends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CMD5Checksum {
public:
    // The digest of the file's contents; empty when the file cannot be opened. A read error
    // ends the reading early, and the digest covers what was read. Safe on any thread.
    static std::string GetMD5(const std::string& path);

    CMD5Checksum();
    virtual ~CMD5Checksum() = default;

    void Update(const unsigned char* data, size_t length);
    // Pads, appends the bit length and returns the digest as text; the state is spent.
    std::string Final();
    // Folds one 64-byte block into the state.
    void Transform(const unsigned char* block);

private:
    unsigned char m_lpszBuffer[64];  // the partial block waiting for more bytes
    uint32_t m_nCount[2];            // message length in bits: low word, high word
    uint32_t m_lMD5[4];              // the state words A, B, C, D
};

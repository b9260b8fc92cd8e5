/*
 * Makes random UUID text and uses it to name the file a received voice message is fetched into
 * under Documents, recording that path on the message before the client downloads it.
 */
#include "GotyeVoiceDownload.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include "CCFileUtils.h"
#include "GotyeAPI.h"

std::string newUUIDText()
{
    static std::mt19937_64 generator{std::random_device{}()};
    uint8_t bytes[16];
    // Two 64-bit draws fill the 16 bytes, the lowest byte of each draw first.
    for (int i = 0; i < 16; i += 8) {
        const uint64_t r = generator();
        for (int j = 0; j < 8; ++j)
            bytes[i + j] = static_cast<uint8_t>(r >> (8 * j));
    }
    // Version 4 goes in the high nibble of byte 6 and the standard variant bits in byte 8, as
    // random UUIDs require.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);
    // 32 hex digits, 4 dashes and the terminating nul.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

void downloadVoiceMessage(const GotyeMessagePtr& message)
{
    // The service may hand the same message to several listeners: a second download into a
    // second file would leave the first one orphaned.
    if (!message || message->type != GotyeMessageTypeVoice || !message->media.savedPath.empty() ||
        message->media.downloadURL.empty())
        return;
    std::string documents = core2d::CCFileUtils::getDocumentsPath();
    // Trailing slashes are trimmed so the join adds exactly one, but a lone "/" is kept.
    while (documents.size() > 1 && documents.back() == '/')
        documents.pop_back();
    // Set before the request, so a repeated call for the same message sees the saved path and
    // returns early.
    message->media.savedPath = documents + "/" + newUUIDText();
    GotyeAPI::getInstance()->downloadResWithURL(message->media.downloadURL, message->media.savedPath);
}

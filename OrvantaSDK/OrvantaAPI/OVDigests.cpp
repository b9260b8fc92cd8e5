/*
 * Computes SHA-256 through OpenSSL and passes the request hash and the device scrambling on to
 * NSStringEncodeUtil.
 */
#include "OVDigests.h"

#include <openssl/evp.h>

#include "MD5Util.h"
#include "NSStringEncodeUtil.h"

std::string OVDigests::sha256(const std::string& text)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), out, &length, EVP_sha256(), nullptr);
    // EVP_Digest sets length to 32 for SHA-256, and hex turns those bytes into 64 digits.
    return MD5Util::hex(std::string(reinterpret_cast<const char*>(out), length), false);
}

std::string OVDigests::hash(const std::vector<std::string>& texts)
{
    return NSStringEncodeUtil::hashParam(texts);
}

std::string OVDigests::getEncriptString(const std::string& text)
{
    return NSStringEncodeUtil::base64Encoding(text);
}

// The operator transport's two costs per request, each against its reference in the same run:
// decoding a 100 KB message-list answer (character set, unescaping, parse) against jsoncpp's
// parse of the same bytes, and building one signed request (common query, "par_sig", encoded
// parameters) against snprintf of the same text plus one MD5.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include "CCFileUtils.h"
#include "OVCommonQuery.h"
#include "OVConnectionManager.h"
#include "OVPlatform.h"
#include "OVReplyDecoder.h"
#include "OVSigningSecrets.h"
#include "OVStoreFile.h"
#include "OVUtil.h"
#include "OrvantaAPI.h"

namespace {

// {"msg_code":2000,"msg_desc":"成功","msgs":[...]} of about 100 KB, Chinese texts and HTML bodies.
const std::string& listMessages()
{
    // The answer is built on the first call only, and every later caller gets the same bytes. Both
    // decoding benchmarks therefore read one identical buffer, and building it is never timed.
    static const std::string bytes = [] {
        Json::Value answer;
        answer["msg_code"] = 2000;
        answer["msg_desc"] = "成功";
        Json::StreamWriterBuilder writer;
        writer["indentation"] = "";
        writer["emitUTF8"] = true;
        // The whole answer is serialised again before each message is added, and the loop stops at
        // the first size of at least 100,000 bytes. The list therefore ends at most one message
        // past that size.
        for (int id = 1; Json::writeString(writer, answer).size() < 100 * 1000; ++id) {
            Json::Value m;
            m["id"] = id;
            m["sender_nickname"] = "奥凡客服";
            m["title"] = "第" + std::to_string(id) + "期活动开始了";
            m["url"] = "http://msg.example/detail?id=" + std::to_string(id);
            m["content_type"] = "2";
            m["content"] = "<p>亲爱的玩家，潜艇大战新版本已经上线，登录即可领取<b>金币</b>奖励。</p>";
            m["source"] = "system";
            m["publish_time"] = "2015-01-01 12:00:00";
            // Every third message (ids 3, 6, 9 and so on) is marked read and the rest unread, so
            // the list holds both values.
            m["read"] = id % 3 == 0 ? "1" : "0";
            answer["msgs"].append(m);
        }
        return Json::writeString(writer, answer);
    }();
    return bytes;
}

void BM_DecodeListMessages(benchmark::State& state)
{
    const std::string& bytes = listMessages();
    for (auto _ : state) {
        // The decoder is told the bytes are UTF-8. If an outcome has no answer, the benchmark is
        // reported as errored instead of passing as a fast run.
        OVReplyDecoder::Outcome outcome = OVReplyDecoder::decode("UTF-8", bytes);
        if (!outcome.answer)
            state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(outcome);
    }
    // Iterations times the buffer size gives a bytes-per-second figure that can be compared
    // directly with the jsoncpp line below.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_JsoncppParseListMessages(benchmark::State& state)
{
    const std::string& bytes = listMessages();
    // The builder and reader are made once, outside the loop, so each iteration times only the
    // parse.
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) {
        Json::Value value;
        std::string error;
        if (!reader->parse(bytes.data(), bytes.data() + bytes.size(), &value, &error))
            state.SkipWithError("not parsed");
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// The package set up as at start-up: identifiers, a channel file, a device id in its store.
void setUpPackage()
{
    // Both signing benchmarks call this, so the flag makes the set-up happen once per process and
    // later calls return at once.
    static bool s_done = false;
    if (s_done)
        return;
    s_done = true;
    // A fresh temporary tree holds a bundle directory with a channel file that sets channel 1000,
    // and a documents directory for the stores.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "bench-operator-reply";
    std::filesystem::create_directories(root / "OrvantaSDK.bundle");
    std::filesystem::create_directories(root / "data");
    std::ofstream(root / "OrvantaSDK.bundle" / "ChannelID.plist")
        << "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>ChannelID</key><string>1000</string>"
           "</dict></plist>\n";
    // The bundle and documents paths are set before the stores are reloaded, so the reload reads
    // from this tree.
    core2d::CCFileUtils::setBundlePath(root.string());
    core2d::CCFileUtils::setDocumentsPath((root / "data").string());
    OVStoreFile::reloadAll();
    OVPlatform* platform = OVPlatform::defaultOVPlatform();
    platform->setAppId("100081");
    platform->setAppKey("Vq7kD2pM");
    platform->setServerId("1");
    // The device id and channel are looked up here, before any timed loop, so their first-call
    // cost stays out of the measurements.
    OVUtil::DeviceUUID();
    OVUtil::ChannelId();
}

const OVParameters& checkParameters()
{
    // The account holds non-ASCII text, '+' and '@', all of which the URL encoding must escape.
    static const OVParameters p = {{"account", "玩家+1@example.cn"}, {"account_type", "3"}};
    return p;
}

void BM_BuildSignedRequest(benchmark::State& state)
{
    setUpPackage();
    const std::string base = "https://api.orvanta.invalid/";
    for (auto _ : state) {
        // As the account check builds it: one common query for the address and the signature.
        const OVCommonQuery common;
        // par_sig signs the account value and "3", which is the account_type value of the second
        // pair.
        const std::string& account = checkParameters()[0].second.asString();
        OVParameters parameters = checkParameters();
        parameters.emplace_back("par_sig", common.parSig({account, "3"}));
        // The common query's address for the path, plus the check parameters and par_sig, are
        // joined onto the base to give the full request address.
        std::string address =
            OVConnectionManager::addressWithBase(base, common.address("api/user/checkRegAccountValid"), parameters);
        benchmark::DoNotOptimize(address);
    }
}

// The same text from values known in advance, and the one digest of its signed list.
void BM_SnprintfAndOneMd5(benchmark::State& state)
{
    setUpPackage();
    // Everything up to the loop is prepared in advance: the encoded device values, the signature
    // and the encoded account.
    const std::string di = OVUtil::getEncriptString(OVUtil::DeviceUUID());
    const std::string sinfo = OVUtil::getEncriptString(OVUtil::sInfo());
    const std::string sig = OrvantaAPI::commonSignature();
    const std::string encoded = OVConnectionManager::encodeURL(checkParameters()[0].second.asString());
    const std::string salt = ovsecret::kSigningSalt;
    // The signed text is the salt split after its fourth character, with the common query's values
    // and the account pair placed between the two parts.
    const std::string signedText =
        salt.substr(0, 4) + "4.01000960x6402100081" + "1.0" + di + sinfo + "玩家+1@example.cn3" + salt.substr(4);
    // snprintf stops writing at 2048 bytes, but n still reports the full length.
    char text[2048];
    for (auto _ : state) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        EVP_Digest(signedText.data(), signedText.size(), digest, &size, EVP_md5(), nullptr);
        char hex[33];
        // The 16 MD5 bytes become 32 lowercase hex digits. Each call writes two digits plus a
        // terminator, which the next call overwrites, and the last terminator lands in hex[32].
        for (unsigned i = 0; i < 16; ++i)
            std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
        const int n = std::snprintf(
            text, sizeof(text),
            "%s%s?version=%s&cid=%s&ss=%s&pf=%s&appid=%s&sig=%s&sov=%s&server_id=%s&di=%s&sinfo=%s&account=%s"
            "&account_type=%s&par_sig=%s",
            "https://api.orvanta.invalid/", "api/user/checkRegAccountValid", "4.0", "1000", "960x640", "2", "100081",
            sig.c_str(), "1.0", "1", di.c_str(), sinfo.c_str(), encoded.c_str(), "3", hex);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(text);
    }
}

}  // namespace

// All four are reported in microseconds so the pairs compare on one scale.
BENCHMARK(BM_DecodeListMessages)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsoncppParseListMessages)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildSignedRequest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnprintfAndOneMd5)->Unit(benchmark::kMicrosecond);

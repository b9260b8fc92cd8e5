// The private result centre, the success rule and the kept login attempt.
#include "NSObjectExternal.h"
#include "OrvantaAPI.h"

struct OrvantaAPIState {
    // Holds one login attempt at a time; a later attempt overwrites its fields.
    Json::Value userEmiDic;  // null until the first login with a password or an emi
};

namespace {

OrvantaAPIState& state()
{
    // Made on first use and shared by every caller for the life of the program.
    static OrvantaAPIState s_state;
    return s_state;
}

}  // namespace

OVNotificationCenter* OrvantaAPI::resultCentre()
{
    return OVNotificationCenter::privateCenter();
}

std::string OrvantaAPI::nameWithOrvantaAPITag(int tag)
{
    // Turns a tag into its note name, e.g. 12 gives "API12"; listening and posting both use this.
    return "API" + std::to_string(tag);
}

void OrvantaAPI::listenTag(int tag, const void* observer, const std::string& action, Handler handler)
{
    resultCentre()->addObserverOnce(observer, nameWithOrvantaAPITag(tag), action, std::move(handler));
}

void OrvantaAPI::listenTag(int tag, const void* observer, const std::string& action, const void* sender,
                           Handler handler)
{
    // Registers only when no sender is given; with a sender it registers nothing, as result notes
    // carry no sender.
    if (!sender)
        listenTag(tag, observer, action, std::move(handler));
}

void OrvantaAPI::clearlistenTag(int tag, const void* observer)
{
    resultCentre()->removeObserver(observer, nameWithOrvantaAPITag(tag));
}

void OrvantaAPI::clearListener(const void* observer)
{
    resultCentre()->removeObserver(observer);
}

const Json::Value& OrvantaAPI::responseOf(const OVNotification& note)
{
    // Empty when the note has no response, so callers can test isNull instead of checking for the
    // key.
    static const Json::Value s_none;
    const Json::Value* response = note.userInfo.isObject() ? note.userInfo.find(kInfoResponse, kInfoResponse + 8) : nullptr;
    return response ? *response : s_none;
}

int64_t OrvantaAPI::codeOf(const Json::Value& answer)
{
    if (!answer.isObject())
        return 0;
    const Json::Value& code = answer[kErrorCode];
    // Numbers and numeric text are both read as the code; true and false are numeric in JSON, so
    // they are excluded and give 0, as do other types.
    if (code.isNumeric() && !code.isBool())
        return NSNullSafe::intValue(code);
    if (code.isString())
        return NSNullSafe::intValue(code);
    return 0;
}

uint64_t OrvantaAPI::sequenceOf(const OVNotification& note)
{
    const Json::Value* seq =
        note.userInfo.isObject() ? note.userInfo.find(kInfoSequence, kInfoSequence + 3) : nullptr;
    return seq && seq->isUInt64() && !seq->isBool() ? seq->asUInt64() : 0;
}

bool OrvantaAPI::isSuccessNotification(const OVNotification& note)
{
    const Json::Value& response = responseOf(note);
    if (response.isNull())
        return false;
    // A response with no error-message member, or one that is not an object, counts as success;
    // only one with a message is judged by its code, e.g. code "2000" as text passes and 1001
    // fails.
    if (!response.isObject() || !response.isMember(kErrorMsg))
        return true;
    return codeOf(response) == 2000;
}

void OrvantaAPI::postResult(int tag, const char* key, Json::Value value, uint64_t sequence, const OVStandardBox& box)
{
    Json::Value info(Json::objectValue);
    info[key] = std::move(value);
    info[kInfoTag] = static_cast<Json::UInt>(tag);
    // Sequence 0 is left out, and sequenceOf gives 0 for a missing one, so 0 means none both ways.
    if (sequence != 0)
        info[kInfoSequence] = static_cast<Json::UInt64>(sequence);
    // The box fields are written only when there is box text, which is what standardBoxOf looks
    // for.
    if (!box.text.empty()) {
        info[kInfoBox] = box.text;
        info[kInfoBoxAfter] = box.afterHandling;
    }
    resultCentre()->postNotification(OVNotification(nameWithOrvantaAPITag(tag), {}, std::move(info)));
}

OVStandardBox OrvantaAPI::standardBoxOf(const OVNotification& note)
{
    if (!note.userInfo.isObject() || !note.userInfo[kInfoBox].isString())
        return {};
    // The after-handling flag is true only for a JSON true, not for 1 or "true".
    return {note.userInfo[kInfoBox].asString(), note.userInfo[kInfoBoxAfter] == Json::Value(true)};
}

void OrvantaAPI::rememberLoginAttempt(const std::string& userName, const std::optional<std::string>& password,
                                      const std::optional<std::string>& emi)
{
    if (!password && !emi)
        return;
    Json::Value& kept = state().userEmiDic;
    if (!kept.isObject())
        kept = Json::Value(Json::objectValue);
    kept["username"] = userName;
    // A password wins when both are given: the emi is then kept empty, and with only an emi the
    // password is kept empty.
    kept["password"] = password ? *password : "";
    kept["emi"] = password ? "" : *emi;
}

void OrvantaAPI::forgetLoginPassword()
{
    Json::Value& kept = state().userEmiDic;
    // Clears only the password, keeping the name and emi for a later emi login.
    if (kept.isObject() && kept.isMember("password"))
        kept["password"] = "";
}

const Json::Value& OrvantaAPI::userEmiDic()
{
    return state().userEmiDic;
}

void OrvantaAPI::resetForTesting()
{
    // Drops the kept attempt and every observer of the private centre.
    state() = OrvantaAPIState();
    resultCentre()->removeAllObservers();
}

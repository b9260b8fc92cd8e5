/*
 * Builds each start-up record from a decoded JSON value, returning null for anything but an object
 * and reading each field through the OVRecordFields helpers. InitInfoWithDictionary fills the
 * nested message-polling and registration-limit records directly but keeps the four lists as raw
 * JSON. The record accessors turn a list into records only when called, so a malformed element
 * affects only that accessor's result.
 */
#include "OVInitInfo.h"

#include "OVRecordFields.h"

using namespace ovrecord;

namespace {

// A non-list gives an empty vector. Elements the factory rejects (null) are dropped and the rest
// keep their order, so [object, 5, object] gives two records.
template <typename Record, typename Factory>
std::vector<std::shared_ptr<Record>> recordsOf(const Json::Value& list, Factory factory)
{
    std::vector<std::shared_ptr<Record>> out;
    if (!list.isArray())
        return out;
    for (const Json::Value& element : list)
        if (auto record = factory(element))
            out.push_back(std::move(record));
    return out;
}

}  // namespace

std::shared_ptr<msgLoopAction> msgLoopAction::msgLoopActionWithDictionary(const Json::Value& d)
{
    // Every factory below starts with this check, so callers must handle a null record.
    if (!d.isObject())
        return nullptr;
    auto r = std::make_shared<msgLoopAction>();
    r->fqcy_msg = integer(d, "fqcy_msg");
    r->fqcy_ann = integer(d, "fqcy_ann");
    r->fqcyUrl = text(d, "fqcy_url");
    return r;
}

std::shared_ptr<regLimit> regLimit::regLimitWithDictionary(const Json::Value& d)
{
    if (!d.isObject())
        return nullptr;
    auto r = std::make_shared<regLimit>();
    r->username_min = integer(d, "username_min");
    r->username_max = integer(d, "username_max");
    r->password_min = integer(d, "password_min");
    r->password_max = integer(d, "password_max");
    r->allow_chinese = integer(d, "allow_chinese");
    return r;
}

std::shared_ptr<third_login> third_login::thirdloginWithDictionary(const Json::Value& d)
{
    if (!d.isObject())
        return nullptr;
    auto r = std::make_shared<third_login>();
    r->type = integer(d, "type");
    r->support = integer(d, "support");
    r->pic = text(d, "pic");
    r->picPressed = text(d, "pic_press");
    r->url = text(d, "url");
    r->title = text(d, "title");
    return r;
}

std::shared_ptr<adv> adv::advWithDictionary(const Json::Value& d)
{
    if (!d.isObject())
        return nullptr;
    auto r = std::make_shared<adv>();
    r->adId = text(d, "id");
    r->title = text(d, "title");
    r->pic = text(d, "pic");
    r->url = text(d, "url");
    r->trigger_point = integer(d, "trigger_point");
    return r;
}

std::shared_ptr<frequency_limit> frequency_limit::frequencylimitWithDictionary(const Json::Value& d)
{
    if (!d.isObject())
        return nullptr;
    auto r = std::make_shared<frequency_limit>();
    r->res = text(d, "res");
    r->interval = integer(d, "interval");
    r->times = integer(d, "times");
    r->roll = boolean(d, "roll");
    return r;
}

std::shared_ptr<OVInitInfo> OVInitInfo::InitInfoWithDictionary(const Json::Value& d)
{
    if (!d.isObject())
        return nullptr;
    auto r = std::make_shared<OVInitInfo>();
    r->msgCode = text(d, "msg_code");
    r->msgDesc = text(d, "msg_desc");
    r->sov = text(d, "sov");
    // Each nested record is null unless object() yields a JSON object, since the factory rejects
    // anything else.
    r->msg_loop_action = msgLoopAction::msgLoopActionWithDictionary(object(d, "msg_loop_action"));
    r->reg_limit = regLimit::regLimitWithDictionary(object(d, "reg_limit"));
    // The list() results are stored unchecked; recordsOf checks again that each one is an array.
    r->third_regists = list(d, "third_regists");
    r->advs = list(d, "advs");
    r->third_logins = list(d, "third_logins");
    r->frequency_limits = list(d, "frequency_limits");
    return r;
}

std::vector<std::shared_ptr<third_login>> OVInitInfo::thirdLoginRecords() const
{
    return recordsOf<third_login>(third_logins, third_login::thirdloginWithDictionary);
}

std::vector<std::shared_ptr<third_login>> OVInitInfo::thirdRegistRecords() const
{
    // Registration ways share the login record's layout and factory.
    return recordsOf<third_login>(third_regists, third_login::thirdloginWithDictionary);
}

std::vector<std::shared_ptr<adv>> OVInitInfo::advRecords() const
{
    return recordsOf<adv>(advs, adv::advWithDictionary);
}

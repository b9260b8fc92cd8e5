/*
 * Builds the update-check record from a decoded answer through the ovrecord readers, so absent
 * keys keep their defaults.
 */
#include "OVNewVersionIPA.h"

#include "OVRecordFields.h"

using namespace ovrecord;

std::shared_ptr<OVNewVersionIPA> OVNewVersionIPA::newVersionWithDictionary(const Json::Value& d)
{
    if (!d.isObject())
        return nullptr;
    auto r = std::make_shared<OVNewVersionIPA>();
    r->msgCode = text(d, "msg_code");
    r->msgDesc = text(d, "msg_desc");
    r->version_code = text(d, "version_code");
    r->version_name = text(d, "version_name");
    r->download_url = text(d, "download_url");
    // "force" goes through the lenient boolean reader, so 1, true or "1" all force the update.
    r->isForce = boolean(d, "force");
    r->updateContent = text(d, "msg");
    r->size = floating(d, "size");
    r->time = text(d, "time");
    return r;
}

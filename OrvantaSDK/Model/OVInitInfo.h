// The operator's start-up answer, kept for the process. Its records are read by the request and
// screen code; this declaration is what the utilities hold.
#pragma once

#include <memory>

class OVInitInfo {
public:
    virtual ~OVInitInfo() = default;
};
using OVInitInfoPtr = std::shared_ptr<OVInitInfo>;

// One kept message record of the message server.
class OVSystemMsgInfo;
using OVSystemMsgInfoPtr = std::shared_ptr<OVSystemMsgInfo>;

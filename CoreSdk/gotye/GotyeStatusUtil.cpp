/*
 * Looks up the fixed text of a messaging service status code in a small table.
 */
#include "GotyeStatusUtil.h"

namespace {

struct Status {
    int32_t code;
    const char* text;
};

const Status kStatuses[] = {
    {0, "一切正常"},
    {201, "appkey错误"},
    {300, "连接服务器超时"},
    {301, "验证失败"},
    {302, "登录服务器失败"},
    {303, "用户在另外一个客户端登录，您已被强制下线！"},
    {304, "连接服务器失败"},
    {305, "注册用户失败"},
    {306, "权限不足"},
    {400, "房间不存在"},
    {401, "房间已满，请稍后再试"},
    {402, "您不在该房间内，请重新进入"},
    {420, "群不存在"},
    {421, "无效的操作"},
    {422, "用户不在群中"},
    {500, "您已被禁言，如需恢复请与管理员联系!"},
    {501, "该用户不存在"},
    {502, "不允许给自己发消息"},
    {503, "抢麦失败"},
    {504, "您说话时间太长了，请休息一下吧"},
    {700, "参数错误"},
    {9999, "未知错误"},
};

}  // namespace

const char* GotyeStatusUtil::statusMessage(int32_t code)
{
    // A linear scan where the first entry with the code wins; any code not listed falls through to
    // the generic text.
    for (const Status& s : kStatuses)
        if (s.code == code)
            return s.text;
    return "ERROR";
}

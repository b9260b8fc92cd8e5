// Member-area and wallet requests: GET at the API server's https base, the error box on, the
// common query after the path's own "?act=..." (so the address holds two "?"), no "par_sig".
#include "OVServerConfig.h"
#include "OrvantaAPI.h"

namespace {

void member(const char* path, const OVParameters& parameters, int tag)
{
    // GET is called without the last flag, so its default applies; urlStringWithMethod appends the
    // common query to a path that already holds "?act=", and GET adds the given parameters to
    // that.
    OrvantaAPI::GET(OrvantaAPI::urlStringWithMethod(path), parameters, OVServerConfig::shared().apiTlsBase, tag);
}

}  // namespace

void OrvantaAPI::AccountInformation()
{
    // Asks for the member's account details with no parameters of its own.
    member("open/member/?act=accountinfo", {}, OrvantaAPITagAccountInformation);
}

void OrvantaAPI::AccountOVMoney()
{
    member("open/pay-async/?act=get_wallet_money", {}, OrvantaAPITagAccountOVMoney);
}

void OrvantaAPI::payAccountInformation()
{
    member("open/pay-async/?act=payaccountinfo", {}, OrvantaAPITagPayAccountInformation);
}

void OrvantaAPI::accountRechargeHistoryWithStartPos(int startPos)
{
    // History pages hold 5 entries each; startpos is passed as a number, while the message list
    // below passes its values as text.
    member("open/pay-async/?act=newchargehistory", {{"startpos", startPos}, {"limit", 5}},
           OrvantaAPITagRechargeHistory);
}

void OrvantaAPI::accountConsumeHistoryWithStartPos(int startPos)
{
    member("open/pay-async/?act=newconsumehistory", {{"startpos", startPos}, {"limit", 5}},
           OrvantaAPITagConsumeHistory);
}

void OrvantaAPI::GetListMessage(int pageNo)
{
    // Message pages hold 10 entries; pageNo is turned into text before sending.
    member("open/member/?act=listmsg", {{"pageNo", std::to_string(pageNo)}, {"pageSize", "10"}},
           OrvantaAPITagListMessage);
}

void OrvantaAPI::SetPayPassword(const std::string& password, const std::string& rePassword)
{
    member("open/pay-async/?act=set_psw", {{"password", password}, {"rePass", rePassword}},
           OrvantaAPITagSetPayPassword);
}

void OrvantaAPI::ModifyPassword(const std::string& oldPassword, const std::string& password,
                                const std::string& rePassword)
{
    // Sends the old password and the new one twice; the server compares password with rePass.
    member("open/member/?act=modifyPassword", {{"oldPassword", oldPassword}, {"password", password}, {"rePass", rePassword}},
           OrvantaAPITagModifyPassword);
}

void OrvantaAPI::VerifyPassword(const std::string& oldPassword, const std::string& password,
                                const std::string& rePassword)
{
    // Sends the same action and fields as ModifyPassword; only the tag differs, so listeners can
    // tell which screen asked.
    member("open/member/?act=modifyPassword", {{"oldPassword", oldPassword}, {"password", password}, {"rePass", rePassword}},
           OrvantaAPITagVerifyPassword);
}

void OrvantaAPI::VerficationCodeWithBindPhone(const std::string& phone)
{
    member("open/member/?act=sendVerifyCode", {{"number", phone}}, OrvantaAPITagBindPhoneCode);
}

void OrvantaAPI::BindPhone(const std::string& code)
{
    member("open/member/?act=bindNumber", {{"code", code}}, OrvantaAPITagBindPhone);
}

void OrvantaAPI::getVerfifyAccountProtectcode(const std::string& phone)
{
    member("open/member/?act=getverfifyaccountprotectcode", {{"number", phone}}, OrvantaAPITagAccountProtectCode);
}

void OrvantaAPI::VerifyAccountDetail(const std::string& code)
{
    // Shares its action with VerifyPasswordProtect but sends "verifycode" instead of "answer".
    member("open/member/?act=verifyaccoountprotect", {{"verifycode", code}}, OrvantaAPITagVerifyAccountDetail);
}

void OrvantaAPI::BindPasswordProtectQuestion(const std::string& question, const std::string& answer)
{
    member("open/member/?act=changepwdprotect", {{"question", question}, {"answer", answer}},
           OrvantaAPITagBindPasswordProtect);
}

void OrvantaAPI::VerifyPasswordProtect(const std::string& answer)
{
    member("open/member/?act=verifyaccoountprotect", {{"answer", answer}}, OrvantaAPITagVerifyPasswordProtect);
}

void OrvantaAPI::findPwdVerifyAccount(const std::string& userName)
{
    // Uses the same tag as the register-verification requests, so listeners on that tag receive
    // both results.
    member("open/member/?act=quesFindPsw_1", {{"username", userName}}, OrvantaAPITagVerifyRegister);
}

void OrvantaAPI::findPwdVerifyProtect(const std::string& answer, const std::string& mid)
{
    // The second find-password step takes either an answer or a code; the one not used is sent
    // empty.
    member("open/member/?act=quesFindPsw_2", {{"mid", mid}, {"answer", answer}, {"verifycode", ""}},
           OrvantaAPITagFindPwdVerifyProtect);
}

void OrvantaAPI::findPwdVerifySMSCode(const std::string& code, const std::string& mid)
{
    member("open/member/?act=quesFindPsw_2", {{"mid", mid}, {"answer", ""}, {"verifycode", code}},
           OrvantaAPITagFindPwdVerifySMS);
}

void OrvantaAPI::findPwdResetPassword(const std::string& password, const std::string& mid)
{
    // Sends the new password as both fields, so the server's match check always passes.
    member("open/member/?act=quesFindPsw_3", {{"mid", mid}, {"password", password}, {"rePass", password}},
           OrvantaAPITagFindPwdResetPassword);
}

void OrvantaAPI::findPwdSendVerficationCodeToPhone(const std::string& phone, const std::string& mid)
{
    member("open/member/?act=sendfindpwdsms", {{"number", phone}, {"mid", mid}}, OrvantaAPITagFindPwdSendSMS);
}

void OrvantaAPI::findPwdSendResetURLToEmail(const std::string& email, const std::string& mid)
{
    // Only this member request adds a signature, the common one, as its own "sig" field.
    member("open/member/?act=sendfindpwdemail", {{"email", email}, {"mid", mid}, {"sig", commonSignature()}},
           OrvantaAPITagFindPwdSendEmail);
}

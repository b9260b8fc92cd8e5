// operator-account-seed DATA_DIR
// Saves the operator stand-in's known account (member id, name and emi) in the package's store
// of that data folder, as a login on this device would have left it, so that unattended runs
// find a returning player's saved account.
#include <cstdio>
#include <string>

#include "CCFileUtils.h"
#include "FakeOperatorServer.h"
#include "OVStoreFile.h"
#include "OVUtil.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: operator-account-seed DATA_DIR\n");
        return 2;
    }
    core2d::CCFileUtils::setDocumentsPath(argv[1]);
    OVStoreFile::reloadAll();
    if (!OVStoreFile::keychain().isWritable()) {
        std::fprintf(stderr, "operator-account-seed: the store in %s cannot be written\n", argv[1]);
        return 1;
    }
    OVUtil::saveMidUserName(fakeoperator::kKnownAccountMid, fakeoperator::kKnownAccountName);
    OVUtil::saveMidPassword(fakeoperator::kKnownAccountMid, fakeoperator::kKnownAccountEmi);
    OVUtil::setDefaultMid(fakeoperator::kKnownAccountMid, false);
    if (OVUtil::allUserInformations().empty()) {
        std::fprintf(stderr, "operator-account-seed: the account was not saved in %s\n", argv[1]);
        return 1;
    }
    std::printf("operator-account-seed: account %s (%s) saved in %s\n", fakeoperator::kKnownAccountName,
                fakeoperator::kKnownAccountMid, argv[1]);
    return 0;
}

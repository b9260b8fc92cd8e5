// The operator package pointed at a stand-in operator server for one test: the server on
// ephemeral loopback ports, the package's servers, identifiers, channel id, data folder and
// stores set for it, a short request time-out, the network reported up, and the result notes
// of the tags a test listens to collected in order. Everything is put back when it goes.
// Header-only: only test executables that link the stand-in's library include it.
//
//     vqtest::OperatorStandIn operatorServer;
//     operatorServer.listen(OrvantaAPITagInit);
//     OrvantaAPI::initSDKInfo();
//     ASSERT_TRUE(operatorServer.waitForNotes(1));
//     EXPECT_TRUE(OrvantaAPI::isSuccessNotification(operatorServer.notes()[0]));
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "CCFileUtils.h"
#include "FakeOperatorServer.h"
#include "OVConnectionManager.h"
#include "OVPlatform.h"
#include "OVServerConfig.h"
#include "OVStoreFile.h"
#include "OVUIDevice.h"
#include "OVUIQueue.h"
#include "OVUtil.h"
#include "OrvantaAPI.h"
#include "OrvantaBundleWriter.h"
#include "TestDir.h"

namespace vqtest {

class OperatorStandIn {
public:
    static constexpr const char* kAppId = "100081";
    static constexpr const char* kAppKey = "Vq7kD2pM";

    // channelId empty: the bundle has no channel file.
    explicit OperatorStandIn(const std::string& channelId = "1000", double timeoutSeconds = 5)
    {
        m_bundlePath = core2d::CCFileUtils::getBundlePath();
        m_documentsPath = core2d::CCFileUtils::getDocumentsPath();
        m_config = OVServerConfig::shared();
        if (!channelId.empty())
            bundle.write("OrvantaSDK.bundle/ChannelID.plist", vqfixture::channelPlist(channelId));
        else
            bundle.write("OrvantaSDK.bundle/.keep", "");
        EXPECT_TRUE(server.start()) << "the operator stand-in cannot listen";
        pointPackageAt(bundle.path(), data.path(),
                       OVServerConfig::singleServer(server.httpBase(), server.httpsBase(), server.caFile()),
                       timeoutSeconds);
    }

    // Points the package at a stand-in: its folders, identifiers, servers and time-out, with the
    // network reported up. A child process that talks to its parent's stand-in calls it with the
    // parent's values.
    static void pointPackageAt(const std::string& bundlePath, const std::string& dataPath,
                               const OVServerConfig& servers, double timeoutSeconds)
    {
        core2d::CCFileUtils::setBundlePath(bundlePath);
        core2d::CCFileUtils::setDocumentsPath(dataPath);
        OVStoreFile::reloadAll();
        OVUtil::resetForTesting();
        OrvantaAPI::resetForTesting();
        OVUtil::setCurrentVersion("7");
        OVUtil::setBundleIdentifier("com.velquorvusk.client");
        OVPlatform* platform = OVPlatform::defaultOVPlatform();
        platform->resetForTesting();
        platform->setAppId(kAppId);
        platform->setAppKey(kAppKey);
        platform->setMerchantId("20035");
        platform->setServerId("1");
        ovui::Device::setNetworkOverride(true);
        OVServerConfig::shared() = servers;
        OVServerConfig::shared().timeoutSeconds = timeoutSeconds;
    }

    ~OperatorStandIn()
    {
        settle();
        OrvantaAPI::resetForTesting();
        server.stop();
        OVServerConfig::shared() = m_config;
        ovui::Device::setNetworkOverride(std::nullopt);
        OVPlatform::defaultOVPlatform()->resetForTesting();
        core2d::CCFileUtils::setBundlePath(m_bundlePath);
        core2d::CCFileUtils::setDocumentsPath(m_documentsPath);
        OVStoreFile::reloadAll();
        OVUtil::resetForTesting();
    }

    // Collects the result notes of the tag from now on.
    void listen(int tag)
    {
        OrvantaAPI::listenTag(tag, this, "collect", [this](const OVNotification& note) { m_notes.push_back(note); });
    }
    const std::vector<OVNotification>& notes() const { return m_notes; }
    void clearNotes() { m_notes.clear(); }

    // Runs the main queue until that many notes have come (false after the time).
    bool waitForNotes(size_t count, int timeoutMs = 15000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (m_notes.size() < count) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            if (ovui::MainQueue::drain() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Lets every request in flight end and its note be posted.
    static void settle()
    {
        ovui::WorkQueue& queue = OVConnectionManager::current()->operationQueue();
        do {
            queue.waitUntilAllOperationsAreFinished();
        } while (ovui::MainQueue::drain() > 0);  // a reply may send again (the re-send over http)
    }

    // The stand-in's answer to a login of its known account (its menu entries and button
    // pictures), for tests to change and to sign in with.
    Json::Value knownAccountLogin()
    {
        const std::string body = server.defaultAnswer("oauth/sina/callback", {{"nick", fakeoperator::kKnownAccountName}}).body;
        Json::Value v;
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        EXPECT_TRUE(reader->parse(body.data(), body.data() + body.size(), &v, nullptr));
        return v;
    }

    // The error a failure note carries.
    static OVError errorOf(const OVNotification& note) { return *OVError::fromJson(note.userInfo[kInfoError]); }

    TestDir bundle;
    TestDir data;
    fakeoperator::FakeOperatorServer server;

private:
    std::vector<OVNotification> m_notes;
    OVServerConfig m_config;
    std::string m_bundlePath;
    std::string m_documentsPath;
};

}  // namespace vqtest

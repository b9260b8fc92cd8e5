#include "OVStoreFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "CCCommon.h"
#include "CCFileUtils.h"

namespace {

constexpr int kOwnerOnly = 0600;
constexpr auto kOwnerOnlyPerms = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
constexpr int kMaxDepth = 16;

std::unique_ptr<OVStoreFile>& keychainStore()
{
    static std::unique_ptr<OVStoreFile> s_store;
    return s_store;
}

std::unique_ptr<OVStoreFile>& defaultsStore()
{
    static std::unique_ptr<OVStoreFile> s_store;
    return s_store;
}

std::string inDocuments(const char* name)
{
    std::string dir = core2d::CCFileUtils::getWriteablePath();
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir + name;
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

OVStoreFile& OVStoreFile::keychain()
{
    auto& s = keychainStore();
    if (!s)
        s = std::make_unique<OVStoreFile>(inDocuments(kKeychainFile));
    return *s;
}

OVStoreFile& OVStoreFile::defaults()
{
    auto& s = defaultsStore();
    if (!s)
        s = std::make_unique<OVStoreFile>(inDocuments(kDefaultsFile));
    return *s;
}

void OVStoreFile::reloadAll()
{
    keychainStore().reset();
    defaultsStore().reset();
}

OVStoreFile::OVStoreFile(std::string path) : m_path(std::move(path))
{
    load();
}

bool OVStoreFile::parse(const std::string& bytes, Json::Value& root, std::string& error)
{
    if (bytes.size() > kMaxFileBytes) {
        error = "file too large";
        return false;
    }
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = kMaxDepth;
    builder["rejectDupKeys"] = true;
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string message;
    try {
        if (!reader->parse(bytes.data(), bytes.data() + bytes.size(), &parsed, &message)) {
            error = message.empty() ? "not JSON" : message;
            return false;
        }
    } catch (const std::exception& e) {
        error = e.what();  // nesting past the limit
        return false;
    }
    if (!parsed.isObject()) {
        error = "not an object";
        return false;
    }
    root = std::move(parsed);
    return true;
}

void OVStoreFile::load()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(m_path, ec);
    if (ec || !fs::exists(st)) {
        if (ec && ec != std::errc::no_such_file_or_directory) {
            core2d::CCLog("operator store: cannot look at %s: %s; kept read-only", m_path.c_str(), ec.message().c_str());
            m_writable = false;
        }
        return;
    }
    const fs::perms mode = st.permissions() & fs::perms::all;
    if (mode != kOwnerOnlyPerms) {
        core2d::CCLog("operator store: %s had mode %03o; reset to 600", m_path.c_str(), static_cast<unsigned>(mode));
        fs::permissions(m_path, kOwnerOnlyPerms, fs::perm_options::replace, ec);
        if (ec)
            core2d::CCLog("operator store: cannot change the mode of %s: %s", m_path.c_str(), ec.message().c_str());
    }
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        core2d::CCLog("operator store: cannot read %s: %s; kept read-only", m_path.c_str(), std::strerror(errno));
        m_writable = false;
        return;
    }
    std::string bytes;
    char buffer[16384];
    bool failed = false;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > kMaxFileBytes)
            break;
    }
    ::close(fd);
    if (failed) {
        core2d::CCLog("operator store: cannot read %s; kept read-only", m_path.c_str());
        m_writable = false;
        return;
    }
    std::string error;
    if (parse(bytes, m_root, error))
        return;
    m_root = Json::Value(Json::objectValue);
    const std::string aside = m_path + ".damaged";
    if (std::rename(m_path.c_str(), aside.c_str()) == 0) {
        core2d::CCLog("operator store: %s is damaged (%s); moved to %s", m_path.c_str(), error.c_str(), aside.c_str());
    } else {
        core2d::CCLog("operator store: %s is damaged (%s) and cannot be moved aside; kept read-only", m_path.c_str(),
                      error.c_str());
        m_writable = false;
    }
}

bool OVStoreFile::save()
{
    if (!m_writable)
        return false;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    const std::string bytes = Json::writeString(builder, m_root);
    const std::string temp = m_path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly);
    if (fd < 0) {
        core2d::CCLog("operator store: cannot write %s: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    // An old temporary file may have had another mode.
    std::error_code modeError;
    std::filesystem::permissions(temp, kOwnerOnlyPerms, std::filesystem::perm_options::replace, modeError);
    const bool ok = !modeError && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(temp.c_str(), m_path.c_str()) != 0) {
        core2d::CCLog("operator store: cannot write %s: %s", m_path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> OVStoreFile::item(const std::string& service, const std::string& account) const
{
    const Json::Value* items = m_root.find(service.data(), service.data() + service.size());
    if (!items || !items->isObject())
        return std::nullopt;
    const Json::Value* value = items->find(account.data(), account.data() + account.size());
    if (!value || !value->isString())
        return std::nullopt;
    return value->asString();
}

bool OVStoreFile::setItem(const std::string& service, const std::string& account, const std::string& value)
{
    if (!m_writable)
        return false;
    Json::Value& items = m_root[service];
    if (!items.isObject())
        items = Json::Value(Json::objectValue);
    items[account] = value;
    return save();
}

bool OVStoreFile::removeItem(const std::string& service, const std::string& account)
{
    if (!m_writable)
        return false;
    Json::Value* items = const_cast<Json::Value*>(m_root.find(service.data(), service.data() + service.size()));
    if (!items || !items->isObject() || !items->isMember(account))
        return true;
    items->removeMember(account);
    return save();
}

Json::Value OVStoreFile::value(const std::string& key) const
{
    const Json::Value* v = m_root.find(key.data(), key.data() + key.size());
    return v ? *v : Json::Value();
}

bool OVStoreFile::setValue(const std::string& key, const Json::Value& value)
{
    if (!m_writable)
        return false;
    m_root[key] = value;
    return save();
}

bool OVStoreFile::removeValue(const std::string& key)
{
    if (!m_writable)
        return false;
    if (!m_root.isMember(key))
        return true;
    m_root.removeMember(key);
    return save();
}

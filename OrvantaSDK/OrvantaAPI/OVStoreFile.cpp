/*
 * Keeps two JSON stores in the writable directory, keychain and defaults, each loaded lazily into
 * a static instance; reloadAll drops both so the next access reads the files again. Loading reads
 * through ovui::PrivateFile with a size cap and parses to an object. A damaged file is moved aside
 * as ".damaged", or the store becomes read-only. Items are strings under per-service objects, and
 * values sit at the top level. Each change that goes through rewrites the whole file via save, and
 * a read-only store refuses every change.
 */
#include "OVStoreFile.h"

#include <cstdio>
#include <memory>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "OVUIPrivateFile.h"

namespace {

// A file nested deeper than this fails to parse and counts as damaged.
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

// A slash is added only when the directory lacks one; an empty directory gives the bare name.
std::string inDocuments(const char* name)
{
    std::string dir = core2d::CCFileUtils::getWriteablePath();
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir + name;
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
    // The next keychain() or defaults() call constructs a new store and reads its file; references
    // obtained earlier refer to the destroyed objects.
    keychainStore().reset();
    defaultsStore().reset();
}

OVStoreFile::OVStoreFile(std::string path) : m_path(std::move(path))
{
    load();
}

bool OVStoreFile::parse(const std::string& bytes, Json::Value& root, std::string& error)
{
    // Refused before parsing, so an oversized file counts as damaged without being read into the
    // parser.
    if (bytes.size() > kMaxFileBytes) {
        error = "file too large";
        return false;
    }
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = kMaxDepth;
    // Duplicate keys and trailing text make the file damaged, instead of one duplicate silently
    // winning.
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
    const ovui::PrivateFileRead file = ovui::PrivateFile::read(m_path, kMaxFileBytes);
    // A non-negative previousMode means the file had another mode; the second message is logged
    // only when changing the mode failed but reading did not.
    if (file.previousMode >= 0) {
        core2d::CCLog("operator store: %s had mode %03o; reset to 600", m_path.c_str(), file.previousMode);
        if (!file.error.empty() && file.status != ovui::PrivateFileRead::Status::Failed)
            core2d::CCLog("operator store: cannot change the mode of %s: %s", m_path.c_str(), file.error.c_str());
    }
    // A missing file leaves the store writable, and the first change creates the file through
    // save.
    if (file.status == ovui::PrivateFileRead::Status::Missing)
        return;
    if (file.status == ovui::PrivateFileRead::Status::Failed) {
        // Marked read-only so no save can replace a file whose content was never seen.
        core2d::CCLog("operator store: cannot read %s: %s; kept read-only", m_path.c_str(), file.error.c_str());
        m_writable = false;
        return;
    }
    std::string error;
    if (parse(file.bytes, m_root, error))
        return;
    // The store starts empty. If the damaged file is moved aside, later saves write a fresh file.
    // If it cannot be moved, the store turns read-only and the damaged file stays in place.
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
    // Empty indentation writes the whole object on one line.
    builder["indentation"] = "";
    std::string error;
    if (ovui::PrivateFile::write(m_path, Json::writeString(builder, m_root), error))
        return true;
    core2d::CCLog("operator store: %s", error.c_str());
    return false;
}

bool OVStoreFile::acceptable(const std::string& text)
{
    // Allows at most kMaxValueBytes bytes and no zero byte; for example, "a\0b" is refused.
    return text.size() <= kMaxValueBytes && text.find('\0') == std::string::npos;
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

std::vector<std::pair<std::string, std::string>> OVStoreFile::items(const std::string& service) const
{
    std::vector<std::pair<std::string, std::string>> out;
    const Json::Value* items = m_root.find(service.data(), service.data() + service.size());
    if (!items || !items->isObject())
        return out;
    for (auto it = items->begin(); it != items->end(); ++it)
        if (it->isString())
            out.emplace_back(it.name(), it->asString());
    return out;
}

bool OVStoreFile::setItem(const std::string& service, const std::string& account, const std::string& value)
{
    if (!m_writable)
        return false;
    if (!acceptable(service) || !acceptable(account) || !acceptable(value)) {
        core2d::CCLog("operator store: refused an item of %s holding a zero byte or over %zu bytes", m_path.c_str(),
                      kMaxValueBytes);
        return false;
    }
    // operator[] creates the service entry, and a non-object value already under that name is
    // replaced by an empty object.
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
    // Nothing to remove counts as success, and the file is not rewritten.
    if (!items || !items->isObject() || !items->isMember(account))
        return true;
    items->removeMember(account);
    return save();
}

Json::Value OVStoreFile::value(const std::string& key) const
{
    const Json::Value* v = m_root.find(key.data(), key.data() + key.size());
    // Returns a copy, or null when the key is absent.
    return v ? *v : Json::Value();
}

bool OVStoreFile::setValue(const std::string& key, const Json::Value& value)
{
    if (!m_writable)
        return false;
    // Only string values are checked for size and zero bytes; objects, arrays and numbers are
    // stored as given.
    if (!acceptable(key) || (value.isString() && !acceptable(value.asString()))) {
        core2d::CCLog("operator store: refused a value of %s holding a zero byte or over %zu bytes", m_path.c_str(),
                      kMaxValueBytes);
        return false;
    }
    m_root[key] = value;
    return save();
}

bool OVStoreFile::removeValue(const std::string& key)
{
    if (!m_writable)
        return false;
    // As with removeItem, an absent key succeeds without rewriting the file.
    if (!m_root.isMember(key))
        return true;
    m_root.removeMember(key);
    return save();
}

// A small persistent key-value store in "UserDefault.xml" in the writable folder. Values are
// kept as text under typed getters and setters; changes live in memory until `flush`.
//
// File form: a root "userDefaultRoot" with one child element per key, named by the key and
// holding the value as its text. A key that is no valid XML name (say "1st", "two words" or
// "a:b") is kept as <entry key="..."> with the key in the attribute, and a key or value that
// XML cannot carry as text (control bytes, broken UTF-8, '%' in such a key) is written with
// %XX escapes, marked by the attribute escaped="true" on values; so any key and value make a
// file that reads back.
#pragma once

#include <string>

namespace core2d {

class CCUserDefault {
public:
    ~CCUserDefault();

    // The instance, reading the file on first use; null when the file can neither be found
    // nor created. A damaged file reads as an empty store.
    static CCUserDefault* sharedUserDefault();
    // Flushes and destroys the instance; the next sharedUserDefault reads the file again.
    static void purgeSharedUserDefault();
    // The instance while one exists, else null; reads nothing.
    static CCUserDefault* sharedUserDefaultIfAny() { return m_spUserDefault; }

    // Each getter gives the default when the key is null or not stored.
    bool getBoolForKey(const char* pKey, bool defaultValue = false);
    int getIntegerForKey(const char* pKey, int defaultValue = 0);
    float getFloatForKey(const char* pKey, float defaultValue = 0.0f);
    double getDoubleForKey(const char* pKey, double defaultValue = 0.0);
    std::string getStringForKey(const char* pKey, const std::string& defaultValue = "");

    // Setters change the document in memory; a null key does nothing.
    void setBoolForKey(const char* pKey, bool value);
    void setIntegerForKey(const char* pKey, int value);
    void setFloatForKey(const char* pKey, float value);
    void setDoubleForKey(const char* pKey, double value);
    void setStringForKey(const char* pKey, const std::string& value);
    // Forgets the key; getters then give their defaults. Nothing for a null or absent key.
    void removeValueForKey(const char* pKey);

    // Writes the whole document to the file.
    void flush();

    static const std::string& getXMLFilePath();
    static bool isXMLFileExist();
    // Writes a document holding only the empty root; true when written.
    static bool createXMLFile();

private:
    CCUserDefault() = default;
    static void initXMLFilePath();
    // The stored text of a key; false when there is none.
    static bool getValueForKey(const char* pKey, std::string& value);
    static void setValueForKey(const char* pKey, const std::string& value);

    static CCUserDefault* m_spUserDefault;
    static std::string m_sFilePath;
    static bool m_sbIsFilePathInitialized;
};

}  // namespace core2d

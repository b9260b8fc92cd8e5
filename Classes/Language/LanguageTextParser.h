// The game's texts and server settings: every visible text is a key such as "str6103" looked up
// in the language file, and the account server's address and similar values in the server
// file. Both files hold lines of the form "key" = "value"; a key without an entry answers with
// itself, so a missing text shows its key instead of nothing.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "CCObject.h"

class LanguageTextParser : public core2d::CCObject {
public:
    // Looked up by plain text without building a string per lookup.
    using Entries = std::map<std::string, std::string, std::less<>>;

    // Made, and both files read, on first call.
    static LanguageTextParser* getSingleton();
    static void purgeSingleton();

    // Reads "common/zh-cn.ini" and the server file ("common/newSrv.ini", else "common/srv.ini").
    LanguageTextParser();
    // The shared store forgets itself, however it goes (scripts may delete it).
    ~LanguageTextParser() override;

    // The text of key, or key itself (the same pointer) when it has none; null for null.
    const char* valueOfKey(const char* key) const;
    // The same over the server values.
    const char* valueOfKeyForUpdate(const char* key) const;
    // Reads the language file again; reads the server file again when one resolves, else
    // keeps the server values.
    void initdata();
    void LanguageTextParserForUpdate() {}

    // Empties `into`, then reads the file at an already resolved path into it.
    static void loadFile(const char* path, Entries& into);

private:
    static const char* lookUp(const Entries& entries, const char* key);
    void loadTexts();
    // Keeps the server values when neither server file resolves.
    void loadServerValues();

    static LanguageTextParser* _singleton;
    Entries m_texts;
    Entries m_serverValues;
};

// Scripts call this `_LTParser`: the language text of key.
const char* LTParser(const char* key);

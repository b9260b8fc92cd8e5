// The general pasteboard: the desktop's CLIPBOARD selection. Texts are repaired to valid UTF-8.
#pragma once

#include <string>

namespace ovui {

class Pasteboard {
public:
    static void setString(const std::string& text);
    // What the package put there last ("" before the first).
    static const std::string& string();
};

}  // namespace ovui

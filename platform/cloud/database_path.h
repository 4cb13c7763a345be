#pragma once

#include <QString>
#include <string>
#include <vector>

namespace platform {

// Database locations as lists of keys. A key is never empty and never holds ".", "#", "$", "[",
// "]", "/" or a control character, so a value spliced into a path cannot address another node.
class DatabasePath {
public:
    using Keys = std::vector<std::string>;

    // Splits "a/b/c" into its keys; repeated or outer slashes are ignored. Throws DatabaseError
    // ("invalid-path") for a key with a forbidden character.
    static Keys parse(const QString& path);
    static Keys parse(const std::string& path);
    static bool isValidKey(const std::string& key);
    static bool isValidKey(const QString& key) { return isValidKey(key.toStdString()); }

    static std::string join(const Keys& keys);  // "a/b/c", "" for the root
    static Keys concat(const Keys& base, const Keys& tail);
    static bool isPrefix(const Keys& prefix, const Keys& keys);
    static Keys tail(const Keys& keys, size_t from);
};

}  // namespace platform

/*
 * Turns slash-separated text into key lists and back, and combines or compares such lists. Only
 * parse checks the keys; join, concat, isPrefix and tail take them as they come, so new keys
 * should enter through parse or isValidKey.
 */
#include "platform/cloud/database_path.h"

#include "platform/cloud/database_error.h"

namespace platform {

DatabasePath::Keys DatabasePath::parse(const QString& path) { return parse(path.toStdString()); }

DatabasePath::Keys DatabasePath::parse(const std::string& path) {
    Keys keys;
    size_t start = 0;
    // For "a//b" the start moves from 0 to 2, 3 and 5: "a" is taken, the empty piece at 2 is
    // skipped, "b" is taken, and 5 is past the size of 4.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) {
            std::string key = path.substr(start, end - start);
            if (!isValidKey(key)) {
                throw DatabaseError(QStringLiteral("invalid-path"),
                                    QStringLiteral("Invalid key \"%1\" in database path \"%2\"")
                                        .arg(QString::fromStdString(key), QString::fromStdString(path)));
            }
            keys.push_back(std::move(key));
        }
        start = end + 1;
    }
    return keys;
}

bool DatabasePath::isValidKey(const std::string& key) {
    // The limit counts UTF-8 bytes, not characters.
    if (key.empty() || key.size() > 768) return false;
    // The bytes must be unsigned: where char is signed, those of non-ASCII letters would be
    // negative and fail the test against 0x20.
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7f || c == '.' || c == '#' || c == '$' || c == '[' || c == ']' || c == '/')
            return false;
    }
    return true;
}

std::string DatabasePath::join(const Keys& keys) {
    std::string text;
    for (const auto& key : keys) {
        if (!text.empty()) text += '/';
        text += key;
    }
    return text;
}

DatabasePath::Keys DatabasePath::concat(const Keys& base, const Keys& tail) {
    Keys keys = base;
    keys.insert(keys.end(), tail.begin(), tail.end());
    return keys;
}

// Whole keys are compared, so "a/b" is a prefix of "a/b/c" but not of "a/bc". Equal lists match,
// and the empty root list matches every location.
bool DatabasePath::isPrefix(const Keys& prefix, const Keys& keys) {
    if (prefix.size() > keys.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (prefix[i] != keys[i]) return false;
    }
    return true;
}

DatabasePath::Keys DatabasePath::tail(const Keys& keys, size_t from) {
    if (from >= keys.size()) return {};
    return Keys(keys.begin() + static_cast<std::ptrdiff_t>(from), keys.end());
}

}  // namespace platform

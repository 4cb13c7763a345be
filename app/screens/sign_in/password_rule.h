#pragma once

#include <QString>

namespace app {

// The one password rule of every form that sets or sends a password (sign-in, reset, sign-up):
// blanks around it are dropped, and what is left must have at least six characters. Using the
// same trimming everywhere keeps a password that was set always one that can be sent.
class PasswordRule {
public:
    PasswordRule() = delete;

    static constexpr int kMinLength = 6;

    // The password as it is sent.
    static QString normalised(const QString& typed) { return typed.trimmed(); }
    static bool isBlank(const QString& typed) { return normalised(typed).isEmpty(); }
    static bool isLongEnough(const QString& typed) { return normalised(typed).size() >= kMinLength; }
};

}  // namespace app

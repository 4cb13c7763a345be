#pragma once

#include <QString>
#include <optional>

namespace app {

// Input checks of the sign-in, profile and checkout forms. Each answers a flag only; the forms
// own the messages. A missing or blank text never passes; the patterns see the untrimmed text.
class FormValidator {
public:
    FormValidator() = delete;

    // Ten digits starting 6 to 9, or, while international numbers are allowed for login, a plus
    // sign, a one- or two-digit country code not starting with 0 and 8 to 12 more digits.
    static bool isPhoneValid(const std::optional<QString>& text);
    static bool isPhoneValid(const std::optional<QString>& text, bool allowInternational);
    static bool isEmailValid(const std::optional<QString>& text);
    static bool isNameValid(const std::optional<QString>& text);
    static bool isPinCodeValid(const std::optional<QString>& text);
};

}  // namespace app

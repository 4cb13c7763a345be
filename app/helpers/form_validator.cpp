#include "app/helpers/form_validator.h"

#include "app/helpers/ui_helper.h"

#include <QRegularExpression>

namespace app {

namespace {

bool matches(const QRegularExpression& pattern, const QString& text) {
    return pattern.match(text).hasMatch();
}

}  // namespace

bool FormValidator::isPhoneValid(const std::optional<QString>& text) {
    // This flavor accepts numbers of other countries at login.
    return isPhoneValid(text, true);
}

bool FormValidator::isPhoneValid(const std::optional<QString>& text, bool allowInternational) {
    if (UIHelper::isStringNOE(text)) return false;
    static const QRegularExpression national(QStringLiteral(R"(^[6789]\d{9}$)"));
    static const QRegularExpression international(QStringLiteral(R"(^\+([1-9]\d?)\d{8,12}$)"));
    return matches(national, *text) || (allowInternational && matches(international, *text));
}

bool FormValidator::isEmailValid(const std::optional<QString>& text) {
    if (UIHelper::isStringNOE(text)) return false;
    // No end anchor: only the start of the text has to look like an address. "+-/" in the first
    // class is a range (plus, comma, hyphen, full stop, slash), as the forms have always had it.
    static const QRegularExpression email(
        QStringLiteral(R"(^[a-zA-Z0-9.a-zA-Z0-9.!#$%&'*+-/=?^_`{|}~]+@[a-zA-Z0-9]+\.[a-zA-Z]+)"));
    return matches(email, *text);
}

bool FormValidator::isNameValid(const std::optional<QString>& text) { return !UIHelper::isStringNOE(text); }

bool FormValidator::isPinCodeValid(const std::optional<QString>& text) {
    if (UIHelper::isStringNOE(text)) return false;
    static const QRegularExpression pin(QStringLiteral(R"(^[1-9][0-9]{5}$)"));
    return matches(pin, *text);
}

}  // namespace app

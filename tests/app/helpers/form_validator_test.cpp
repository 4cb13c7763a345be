/*
 * Runs the form checks for phone, e-mail, name and PIN code from a single table, where each row
 * names the check, the text and the expected verdict.
 */
#include "app/helpers/form_validator.h"

#include <gtest/gtest.h>

using app::FormValidator;

namespace {

TEST(FormValidator, Table) {
    // phone and phoneNational call the same function; the second passes false, which makes it
    // refuse the +91 form the first accepts.
    enum Check { phone, phoneNational, email, name, pin };
    struct Case {
        Check check;
        // Optional, so that a missing text can be tested apart from a blank one; both are invalid.
        std::optional<QString> text;
        bool valid;
    };
    // Most rows stand next to a near miss. Ten digits pass when they begin with 9 or 6 but not
    // with 5, and nine digits are too few. A PIN code has exactly six digits: 110001 passes,
    // 010001 fails on its leading zero, and five or seven digits fail on length. Only the name
    // check ignores surrounding blanks: " a " is valid.
    const Case cases[] = {
        {phone, QStringLiteral("9876543210"), true},
        {phone, QStringLiteral("5876543210"), false},
        {phone, QStringLiteral(" 9876543210"), false},  // the patterns see the untrimmed text
        {phone, QStringLiteral("987654321"), false},
        {phone, QStringLiteral("+919876543210"), true},
        {phone, QStringLiteral("+09876543210"), false},
        {phone, QStringLiteral("+4412345"), false},
        {phone, QStringLiteral("   "), false},
        {phone, std::nullopt, false},
        {phoneNational, QStringLiteral("+919876543210"), false},
        {phoneNational, QStringLiteral("6000000000"), true},
        {email, QStringLiteral("a@b.c"), true},
        {email, QStringLiteral("a@b.c!!"), true},  // no end anchor
        {email, QStringLiteral("first.last+tag@mail.example"), true},
        {email, QStringLiteral("a@bc"), false},
        {email, QStringLiteral("@b.c"), false},
        {email, QStringLiteral(" "), false},
        {name, QStringLiteral(" a "), true},
        {name, QStringLiteral("   "), false},
        {name, std::nullopt, false},
        {pin, QStringLiteral("110001"), true},
        {pin, QStringLiteral("010001"), false},
        {pin, QStringLiteral("11000"), false},
        {pin, QStringLiteral("1100011"), false},
    };
    for (const auto& c : cases) {
        bool result = false;
        switch (c.check) {
            case phone:
                result = FormValidator::isPhoneValid(c.text);
                break;
            case phoneNational:
                result = FormValidator::isPhoneValid(c.text, false);
                break;
            case email:
                result = FormValidator::isEmailValid(c.text);
                break;
            case name:
                result = FormValidator::isNameValid(c.text);
                break;
            case pin:
                result = FormValidator::isPinCodeValid(c.text);
                break;
        }
        // The check is printed as its position in the enum, so 2 means email.
        EXPECT_EQ(result, c.valid) << int(c.check) << " "
                                   << c.text.value_or(QStringLiteral("<none>")).toStdString();
    }
}

}  // namespace

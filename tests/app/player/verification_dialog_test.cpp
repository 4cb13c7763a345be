/*
 * Feeds single log lines to VerificationDialog::tokenOf and compares its two-level answer: no
 * outer value means the line answers nothing, an empty inner value means an answer came without a
 * token.
 */
#include <gtest/gtest.h>

#include "app/screens/player/verification_dialog.h"

namespace app {
namespace {

TEST(VerificationToken, OnlyAnObjectMessageAnswers) {
    struct Case {
        const char* line;
        std::optional<std::optional<QString>> token;
    };
    // An object counts even without a token, as {"other":1} shows; text, an empty list, broken
    // JSON and unrelated logs do not.
    const Case cases[] = {
        {R"(receiveReCaptcha [{"token":"tok-1"}])", std::optional<QString>(u"tok-1"_qs)},
        {R"(receiveReCaptcha [{"other":1}])", std::optional<QString>()},
        {R"(receiveReCaptcha ["a text"])", std::nullopt},
        {R"(receiveReCaptcha [])", std::nullopt},
        {R"(receiveReCaptcha not json)", std::nullopt},
        {R"(some page log)", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerificationDialog::tokenOf(QString::fromUtf8(c.line)), c.token) << c.line;
}

}  // namespace
}  // namespace app

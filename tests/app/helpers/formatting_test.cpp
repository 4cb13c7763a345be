/*
 * Pins down the exact texts the app's formatting helpers produce: durations, discounts, ages,
 * letters, currency signs and the links built from ids, numbers and addresses. Nearly all of it is
 * input and expected output in tables, so a change of wording or rounding shows up as one failing
 * row. Ages and date checks run on a fixed clock, and the tests that change flavor values hold a
 * FlavorScope that puts them back.
 */
#include "app/helpers/clock.h"
#include "app/helpers/strings.h"
#include "app/helpers/ui_helper.h"

#include <gtest/gtest.h>
#include "tests/app/support/flavor_scope.h"
#include <stdexcept>

using app::Strings;
using app::UIHelper;

namespace {

// A fixed "now" so relative ages come out the same on every run.
class FixedClock : public ::testing::Test {
protected:
    void SetUp() override { app::Clock::setFixed(now); }
    // A negative amount gives a moment in the future. The milliseconds have to stay in the text:
    // now ends in .500, so cutting them off would turn an age of 1000 ms into 1500 ms.
    static QString before(qint64 ms) { return now.addMSecs(-ms).toString(Qt::ISODateWithMs); }
    static inline const QDateTime now = QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26, 500));
};

TEST(Formatting, DurationsPadToTwoDigitsAndNeverCutHours) {
    struct Case {
        qint64 seconds;
        bool longForm;
        const char* expected;
    };
    // 3725 seconds are 1 × 3600 + 2 × 60 + 5. 360000 seconds are 100 hours, which are neither cut
    // to two digits nor turned into days.
    const Case cases[] = {
        {3725, false, "01:02:05"},
        {3725, true, "01 Hours : 02 Minutes : 05 Seconds"},
        {360000, false, "100:00:00"},
        {0, false, "00:00:00"},
        {59, true, "00 Hours : 00 Minutes : 59 Seconds"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIHelper::formatDuration(c.seconds, c.longForm), QString::fromUtf8(c.expected))
            << c.seconds;
    }
}

TEST(Formatting, ItemLengthsReadOneWayOnEveryRow) {
    struct Case {
        const char* sent;
        const char* shown;
    };
    // Only a whole number of seconds is converted, with blanks around it ignored: " 90 " becomes
    // 1:30. The leading unit is not padded, unlike in formatDuration. Whatever is not such a
    // number, including "-5" and "12.5", is shown just as it was sent.
    const Case cases[] = {
        {"600", "10:00"},
        {"1200", "20:00"},
        {"59", "0:59"},
        {"3725", "1:02:05"},
        {"360000", "100:00:00"},
        {" 90 ", "1:30"},
        {"10:00", "10:00"},
        {"1:05:00", "1:05:00"},
        {"27 mins 41 secs", "27 mins 41 secs"},
        {"", ""},
        {"-5", "-5"},
        {"12.5", "12.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIHelper::durationText(QString::fromUtf8(c.sent)), QString::fromUtf8(c.shown)) << c.sent;
}

TEST(Formatting, ADiscountReadsTheSameOnCardsAndPages) {
    struct Case {
        const char* price;
        const char* mrp;
        const char* shown;
    };
    // The percentage is (mrp − price) / mrp: 999 of 1200 gives 201 / 1200 = 16.75, shown as 17.
    // When the price is not below the mrp, or one of the two cannot be read as a number, the text
    // is empty.
    const Case cases[] = {
        {"499", "999", "50% Off"},      // 50.05 rounds to a whole number
        {"847.46", "1500", "44% Off"},  // 43.50
        {"500", "800", "38% Off"},      // 37.5: halves away from zero
        {"999", "1200", "17% Off"},
        {"500", "500", ""},  // no discount
        {"600", "500", ""},
        {"0", "800", ""},  // free is not a discount
        {"499", "", ""},
        {"abc", "999", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIHelper::discountText(QString::fromUtf8(c.price), QString::fromUtf8(c.mrp)),
                  QString::fromUtf8(c.shown))
            << c.price << " of " << c.mrp;
    }
}

TEST_F(FixedClock, TimePassedNamesTheLargestWholeUnit) {
    struct Case {
        qint64 agoMs;
        const char* expected;
    };
    // The rest below the chosen unit is dropped, not rounded: 26 hours are 1 day and 125 seconds
    // are 2 minutes. Less than one whole second gives no text, and a single second reads "sec".
    const Case cases[] = {
        {3LL * 3600 * 1000, "3 hours ago"},
        {26LL * 3600 * 1000, "1 day ago"},
        {3LL * 86400 * 1000, "3 days ago"},
        {3600 * 1000, "1 hour ago"},
        {60 * 1000, "1 minute ago"},
        {125 * 1000, "2 minutes ago"},
        {30 * 1000, "30 seconds ago"},
        {1000, "1 sec ago"},
        {500, ""},
        {-60 * 1000, ""},  // in the future
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIHelper::getTimePassed(before(c.agoMs)), QString::fromUtf8(c.expected)) << c.agoMs;
    }
}

TEST_F(FixedClock, DateChecksAndBadDates) {
    EXPECT_TRUE(UIHelper::isDatePassed(before(1000)));
    EXPECT_FALSE(UIHelper::isFuture(before(1000)));
    EXPECT_TRUE(UIHelper::isFuture(before(-1000)));
    // A blank may stand in place of the T between date and time. 10:00 lies before the fixed 15:09
    // of the same day, so the time counts and not only the date.
    EXPECT_TRUE(UIHelper::isDatePassed(QStringLiteral("2026-03-14 10:00:00")));  // blank form
    // A text that is no date throws, so a caller with unchecked server text has to be ready for
    // the exception.
    EXPECT_THROW(UIHelper::getTimePassed(QStringLiteral("yesterday")), std::invalid_argument);
    EXPECT_THROW(UIHelper::isFuture(QString()), std::invalid_argument);
}

TEST(Formatting, TextHelpers) {
    EXPECT_TRUE(UIHelper::isStringNOE(QStringLiteral("   ")));
    EXPECT_TRUE(UIHelper::isStringNOE(std::optional<QString>()));
    EXPECT_FALSE(UIHelper::isStringNOE(QStringLiteral(" a ")));

    // The double blank survives, so words are changed in place and not split and joined again.
    EXPECT_EQ(UIHelper::capitalizeEachWord(QStringLiteral("hELLO  wORLD")), QStringLiteral("Hello  World"));
    EXPECT_EQ(UIHelper::capitalizeEachWord(QString()), QString());

    // Counts as spreadsheet columns do, without a zero digit: 26 is Z, 27 starts again at AA, 702
    // = 26 × 26 + 26 is ZZ and 703 is AAA. Zero and negative numbers have no letters.
    const std::pair<qint64, const char*> letters[] = {{0, ""},     {-4, ""},    {1, "A"},   {26, "Z"},
                                                      {27, "AA"},  {28, "AB"},  {52, "AZ"}, {53, "BA"},
                                                      {702, "ZZ"}, {703, "AAA"}};
    for (const auto& [n, expected] : letters) {
        EXPECT_EQ(UIHelper::getAlphabetFromNumber(n), QString::fromLatin1(expected)) << n;
    }

    EXPECT_EQ(UIHelper::getNameFirsrLater(QStringLiteral("ravi")), QStringLiteral("R"));
    // The text is not trimmed first, so a leading blank is itself the first character; only an
    // entirely blank text gives nothing.
    EXPECT_EQ(UIHelper::getNameFirsrLater(QStringLiteral(" ravi")), QStringLiteral(" "));
    EXPECT_EQ(UIHelper::getNameFirsrLater(QStringLiteral("  ")), QString());
    EXPECT_EQ(UIHelper::getNameFirsrLater(std::nullopt), QString());

    EXPECT_EQ(UIHelper::removeBrTag(QStringLiteral("a<br>b<br>")), QStringLiteral("a\nb\n"));
    // Each special character becomes one blank, so the length stays the same and a final "!"
    // leaves a blank at the end.
    EXPECT_EQ(UIHelper::replaceSpecialCharacters(QStringLiteral("a-b_c 1!")), QStringLiteral("a b c 1 "));
    EXPECT_TRUE(UIHelper::isHTML(QStringLiteral("x <b>y</b>")));
    // A lone less-than sign is not enough to count as markup.
    EXPECT_FALSE(UIHelper::isHTML(QStringLiteral("1 < 2")));

    // A missing or blank currency code means rupees; another code is shown as it is, with a blank
    // to separate it from the amount.
    EXPECT_EQ(Strings::rupeeSymbol(QStringLiteral("INR")), QStringLiteral("\u20B9"));
    EXPECT_EQ(Strings::rupeeSymbol(), QStringLiteral("\u20B9"));
    EXPECT_EQ(Strings::rupeeSymbol(QStringLiteral(" ")), QStringLiteral("\u20B9"));
    EXPECT_EQ(Strings::rupeeSymbol(QStringLiteral("USD")), QStringLiteral("USD "));
    EXPECT_EQ(Strings::buy(), QStringLiteral("Buy"));
    EXPECT_EQ(Strings::buy(QStringLiteral(" Now")), QStringLiteral("Buy Now"));

    // Rows alternate by odd and even. fromRgba is needed because the colour is translucent, and
    // building a QColor straight from the number would ignore its alpha.
    EXPECT_EQ(UIHelper::listBgColor(3), QColor::fromRgba(0x59EEEEEE));
    EXPECT_EQ(UIHelper::listBgColor(4), QColor(Qt::white));
}

TEST(Formatting, VideoSiteLinks) {
    testing_support::FlavorScope flavor;
    flavor->videoThumbnailHost = QStringLiteral("https://pictures.example");
    const QString id = QStringLiteral("dQw4w9WgXcQ");
    struct Case {
        QString url;
        QString expected;
    };
    // The id ends at "&", "?" or "#", and a link is found even with words in front of it. A text
    // that is no link comes back unchanged, while a link to another site gives an empty result,
    // even with the same path and query.
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("short"), QStringLiteral("short")},
        {QStringLiteral("https://www.youtube.com/watch?v=") + id + QStringLiteral("&t=42s&list=x"), id},
        {QStringLiteral("https://youtu.be/") + id + QStringLiteral("?si=abc"), id},
        {QStringLiteral("https://m.youtube.com/embed/") + id, id},
        {QStringLiteral("see https://www.youtube.com/live/") + id + QStringLiteral("#top"), id},
        {QStringLiteral("https://example.com/watch?v=") + id, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIHelper::getVideoIdFromYoutubeUrl(c.url), c.expected) << c.url.toStdString();

    EXPECT_TRUE(UIHelper::isYoutubeUrl(QStringLiteral("https://www.youtube.com/watch?v=") + id));
    // The scheme may be missing here.
    EXPECT_TRUE(UIHelper::isYoutubeUrl(QStringLiteral("youtu.be/") + id));
    EXPECT_FALSE(UIHelper::isYoutubeUrl(QStringLiteral("https://vimeo.com/1")));
    EXPECT_FALSE(UIHelper::isYoutubeUrl(QStringLiteral("  ")));

    EXPECT_EQ(UIHelper::getThumbnail(QString()), QString());
    EXPECT_EQ(UIHelper::getThumbnail(QStringLiteral("http://cdn/x.jpg")), QStringLiteral("http://cdn/x.jpg"));
    // A bare id is turned into a picture address on the flavor's host, while a web address passes
    // through untouched.
    EXPECT_EQ(UIHelper::getThumbnail(id),
              QStringLiteral("https://pictures.example/vi/") + id + QStringLiteral("/maxresdefault.jpg"));
}

TEST(Formatting, OutsideLinks) {
    testing_support::FlavorScope flavor;
    // A number with its own country code keeps it; others get the "+91 " prefix.
    EXPECT_EQ(UIHelper::callLink(QStringLiteral("9876543210")).toString(),
              QStringLiteral("tel:+91 9876543210"));
    EXPECT_EQ(UIHelper::callLink(QStringLiteral("+447700900123")).toString(),
              QStringLiteral("tel:+447700900123"));
    flavor->chatLinkBase = QStringLiteral("https://chat.example/");
    const QString chat = flavor->chatLinkBase;
    // The number with and without +91 leads to the same link, and there is no blank after the
    // prefix as there is in the tel: link.
    EXPECT_EQ(UIHelper::whatsappLink(QStringLiteral("9876543210")).toString(),
              chat + QStringLiteral("+919876543210"));
    EXPECT_EQ(UIHelper::whatsappLink(QStringLiteral("+919876543210")).toString(),
              chat + QStringLiteral("+919876543210"));
    EXPECT_EQ(UIHelper::whatsappLink(QStringLiteral("+447700900123")).toString(),
              chat + QStringLiteral("+447700900123"));
    EXPECT_EQ(UIHelper::whatsappLink(QStringLiteral("https://chat.example/abc")).toString(),
              QStringLiteral("https://chat.example/abc"));
    // Fully encoded, because the default form of toString would show the blanks in the subject as
    // plain blanks.
    EXPECT_EQ(UIHelper::emailLink(QStringLiteral("help@velmora.example")).toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:help@velmora.example?subject=Add%20Your%20Subject"));
}

}  // namespace

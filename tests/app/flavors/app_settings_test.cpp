/*
 * Checks how settings are found, read and overridden, and how they feed the single FlavorConfig
 * record. The command line can name another settings file or another API base, while the JSON
 * reader ignores unknown keys but rejects values of the wrong type. The final test relies on a
 * record that already exists and shows that creating it again changes nothing.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/models/json_read_error.h"

using app::AppSettings;
using app::FlavorConfig;
using Json = nlohmann::ordered_json;

TEST(AppSettings, ShippedFileSitsBesideTheLibraryAndCarriesTheSecrets) {
    // With no --settings argument, locate() falls back to the default file.
    const QString path = AppSettings::locate({u"program"_qs});
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    const AppSettings settings = AppSettings::load(path);
    // Secrets are checked by length or presence, so a failing test does not need their values
    // written here.
    EXPECT_EQ(settings.authKey.size(), 7);
    // Counted in UTF-8 bytes, which can differ from the number of characters in the string.
    EXPECT_EQ(settings.cipherKey.toUtf8().size(), 16);
    // The IV is stored as Base64 text, so the length that matters is that of the decoded bytes.
    EXPECT_EQ(QByteArray::fromBase64(settings.signingIv.toLatin1()).size(), 16);
    EXPECT_EQ(settings.razorPayApi.size(), 23);
    EXPECT_EQ(settings.firebaseApiKey.size(), 39);
    EXPECT_EQ(settings.reviewPassword.size(), 7);
    EXPECT_FALSE(settings.reviewEmail.isEmpty());
    EXPECT_FALSE(settings.doubtServiceToken.isEmpty());
    EXPECT_TRUE(settings.baseUrl.endsWith(u'/'));
}

TEST(AppSettings, CommandLineNamesAnotherFile) {
    struct Case {
        QStringList arguments;
        QString path;
    };
    // The path may follow as a separate argument or after an equals sign, and other arguments may
    // come first.
    const Case cases[] = {
        {{u"program"_qs, u"--settings"_qs, u"/tmp/a.json"_qs}, u"/tmp/a.json"_qs},
        {{u"program"_qs, u"--settings=/tmp/b.json"_qs}, u"/tmp/b.json"_qs},
        {{u"program"_qs, u"--other"_qs, u"x"_qs, u"--settings"_qs, u"c.json"_qs}, u"c.json"_qs}};
    for (const Case& c : cases) EXPECT_EQ(AppSettings::locate(c.arguments), c.path);
    // A trailing --settings with no value falls back to the default file instead of giving an
    // empty path.
    EXPECT_TRUE(AppSettings::locate({u"program"_qs, u"--settings"_qs}).endsWith(u"velmora_settings.json"_qs));
}

TEST(AppSettings, CommandLinePointsAtAnotherApiBase) {
    AppSettings settings;
    settings.baseUrl = u"https://home.example/"_qs;
    // An unrelated argument leaves the base URL as it was.
    settings.applyCommandLine({u"program"_qs, u"--exit-after-start"_qs});
    EXPECT_EQ(settings.baseUrl, u"https://home.example/"_qs);
    settings.applyCommandLine({u"program"_qs, u"--api-base"_qs, u"http://127.0.0.1:5000"_qs});
    // The missing final slash is added, as paths are joined to the base; the next call shows that
    // an existing slash is not doubled.
    EXPECT_EQ(settings.baseUrl, u"http://127.0.0.1:5000/"_qs);
    settings.applyCommandLine({u"program"_qs, u"--api-base=http://127.0.0.1:6000/"_qs});
    EXPECT_EQ(settings.baseUrl, u"http://127.0.0.1:6000/"_qs);
}

TEST(AppSettings, ReadsKnownKeysStrictlyAndFailsClearly) {
    const AppSettings s = AppSettings::fromJson(
        Json{{"authKey", "abcdefg"}, {"testerPhones", {"1", "2"}}, {"unknown", 5}, {"appId", nullptr}});
    EXPECT_EQ(s.authKey, u"abcdefg"_qs);
    EXPECT_EQ(s.testerPhones, (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_TRUE(s.appId.isEmpty());
    EXPECT_TRUE(s.cipherKey.isEmpty());
    EXPECT_THROW(AppSettings::fromJson(Json{{"authKey", 7}}), app::JsonReadError);
    // One wrong element is enough to reject a whole list, and the next line rejects a document
    // that is not an object.
    EXPECT_THROW(AppSettings::fromJson(Json{{"testerEmails", {"a", 1}}}), app::JsonReadError);
    EXPECT_THROW(AppSettings::fromJson(Json::array()), app::JsonReadError);

    QTemporaryDir dir;
    const QString broken = dir.filePath(u"broken.json"_qs);
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Cut off after the colon, so the file exists and opens but cannot be parsed.
    file.write("{\"authKey\": ");
    file.close();
    EXPECT_THROW(AppSettings::load(broken), std::runtime_error);
    EXPECT_THROW(AppSettings::load(dir.filePath(u"missing.json"_qs)), std::runtime_error);
}

// The test environment made the record, as the entry point does, before this test ran; a later
// create returns that record and ignores its arguments.
TEST(FlavorConfig, CreatedOnceWithThisBuildsValues) {
    // Taken for comparison: the existing record must still agree with these settings after the
    // second create().
    const AppSettings& built = AppSettings::current();
    FlavorConfig& first = FlavorConfig::instance();
    const QString base = first.baseUrl;

    // Each value set here differs from the built one, so a record that took over any of them would
    // fail a check below.
    AppSettings other;
    other.baseUrl = u"https://api.two.example/"_qs;
    other.packageName = u"com.two"_qs;
    other.firebaseUrl = u"https://db.two.example/"_qs;
    FlavorConfig& second = FlavorConfig::create({}, other);
    // Compares addresses, since a copy with equal values would pass the checks on the fields.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&FlavorConfig::instance(), &first);
    EXPECT_EQ(second.baseUrl, base);
    EXPECT_EQ(second.baseUrlAlias, second.baseUrl);
    EXPECT_EQ(second.packageName, built.packageName);
    EXPECT_EQ(second.firebaseUrl, built.firebaseUrl);
    EXPECT_EQ(second.termsAndConditionsLink, built.termsAndConditionsLink);
    EXPECT_EQ(second.bottomNav.size(), 4u);
    EXPECT_EQ(second.bottomNavReview.size(), 3u);
    EXPECT_EQ(second.bottomNav[1].label, u"Live Classes"_qs);
    EXPECT_EQ(second.bottomNav[1].icon, u"assets/images/flavors/velmora_classes/bottom_nav_timetable.png"_qs);
    EXPECT_EQ(second.customTileSequence.size(), 9);
    EXPECT_EQ(second.courseTabOrdering.vodTabs, 11);
    EXPECT_EQ(second.appTitle, u"Velmora Classes"_qs);
    EXPECT_EQ(second.primaryColor, 0xFFF38D1Bu);
    EXPECT_EQ(second.splashDuration, 1500.0);
    EXPECT_FALSE(second.appVersion.has_value());
    EXPECT_FALSE(second.isClientSideLoggingEnabled);
    EXPECT_EQ(app::toString(second.fontFamily), u"Fonts.poppins"_qs);
    EXPECT_EQ(app::fontFamilyName(second.fontFamily), u"Poppins"_qs);
}

/*
 * Holds the app's lasting state in one key-value preferences store, which is opened at the first
 * use. A layer of small helpers turns text, JSON records and lists into stored text and back, and
 * the public methods add the key and their own rules on top. Values that have to agree, such as
 * the token and its user, are written in a single setAll. Large lists are decoded on a worker, but
 * the worker code gets only copies or shared constant data: the store is used from the calling
 * side, before and after the wait.
 */
#include "app/storage/local_repo.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QtDebug>
#include <algorithm>
#include <memory>

#include "app/api/network_helper.h"
#include "app/flavors/flavor_config.h"
#include "app/base/blank_text.h"
#include "app/storage/default_config.h"
#include "app/base/logging_helper.h"
#include "app/api/security.h"
#include "app/models/identity_document.h"
#include "app/models/json_list.h"
#include "app/models/json_read.h"
#include "app/models/json_read_error.h"
#include "app/storage/local_repo_keys.h"
#include "app/storage/stored_course_lists.h"
#include "app/config/configuration_model.h"
#include "app/models/sign_in_data.h"
#include "app/models/social_link_model.h"
#include "app/models/user_profile.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/bloc/run_on_worker.h"
#include "platform/prefs/preferences_store.h"
#include "platform/prefs/secret_keyring.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;
using Keys = LocalRepoKeys;
using platform::PreferencesStore;

// The cap of the notification history and of a live class's own chat messages.
constexpr std::size_t kMaxNotifications = 100;
constexpr std::size_t kMaxLocalChatMessages = 100;

// Empty until openStore fills it, and empty again after closeStore.
std::unique_ptr<PreferencesStore>& storeSlot() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

// The problem of the latest opening, empty when there was none. It is kept beside the store so
// that storeProblem can still give it later.
QString& problemSlot() {
    static QString problem;
    return problem;
}

// Opens the default store if none is open yet, so the helpers below need no check of their own.
PreferencesStore& prefs() { return LocalRepo::sharedPreferences(); }

}  // namespace

namespace {

// A string_view need not end in a zero byte, so the length is passed along.
QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string s(const QString& text) { return text.toStdString(); }

void debugLog(const std::string& text) { dLog(QString::fromStdString(text)); }

// The blank test: absent, or nothing but white space.
bool isBlank(const std::optional<QString>& text) { return !text || app::isBlank(*text); }

// A missing key gives nullopt and a stored empty text gives an empty string. textOrEmpty drops
// that difference.
std::optional<std::string> readText(std::string_view key) {
    const auto text = prefs().getString(q(key));
    if (!text) return std::nullopt;
    return s(*text);
}

std::string textOrEmpty(std::string_view key) { return readText(key).value_or(std::string()); }

bool writeText(std::string_view key, const std::string& text) { return prefs().setString(q(key), q(text)); }

// Writes everything on one line. Invalid UTF-8 is replaced by the replacement character, where
// dump would throw by default, so one bad byte in a name does not stop a save.
std::string encode(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A stored record: blank reads as absent; a present text must be a JSON object.
std::optional<Json> readRecord(std::string_view key) {
    const auto text = prefs().getString(q(key));
    if (isBlank(text)) return std::nullopt;
    // Broken JSON throws here, so the caller sees a failure and not a missing record.
    Json value = Json::parse(text->toStdString());
    json::requireObjectValue(value, key);
    return value;
}

bool writeRecord(std::string_view key, const Json& record) { return writeText(key, encode(record)); }

// A stored list of records: blank reads as empty; a present text must be a JSON array.
std::vector<Json> recordListOf(const std::optional<QString>& text, std::string_view key) {
    // A list that was never written and one stored as blank text look the same to the callers.
    if (isBlank(text)) return {};
    Json value = Json::parse(text->toStdString());
    if (!value.is_array()) throw JsonReadError("type error: \"" + std::string(key) + "\" must be a list");
    return value.get<std::vector<Json>>();
}

std::vector<Json> readRecordList(std::string_view key) {
    return recordListOf(prefs().getString(q(key)), key);
}

bool writeRecordList(std::string_view key, const std::vector<Json>& records) {
    return writeText(key, encode(Json(records)));
}

template <typename T>
std::vector<T> typedListOf(const std::optional<QString>& text, std::string_view key) {
    std::vector<T> records;
    // There is no catch here: one element whose fromJson throws fails the whole list.
    for (const Json& element : recordListOf(text, key)) records.push_back(T::fromJson(element));
    return records;
}

template <typename T>
std::vector<T> readTypedList(std::string_view key) {
    return typedListOf<T>(prefs().getString(q(key)), key);
}

template <typename T>
std::string typedListText(const std::vector<T>& records) {
    // Used by writeTypedList and by StoredCourseLists::textOf, so both ways of storing a course
    // list make the same text.
    return encode(json::listToJson(records));
}

template <typename T>
bool writeTypedList(std::string_view key, const std::vector<T>& records) {
    return writeText(key, typedListText(records));
}

// nullopt means the list was never stored, which differs from a stored list without items.
std::optional<std::vector<std::string>> readTextList(std::string_view key) {
    const auto list = prefs().getStringList(q(key));
    if (!list) return std::nullopt;
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(list->size()));
    for (const QString& text : *list) texts.push_back(s(text));
    return texts;
}

QStringList toQStringList(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) list.append(q(text));
    return list;
}

bool writeTextList(std::string_view key, const std::vector<std::string>& texts) {
    return prefs().setStringList(q(key), toQStringList(texts));
}

// A member compared as text ("id" of tests and OMR models), whatever JSON type it came in.
std::optional<std::string> idOf(const Json& record) {
    const Json* id = json::member(record, "id");
    if (!id) return std::nullopt;
    return json::textForm(*id);
}

// Any failure becomes nullopt, and the caller decides what that means: addNotification keeps such
// a text in the list, while clearData and notificationsOf leave it out.
std::optional<PushNotification> decodeNotification(const QString& text) {
    try {
        return PushNotification::fromJson(text.toStdString());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// One of the two lists of the app-settings document, each item built by `make`; any failure
// yields an empty list.
template <typename Item, typename Make>
std::vector<Item> readAppSettingsList(const Json& document, const char* member, Make make) {
    json::requireObjectValue(document, "app settings");
    const Json* items = json::member(document, member);
    // A missing member is an empty list. Everything else that is wrong throws, which
    // appSettingsList turns into an empty list and isAppSettingsDocument into false.
    if (!items) return {};
    if (!items->is_array()) throw JsonReadError(std::string("type error: \"") + member + "\" must be a list");
    std::vector<Item> list;
    list.reserve(items->size());
    for (const Json& item : *items) list.push_back(make(json::requireObjectValue(item, member)));
    return list;
}

template <typename Item, typename Make>
std::vector<Item> appSettingsList(const char* member, const char* what, Make make) {
    // The list comes back whole or empty: one bad item loses the others too. `what` serves only
    // the log text.
    try {
        const auto text = prefs().getString(q(Keys::appSettingsJsonData));
        if (isBlank(text)) return {};
        return readAppSettingsList<Item>(Json::parse(text->toStdString()), member, make);
    } catch (const std::exception& error) {
        debugLog(std::string("Error parsing app settings ") + what + ": " + error.what());
        return {};
    }
}

}  // namespace

// --- Stored course lists --------------------------------------------------------------------

std::vector<AllCourseData> StoredCourseLists::allCoursesOf(const std::optional<QString>& text) {
    // The text is handed in, so this can run on a worker without touching the store. The key is
    // there for the error message.
    return typedListOf<AllCourseData>(text, Keys::allCourses);
}
std::vector<MyCourseData> StoredCourseLists::myCoursesOf(const std::optional<QString>& text) {
    return typedListOf<MyCourseData>(text, Keys::myCourses);
}
QString StoredCourseLists::textOf(const std::vector<AllCourseData>& courses) {
    return q(typedListText(courses));
}
QString StoredCourseLists::textOf(const std::vector<MyCourseData>& courses) {
    return q(typedListText(courses));
}

namespace {

// A stored list that does not read is dropped, so the next reading does not fail again.
void dropUnreadable(const char* key, const QString& problem) {
    // Runs on the coroutine's side after the worker is done, because it removes a key from the
    // store.
    platform::reportError(u"StoredCourseLists"_qs, u"The stored list "_qs + QString::fromLatin1(key) +
                                                       u" does not read and was dropped: "_qs + problem);
    prefs().remove(q(key));
}

template <typename Record>
using ReadList = std::vector<Record> (*)(const std::optional<QString>&);

// Only the store's text is taken on this thread; the records are made on a worker when the text
// is large (a thousand courses take frames to read).
template <typename Record>
QCoro::Task<std::vector<Record>> readStoredList(ReadList<Record> read, const char* key) {
    // Carries either the records or the text of the exception back from the worker, so a failed
    // read reaches the code after the wait as a plain value.
    struct Read {
        std::vector<Record> records;
        std::optional<QString> problem;
    };
    std::optional<QString> text = prefs().getString(q(key));
    // Has to be worked out before the next statement moves `text` into the lambda.
    const bool large = text && text->size() >= platform::kWorkerTextBytes;
    auto readText = [text = std::move(text), read] {
        Read out;
        try {
            out.records = read(text);
        } catch (...) {
            out.problem = platform::currentExceptionText();
        }
        return out;
    };
    Read result = co_await platform::runOnWorkerWhen(large, std::move(readText));
    if (result.problem) dropUnreadable(key, *result.problem);
    // After a problem the records are still empty, since the assignment was never reached. The
    // caller then gets an empty list and no exception.
    co_return std::move(result.records);
}

// The stored list is read and compared, and the new text made, on a worker; the store takes the
// text on this thread and its writer thread puts it on disk.
template <typename Record>
QCoro::Task<> storeListIfChanged(std::shared_ptr<const std::vector<Record>> records, ReadList<Record> read,
                                 const char* key) {
    struct Compared {
        std::optional<QString> text;  // the new list's, when it differs from the stored one
        std::optional<QString> problem;
    };
    std::optional<QString> stored = prefs().getString(q(key));
    // Either side can make the work heavy: many new records to encode, or a long stored text to
    // decode.
    const bool large = records->size() >= platform::kWorkerRecords ||
                       (stored && stored->size() >= platform::kWorkerTextBytes);
    // `records` is shared and constant, so the worker reads the caller's list without a copy and
    // keeps it alive.
    auto compare = [stored = std::move(stored), records, read] {
        Compared out;
        try {
            // An equal list leaves `text` unset, and then nothing is written.
            if (read(stored) == *records) return out;
        } catch (...) {
            // A stored list that does not read counts as different, so the new text is still made
            // below.
            out.problem = platform::currentExceptionText();
        }
        out.text = StoredCourseLists::textOf(*records);
        return out;
    };
    Compared result = co_await platform::runOnWorkerWhen(large, std::move(compare));
    // The drop has to come first: it removes the key under which the new text is stored next.
    if (result.problem) dropUnreadable(key, *result.problem);
    if (result.text) prefs().setInBackground(q(key), std::move(*result.text));
}

}  // namespace

QCoro::Task<std::vector<AllCourseData>> StoredCourseLists::allCourses() {
    return readStoredList<AllCourseData>(&allCoursesOf, Keys::allCourses);
}
QCoro::Task<std::vector<MyCourseData>> StoredCourseLists::myCourses() {
    return readStoredList<MyCourseData>(&myCoursesOf, Keys::myCourses);
}
QCoro::Task<> StoredCourseLists::storeAllCourses(std::shared_ptr<const std::vector<AllCourseData>> courses) {
    return storeListIfChanged<AllCourseData>(std::move(courses), &allCoursesOf, Keys::allCourses);
}
QCoro::Task<> StoredCourseLists::storeMyCourses(std::shared_ptr<const std::vector<MyCourseData>> courses) {
    return storeListIfChanged<MyCourseData>(std::move(courses), &myCoursesOf, Keys::myCourses);
}

// --- The store ----------------------------------------------------------------------------

QString LocalRepo::defaultStorePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("preferences.sqlite"));
}

void LocalRepo::openStore(const QString& path, bool tokenInKeyring) {
    // Whatever was open is closed first, so a problem of an earlier store does not linger.
    closeStore();
    try {
        // An opening can report a problem and still give a store, so both are taken over and the
        // problem is logged below.
        auto opened = PreferencesStore::open(path);
        problemSlot() = opened.problem;
        storeSlot() = std::move(opened.store);
    } catch (const platform::PreferencesError& error) {
        // The app still runs; nothing it stores outlives this run.
        problemSlot() = QString::fromUtf8(error.what()) +
                        QStringLiteral(" - preferences are kept in memory for this run only.");
        storeSlot() = PreferencesStore::openInMemory();
    }
    if (!problemSlot().isEmpty()) qWarning().noquote() << problemSlot();
    // The token and the two sign-in records are given to the keyring when the caller asks for it
    // and one is available. Without it they are stored like the other values. This also applies to
    // the store that lives in memory.
    if (tokenInKeyring && platform::SecretKeyring::isAvailable()) {
        storeSlot()->keepSecretsIn(
            std::make_shared<platform::SecretKeyring>(QCoreApplication::applicationName()),
            {QString::fromLatin1(Keys::authorization), QString::fromLatin1(Keys::userData),
             QString::fromLatin1(Keys::incompleteUserData)});
    }
}

// The slot owns the store, so references obtained from sharedPreferences end here. The next use
// opens the default store again.
void LocalRepo::closeStore() {
    storeSlot().reset();
    problemSlot().clear();
}

QString LocalRepo::storeProblem() { return problemSlot(); }

PreferencesStore& LocalRepo::sharedPreferences() {
    // Code that wants another path calls openStore before the first read or write; otherwise the
    // default file is opened here, with the keyring.
    if (!storeSlot()) openStore(defaultStorePath(), true);
    return *storeSlot();
}

// --- Session and user ---------------------------------------------------------------------

void LocalRepo::setUserData(const SignInData& signInData) {
    // One write: a crash never leaves a token without its user, or the other way round.
    prefs().setAll({
        {Keys::authorization, q(signInData.token)},
        {Keys::userId, q(signInData.userid)},
        {Keys::userName, q(signInData.name)},
        {Keys::userData, q(encode(signInData.toJson()))},
        {Keys::userMobile, q(signInData.phone)},
        {Keys::cd, q(signInData.cd.value_or(std::string()))},
    });
}

std::optional<SignInData> LocalRepo::getUserData() {
    // Blank or missing text means that nobody is signed in. A damaged record throws, which
    // updateUserData catches for its own callers.
    const auto record = readRecord(Keys::userData);
    if (!record) return std::nullopt;
    return SignInData::fromJson(*record);
}

void LocalRepo::updateUserData(const std::string& name, const std::string& phone,
                               const std::optional<std::string>& photo) {
    // The caller is not told of a failure: nothing is written then.
    try {
        std::optional<SignInData> record = getUserData();
        // Without a signed-in user there is nothing to update.
        if (!record) return;
        record->phone = phone;
        record->name = name;
        // A missing photo keeps the stored one, while name and phone are replaced in every case.
        if (photo) record->photo = *photo;
        // Goes through setUserData and not just the record, because name and phone are also stored
        // under keys of their own, which getUserName and getUserMobile read.
        setUserData(*record);
        DefaultConfig::checkForGuestUser();
        DefaultConfig::checkForTestUser();
    } catch (const std::exception& error) {
        debugLog(std::string("updateUserData: ") + error.what());
    }
}

// A missing value reads as an empty string here and in the getters that follow, so callers test
// for empty and not for an error.
std::string LocalRepo::getAuth() { return textOrEmpty(Keys::authorization); }
std::string LocalRepo::getUserId() { return textOrEmpty(Keys::userId); }
std::string LocalRepo::getUserName() { return textOrEmpty(Keys::userName); }
std::string LocalRepo::getUserMobile() { return textOrEmpty(Keys::userMobile); }
std::string LocalRepo::getStoredCD() { return textOrEmpty(Keys::cd); }

// Decrypts at each call, while getStoredCD gives the text as it is stored. Blank text returns
// early and is not passed to decrypt.
std::string LocalRepo::getCD() {
    const auto stored = prefs().getString(Keys::cd);
    if (isBlank(stored)) return std::string();
    return Security::decrypt(*stored).toStdString();
}

void LocalRepo::setConfiguration(const ConfigurationModel& configuration) {
    // An unset value is stored as the word "null", so after this call isTestpassMandatory and
    // isPDFInDownload return that word and not nullopt.
    const auto textForm = [](const ConfigText& value) { return q(value ? *value : std::string("null")); };
    prefs().setAll({
        {Keys::testpassMandatory, textForm(configuration.testPass.TEST_PASS_MANDATORY)},
        {Keys::pdfInDownload, textForm(configuration.basic.PDF_IN_DOWNLOADS)},
        {Keys::configuration, q(encode(configuration.toJson()))},
    });
}

ConfigurationHandle LocalRepo::getConfiguration() {
    FlavorConfig& flavor = FlavorConfig::instance();
    // The configuration held in memory wins over the stored one. setConfiguration writes only the
    // store, so a handle that is already held here stays in use after it.
    if (flavor.remoteAppConfig) return flavor.remoteAppConfig;
    auto stored = getStoredConfiguration();
    if (!stored) return nullptr;
    // The decoded model is kept, so the stored text is parsed once and later calls share the same
    // object. With neither source the result is null.
    flavor.remoteAppConfig = std::make_shared<const ConfigurationModel>(std::move(*stored));
    return flavor.remoteAppConfig;
}

std::optional<ConfigurationModel> LocalRepo::getStoredConfiguration() {
    const auto text = readText(Keys::configuration);
    if (!text) return std::nullopt;
    return ConfigurationModel::fromRawJson(*text);
}

void LocalRepo::setUserProfileData(const UserProfile& profile) {
    Json stored = profile.toJson();
    // The password is taken out before the record goes to disk, which is why the reading side has
    // to fill one in.
    stored.erase("password");
    writeRecord(Keys::userProfileData, stored);
}

std::optional<UserProfile> LocalRepo::getStoredUserProfileData() {
    std::optional<Json> stored = readRecord(Keys::userProfileData);
    if (!stored) return std::nullopt;
    // The stored copy never has the password, which the record requires.
    if (!stored->contains("password")) (*stored)["password"] = "";
    return UserProfile::fromJson(*stored);
}

QCoro::Task<UserProfile> LocalRepo::getUserProfileData(NetworkHelper& network, bool reset) {
    if (!reset) {
        // Any stored profile ends the call without a request, however old it is; `reset` is the
        // way to get a fresh one.
        if (std::optional<UserProfile> stored = getStoredUserProfileData()) co_return std::move(*stored);
    }
    // Built on its own line: GCC 12 miscompiles a braced list inside a co_await.
    NetworkHelper::Params params = {{"userid", getUserId()}};
    // A failed request throws out of the coroutine before the stored profile is touched.
    UserProfile profile = co_await network.getUserProfile(std::move(params));
    setUserProfileData(profile);
    co_return profile;
}

void LocalRepo::updateUserProfileData(NetworkHelper& network, std::string imageUrl) {
    // Everything comes in as a parameter, because the coroutine frame keeps its parameters. A
    // capture would die with the lambda when this function returns, while the task still runs.
    // `network` is passed as a pointer and has to outlive the task.
    auto update = [](NetworkHelper* network, std::string url) -> QCoro::Task<> {
        // The caller is not told of a failure: nothing is written then.
        try {
            // Works on the stored profile when there is one, so a request is needed only if none
            // was stored yet.
            UserProfile profile = co_await getUserProfileData(*network);
            profile.aadharImage = std::move(url);
            // A new document is not the one refused before: it waits for the institute's review.
            if (profile.aadharStatus == IdentityDocument::kRejected)
                profile.aadharStatus = IdentityDocument::kAwaitingReview;
            setUserProfileData(profile);
        } catch (const std::exception& error) {
            debugLog(std::string("updateUserProfileData: ") + error.what());
        }
    };
    platform::fireAndForget(update(&network, std::move(imageUrl)), QStringLiteral("updateUserProfileData"));
}

void LocalRepo::setUserIdForIncompleteUser(const OtpSignInUserModel& signInAnswer) {
    const Json answer = signInAnswer.toJson();
    writeText(Keys::authorization, json::requireText(answer, "token"));
    writeText(Keys::userId, json::requireText(answer, "userid"));
    // The answer has a key of its own, so getUserData does not return it. The token and the user
    // id share the keys of a full sign-in and replace what was there.
    writeRecord(Keys::incompleteUserData, answer);
}

std::optional<SignInData> LocalRepo::getIncompleteUserData() {
    const auto record = readRecord(Keys::incompleteUserData);
    if (!record) return std::nullopt;
    return SignInData::fromJson(*record);
}

void LocalRepo::enableGuestMode() { prefs().setBool(Keys::guestMode, true); }
// nullopt means that guest mode was never set, which is not the same as a stored false.
std::optional<bool> LocalRepo::isGuestUser() { return prefs().getBool(Keys::guestMode); }

void LocalRepo::setLastLoginUserId(const std::string& userId) { writeText(Keys::lastLoginUserId, userId); }
std::string LocalRepo::getLastLoginUserId() { return textOrEmpty(Keys::lastLoginUserId); }

void LocalRepo::setBrevantoAppData(const Json& brevantoData) {
    writeRecord(Keys::brevantoData, brevantoData);
}

std::string LocalRepo::getFirebaseToken() { return textOrEmpty(Keys::firebaseToken); }

std::optional<std::string> LocalRepo::isTestpassMandatory() { return readText(Keys::testpassMandatory); }
std::optional<std::string> LocalRepo::isPDFInDownload() { return readText(Keys::pdfInDownload); }

bool LocalRepo::setLastUsedScreen() { return writeText(Keys::currentScreen, "pdf"); }
void LocalRepo::clearLastUsedScreen() { prefs().remove(Keys::currentScreen); }

void LocalRepo::remove(std::string_view key) { prefs().remove(q(key)); }

void LocalRepo::clearData(bool removeDownloads) {
    // All that should survive is read into `kept` first; replaceAll then makes it the whole
    // content of the store. A new key that must outlive a logout therefore has to be added to
    // `kept`.
    PreferencesStore& store = prefs();
    PreferencesStore::Entries kept;

    // Notifications go back as they were stored: same texts, same received times, same counter.
    QStringList notifications;
    for (const QString& text : store.getStringList(Keys::pushNotifications).value_or(QStringList()))
        if (decodeNotification(text)) notifications.append(text);
    // Without a readable notification, the counter and the last login id are not carried over
    // either.
    if (!notifications.isEmpty()) {
        kept.emplace_back(Keys::pushNotifications, notifications);
        if (const auto count = store.getInt(Keys::unseenNotificationsCount))
            kept.emplace_back(Keys::unseenNotificationsCount, *count);
        // Taken from the user id of the session that is ending, since that key itself is not kept.
        kept.emplace_back(Keys::lastLoginUserId, store.getString(Keys::userId).value_or(QString()));
    }

    // The lists and the task flags stay together, because a list build removes a task and its file
    // when no entry matches it.
    if (!removeDownloads) {
        if (const auto pdfs = store.getString(Keys::downloadPdfList))
            kept.emplace_back(Keys::downloadPdfList, *pdfs);
        if (const auto videos = store.getString(Keys::downloadVideoList))
            kept.emplace_back(Keys::downloadVideoList, *videos);
        // The status list names the tasks whose flags are carried over; each flag has a key of its
        // own.
        const QStringList tasks = store.getStringList(Keys::downloadStatus).value_or(QStringList());
        kept.emplace_back(Keys::downloadStatus, tasks);
        for (const QString& task : tasks) {
            const QString key = q(Keys::downloadTask(s(task)));
            kept.emplace_back(key, store.getBool(key).value_or(false));
        }
    }

    if (store.replaceAll(kept)) return;
    // Whatever else fails, the session must not outlive a logout.
    qWarning().noquote() << "Keeping data across the clear failed:" << store.lastError();
    if (!store.clear()) qWarning().noquote() << "Clearing the preferences failed:" << store.lastError();
}

// --- Cached lists and documents -------------------------------------------------------------

std::vector<AllCourseData> LocalRepo::getAllCourses() {
    // Decodes on the calling thread. StoredCourseLists::allCourses reads the same key but moves a
    // long text to a worker.
    return readTypedList<AllCourseData>(Keys::allCourses);
}
std::vector<MyCourseData> LocalRepo::getMyCourses() { return readTypedList<MyCourseData>(Keys::myCourses); }
std::vector<CourseCategoryData> LocalRepo::getCourseCategories() {
    return readTypedList<CourseCategoryData>(Keys::courseCategories);
}
std::vector<CourseCategoryData> LocalRepo::getFolderCourseCategories() {
    return readTypedList<CourseCategoryData>(Keys::folderCourseCategories);
}
// Test series stay raw JSON records: the list must be an array, but its items are not checked
// here.
std::vector<Json> LocalRepo::getAllTestSeries() { return readRecordList(Keys::allTestSeries); }
std::vector<Json> LocalRepo::getMyTestSeries() { return readRecordList(Keys::myTestSeries); }
std::vector<Json> LocalRepo::getLiveTestSeries() { return readRecordList(Keys::liveTestSeries); }
std::vector<Json> LocalRepo::getPreviousYearPapers() { return readRecordList(Keys::previousYearPapers); }
std::vector<AppCategoryData> LocalRepo::getAppCategories() {
    return readTypedList<AppCategoryData>(Keys::appCategoryData);
}
std::vector<SocialLinkModel> LocalRepo::getSocialMediaLinks() {
    std::vector<SocialLinkModel> links;
    for (const Json& element : readRecordList(Keys::socialMediaLinks))
        links.push_back(SocialLinkModel::fromJson(element));
    return links;
}

// Each record is rebuilt with a text "exam" alone, and one without it fails the call.
// getQuizUniqueExam reads the same key without this check.
std::vector<Json> LocalRepo::geQuizUniqueExams() {
    std::vector<Json> quizzes;
    for (const Json& element : readRecordList(Keys::quizUniqueExam))
        quizzes.push_back(Json{{"exam", json::requireText(element, "exam")}});
    return quizzes;
}

void LocalRepo::setAllCourses(const std::vector<AllCourseData>& courses) {
    writeTypedList(Keys::allCourses, courses);
}
void LocalRepo::setMyCourses(const std::vector<MyCourseData>& courses) {
    writeTypedList(Keys::myCourses, courses);
}
void LocalRepo::setCourseCategories(const std::vector<CourseCategoryData>& categories) {
    writeTypedList(Keys::courseCategories, categories);
}
void LocalRepo::setFolderCourseCategories(const std::vector<CourseCategoryData>& categories) {
    writeTypedList(Keys::folderCourseCategories, categories);
}
void LocalRepo::setAllTestSeries(const std::vector<Json>& series) {
    writeRecordList(Keys::allTestSeries, series);
}
void LocalRepo::setMyTestSeries(const std::vector<Json>& series) {
    writeRecordList(Keys::myTestSeries, series);
}
void LocalRepo::setLiveTestSeries(const std::vector<Json>& series) {
    writeRecordList(Keys::liveTestSeries, series);
}
void LocalRepo::setPreviousYearPapers(const std::vector<Json>& series) {
    writeRecordList(Keys::previousYearPapers, series);
}
bool LocalRepo::setAppCategories(const std::vector<AppCategoryData>& categories) {
    return writeTypedList(Keys::appCategoryData, categories);
}

void LocalRepo::setQuizUniqueExam(const std::vector<Json>& quizzes) {
    // Only the "exam" member of each quiz is stored, as null when the quiz has none.
    std::vector<Json> exams;
    exams.reserve(quizzes.size());
    for (const Json& quiz : quizzes)
        exams.push_back(Json{{"exam", json::valueOrNull(json::optValue(quiz, "exam"))}});
    writeRecordList(Keys::quizUniqueExam, exams);
}

void LocalRepo::setSavedQuestions(const std::vector<Json>& questions) {
    writeRecordList(Keys::savedQuestions, questions);
}
std::vector<Json> LocalRepo::getQuizUniqueExam() { return readRecordList(Keys::quizUniqueExam); }
std::vector<Json> LocalRepo::getSavedQuestions() { return readRecordList(Keys::savedQuestions); }

bool LocalRepo::setSocialMediaLinks(const std::vector<SocialLinkModel>& links) {
    // An empty list is refused, so it cannot wipe the links stored before.
    if (links.empty()) return false;
    // Set before the write, so the running app has the new links even if storing them fails.
    FlavorConfig::instance().socialLinks = links;
    Json list = Json::array();
    for (const SocialLinkModel& link : links) list.push_back(link.toJson());
    return writeText(Keys::socialMediaLinks, encode(list));
}

bool LocalRepo::setBonusEpisodes(const Json& document) { return writeRecord(Keys::bonusEpisodes, document); }

std::optional<Json> LocalRepo::getBonusEpisodes() {
    const auto text = prefs().getString(q(Keys::bonusEpisodes));
    // Only a missing key gives nullopt. Unlike in readRecord, a blank text goes on to the parser,
    // which throws on it.
    if (!text) return std::nullopt;
    Json document = Json::parse(text->toStdString());
    json::requireObjectValue(document, Keys::bonusEpisodes);
    return document;
}

void LocalRepo::setAppSettingsJsonUrl(const std::string& url) { writeText(Keys::appSettingsJson, url); }
std::optional<std::string> LocalRepo::getAppSettingsJsonUrl() { return readText(Keys::appSettingsJson); }
void LocalRepo::setAppSettingsJsonData(const std::string& document) {
    writeText(Keys::appSettingsJsonData, document);
}
std::vector<TileModel> LocalRepo::getAppSettingsData() {
    // The filter keys are read once for the whole list.
    std::optional<Json> filterKeys;
    if (FlavorConfig::exists())
        if (const ConfigurationHandle config = FlavorConfig::instance().remoteAppConfig)
            filterKeys = config->filterKey.toJson();
    // Points into `filterKeys`, which lives until the list is built. It is null when there is no
    // configuration to take the keys from.
    const Json* keys = filterKeys ? &*filterKeys : nullptr;
    return appSettingsList<TileModel>(
        "tiles", "tiles", [keys](const Json& item) { return TileModel::remoteFromJson(item, keys); });
}
std::vector<NavDrawerModel> LocalRepo::getAppSettingsNavDrawerData() {
    return appSettingsList<NavDrawerModel>("nav_drawer", "nav drawer", &NavDrawerModel::fromJson);
}

bool LocalRepo::isAppSettingsDocument(const Json& document) {
    try {
        // "tiles" has to be there. A missing "nav_drawer" passes, as it reads as an empty list.
        if (!document.is_object() || !document.contains("tiles")) return false;
        (void)readAppSettingsList<TileModel>(
            document, "tiles", [](const Json& item) { return TileModel::remoteFromJson(item, nullptr); });
        (void)readAppSettingsList<NavDrawerModel>(document, "nav_drawer", &NavDrawerModel::fromJson);
        // Both lists were built and thrown away, so this answer rests on the same decoding that
        // the getters use, apart from the filter keys.
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool LocalRepo::hasAppSettingsData() {
    const auto text = prefs().getString(q(Keys::appSettingsJsonData));
    if (isBlank(text)) return false;
    // Parsed without exceptions: broken text becomes a discarded value, which is not an object,
    // and the answer is false.
    return isAppSettingsDocument(Json::parse(text->toStdString(), nullptr, false));
}

void LocalRepo::setSocialNetworksJsonUrl(const std::string& url) { writeText(Keys::socialLinksJson, url); }
std::optional<std::string> LocalRepo::getSocialNetworksJsonUrl() { return readText(Keys::socialLinksJson); }

std::vector<Json> LocalRepo::getVideoHistory() {
    try {
        // Unreadable text is logged and read as no history; it stays in the store as it is.
        return readRecordList(Keys::videoHistory);
    } catch (const std::exception& error) {
        debugLog(std::string("Error parsing video history: ") + error.what());
        return {};
    }
}

std::vector<StockCompanyData> LocalRepo::getRecentlyViewedStocks() {
    if (!prefs().contains(q(Keys::recentlyViewedStocks))) return {};
    return readTypedList<StockCompanyData>(Keys::recentlyViewedStocks);
}

bool LocalRepo::setTestpassData(const Json& testPass) { return writeRecord(Keys::testpass, testPass); }
std::optional<Json> LocalRepo::getTestpassData() { return readRecord(Keys::testpass); }
bool LocalRepo::setCanPurchaseTestpass(bool canPurchase) {
    return prefs().setBool(Keys::testpassPurchaseStatus, canPurchase);
}
std::optional<bool> LocalRepo::getCanPurchaseTestpass() {
    return prefs().getBool(Keys::testpassPurchaseStatus);
}

// The caller chooses the key, so several slug lists can be kept side by side through this pair of
// methods.
std::optional<std::vector<std::string>> LocalRepo::getSlugs(std::string_view key) {
    return readTextList(key);
}
void LocalRepo::setSlugs(const std::vector<std::string>& topics, std::string_view key) {
    writeTextList(key, topics);
}

// --- Notifications ------------------------------------------------------------------------

void LocalRepo::addNotification(PushNotification notification) {
    PreferencesStore& store = prefs();
    notification.addTimestamp();
    QStringList list = store.getStringList(Keys::pushNotifications).value_or(QStringList());
    for (const QString& text : list) {
        // An entry that does not decode cannot be a duplicate; it stays as it is.
        const auto stored = decodeNotification(text);
        // All three have to match. A duplicate then changes nothing, neither the list nor the
        // counter.
        if (stored && stored->notificationId == notification.notificationId &&
            stored->notificationTitle == notification.notificationTitle && stored->body == notification.body)
            return;
    }
    // The newest message is at the end and the oldest go first: with 100 stored, this makes 101
    // and the first one is dropped.
    list.append(q(notification.toJson()));
    while (static_cast<std::size_t>(list.size()) > kMaxNotifications) list.removeFirst();
    const qint64 unseen = store.getInt(Keys::unseenNotificationsCount).value_or(0);
    // List and counter are written together so that they stay in step. The counter goes up by one
    // for each message stored, also when an old one was dropped for it.
    store.setAll({{Keys::pushNotifications, list}, {Keys::unseenNotificationsCount, unseen + 1}});
}

namespace {

QStringList storedNotifications() {
    return prefs().getStringList(Keys::pushNotifications).value_or(QStringList());
}

std::vector<PushNotification> notificationsOf(const QStringList& list) {
    // Texts that do not decode are left out of the result but stay in the store, so the result can
    // be shorter than the stored list.
    std::vector<PushNotification> notifications;
    notifications.reserve(static_cast<std::size_t>(list.size()));
    for (const QString& text : list)
        if (auto notification = decodeNotification(text)) notifications.push_back(std::move(*notification));
    return notifications;
}

// The list with every unread message rewritten as read; none when no message was unread.
std::optional<QStringList> markedRead(QStringList list) {
    bool changed = false;
    for (QString& text : list) {
        auto notification = decodeNotification(text);
        // A text that does not decode stays as it is and does not count as a change.
        if (!notification || notification->isRead) continue;
        notification->isRead = true;
        text = q(notification->toJson());
        changed = true;
    }
    // Lets the callers skip the write when it would store the same list again.
    if (!changed) return std::nullopt;
    return list;
}

// A list at the store's cap takes a few milliseconds to decode: a screen opening over it would
// wait that long for its frame.
bool decodedOnWorker(const QStringList& list) {
    return static_cast<std::size_t>(list.size()) >= platform::kWorkerRecords;
}

}  // namespace

std::vector<PushNotification> LocalRepo::getNotifications() { return notificationsOf(storedNotifications()); }

QCoro::Task<std::vector<PushNotification>> LocalRepo::readNotifications() {
    QStringList list = storedNotifications();
    // Asked before the next line moves the list away.
    const bool large = decodedOnWorker(list);
    auto decode = [list = std::move(list)] { return notificationsOf(list); };
    co_return co_await platform::runOnWorkerWhen(large, std::move(decode));
}

void LocalRepo::markAllNotificationsAsRead() {
    if (auto marked = markedRead(storedNotifications()))
        prefs().setStringList(Keys::pushNotifications, *marked);
}

QCoro::Task<> LocalRepo::markAllNotificationsAsReadOffThread() {
    // Kept unchanged through the wait, to be compared with the store afterwards.
    const QStringList list = storedNotifications();
    if (list.isEmpty()) co_return;
    auto mark = [list] { return markedRead(list); };
    const std::optional<QStringList> marked =
        co_await platform::runOnWorkerWhen(decodedOnWorker(list), std::move(mark));
    // A message stored meanwhile is marked with the others here, and none is lost.
    if (storedNotifications() != list) {
        markAllNotificationsAsRead();
    } else if (marked) {
        prefs().setStringList(Keys::pushNotifications, *marked);
    }
}

void LocalRepo::clearNotification() { prefs().setStringList(Keys::pushNotifications, {}); }

// --- Per-item states ------------------------------------------------------------------------

QCoro::Task<std::vector<std::string>> LocalRepo::getPlayedVideos(NetworkHelper& network,
                                                                 std::string courseId) {
    std::vector<std::string> ids;
    try {
        NetworkHelper::Params params = {{"item_id", courseId}, {"item_type", "10"}};
        ids = co_await network.getPlayedVideos(std::move(params));
    } catch (const std::exception& error) {
        // The failure is logged and reads as no videos; the history stored earlier is left alone.
        debugLog(std::string("getPlayedVideos: ") + error.what());
        co_return std::vector<std::string>();
    }
    // A failed write gives an empty list too, so ids that are returned are also in the store.
    if (!writeTextList(Keys::courseVideoHistory(courseId), ids)) co_return std::vector<std::string>();
    co_return ids;
}

std::vector<std::string> LocalRepo::getLocalVideoHistory(std::string_view courseId) {
    return readTextList(Keys::courseVideoHistory(courseId)).value_or(std::vector<std::string>());
}

bool LocalRepo::getVideoWatchHistoryById(std::string_view courseId, std::string_view videoId) {
    const auto list = prefs().getStringList(q(Keys::courseVideoHistory(courseId)));
    // A course without a stored list counts as not watched.
    return list && list->contains(q(videoId));
}

void LocalRepo::toggleVideoCompletion(std::string_view courseId, const std::vector<std::string>& videoIds) {
    // Replaces the course's whole list, so the caller passes every completed id and not just the
    // one that changed.
    writeTextList(Keys::courseVideoHistory(courseId), videoIds);
}

std::optional<std::int64_t> LocalRepo::getVideoWatchTime(std::string_view videoId) {
    // nullopt means no time was stored, which a caller can tell from a stored 0.
    return prefs().getInt(q(Keys::videoWatchTime(videoId)));
}

void LocalRepo::setVideoWatchTime(std::string_view videoId, std::int64_t seconds) {
    prefs().setInt(q(Keys::videoWatchTime(videoId)), seconds);
}

std::vector<Json> LocalRepo::getAttemptedTests() { return readRecordList(Keys::attemptedTests); }

void LocalRepo::addAttemptedTest(const Json& testTitle) {
    std::vector<Json> tests = getAttemptedTests();
    const auto id = idOf(testTitle);
    // An earlier record of the same test is taken out and the new one goes to the end, so a
    // repeated test is listed once. Two records without an id compare equal as well, so only one
    // such record is kept.
    std::erase_if(tests, [&](const Json& stored) { return idOf(stored) == id; });
    tests.push_back(testTitle);
    writeRecordList(Keys::attemptedTests, tests);
}

void LocalRepo::markSubjectiveTestAttempted(std::string_view courseId, std::string_view testId) {
    const QString key = q(Keys::subjectiveTestHistory(courseId));
    QStringList tests = prefs().getStringList(key).value_or(QStringList());
    // Each test id is stored once and keeps the place of its first attempt.
    if (tests.contains(q(testId))) return;
    tests.append(q(testId));
    prefs().setStringList(key, tests);
}

std::vector<std::string> LocalRepo::getAttemptedSubjectiveTests(std::string_view courseId) {
    return readTextList(Keys::subjectiveTestHistory(courseId)).value_or(std::vector<std::string>());
}

namespace {

// Each OMR attempt is a preference of its own, so the countdown's second rewrites the running
// attempt alone (and skips a write that changes nothing), never every attempt ever stored.
// "OMR_TEST_IDS" lists their ids, the one written last at the end; "OMR_TEST_DATA", the whole
// list as an earlier build stored it, is split up at the first read.
constexpr const char* kOmrTestIds = "OMR_TEST_IDS";

// The id 42 is stored under "OMR_TEST_RECORD-42".
QString omrRecordKey(const std::string& id) { return q("OMR_TEST_RECORD-" + id); }

// Models without an id all get the empty id and so share one record.
std::string omrIdOf(const Json& model) { return idOf(model).value_or(std::string()); }

// Writes `models` as the whole stored set: the first of two with one id counts.
bool storeOmrModels(const std::vector<Json>& models) {
    PreferencesStore& store = prefs();
    // The ids stored so far are needed to find the records that the new set no longer has. With 1,
    // 2, 3 stored and 2, 4 given, 2 and 4 are written and 1 and 3 are removed.
    const QStringList before = store.getStringList(q(kOmrTestIds)).value_or(QStringList());
    PreferencesStore::Entries entries;
    QStringList ids;
    for (const Json& model : models) {
        const QString id = q(omrIdOf(model));
        if (ids.contains(id)) continue;
        ids.append(id);
        entries.emplace_back(omrRecordKey(s(id)), q(encode(model)));
    }
    entries.emplace_back(q(kOmrTestIds), ids);
    // The records and the id list are written together, and old records go only after that
    // succeeded. If the run ends in between, the leftovers are in no id list, and the readers go
    // by that list.
    if (!store.setAll(entries)) return false;
    for (const QString& id : before)
        if (!ids.contains(id)) store.remove(omrRecordKey(s(id)));
    return true;
}

// A list stored whole under the old key becomes one record per attempt, at the first read.
void splitOldOmrList() {
    const std::optional<QStringList> old = prefs().getStringList(q(Keys::omrTestData));
    if (!old) return;
    std::vector<Json> models;
    for (const QString& text : *old) {
        // A model that does not parse throws out of here before anything is written, so the old
        // list stays whole.
        Json model = Json::parse(text.toStdString());
        json::requireObjectValue(model, Keys::omrTestData);
        models.push_back(std::move(model));
    }
    // The old key is removed only once the new records are stored. After a failed write it is
    // still there and is split at the next read.
    if (storeOmrModels(models)) prefs().remove(q(Keys::omrTestData));
}

QStringList omrIds() {
    // Comes first, so that every reader of the ids sees a list left under the old key. Once that
    // key is gone, this costs a single lookup.
    splitOldOmrList();
    return prefs().getStringList(q(kOmrTestIds)).value_or(QStringList());
}

std::optional<Json> readOmrModel(const std::string& id) {
    const std::optional<QString> text = prefs().getString(omrRecordKey(id));
    if (!text) return std::nullopt;
    Json model = Json::parse(text->toStdString());
    json::requireObjectValue(model, Keys::omrTestData);
    return model;
}

}  // namespace

std::vector<Json> LocalRepo::getTestOMRModelsList() {
    std::vector<Json> models;
    for (const QString& id : omrIds())
        if (auto model = readOmrModel(s(id))) models.push_back(std::move(*model));
    return models;
}

void LocalRepo::saveTestOMRModelsList(const std::vector<Json>& models) {
    // An old list has to be split up before this save. Left in place, it would be split at the
    // next read and replace the models stored here.
    splitOldOmrList();
    storeOmrModels(models);
}

void LocalRepo::updateTestOmrModelById(const Json& model) {
    QStringList ids = omrIds();
    const std::string id = omrIdOf(model);
    const QString key = omrRecordKey(id);
    const QString text = q(encode(model));
    // For the attempt written last, the order does not change, so its own record is compared and
    // written alone.
    const bool last = !ids.isEmpty() && ids.last() == q(id);
    if (last) {
        if (prefs().getString(key) != text) prefs().setString(key, text);
        return;
    }
    // The record moves to the end of the order, in the same transaction as its text.
    ids.removeAll(q(id));
    ids.append(q(id));
    prefs().setAll({{key, text}, {q(kOmrTestIds), ids}});
}

std::optional<Json> LocalRepo::getTestOmrModelById(std::string_view testId) {
    // The id list decides: a record left over without its id listed is not returned.
    if (!omrIds().contains(q(std::string(testId)))) return std::nullopt;
    return readOmrModel(std::string(testId));
}

bool LocalRepo::setOmrTestSolution(const Json& solution, std::string_view testId) {
    return writeRecord(Keys::omrResult(testId), solution);
}
std::optional<Json> LocalRepo::getOmrTestSolution(std::string_view testId) {
    return readRecord(Keys::omrResult(testId));
}
void LocalRepo::savePretestData(std::string_view testId, const Json& pretestData) {
    writeRecord(Keys::pretestData(testId), pretestData);
}
std::optional<Json> LocalRepo::getPretestData(std::string_view testId) {
    return readRecord(Keys::pretestData(testId));
}

void LocalRepo::recordPollVote(const Json& poll, std::string_view pollId) {
    writeRecord(Keys::poll(pollId), poll);
}

std::optional<Json> LocalRepo::getPollVote(std::string_view pollId) {
    const std::string key = Keys::poll(pollId);
    // Tested first, because textOrEmpty turns a missing key into an empty text and the parser
    // throws on that.
    if (!prefs().contains(q(key))) return std::nullopt;
    Json poll = Json::parse(textOrEmpty(key));
    json::requireObjectValue(poll, key);
    return poll;
}

void LocalRepo::clearPollVote(std::string_view pollId) {
    const QString key = q(Keys::poll(pollId));
    if (prefs().contains(key)) prefs().remove(key);
}

void LocalRepo::saveLocalChatMessages(std::string_view videoId, const std::vector<Json>& messages) {
    try {
        // Stores the list at any length; the cap is applied by trimLocalChatMessages.
        writeRecordList(Keys::localChatMessages(videoId), messages);
    } catch (const std::exception& error) {
        debugLog(std::string("Error saving local chat messages: ") + error.what());
    }
}

std::vector<Json> LocalRepo::getLocalChatMessages(std::string_view videoId) {
    try {
        // Messages that do not read are logged and come back as an empty list, so one damaged text
        // does not stop the chat.
        return readRecordList(Keys::localChatMessages(videoId));
    } catch (const std::exception& error) {
        debugLog(std::string("Error loading local chat messages: ") + error.what());
        return {};
    }
}

void LocalRepo::trimLocalChatMessages(std::string_view videoId) {
    try {
        std::vector<Json> messages = getLocalChatMessages(videoId);
        // A list that could not be read arrives here empty and returns, so trimming does not
        // overwrite it. The test also keeps the subtraction below inside the list.
        if (messages.size() <= kMaxLocalChatMessages) return;
        // The latest messages stay: with 130 stored, the first 30 are erased and the last 100 are
        // kept.
        messages.erase(messages.begin(), messages.end() - static_cast<std::ptrdiff_t>(kMaxLocalChatMessages));
        saveLocalChatMessages(videoId, messages);
    } catch (const std::exception& error) {
        debugLog(std::string("Error trimming local chat messages: ") + error.what());
    }
}

void LocalRepo::setLiveClassHandRaiseKey(std::string_view liveClassId, const std::string& entryKey) {
    writeText(Keys::handRaise(liveClassId), entryKey);
}

void LocalRepo::setDownloadedVideos(const std::string& listText) {
    writeText(Keys::downloadVideoList, listText);
}
std::optional<std::string> LocalRepo::getDownloadedVideos() { return readText(Keys::downloadVideoList); }
void LocalRepo::setDownloadedPdfs(const std::string& listText) { writeText(Keys::downloadPdfList, listText); }
std::optional<std::string> LocalRepo::getDownloadedPdfs() { return readText(Keys::downloadPdfList); }
void LocalRepo::setDownloadedStatus(const std::vector<std::string>& taskIds) {
    writeTextList(Keys::downloadStatus, taskIds);
}
std::vector<std::string> LocalRepo::getDownloadedStatus() {
    return readTextList(Keys::downloadStatus).value_or(std::vector<std::string>());
}
// Has three answers: true for a task marked complete, false for one marked failed, nullopt for one
// not marked. DownloadHelper treats only the stored false as a failure.
std::optional<bool> LocalRepo::getDownloadStatus(std::string_view taskId) {
    return prefs().getBool(q(Keys::downloadTask(taskId)));
}

void LocalRepo::markDownloadAsComplete(std::string_view taskId) {
    std::vector<std::string> tasks = getDownloadedStatus();
    if (std::find(tasks.begin(), tasks.end(), taskId) == tasks.end()) {
        // The id also goes into the status list, once, because clearData walks that list to find
        // the flags it keeps.
        tasks.emplace_back(taskId);
        setDownloadedStatus(tasks);
    }
    prefs().setBool(q(Keys::downloadTask(taskId)), true);
}

void LocalRepo::markDownloadAsFailed(std::string_view taskId) {
    // A stored false makes the next list build that loads this task remove it together with its
    // file and its entry.
    prefs().setBool(q(Keys::downloadTask(taskId)), false);
}

void LocalRepo::updateCart(const Json& cart) { writeRecord(Keys::cart, cart); }
std::optional<Json> LocalRepo::getCartData() { return readRecord(Keys::cart); }
bool LocalRepo::setAppliedCoupon(std::string_view itemId, const Json& discount) {
    return writeRecord(Keys::appliedCoupon(itemId), discount);
}
std::optional<Json> LocalRepo::getAppliedCoupon(std::string_view itemId) {
    return readRecord(Keys::appliedCoupon(itemId));
}
bool LocalRepo::clearAppliedCoupon(std::string_view itemId) {
    return prefs().remove(q(Keys::appliedCoupon(itemId)));
}
void LocalRepo::setDiscountModel(std::string_view itemKey, const Json& discount) {
    // There is one place for all items: a discount stored for another item replaces this one, and
    // the item key beside it says whose it is.
    writeRecord(Keys::discountModel, discount);
    writeText(Keys::discountModelItem, std::string(itemKey));
}

std::optional<Json> LocalRepo::getDiscountModel(std::string_view itemKey) {
    if (!prefs().contains(Keys::discountModel)) return std::nullopt;
    // A discount that belongs to another item counts as none and stays stored.
    if (textOrEmpty(Keys::discountModelItem) != itemKey) return std::nullopt;
    Json discount = Json::parse(textOrEmpty(Keys::discountModel));
    json::requireObjectValue(discount, Keys::discountModel);
    return discount;
}

void LocalRepo::clearDiscountModel() {
    // Both keys go, since the record is of use only with the item key that names its owner.
    prefs().remove(Keys::discountModel);
    prefs().remove(Keys::discountModelItem);
}

bool LocalRepo::setTelegramConnectStatusByCourseId(std::string_view courseId) {
    // This method only ever stores true; a course that was never marked reads as false in the
    // getter.
    return prefs().setBool(q(Keys::telegramConnect(courseId)), true);
}
bool LocalRepo::getTelegramConnectStatusByCourseId(std::string_view courseId) {
    return prefs().getBool(q(Keys::telegramConnect(courseId))).value_or(false);
}

}  // namespace app

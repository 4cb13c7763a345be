/*
 * Runs each load as one coroutine that emits the loading state and then up to two loaded states,
 * one from the local store and one from the network. A stored user whose phone equals the one in
 * the flavor settings is served from JSON in the Qt resources, and the load ends there. Both
 * sources and the resource file are turned into the same BonusEpisodesData before they are
 * emitted.
 */
#include "app/blocs/bonus_episodes/bonus_episodes_cubit.h"

#include <stdexcept>

#include <QFile>

#include "app/api/network_helper.h"
#include "app/base/logging_helper.h"
#include "app/flavors/flavor_config.h"
#include "app/models/json_read.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/fire_and_forget.h"

// The built-in episodes live in this layer's own resources; keep the linker from dropping them.
static void initBonusEpisodeResources() { Q_INIT_RESOURCE(bonus_episodes); }

namespace app {
namespace {

using Json = nlohmann::ordered_json;

bool isTesterSignedIn() {
    const QString& tester = FlavorConfig::instance().bonusEpisodesTesterPhone;
    // An empty setting switches the tester branch off; without this check a stored user with an
    // empty phone would match it.
    if (tester.isEmpty()) return false;
    try {
        const auto user = LocalRepo::getUserData();
        return user && QString::fromStdString(user->phone) == tester;
    } catch (const std::exception&) {
        // An unreadable sign-in record is nobody's.
        return false;
    }
}

}  // namespace

BonusEpisodesCubit::BonusEpisodesCubit(NetworkHelper& network)
    : Cubit(BonusEpisodesInitial{}), m_network(network) {}

BonusEpisodesData BonusEpisodesCubit::builtInBonusEpisodes() {
    // The static's initializer runs once, on the first call, and must come before the file is
    // opened. The function it calls stands outside the namespace because Q_INIT_RESOURCE cannot be
    // used inside one.
    static const bool registered = [] {
        initBonusEpisodeResources();
        return true;
    }();
    (void)registered;
    QFile file(QStringLiteral(":/bonus_episodes/built_in_bonus_episodes.json"));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("the built-in bonus episodes are missing");
    const QByteArray bytes = file.readAll();
    const Json document = Json::parse(bytes.begin(), bytes.end());
    BonusEpisodesData episodes;
    episodes.allCourses = AllCourseData::fromJson(json::requireObject(document, "course"));
    // Only the reply's "data" is read, as a server reply's would be.
    const Json& items = json::requireArray(json::requireObject(document, "episodes"), "data");
    for (const Json& item : items) episodes.courseRecords.push_back(CourseRecordData::fromJson(item));
    return episodes;
}

void BonusEpisodesCubit::startLoading() {
    platform::fireAndForget(loadBonusEpisodes(), QStringLiteral("BonusEpisodesCubit.loadBonusEpisodes"));
}

QCoro::Task<> BonusEpisodesCubit::loadBonusEpisodes() {
    // Keeps the cubit alive across the wait below; shared_from_this throws if no shared_ptr holds
    // it.
    const std::shared_ptr<BonusEpisodesCubit> self = shared_from_this();
    emit(LoadingBonusEpisodes{});
    if (isTesterSignedIn()) {
        emit(BonusEpisodesLoaded{builtInBonusEpisodes()});
        co_return;
    }
    // Remembers whether the stored copy reached the screen, which decides below if a failure is
    // told.
    bool shown = false;
    try {
        const std::optional<Json> stored = LocalRepo::getBonusEpisodes();
        // A stored but empty document counts as no copy, so the load stays in its loading state
        // until the network answers.
        if (stored && !stored->empty()) {
            emit(BonusEpisodesLoaded{BonusEpisodesData::fromJson(*stored)});
            shown = true;
        }
    } catch (const std::exception& error) {
        // Skipped, not removed: the next good answer replaces it.
        dLog(QStringLiteral("Error loading cached data: ") + QString::fromUtf8(error.what()));
    }
    const FlavorConfig& flavor = FlavorConfig::instance();
    try {
        BonusEpisodesData answer =
            co_await m_network.getBonusEpisodes(flavor.bonusEpisodesCourseId, flavor.bonusEpisodesFolderId);
        // Shown only once kept, so what is on view is what the next start shows first.
        if (!LocalRepo::setBonusEpisodes(answer.toJson()))
            throw std::runtime_error("the bonus episodes could not be stored");
        emit(BonusEpisodesLoaded{std::move(answer)});
    } catch (...) {
        // Reached by a failed request and by a failed store alike. With a copy on view the failure
        // stays silent; with none, the error state ends the loading.
        if (!shown) emit(BonusEpisodesError{});
    }
}

}  // namespace app

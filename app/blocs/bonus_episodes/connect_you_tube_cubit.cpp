/*
 * Links and unlinks a video membership through short coroutines that all write to one
 * ConnectYouTubeState. A linking runs from connect, which gets a token, watches the node and opens
 * the page, to onNodeValue, which accepts one outcome, and carryOut, which clears the node and
 * leads to a new status request. The public calls return without waiting for the result. Since
 * close() may run during a wait, the coroutines check isClosed() before they touch the state
 * again.
 */
#include "app/blocs/bonus_episodes/connect_you_tube_cubit.h"

#include "app/api/network_helper.h"
#include "app/api/security.h"
#include "app/blocs/bonus_episodes/bonus_episodes_cubit.h"
#include "app/firebase/firebase_helper.h"
#include "app/flavors/flavor_config.h"
#include "app/models/json_read.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Gives an empty node when nobody is signed in or the record cannot be read, so neither case stops
// the constructor.
QString signedInNode() {
    try {
        const auto user = LocalRepo::getUserData();
        return user ? Security::stringToBase64(QString::fromStdString(user->userid)) : QString();
    } catch (const std::exception&) {
        return {};
    }
}

// "connected" and "waiting_for_verification" in any letter case; anything else, a missing value
// included, is not connected.
bool isConnectedStatus(const Json& answer) {
    if (answer.is_null()) return false;
    const QString text = QString::fromStdString(json::textForm(answer)).toLower();
    return text == u"connected" || text == u"waiting_for_verification";
}

}  // namespace

ConnectYouTubeCubit::ConnectYouTubeCubit(NetworkHelper& network,
                                         std::shared_ptr<BonusEpisodesCubit> bonusEpisodes,
                                         LinkOpener openLink)
    : Cubit(ConnectYouTubeState{}),
      m_network(network),
      m_bonusEpisodes(std::move(bonusEpisodes)),
      m_openLink(std::move(openLink)),
      m_ytNode(signedInNode()) {}

ConnectYouTubeCubit::~ConnectYouTubeCubit() = default;

void ConnectYouTubeCubit::close() {
    // The delayed failure step emits without checking isClosed(), so it has to be stopped here,
    // and the node is let go before the base class closes.
    m_node = {};
    m_failureDelay.stop();
    Cubit::close();
}

QUrl ConnectYouTubeCubit::linkingPage(const QString& base, const QString& encipheredUserId,
                                      const QString& token) {
    // Trailing slashes are cut so that the path joins with exactly one: a base ending in "/app//"
    // gives "/app/get/youtube-data".
    QString root = base;
    while (root.endsWith(u'/')) root.chop(1);
    QUrl page(root + u"/get/youtube-data"_qs);
    // Percent-encoding yields plain ASCII, so the Latin-1 conversion below loses nothing. A token
    // "a+b=" is written as "a%2Bb%3D".
    const QByteArray query = "version=3&token=" + QUrl::toPercentEncoding(encipheredUserId) +
                             "&token_a=" + QUrl::toPercentEncoding(token);
    page.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return page;
}

void ConnectYouTubeCubit::askStatus() {
    if (isClosed()) return;
    // The number is raised before the request starts. Two quick calls get 1 and 2; if answer 1
    // arrives last, it no longer equals m_statusRequest and is dropped.
    platform::fireAndForget(fetchStatus(++m_statusRequest), u"ConnectYouTubeCubit.askStatus"_qs);
}

QCoro::Task<> ConnectYouTubeCubit::fetchStatus(std::uint64_t request) {
    const std::shared_ptr<ConnectYouTubeCubit> self = shared_from_this();
    // Stays failed if the request throws, which is why the catch block below can be empty.
    ConnectYouTubeState::Status status = ConnectYouTubeState::Status::failed;
    try {
        const Json answer = co_await m_network.getYtconnectionStatus();
        status = isConnectedStatus(answer) ? ConnectYouTubeState::Status::connected
                                           : ConnectYouTubeState::Status::notConnected;
    } catch (...) {
    }
    // A later request was started meanwhile: only its answer is drawn.
    if (request != m_statusRequest || isClosed()) co_return;
    // Copied after the wait, not before it, so changes other coroutines made meanwhile are kept.
    ConnectYouTubeState next = state();
    next.status = status;
    // The status asked after a success outcome ends the wait.
    if (m_handlingOutcome) {
        // A failed status request ends the wait as well; otherwise connecting would stay set and
        // connect() would turn away each new try.
        m_handlingOutcome = false;
        next.connecting = false;
    }
    emit(next);
}

void ConnectYouTubeCubit::startYoutubeConnection() {
    if (isClosed()) return;
    platform::fireAndForget(connect(), u"ConnectYouTubeCubit.startYoutubeConnection"_qs);
}

QCoro::Task<> ConnectYouTubeCubit::connect() {
    // The two guards cover successive stretches: m_tokenInFlight while the token is fetched,
    // connecting once the page is open. There is no co_await between clearing the first and
    // setting the second.
    if (m_tokenInFlight || state().connecting) co_return;
    const std::shared_ptr<ConnectYouTubeCubit> self = shared_from_this();
    m_tokenInFlight = true;
    Json token;
    try {
        token = co_await m_network.getOneTimeYTConnectionToken();
    } catch (...) {
        // Cleared on failure too, so that the next press can ask for a token again.
        m_tokenInFlight = false;
        co_return;
    }
    m_tokenInFlight = false;
    // Without a token there is nothing to link with.
    if (isClosed() || token.is_null()) co_return;
    const QString userId = QString::fromStdString(LocalRepo::getUserId());
    const QUrl page = linkingPage(FlavorConfig::instance().membershipLinkBase, Security::encrypt(userId),
                                  QString::fromStdString(json::textForm(token)));
    // Watched before the page opens, so that no outcome can come first.
    watchNode();
    if (!m_node.active()) co_return;
    ConnectYouTubeState next = state();
    if (!m_openLink || !m_openLink(page)) {
        // No page means no outcome to wait for, so the watch is dropped. The counter makes each
        // case a distinct state: a second unopened page goes from 1 to 2, where a flag would just
        // stay true.
        m_node = {};
        ++next.unopened;
        emit(next);
        co_return;
    }
    next.connecting = true;
    emit(next);
}

void ConnectYouTubeCubit::watchNode() {
    // The cubit owns the subscription, so a shared_ptr in its callback could keep the cubit alive
    // through its own member.
    std::weak_ptr<ConnectYouTubeCubit> weak = weak_from_this();
    try {
        m_node = FirebaseHelper::ytConnectionStream(m_ytNode, [weak](const nlohmann::json& value) {
            if (auto self = weak.lock()) self->onNodeValue(value);
        });
    } catch (...) {
        // No node to watch (no signed-in user): the linking cannot be followed, so it is not begun.
        platform::reportError(u"ConnectYouTubeCubit"_qs, platform::currentExceptionText());
        m_node = {};
    }
}

void ConnectYouTubeCubit::onNodeValue(const nlohmann::json& value) {
    // Values that come before connecting is set, or while an outcome is being carried out, are
    // ignored.
    if (m_handlingOutcome || !state().connecting) return;
    // Only a flag counts: a "success" of the text "true" keeps the card waiting.
    if (!value.is_object()) return;
    const auto success = value.find("success");
    if (success == value.end() || !success->is_boolean()) return;
    // Set before the coroutine starts, because clearing the node can itself bring a new value.
    m_handlingOutcome = true;
    platform::fireAndForget(carryOut(success->get<bool>()), u"ConnectYouTubeCubit.outcome"_qs);
}

QCoro::Task<> ConnectYouTubeCubit::carryOut(bool success) {
    const std::shared_ptr<ConnectYouTubeCubit> self = shared_from_this();
    try {
        co_await FirebaseHelper::clearYtData(m_ytNode);
    } catch (...) {
        // A node that could not be cleared is reported but does not hold back the outcome.
        platform::reportError(u"ConnectYouTubeCubit.clearYtData"_qs, platform::currentExceptionText());
    }
    if (isClosed()) co_return;
    // The outcome is handled: its removal, and anything after it, is not another one.
    m_node = {};
    // On success m_handlingOutcome and connecting both stay set; fetchStatus clears them when its
    // answer is drawn.
    if (success) {
        if (m_bonusEpisodes) m_bonusEpisodes->startLoading();
        // Connected is drawn once the server's status says so.
        askStatus();
        co_return;
    }
    // The card keeps its progress for another 1000 ms before the failure is drawn. The callback
    // holds a plain this, so it relies on the timer being a member that close() stops.
    m_failureDelay.startSingleShot(kFailureDelay, [this] {
        m_handlingOutcome = false;
        ConnectYouTubeState next = state();
        next.connecting = false;
        // Only a connected status is taken back; none and failed stay as they are until the new
        // request answers.
        if (next.status == ConnectYouTubeState::Status::connected)
            next.status = ConnectYouTubeState::Status::notConnected;
        ++next.failures;
        emit(next);
        askStatus();
    });
}

void ConnectYouTubeCubit::disconnectYouTube() {
    if (isClosed()) return;
    platform::fireAndForget(disconnect(), u"ConnectYouTubeCubit.disconnectYouTube"_qs);
}

QCoro::Task<> ConnectYouTubeCubit::disconnect() {
    // A second press during the request is dropped, so one disconnect is counted once.
    if (m_disconnectInFlight) co_return;
    const std::shared_ptr<ConnectYouTubeCubit> self = shared_from_this();
    m_disconnectInFlight = true;
    try {
        co_await m_network.disconnectYtMembership();
    } catch (...) {
        m_disconnectInFlight = false;
        co_return;
    }
    m_disconnectInFlight = false;
    if (isClosed()) co_return;
    // The episodes load again although the membership is gone: the server decides what is left.
    if (m_bonusEpisodes) m_bonusEpisodes->startLoading();
    ConnectYouTubeState next = state();
    ++next.disconnects;
    emit(next);
    // The drawn status was left alone above; this request brings the new one.
    askStatus();
}

}  // namespace app

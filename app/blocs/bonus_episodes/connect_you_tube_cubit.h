#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "app/base/timer_seam.h"
#include "app/blocs/bonus_episodes/connect_you_tube_state.h"
#include "platform/bloc/cubit.h"
#include "platform/bloc/subscription.h"

namespace app {

class BonusEpisodesCubit;
class NetworkHelper;

// The video-site membership of the signed-in student: the server's status, the linking through
// a page opened outside the app, whose outcome the linking service writes to the student's own
// node of the institute's database, and the disconnect. One per membership card, closed with it.
//
// The server decides what is drawn: an outcome written to the node only leads to a new status
// request, and a "success" shows connected once that status says so. Only the latest status
// request is drawn; an answer to an earlier one is dropped.
class ConnectYouTubeCubit : public platform::Cubit<ConnectYouTubeState>,
                            public std::enable_shared_from_this<ConnectYouTubeCubit> {
public:
    // Opens a linking page outside the app; false when nothing could.
    using LinkOpener = std::function<bool(const QUrl&)>;

    static constexpr std::chrono::milliseconds kFailureDelay{1000};

    // `bonusEpisodes` (may be null) reloads after a linking success and a disconnect. The node is
    // the stored sign-in record's user id in base64, taken now.
    ConnectYouTubeCubit(NetworkHelper& network, std::shared_ptr<BonusEpisodesCubit> bonusEpisodes,
                        LinkOpener openLink);
    ~ConnectYouTubeCubit() override;

    // Each of these must be called on a cubit held by a shared_ptr, which the work keeps while
    // it waits.
    void askStatus();
    // One-time token, then the linking page; waits for the outcome once the page is open. A
    // failed token request changes nothing.
    void startYoutubeConnection();
    // Counts a disconnect the server took in `disconnects`; a failure changes nothing.
    void disconnectYouTube();

    const QString& ytNode() const { return m_ytNode; }

    // The linking page: `base` + "/get/youtube-data" with version 3, the enciphered user id and
    // the one-time token, each query value percent-encoded (a "+" in the cipher text must not
    // arrive as a blank).
    static QUrl linkingPage(const QString& base, const QString& encipheredUserId, const QString& token);

    void close() override;

private:
    QCoro::Task<> fetchStatus(std::uint64_t request);
    QCoro::Task<> connect();
    QCoro::Task<> disconnect();
    void watchNode();
    void onNodeValue(const nlohmann::json& value);
    QCoro::Task<> carryOut(bool success);

    NetworkHelper& m_network;
    std::shared_ptr<BonusEpisodesCubit> m_bonusEpisodes;
    LinkOpener m_openLink;
    QString m_ytNode;
    std::uint64_t m_statusRequest = 0;  // the latest status request; only its answer is drawn
    bool m_handlingOutcome = false;
    bool m_tokenInFlight = false;
    bool m_disconnectInFlight = false;
    platform::Subscription m_node;
    TimerSeam m_failureDelay;
};

}  // namespace app

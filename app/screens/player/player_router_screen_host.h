#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/blocs/player/player_router_host.h"

namespace app {

// The video routers' host on a screen: the loader, questions and messages of the UI kit, and
// navigation from that screen. Once the screen is gone it does nothing and its questions answer
// "no", so a late reply opens nothing.
class PlayerRouterScreenHost final : public PlayerRouterHost {
public:
    explicit PlayerRouterScreenHost(QWidget* context);

    NetworkHelper& network() override;
    void showLoader() override;
    void closeLoader() override;
    QCoro::Task<bool> showVideoDisclaimer() override;
    QCoro::Task<std::optional<bool>> askPlayInPortrait() override;
    QCoro::Task<std::optional<QString>> verificationToken() override;
    void showMessage(const QString& text) override;
    void logFailure(const QString& line) override;
    void open(const PlayerRoute& route) override;

    // "View the video In": true (Portrait), false (Landscape), nothing when closed.
    static QCoro::Task<std::optional<bool>> showPlayInPortraitDialog(QWidget* context);

private:
    QPointer<QWidget> m_context;
    QPointer<QWidget> m_loader;
    std::shared_ptr<NetworkHelper> m_network;
};

}  // namespace app

/*
 * Carries out what the video routers ask of a screen: a loader, questions, messages and
 * navigation. The screen is held by a QPointer that is checked before use, and the questions are
 * coroutines that wait for a dialog's result. The buttons in a dialog close it through the
 * navigator, and the value they pop becomes the answer.
 */
#include "app/screens/player/player_router_screen_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/blocs/player/player_network.h"
#include "app/helpers/client_side_logger.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/player/player_route_opener.h"
#include "app/screens/player/verification_dialog.h"
#include "app/ui/primary_button.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {

PlayerRouterScreenHost::PlayerRouterScreenHost(QWidget* context)
    : m_context(context), m_network(PlayerNetwork::of(context)) {}

// The host shares ownership of the helper, so the reference does not depend on the screen still
// being there.
NetworkHelper& PlayerRouterScreenHost::network() { return *m_network; }

void PlayerRouterScreenHost::showLoader() {
    if (m_context) m_loader = UIHelper::showLoaderDialog(m_context);
}

void PlayerRouterScreenHost::closeLoader() {
    // Null when no loader was shown or its widget is already destroyed; popping then would close
    // some other route.
    if (!m_loader) return;
    auto* navigator = platform::Navigator::of(m_loader);
    // The navigator is found through the loader, so that comes first. Clearing the pointer before
    // the pop makes a second call do nothing.
    m_loader = nullptr;
    if (navigator && navigator->canPop()) navigator->pop();
}

QCoro::Task<bool> PlayerRouterScreenHost::showVideoDisclaimer() {
    QWidget* disclaimer = StyleHelper::getVideoDisclaimerScreen();
    // With no disclaimer to show there is nothing to ask, and the answer is yes.
    if (!disclaimer) co_return true;
    auto* navigator = m_context ? platform::Navigator::of(m_context) : nullptr;
    if (!navigator) {
        // No dialog has taken the widget over, so it is deleted here.
        delete disclaimer;
        co_return false;
    }
    const QVariant answer = co_await platform::showDialog(*navigator, disclaimer);
    // A dialog closed without an answer counts as no.
    co_return answer.isValid() && answer.toBool();
}

QCoro::Task<std::optional<bool>> PlayerRouterScreenHost::askPlayInPortrait() {
    co_return co_await showPlayInPortraitDialog(m_context);
}

QCoro::Task<std::optional<bool>> PlayerRouterScreenHost::showPlayInPortraitDialog(QWidget* context) {
    auto* navigator = context ? platform::Navigator::of(context) : nullptr;
    if (!navigator) co_return std::nullopt;
    auto* dialog = new QWidget;
    dialog->setObjectName(QStringLiteral("portraitQuestion"));
    dialog->setAttribute(Qt::WA_StyledBackground);
    dialog->setStyleSheet(QStringLiteral("#portraitQuestion { background: white; border-radius: 12px; }"));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 12, 20, 20);
    auto* bar = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("View the video In"), dialog);
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600;"));
    auto* close = new QPushButton(QStringLiteral("✕"), dialog);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFlat(true);
    bar->addWidget(title, 1);
    bar->addWidget(close);
    column->addLayout(bar);
    // The handlers hold a QPointer, so a click after the navigator is destroyed does nothing.
    const QPointer<platform::Navigator> nav = navigator;
    PrimaryButton::Params portraitButton;
    portraitButton.text = QStringLiteral("Portrait");
    portraitButton.isFullWidth = true;
    portraitButton.onPressed = [nav] {
        if (nav) nav->pop(true);
    };
    // The copy keeps the full width; the text and the handler are then replaced.
    PrimaryButton::Params landscapeButton = portraitButton;
    landscapeButton.text = QStringLiteral("Landscape");
    landscapeButton.onPressed = [nav] {
        if (nav) nav->pop(false);
    };
    column->addWidget(new PrimaryButton(portraitButton, dialog));
    column->addSpacing(8);
    column->addWidget(new PrimaryButton(landscapeButton, dialog));
    QObject::connect(close, &QPushButton::clicked, dialog, [nav] {
        // Popped without a value, which tells closing apart from the false of Landscape.
        if (nav) nav->pop();
    });
    const QVariant answer =
        co_await platform::showDialog(*navigator, dialog, true, QStringLiteral("portraitQuestion"));
    // Must come before toBool(), which would turn a missing answer into false and so into
    // Landscape.
    if (!answer.isValid() || answer.isNull()) co_return std::nullopt;
    co_return answer.toBool();
}

QCoro::Task<std::optional<QString>> PlayerRouterScreenHost::verificationToken() {
    co_return co_await VerificationDialog::getReCaptchaValue(m_context);
}

void PlayerRouterScreenHost::showMessage(const QString& text) {
    if (m_context) UIHelper::showMessage(m_context, text);
}

// Does not look at the screen, so a failure is logged even after the screen is gone.
void PlayerRouterScreenHost::logFailure(const QString& line) { ClientSideLogger::instance().log(line); }

void PlayerRouterScreenHost::open(const PlayerRoute& route) {
    if (m_context) PlayerRouteOpener::open(m_context, route);
}

}  // namespace app

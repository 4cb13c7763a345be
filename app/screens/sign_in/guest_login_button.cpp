#include "app/screens/sign_in/guest_login_button.h"

#include "app/api/network_helper.h"
#include "app/core/session/session_lifecycle.h"
#include "app/firebase/cloud_session.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/ui_helper.h"
#include "app/models/sign_in_data.h"
#include "app/screens/sign_in/guest_login_switch.h"
#include "app/screens/sign_in/login_button.h"
#include "app/screens/sign_in/sign_in_flow.h"
#include "app/storage/local_repo.h"
#include "app/storage/utility.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"

#include <QVBoxLayout>

namespace app {

GuestLoginButton::GuestLoginButton(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GuestLoginButton"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    button_ = new LoginButton(u"Continue as Guest"_qs, [this] { onPressed(); }, false, this);
    button_->setFixedSize(300, 50);
    column->addWidget(button_);
    hide();
    platform::fireAndForget(watch(this), u"Guest login switch"_qs);
}

void GuestLoginButton::setOffered(bool offered) {
    setVisible(offered);
    if (offered == offered_) return;
    offered_ = offered;
    Q_EMIT offerChanged(offered);
}

QCoro::Task<> GuestLoginButton::watch(QPointer<GuestLoginButton> self) {
    const bool thisVersion = co_await GuestLoginSwitch::getGuestLoginVersion();
    if (!self || !thisVersion) co_return;
    GuestLoginButton* button = self;
    button->switch_ = GuestLoginSwitch::showGuestLoginButton([self](const QString& value) {
        if (self) self->setOffered(value == u"1"_qs);
    });
}

void GuestLoginButton::onPressed() {
    if (signingIn_) return;
    signingIn_ = true;
    button_->setLoading(true);
    platform::fireAndForget(signIn(this), u"Guest sign-in"_qs);
}

QCoro::Task<> GuestLoginButton::signIn(QPointer<GuestLoginButton> self) {
    bool stored = false;
    try {
        const std::shared_ptr<NetworkHelper> network = SignInFlow::network(self);
        const AppSettings& settings = AppSettings::current();
        const QString deviceId = co_await Utility::getDeviceId();
        NetworkHelper::Params params = {{"email", settings.reviewEmail.toStdString()},
                                        {"password", settings.reviewPassword.toStdString()},
                                        {"devicetoken", LocalRepo::getFirebaseToken()},
                                        {"mydeviceid", deviceId.toStdString()}};
        const SignInData data = co_await network->userLogin(std::move(params));
        SessionLifecycle::storeSession(data);
        stored = true;
        co_await SessionLifecycle::setUserLoginData(data);
        LocalRepo::enableGuestMode();
        FlavorConfig& flavor = FlavorConfig::instance();
        flavor.guestMode = true;
        flavor.testMode = true;
        co_await SignInFlow::enterApp(self.data());
    } catch (...) {
        const QString message = platform::currentExceptionText();
        // Nothing of a half-made guest session may open home at the next start.
        if (stored) {
            SessionLifecycle::discardSession();
            SessionLifecycle::recomputeModes();
        }
        if (self) {
            self->signingIn_ = false;
            self->button_->setLoading(false);
            UIHelper::showMessage(self, message);
        }
        co_return;
    }
    if (self) {
        self->signingIn_ = false;
        self->button_->setLoading(false);
    }
}

}  // namespace app

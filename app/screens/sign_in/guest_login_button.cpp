#include "app/screens/sign_in/guest_login_button.h"

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/sign_in/guest_login_switch.h"
#include "app/screens/sign_in/login_button.h"
#include "app/screens/sign_in/sign_in_flow.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"

#include <QVBoxLayout>
#include <stdexcept>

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
    if (!authentication_) {
        try {
            authentication_ = platform::BlocProvider::lookup<AuthenticationBloc>(this);
        } catch (const std::logic_error& e) {
            signingIn_ = false;
            button_->setLoading(false);
            UIHelper::showMessage(this, QString::fromUtf8(e.what()));
            return;
        }
        subscription_ = authentication_->listen([this](const AuthenticationState&) { onState(); });
    }
    authentication_->add(GuestLoginUser{});
}

void GuestLoginButton::onState() {
    if (!signingIn_) return;
    const AuthenticationState& state = authentication_->state();
    if (std::holds_alternative<AuthenticationSuccess>(state)) {
        platform::fireAndForget(enterApp(this), u"Home after guest sign-in"_qs);
    } else if (const auto* failed = std::get_if<AuthenticationFailed>(&state)) {
        signingIn_ = false;
        button_->setLoading(false);
        UIHelper::showMessage(this, failed->message);
    }
}

QCoro::Task<> GuestLoginButton::enterApp(QPointer<GuestLoginButton> self) {
    try {
        co_await SignInFlow::enterApp(self.data());
    } catch (...) {
        if (self) UIHelper::showMessage(self, platform::currentExceptionText());
    }
    if (self) {
        self->signingIn_ = false;
        self->button_->setLoading(false);
    }
}

}  // namespace app

/*
 * Keeps the guest button hidden until a version check and then a live database switch allow it,
 * and runs the guest sign-in when pressed. The constructor starts watch, which feeds switch values
 * to setOffered. A press sends GuestLoginUser to the AuthenticationBloc, the answer comes back
 * through onState, and success goes on to enterApp. m_signingIn marks the span from the press to
 * the end of that path.
 */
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
    m_button = new LoginButton(
        u"Continue as Guest"_qs, [this] { onPressed(); }, false, this);
    m_button->setFixedSize(300, 50);
    column->addWidget(m_button);
    hide();
    platform::fireAndForget(watch(this), u"Guest login switch"_qs);
}

// Visibility is set on each call, but the signal goes out on a change alone: "1", "1", "" emits
// true once and false once, while a first "" emits nothing.
void GuestLoginButton::setOffered(bool offered) {
    setVisible(offered);
    if (offered == m_offered) return;
    m_offered = offered;
    Q_EMIT offerChanged(offered);
}

// Static with a QPointer because the widget may be deleted while the version check is awaited;
// self is tested again after it.
QCoro::Task<> GuestLoginButton::watch(QPointer<GuestLoginButton> self) {
    const bool thisVersion = co_await GuestLoginSwitch::getGuestLoginVersion();
    if (!self || !thisVersion) co_return;
    GuestLoginButton* button = self;
    button->m_switch = GuestLoginSwitch::showGuestLoginButton([self](const QString& value) {
        if (self) self->setOffered(value == u"1"_qs);
    });
}

void GuestLoginButton::onPressed() {
    if (m_signingIn) return;
    m_signingIn = true;
    m_button->setLoading(true);
    if (!m_authentication) {
        try {
            m_authentication = platform::BlocProvider::lookup<AuthenticationBloc>(this);
        } catch (const std::logic_error& e) {
            // Undoes the busy state, so a later press can try the lookup again.
            m_signingIn = false;
            m_button->setLoading(false);
            UIHelper::showMessage(this, QString::fromUtf8(e.what()));
            return;
        }
        // Subscribed before the request is added, so its answer cannot come too early to be heard.
        m_subscription = m_authentication->listen([this](const AuthenticationState&) { onState(); });
    }
    m_authentication->add(GuestLoginUser{});
}

void GuestLoginButton::onState() {
    if (!m_signingIn) return;
    const AuthenticationState& state = m_authentication->state();
    if (std::holds_alternative<AuthenticationSuccess>(state)) {
        // m_signingIn stays set here: the button remains disabled until enterApp has finished.
        platform::fireAndForget(enterApp(this), u"Home after guest sign-in"_qs);
    } else if (const auto* failed = std::get_if<AuthenticationFailed>(&state)) {
        m_signingIn = false;
        m_button->setLoading(false);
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
        self->m_signingIn = false;
        self->m_button->setLoading(false);
    }
}

}  // namespace app

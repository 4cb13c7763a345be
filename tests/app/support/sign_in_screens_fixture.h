#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <memory>
#include <string>

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/screens/sign_in/otp_countdown.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/support/navigator_waits.h"
#include "tests/app/support/sign_in_fixture.h"

namespace signin_screens_test {

using namespace std::chrono_literals;

// The sign-in screens as the app shows them: a navigator of phone size with the root state
// machines and API operations provided above it, the sandbox serving the sign-in fixtures of
// tools/sandbox/data, and the OTP countdown stepped by the test.
class SignInScreensTest : public signin_test::SignInTest {
public:
    void SetUp() override {
        SignInTest::SetUp();
        server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
        app::OtpCountdown::setManualTicks(true);
        nav = std::make_unique<platform::Navigator>();
        nav->resize(420, 860);
        nav->show();
        platform::Navigator::setGlobal(nav.get());
        // The root provider, as the app's: screens look their state machines up while they are
        // made, before they are on the navigator.
        auto* providers = new platform::BlocProvider(nav.get());
        providers->makeRoot();
        auto operations = std::shared_ptr<app::NetworkHelper>(&network, [](app::NetworkHelper*) {});
        providers->provideValue<app::NetworkHelper>(operations);
        providers->provide<app::AuthenticationBloc>(
            [this] { return std::make_shared<app::AuthenticationBloc>(network); });
        providers->provide<app::OtpAuthenticationBloc>(
            [this] { return std::make_shared<app::OtpAuthenticationBloc>(network); });
    }
    void TearDown() override {
        platform::Navigator::setGlobal(nullptr);
        nav.reset();
        testing_support::spin(20ms);
        SignInTest::TearDown();
    }

    // Opens `screen` as the only route and returns it.
    template <typename Screen>
    Screen* open(Screen* screen) {
        (void)nav->replaceAll(screen, screen->objectName());
        return screen;
    }
    template <typename Screen>
    Screen* push(Screen* screen) {
        (void)nav->push(screen, screen->objectName());
        return screen;
    }

    // Waits until the top route is a `Screen` and returns it, else null.
    template <typename Screen>
    Screen* waitForTop(std::chrono::milliseconds timeout = 5s) {
        testing_support::waitUntil([&] { return qobject_cast<Screen*>(nav->topRoute()) != nullptr; },
                                   timeout);
        return qobject_cast<Screen*>(nav->topRoute());
    }
    bool waitForRoutes(const QStringList& names, std::chrono::milliseconds timeout = 5s) {
        return testing_support::waitUntil([&] { return nav->routeNames() == names; }, timeout);
    }

    // Types `text` key by key into `field`, as a user would.
    static void type(QLineEdit* field, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
            QApplication::sendEvent(field, &release);
        }
    }
    static void retype(QLineEdit* field, const QString& text) {
        field->selectAll();
        QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(field, &erase);
        type(field, text);
    }
    // A left click in the middle of `button`; a disabled button ignores it, as on screen.
    static void click(QWidget* button) {
        const QPointF centre = QRectF(button->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, button->mapToGlobal(centre), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        QApplication::sendEvent(button, &release);
    }

    // The next snack-bar message ("" when none comes in time); it is put away, so the next one
    // shows at once.
    QString takeMessage(std::chrono::milliseconds timeout = 3s) {
        return testing_support::takeSnackMessage(nav.get(), timeout);
    }

    // The requests the sandbox got for `path` ("get/sendotp").
    std::vector<sandbox::RecordedRequest> sent(const std::string& path) const {
        std::vector<sandbox::RecordedRequest> out;
        for (const auto& request : server.requests())
            if (request.path == "/" + path) out.push_back(request);
        return out;
    }
    bool waitForRequest(const std::string& path, std::size_t count = 1) const {
        return testing_support::waitUntil([&] { return sent(path).size() >= count; }, 5s);
    }
    // The value of a parameter of a recorded request: query, then form fields.
    static std::string param(const sandbox::RecordedRequest& request, const std::string& name) {
        return request.param(name).value_or("<absent>");
    }

    // The fields of a posted form in the order sent, urlencoded or multipart.
    static sandbox::Fields fields(const sandbox::RecordedRequest& request) {
        if (!request.form.empty()) return request.form;
        sandbox::Fields out;
        for (const auto& part : request.multipart) out.emplace_back(part.name, part.content);
        return out;
    }

    std::unique_ptr<platform::Navigator> nav;
};

}  // namespace signin_screens_test

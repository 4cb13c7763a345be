#pragma once

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/api/network_helper.h"
#include "app/api/network_time.h"
#include "app/blocs/subjective/subjective_submission_bloc.h"
#include "app/blocs/subjective/subjective_test_attempt_bloc.h"
#include "app/blocs/test_launch/test_terms_bloc.h"
#include "app/blocs/test_run/question_number_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/omr_routes.h"
#include "app/screens/routes/test_launch_routes.h"
#include "app/screens/routes/test_screen_routes.h"
#include "app/screens/routes/web_routes.h"
#include "app/screens/subjective/file_picker.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/prefs/preferences_store.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/support/navigator_waits.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/support/test_helpers.h"
#include "app/screens/routes/pdf_viewer_routes.h"

// The screens that start tests, on the loopback sandbox: the launch's state machines at the root,
// a shown navigator whose first page stands for the screen a test is started from, and the
// screens of other features (web page, test screen, OMR paper, PDF viewer) stood in.
namespace app::launch_screens_test {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;

// Picks what a test hands it; nothing when `path` is empty.
class FakeFilePicker : public FilePicker {
public:
    explicit FakeFilePicker(QString path) : m_path(std::move(path)) {}
    std::optional<QString> pickFile(QWidget*, const QString& extension) override {
        extensions.push_back(extension);
        if (m_path.isEmpty()) return std::nullopt;
        return m_path;
    }
    std::vector<QString> extensions;

private:
    QString m_path;
};

class LaunchScreensTest : public api_test::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        env->auth = u"session-token"_qs;
        env->userId = u"42"_qs;
        LocalRepo::sharedPreferences().setString(QString::fromLatin1(LocalRepoKeys::userId), u"42"_qs);
        auto operations = std::shared_ptr<NetworkHelper>(&network, [](NetworkHelper*) {});
        providers.provideValue<NetworkHelper>(operations);
        providers.provideValue<TestTermsBloc>(terms);
        providers.provideValue<QuestionNumberBloc>(numbers);
        providers.provideValue<SubjectiveTestAttemptBloc>(attempts);
        providers.provideValue<SubjectiveSubmissionBloc>(submissions);
        providers.makeRoot();
        // The screens a start ends on open as placeholders, which keep what they were handed.
        m_testScreen.emplace();
        m_paperScreen.emplace();
        NetworkTime::setShared(std::make_unique<FakeNetworkTime>(0));
        nav.resize(390, 844);
        nav.show();
        platform::Navigator::setGlobal(&nav);
        origin = new QLabel(u"test card"_qs);
        (void)nav.replaceAll(origin, u"Origin"_qs);
        testing_support::spin(10ms);
    }
    void TearDown() override {
        auto* last = new QLabel(u"after"_qs);
        (void)nav.replaceAll(last, u"After"_qs);
        testing_support::spin(20ms);
        platform::Navigator::setGlobal(nullptr);
        m_testScreen.reset();
        m_paperScreen.reset();
        NetworkTime::setShared(nullptr);
        FilePicker::setShared(nullptr);
        FlavorConfig::instance().remoteAppConfig.reset();
        ApiTest::TearDown();
    }

    // The PDF viewer opens as a placeholder that keeps its route.
    testing_support::ScreenStandIn<MyPDFViewerRoute> pdfViewer;
    // What the top route is a placeholder for was opened with (empty when it is no placeholder).
    QVariantMap topArgs() const {
        auto* placeholder = qobject_cast<PlaceholderScreen*>(nav.topRoute());
        return placeholder ? placeholder->args() : QVariantMap();
    }
    // The route the placeholder on top was opened with, when it is an R.
    template <class R>
    const R* topRoute() const {
        auto* placeholder = qobject_cast<PlaceholderScreen*>(nav.topRoute());
        return placeholder ? placeholder->route<R>() : nullptr;
    }
    bool waitForTop(const QString& name, std::chrono::milliseconds limit = 10s) {
        return testing_support::waitForTop(nav, name, limit);
    }
    template <typename T>
    T* waitForScreen(std::chrono::milliseconds limit = 5s) {
        T* found = nullptr;
        testing_support::waitUntil(
            [&] {
                found = qobject_cast<T*>(nav.topRoute());
                return found != nullptr;
            },
            limit);
        return found;
    }
    // The next snack-bar message, put away so the next one shows at once ("" when none).
    QString takeMessage(std::chrono::milliseconds timeout = 3s) {
        return testing_support::takeSnackMessage(&nav, timeout);
    }
    std::vector<sandbox::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<sandbox::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == "/" + path) found.push_back(request);
        return found;
    }
    static void click(QWidget* widget) {
        const QPointF at = QRectF(widget->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, {}, {});
        QApplication::sendEvent(widget, &release);
    }
    // Saves what the navigator shows as a picture for people to look at.
    void save(const QString& name) {
        testing_support::spin(700ms);  // past the page's slide-in
        const QString folder = QStringLiteral(VELMORA_BINARY_DIR) + u"/artefacts/tests"_qs;
        QDir().mkpath(folder);
        EXPECT_TRUE(nav.grab().save(folder + u"/"_qs + name + u".png"_qs)) << name.toStdString();
    }
    void configure() { LocalRepo::setConfiguration(ConfigurationModel{}); }

    NetworkHelper network{client};
    std::shared_ptr<TestTermsBloc> terms = std::make_shared<TestTermsBloc>(network);
    std::shared_ptr<QuestionNumberBloc> numbers = std::make_shared<QuestionNumberBloc>();
    std::shared_ptr<SubjectiveTestAttemptBloc> attempts =
        std::make_shared<SubjectiveTestAttemptBloc>(network);
    std::shared_ptr<SubjectiveSubmissionBloc> submissions =
        std::make_shared<SubjectiveSubmissionBloc>(network);
    platform::BlocProvider providers;
    platform::Navigator nav;
    QWidget* origin = nullptr;

private:
    testing_support::ScreenStandIn<MyWebViewRoute> m_webPage;
    std::optional<testing_support::ScreenStandIn<TestScreenRoute>> m_testScreen;
    std::optional<testing_support::ScreenStandIn<OmrQuestionPaperScreenRoute>> m_paperScreen;
};

}  // namespace app::launch_screens_test

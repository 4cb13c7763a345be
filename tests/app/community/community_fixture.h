/*
 * Sets up the app against the sandbox server with a stored session and gives a test the means to
 * drive it: replace an answer, open a screen, click, wait, then read back what was sent. SetUp
 * loads the sandbox data before the base fixture starts and registers one factory per bloc, so
 * lookups go through the one `providers` object. Replies arrive through the event loop, so a test
 * has to wait with settle() or idle() before it reads a result. StateLog stands apart from this:
 * it subscribes to one bloc and keeps its states for comparison.
 */
#pragma once

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/blocs/community/ask_doubt_bloc.h"
#include "app/blocs/community/blogs_bloc.h"
#include "app/blocs/community/counselling_bloc.h"
#include "app/blocs/community/doubt_bloc.h"
#include "app/blocs/community/feed_bloc.h"
#include "app/blocs/community/help_bloc.h"
#include "app/blocs/community/job_alerts_bloc.h"
#include "app/blocs/community/testimonial_bloc.h"
#include "app/blocs/community/view_answer_bloc.h"
#include "app/blocs/dashboard/dashboard_bloc.h"
#include "platform/bloc/detached_tasks.h"
#include "tests/app/support/navigator_waits.h"
#include "tests/app/support/home_fixture.h"
#include "app/screens/placeholder_screen.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/support/screen_stand_in.h"

namespace community_test {

using Json = nlohmann::ordered_json;

// Every state a machine emits from the moment it is watched, by name and as it came.
template <typename Bloc>
class StateLog {
public:
    using State = typename Bloc::StateType;
    // The callback captures `this`, so a log has to stay where it was built for as long as it is
    // subscribed.
    explicit StateLog(Bloc& bloc)
        : m_subscription(bloc.listen([this](const State& state) { states.push_back(state); })) {}

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const State& state : states)
            out.push_back(std::visit([](const auto& s) { return nameOf(s); }, state));
        return out;
    }
    template <typename S>
    static std::string nameOf(const S&) {
        std::string name = platform::detail::typeName(typeid(S)).toStdString();
        // Cuts everything up to the last colon: "a::B" gives "B", and a name without a colon comes
        // back whole.
        const auto colon = name.rfind(':');
        return colon == std::string::npos ? name : name.substr(colon + 1);
    }
    // S has to be one of the variant's alternatives, and only once, or std::get_if does not
    // compile.
    template <typename S>
    std::vector<S> all() const {
        std::vector<S> out;
        for (const State& state : states)
            if (const auto* found = std::get_if<S>(&state)) out.push_back(*found);
        return out;
    }

    std::vector<State> states;

private:
    // Declared after `states`, so the vector already exists if listen() calls back at once, and it
    // outlives the subscription.
    platform::Subscription m_subscription;
};

// The signed-in student "42" of the sandbox, its community fixture, the community's root
// machines, and a plain first route under the screens a test opens.
class CommunityTest : public home_test::HomeTest {
public:
    void SetUp() override {
        server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
        HomeTest::SetUp();
        storeSession("42");
        // These factories capture the fixture and read `network` when they run, not when they are
        // registered.
        providers.provide<app::DoubtBloc>([this] { return std::make_shared<app::DoubtBloc>(network); });
        providers.provide<app::HelpBloc>([this] { return std::make_shared<app::HelpBloc>(network); });
        providers.provide<app::AskDoubtBloc>([this] { return std::make_shared<app::AskDoubtBloc>(network); });
        providers.provide<app::ViewAnswerBloc>(
            [this] { return std::make_shared<app::ViewAnswerBloc>(network); });
        providers.provide<app::FeedBloc>([this] { return std::make_shared<app::FeedBloc>(network); });
        providers.provide<app::BlogsBloc>([this] { return std::make_shared<app::BlogsBloc>(network); });
        providers.provide<app::TestimonialBloc>(
            [this] { return std::make_shared<app::TestimonialBloc>(network); });
        providers.provide<app::CounsellingBloc>(
            [this] { return std::make_shared<app::CounsellingBloc>(network); });
        providers.provide<app::JobAlertsBloc>(
            [this] { return std::make_shared<app::JobAlertsBloc>(network); });
        auto* below = new QLabel(u"below"_qs);
        below->setObjectName(u"Below"_qs);
        (void)nav.replaceAll(below, u"Below"_qs);
    }

    void TearDown() override { HomeTest::TearDown(); }

    template <typename T>
    std::shared_ptr<T> bloc() {
        return providers.get<T>();
    }

    // Waits until `done` holds, letting replies and queued events through.
    static bool settle(const std::function<bool()>& done) {
        // The result is stored before the two extra event passes, so `done` may have turned false
        // again by the time the caller goes on.
        const bool ok = testing_support::waitUntil(done, std::chrono::seconds(10));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return ok;
    }
    // Waits until every handler and detached task has ended.
    static bool idle() {
        // A timeout gives false and no failure, so callers wrap this in ASSERT_TRUE.
        return settle([] { return platform::DetachedTasks::running() == 0; });
    }

    // Compares the whole path and keeps the server's order, so an index counts the requests of
    // this path alone. The result is a copy: call again to see later requests.
    std::vector<sandbox::RecordedRequest> requestsOf(const std::string& path) const {
        std::vector<sandbox::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == "/" + path) found.push_back(request);
        return found;
    }

    // Values in `match` must be strings, as get<std::string>() throws on a number. `http` does not
    // touch the body, so a failure test sets the "status" in it too.
    void answer(const std::string& method, const std::string& path, Json body, Json match = Json::object(),
                int http = 200, int delayMs = 0) {
        sandbox::Route route;
        route.method = method;
        route.path = path;
        for (auto& [key, value] : match.items()) route.match.emplace_back(key, value.get<std::string>());
        route.response = sandbox::SandboxResponse::json(std::move(body), http);
        route.response.delay = std::chrono::milliseconds(delayMs);
        server.addRoute(std::move(route));
    }

    template <typename T>
    T* openScreen(T* screen, const QString& name) {
        (void)nav.push(screen, name);
        return screen;
    }

    static void click(QWidget* widget) {
        // A fatal assertion in a helper leaves only the helper: the calling test goes on after a
        // null widget.
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // The next snack-bar message ("" when none comes in time); it is put away, so the next one
    // shows at once.
    QString takeMessage(std::chrono::milliseconds timeout = std::chrono::seconds(3)) {
        return testing_support::takeSnackMessage(&nav, timeout);
    }

    // The placeholder the last route opened (a screen of another feature), or null.
    app::PlaceholderScreen* placeholderOnTop() const {
        return qobject_cast<app::PlaceholderScreen*>(nav.topRoute());
    }

    template <typename W = QWidget>
    static W* child(QWidget* root, const QString& name) {
        return root ? root->findChild<W*>(name) : nullptr;
    }

private:
};

}  // namespace community_test

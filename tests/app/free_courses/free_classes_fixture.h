#pragma once

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTabBar>
#include <filesystem>
#include <map>

#include "app/blocs/free_courses/featured_classes_bloc.h"
#include "app/blocs/free_courses/free_courses_bloc.h"
#include "app/helpers/page_route.h"
#include "app/screens/routes/web_routes.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/state_pane.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/routes/embedded_player_routes.h"
#include "app/screens/routes/video_player_routes.h"
#include "platform/bloc/detached_tasks.h"
#include "tests/app/support/home_fixture.h"
#include "app/screens/routes/free_courses_routes.h"
#include "app/screens/routes/pdf_viewer_routes.h"
#include "tests/app/support/screen_stand_in.h"

namespace free_classes_test {

using Json = nlohmann::ordered_json;

// The signed-in app over the sandbox's free classes (exam 11 with live, upcoming and recorded
// classes; exam 12 without classes; exam 13 with empty lists) and featured classes, the two root
// machines of the section, and the screens the section hands over to standing in as placeholders.
class FreeClassesTest : public home_test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        server.loadFixtures(std::filesystem::path(VELMORA_SOURCE_DIR) / "tools/sandbox/data");
        storeSession();
        providers.provide<app::FreeCoursesBloc>(
            [this] { return std::make_shared<app::FreeCoursesBloc>(network); });
        providers.provide<app::FeaturedClassesBloc>(
            [this] { return std::make_shared<app::FeaturedClassesBloc>(network); });
        (void)nav.replaceAll(new QLabel(u"below"_qs), u"Below"_qs);
    }

    void TearDown() override {
        (void)nav.replaceAll(new QWidget, u"End"_qs);
        testing_support::spin(std::chrono::milliseconds(20));
        testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; },
                                   std::chrono::seconds(5));
        HomeTest::TearDown();
    }

    // Opens the screen of `route`, as a tile would.
    template <typename T, app::Route R>
    T* openByRoute(R route) {
        app::navigate(&nav, std::move(route));
        return waitForTop<T>();
    }

    template <typename T>
    T* waitForTop() {
        T* top = nullptr;
        testing_support::waitUntil([&] { return (top = qobject_cast<T*>(nav.topRoute())) != nullptr; });
        return top;
    }

    template <typename View>
    static View* waitForView(const app::StatePane* pane) {
        View* view = nullptr;
        testing_support::waitUntil([&] { return (view = qobject_cast<View*>(pane->current())) != nullptr; });
        return view;
    }

    // The placeholder on top with its route name, or null.
    app::PlaceholderScreen* placeholderOnTop(const QString& name) {
        app::PlaceholderScreen* top = nullptr;
        testing_support::waitUntil([&] {
            top = qobject_cast<app::PlaceholderScreen*>(nav.topRoute());
            return top && nav.topRouteName() == name;
        });
        return top && nav.topRouteName() == name ? top : nullptr;
    }

    std::size_t requestsTo(const std::string& path) const { return HomeTest::requestsTo(path); }

    // The sentence of the failure view the pane shows, or nothing when it shows another view.
    static QString failureSentence(const app::StatePane* pane) {
        auto* failure = qobject_cast<app::LoadFailureView*>(pane->current());
        return failure ? failure->sentence() : QString();
    }

    // The texts of the buttons and labels under `widget`, in creation order.
    static QStringList textsUnder(const QWidget* widget) {
        QStringList texts;
        for (const QObject* child : widget->findChildren<QObject*>()) {
            if (const auto* button = qobject_cast<const QAbstractButton*>(child);
                button && !button->text().isEmpty())
                texts << button->text();
            else if (const auto* label = qobject_cast<const QLabel*>(child);
                     label && !label->text().isEmpty())
                texts << label->text();
            else if (const auto* bar = qobject_cast<const QTabBar*>(child))
                for (int i = 0; i < bar->count(); ++i) texts << bar->tabText(i);
        }
        return texts;
    }

    testing_support::ScreenStandIn<app::MyWebViewRoute> webPage;
    testing_support::ScreenStandIn<app::RecordedVideoPlayerRoute> recordedPlayer;
    testing_support::ScreenStandIn<app::PlayerOneYoutubeRoute> youtubePlayer;
    testing_support::ScreenStandIn<app::MyPDFViewerRoute> pdfViewer;
};

}  // namespace free_classes_test

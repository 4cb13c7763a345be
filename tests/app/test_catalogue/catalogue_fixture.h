#pragma once

#include <QDir>
#include <QLabel>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/api/network_time.h"
#include "app/blocs/telegram/telegram_bloc.h"
#include "app/blocs/test_launch/test_terms_bloc.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "app/blocs/test_series/test_title_bloc.h"
#include "app/helpers/clock.h"
#include "app/screens/navigate.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/route_from_data.h"
#include "platform/bloc/detached_tasks.h"
#include "platform/ui/responsive.h"
#include "tests/app/support/navigator_waits.h"
#include "tests/app/support/home_fixture.h"
#include "tests/app/test_catalogue/catalogue_data.h"

// The signed-in app on the sandbox's test catalogue (tools/sandbox/data/test_catalogue.json): the
// catalogue's root machines, a shown navigator over a first page, and the clock fixed at
// 1 June 2026, 10:00.
namespace test_catalogue_test {

using namespace std::chrono_literals;

class CatalogueTest : public home_test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        server.loadFixtures(std::filesystem::path(VELMORA_SOURCE_DIR) / "tools/sandbox/data");
        storeSession("42");
        auto operations = std::shared_ptr<app::NetworkHelper>(&network, [](auto*) {});
        providers.provideValue<app::NetworkHelper>(operations);
        providers.provide<app::TelegramBloc>([this] { return std::make_shared<app::TelegramBloc>(network); });
        providers.provide<app::TestTermsBloc>(
            [this] { return std::make_shared<app::TestTermsBloc>(network); });
        app::NetworkTime::setShared(std::make_unique<app::FakeNetworkTime>(0));
        app::Clock::setFixed(now());
        (void)nav.replaceAll(below = new QLabel(u"below"_qs), u"Below"_qs);
        testing_support::spin(10ms);
    }

    void TearDown() override {
        (void)nav.replaceAll(new QWidget, u"End"_qs);
        testing_support::spin(20ms);
        testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; }, 5s);
        app::NetworkTime::setShared(nullptr);
        app::Clock::setFixed(std::nullopt);
        platform::Responsive::instance().clearOverrideSize();
        HomeTest::TearDown();
    }

    static QDateTime now() { return QDateTime(QDate(2026, 6, 1), QTime(10, 0)); }

    // Opens the named screen from the first page, as a tile or a link does, and waits for it.
    QWidget* open(const QString& name, const QVariantMap& args = {}) {
        app::routeOf({name, args}).open(below);
        testing_support::waitUntil([&] { return nav.topRouteName() == name; }, 5s);
        testing_support::spin(20ms);
        return nav.topRoute();
    }
    template <app::Route R>
    QWidget* open(R route) {
        return open(app::anyRoute(std::move(route)));
    }
    QWidget* open(const app::AnyRoute& route) {
        route.open(below);
        testing_support::waitUntil([&] { return nav.topRouteName() == route.name(); }, 5s);
        testing_support::spin(20ms);
        return nav.topRoute();
    }
    // The route the stand-in on top was opened with, when it is an R.
    template <class R>
    const R* topRoute() const {
        auto* placeholder = qobject_cast<app::PlaceholderScreen*>(nav.topRoute());
        return placeholder ? placeholder->route<R>() : nullptr;
    }
    template <typename T>
    T* top(std::chrono::milliseconds limit = 5s) {
        T* found = nullptr;
        testing_support::waitUntil([&] { return (found = qobject_cast<T*>(nav.topRoute())) != nullptr; },
                                   limit);
        return found;
    }
    bool waitForTop(const QString& name, std::chrono::milliseconds limit = 10s) {
        return testing_support::waitForTop(nav, name, limit);
    }
    QVariantMap topArgs() const {
        auto* placeholder = qobject_cast<app::PlaceholderScreen*>(nav.topRoute());
        return placeholder ? placeholder->args() : QVariantMap();
    }
    std::vector<sandbox::RecordedRequest> requests(const std::string& path) const {
        std::vector<sandbox::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == "/" + path) found.push_back(request);
        return found;
    }
    // Answers the tests of one series with `response`. The sandbox's route for that series names
    // it, and so ranks above a route that does not: the override names it too.
    void answerTestsOf(const std::string& seriesId, sandbox::SandboxResponse response) {
        sandbox::Route route;
        route.method = "GET";
        route.path = "get/test_titleV2";
        route.match = {{"testseriesid", seriesId}};
        route.response = std::move(response);
        server.addRoute(std::move(route));
    }
    // Saves what the navigator shows at the phone and the tablet size, for people to look at.
    void picture(const QString& name) {
        const QString folder = testing_support::artefactDir(u"tests_catalogue"_qs);
        QDir().mkpath(folder);
        for (const QSize size : {QSize(390, 844), QSize(834, 1194)}) {
            platform::Responsive::instance().setOverrideSize(size);
            nav.resize(size);
            testing_support::spin(700ms);  // past the page's slide-in and the pictures' loads
            const QString file = folder + u"/"_qs + name + u"-"_qs + QString::number(size.width()) + u"x"_qs +
                                 QString::number(size.height()) + u".png"_qs;
            EXPECT_TRUE(nav.grab().save(file)) << file.toStdString();
        }
        platform::Responsive::instance().clearOverrideSize();
        nav.resize(390, 844);
    }

    QWidget* below = nullptr;
};

}  // namespace test_catalogue_test

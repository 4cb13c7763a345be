/*
 * Checks how failures and links end up on screen, and what happens at quit. A screen that throws
 * while being built turns into an error view and a report, a link with no screen of its own
 * returns to Home, and quitting makes the database's pending disconnect writes. The tests use the
 * shell fixture's recording reporter and link service, with a navigator or an in-memory database
 * of their own where they need one.
 */
#include <QSignalSpy>
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <stdexcept>

#include "app/core/common_start.h"
#include "app/core/errors/error_view.h"
#include "app/core/universal_link_service.h"
#include "app/firebase/cloud_services.h"
#include "app/helpers/page_route.h"
#include "app/screens/navigate.h"
#include "platform/cloud/in_memory_database.h"
#include "platform/cloud/memory_store.h"
#include "platform/cloud/database_reference.h"
#include "platform/cloud/on_disconnect.h"
#include "tests/app/support/shell_fixture.h"
#include "tests/support/test_helpers.h"

using namespace app;
using shell_test::ShellTest;

namespace slots_test {
// The route and its `makeScreen` share a namespace, so a call made with this type finds the
// overload by argument-dependent lookup.
struct ExplodingRoute {
    static constexpr QStringView name = u"Exploding";
};
QWidget* makeScreen(const ExplodingRoute&) { throw std::runtime_error("no tiles"); }
}  // namespace slots_test

namespace {

TEST_F(ShellTest, AScreenThatThrowsWhileBuiltOpensAnErrorViewAndIsReported) {
    QWidget* made = nullptr;
    EXPECT_NO_THROW(made = screenFor(slots_test::ExplodingRoute{}));
    // The error view comes back without an owner, so the test takes it over and frees it even if
    // an assertion ends the test early.
    std::unique_ptr<QWidget> owner(made);
    ASSERT_NE(qobject_cast<ErrorView*>(made), nullptr);
    EXPECT_EQ(qobject_cast<ErrorView*>(made)->details().exception, u"no tiles"_qs);
    ASSERT_EQ(reporter->reports.size(), 1);
    EXPECT_EQ(reporter->reports[0].reason, u"building Exploding"_qs);

    // A screen built for a push in a slot does the same.
    platform::Navigator navigator;
    // `moveTo` gets a null widget below, so the navigator to push on has to be the global one.
    platform::Navigator::setGlobal(&navigator);
    (void)navigator.push(new QWidget, u"Home"_qs);
    EXPECT_NO_THROW(moveTo(
        nullptr, []() -> QWidget* { throw std::runtime_error("bad args"); }, u"Login"_qs));
    // The stack names the error view and not the Login screen that was asked for; that name
    // survives only in the report's reason.
    EXPECT_EQ(navigator.routeNames(), (QStringList{u"Home"_qs, u"ErrorView"_qs}));
    ASSERT_EQ(reporter->reports.size(), 2);
    EXPECT_EQ(reporter->reports[1].reason, u"building Login"_qs);
}

// Links that lead home (of no known kind, or whose screen cannot be had) return to the home that
// is open rather than stacking a second one.
TEST_F(ShellTest, ALinkThatLeadsHomeGoesBackToTheOpenHome) {
    storeUser();
    platform::Navigator navigator;
    navigator.resize(400, 600);
    (void)navigator.push(new QWidget, u"Home"_qs);
    auto& links = UniversalLinkService::instance();
    links.setNavigator(&navigator);
    // Links wait until start-up is done, and the fixture has just reset the service, so without
    // this call none would open.
    links.setStartupDone();
    QSignalSpy opened(&links, &UniversalLinkService::navigated);

    links.handleDeepLink(u"https://links.velmora.example/quiz"_qs);
    // Waiting for each link before sending the next ties each count to one link.
    ASSERT_TRUE(testing_support::waitUntil([&] { return opened.size() == 1; }));
    links.handleDeepLink(u"https://links.velmora.example/whatever"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return opened.size() == 2; }));
    EXPECT_EQ(navigator.routeNames(), QStringList{u"Home"_qs});

    // Without a home below, the link still opens one.
    (void)navigator.replaceAll(new QWidget, u"Opening"_qs);
    links.handleDeepLink(u"https://links.velmora.example/whatever"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return opened.size() == 3; }));
    EXPECT_EQ(navigator.routeNames(), (QStringList{u"Opening"_qs, u"Home"_qs}));
}

// A clean quit ends the database connection, so its on-disconnect writes are made.
TEST_F(ShellTest, QuittingMakesTheDatabasesDisconnectWrites) {
    // The test keeps a share of the store, so it can still read it after the database has been
    // handed to the services.
    auto store = std::make_shared<platform::MemoryStore>();
    auto services = std::make_unique<CloudServices>(CloudServices::Options{});
    services->setDatabase(std::make_unique<platform::InMemoryDatabase>(store));
    CloudServices::install(std::move(services));
    // The empty `startCloud` does nothing, so the services installed above stay in use while the
    // common start connects its quit handling.
    std::unique_ptr<QWidget> root(CommonStart::mainCommon({.startCloud = [] {}, .crashReporter = reporter}));

    const auto path = platform::DatabasePath::parse(u"userLogins/42/online"_qs);
    testing_support::await(CloudServices::instance().database().ref(u"userLogins/42/online"_qs).set(true));
    // Only registers the write; the read below shows that the value is still true.
    CloudServices::instance().database().ref(u"userLogins/42/online"_qs).onDisconnect().set(false);
    EXPECT_EQ(store->read(path), true);

    // Sends the quit signal without ending the test process. The direct call returns after
    // directly connected handlers have run, so the store can be read at once.
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    EXPECT_EQ(store->read(path), false);
    // Takes the process-wide services away again, so no later test finds this database.
    CloudServices::install(nullptr);
}

}  // namespace

/*
 * Covers what happens when building a widget, a detached task or the cloud start fails: the
 * failure is caught, reported as fatal with a reason, and the app goes on. A failed widget is
 * replaced by an error view, which copies a full report on a long press. The common start installs
 * the hooks, and the tests read the reports either from the fixture's recorder or from the JSON
 * files that the cloud layer writes by default.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotimer.h>

#include "platform/ui/navigator.h"
#include "app/core/common_start.h"
#include "app/core/errors/error_hooks.h"
#include "app/core/errors/error_view.h"
#include "app/firebase/cloud_services.h"
#include "platform/bloc/fire_and_forget.h"
#include "tests/app/support/shell_fixture.h"
#include "tests/support/test_helpers.h"

using namespace app;
using shell_test::ShellTest;

namespace {

// Sends one left-button event to the middle of the widget, bypassing the event queue, so it has
// been handled on return. The last button argument is the state after the event: left is down
// after a press and no button after a release.
void press(QWidget* widget, QEvent::Type type) {
    const QPointF at = QRectF(widget->rect()).center();
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

TEST(ErrorReport, SectionsInOrderWithFallbacksForMissingContextAndStack) {
    // Context and stack trace are absent here, and the report must name that with "N/A" and "No
    // stack trace" so that no section disappears.
    const ErrorDetails bare{u"boom"_qs, u"widgets library"_qs, std::nullopt, std::nullopt};
    const QString text = ErrorView::reportText(bare);
    EXPECT_EQ(
        text,
        u"Exception:\nboom\n\nLibrary:\nwidgets library\n\nContext:\nN/A\n\nStack Trace:\nNo stack trace"
        "\n\nFull Details:\n"_qs +
            bare.toString() + u"\n"_qs);

    // With both given, their texts stand in the same places as the fallbacks did.
    const ErrorDetails full{u"boom"_qs, u"lib"_qs, u"building Home"_qs, u"#0 main"_qs};
    const QString fullText = ErrorView::reportText(full);
    EXPECT_TRUE(
        fullText.contains(u"\n\nContext:\nbuilding Home\n\nStack Trace:\n#0 main\n\nFull Details:\n"_qs));
}

TEST_F(ShellTest, ErrorViewShowsTheExceptionAndCopiesTheReportOnlyOnALongPress) {
    // The clipboard outlives a single test, so a known text is put there first; a copy then shows
    // as a change from it.
    QApplication::clipboard()->setText(u"before"_qs);
    // guard runs the builder, catches what it throws and returns an error view in place of the
    // widget.
    QWidget* built =
        ErrorView::guard([]() -> QWidget* { throw std::runtime_error("no tiles to show"); }, u"Dashboard"_qs);
    // No parent was passed to guard, so the test owns the view.
    std::unique_ptr<QWidget> owner(built);
    auto* view = qobject_cast<ErrorView*>(built);
    ASSERT_NE(view, nullptr);
    view->resize(300, 200);
    auto* label = view->findChild<QLabel*>(u"errorText"_qs);
    ASSERT_NE(label, nullptr);
    // The view shows the exception text alone; library, context and stack trace are left to the
    // copied report.
    EXPECT_EQ(label->text(), u"no tiles to show"_qs);
    EXPECT_EQ(view->layout()->contentsMargins(), QMargins(10, 10, 10, 10));

    // The failure went to crash reporting as fatal, with what was being built as the reason.
    ASSERT_EQ(reporter->reports.size(), 1);
    EXPECT_EQ(reporter->reports[0].exception, u"no tiles to show"_qs);
    EXPECT_EQ(reporter->reports[0].reason, u"building Dashboard"_qs);
    EXPECT_TRUE(reporter->reports[0].fatal);

    // A tap does nothing.
    press(view, QEvent::MouseButtonPress);
    press(view, QEvent::MouseButtonRelease);
    // The wait runs past the long-press time, so it would also catch a press timer that the
    // release had failed to stop.
    testing_support::spin(std::chrono::milliseconds(ErrorView::kLongPressMs + 100));
    EXPECT_EQ(QApplication::clipboard()->text(), u"before"_qs);

    // A long press copies the report.
    press(view, QEvent::MouseButtonPress);
    // The button is still down while this waits: the copy comes when the time is up and not on
    // release.
    ASSERT_TRUE(testing_support::waitUntil([] { return QApplication::clipboard()->text() != u"before"_qs; },
                                           std::chrono::seconds(2)));
    press(view, QEvent::MouseButtonRelease);
    EXPECT_EQ(QApplication::clipboard()->text(), ErrorView::reportText(view->details()));
}

TEST_F(ShellTest, GuardReturnsTheComponentWhenItBuilds) {
    QWidget parent;
    // The label is created without a parent, and guard gives it the one passed in. The parent then
    // deletes it, so no owning pointer is needed here.
    QWidget* built = ErrorView::guard([] { return new QLabel(u"fine"_qs); }, u"Label"_qs, &parent);
    EXPECT_EQ(qobject_cast<QLabel*>(built)->text(), u"fine"_qs);
    EXPECT_EQ(built->parent(), &parent);
    EXPECT_TRUE(reporter->reports.isEmpty());
}

TEST_F(ShellTest, FailuresOfDetachedTasksAreReportedFromTheStartOn) {
    // The common start installs the hook before anything else can fail.
    std::unique_ptr<QWidget> root(CommonStart::mainCommon({.startCloud = [] {}, .crashReporter = reporter}));
    ASSERT_TRUE(ErrorHooks::installed());
    // The task suspends before it throws, so the exception comes after fireAndForget has returned
    // and no caller is left to catch it; the installed hook is what reports it.
    auto failing = []() -> QCoro::Task<> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        throw std::runtime_error("token request failed");
    };
    platform::fireAndForget(failing(), u"cloud sign-in"_qs);
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return reporter->reasons().contains(u"cloud sign-in"_qs); }));
    // Found by its reason and not by position, as start-up may have reported something of its own
    // before.
    const auto& report = reporter->reports[reporter->reasons().indexOf(u"cloud sign-in"_qs)];
    EXPECT_EQ(report.exception, u"token request failed"_qs);
    EXPECT_TRUE(report.fatal);
}

TEST_F(ShellTest, AppStartsWithoutCloudFeaturesWhenTheCloudBackendCannotStart) {
    // The throwing cloud start must stay inside mainCommon: a root widget still comes back, with
    // the splash page on top and the failure reported under "cloud backend".
    std::unique_ptr<QWidget> root(CommonStart::mainCommon(
        {.startCloud = [] { throw std::runtime_error("no cloud options"); }, .crashReporter = reporter}));
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(CommonStart::cloudAvailable());
    EXPECT_TRUE(ErrorHooks::installed());
    ASSERT_EQ(reporter->reports.size(), 1);
    EXPECT_EQ(reporter->reports[0].reason, u"cloud backend"_qs);
    EXPECT_TRUE(reporter->reports[0].exception.contains(u"no cloud options"_qs));
    EXPECT_EQ(platform::Navigator::global()->topRouteName(), u"Splash"_qs);

    std::unique_ptr<QWidget> second(
        CommonStart::mainCommon({.startCloud = [] {}, .crashReporter = reporter}));
    // Availability follows the latest start, so an earlier failure does not stick.
    EXPECT_TRUE(CommonStart::cloudAvailable());
}

TEST_F(ShellTest, ByDefaultTheHooksWriteTheCloudLayersCrashReportFiles) {
    CloudServices::Options options;
    // The folder lies in the fixture's own directory, so the files read below come from this test.
    options.crashFolder = dir.filePath(u"crash_reports"_qs);
    CloudServices::install(std::make_unique<CloudServices>(options));
    // Reads the folder anew on each call, because report files are added while the test waits.
    const auto reports = [&] {
        std::vector<nlohmann::json> out;
        const QDir folder(options.crashFolder);
        for (const QString& name : folder.entryList({u"crash-*.json"_qs}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                out.push_back(nlohmann::json::parse(file.readAll().toStdString()));
        }
        return out;
    };

    // Even a cloud start that fails is reported there: the files need no cloud backend.
    std::unique_ptr<QWidget> root(
        CommonStart::mainCommon({.startCloud = [] { throw std::runtime_error("no cloud options"); }}));
    EXPECT_FALSE(CommonStart::cloudAvailable());
    platform::fireAndForget(
        []() -> QCoro::Task<> {
            // The closure is a temporary that is gone by the time the task resumes. It captures
            // nothing, so the resumed body does not touch it.
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            throw std::runtime_error("token request failed");
        }(),
        u"cloud sign-in"_qs);
    // The root's own start-up may report more (it has no server here); these two must be there.
    const auto withReason = [&](const char* reason) {
        // Gives a copy of the first report with that reason, or a null value as long as there is
        // none, which the wait below tests for.
        for (const auto& report : reports())
            if (report["reason"] == reason) return report;
        return nlohmann::json();
    };
    // The two failures are written at different moments, so the wait ends when both files can be
    // found.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return !withReason("cloud backend").is_null() && !withReason("cloud sign-in").is_null(); }));
    const auto start = withReason("cloud backend"), signIn = withReason("cloud sign-in");
    EXPECT_NE(start["exception"].get<std::string>().find("no cloud options"), std::string::npos);
    EXPECT_EQ(signIn["exception"], "token request failed");
    EXPECT_TRUE(start["fatal"].get<bool>());
    EXPECT_TRUE(signIn["fatal"].get<bool>());
    // No reporter was passed to this start, so the hooks use the file reporter and the fixture's
    // recorder stays empty.
    EXPECT_TRUE(reporter->reports.isEmpty()) << "the test's recorder was replaced";

    // The root goes first, while the cloud services it may still use are installed; after that
    // they are taken out so that later tests do not find them.
    root.reset();
    CloudServices::install(nullptr);
}

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>

#include "tests/app/omr_screens/omr_screens_fixture.h"

// A running attempt killed with SIGKILL and opened again: this program runs itself as the child,
// through the disabled test below, on a preferences file the parent keeps.
namespace app::omr_screens_test {
namespace {

constexpr const char* kChildDir = "VELMORA_OMR_CHILD_DIR";
constexpr const char* kChildTest = "OmrScreensTest.DISABLED_ChildAttempt";

void say(const std::string& line) {
    std::printf("omr-child: %s\n", line.c_str());
    std::fflush(stdout);
}

std::string answersOf(const TestOmrModel& record) {
    std::string out;
    for (const auto& entry : *record.testAttempt)
        out += entry.optionSelected.empty() ? "-" : entry.optionSelected;
    return out;
}

// The child: a fresh start answers three questions between seconds of its countdown and then
// waits to be killed; with an unfinished attempt stored, it resumes it and reports what it shows.
TEST_F(OmrScreensTest, DISABLED_ChildAttempt) {
    const QString dir = qEnvironmentVariable(kChildDir);
    ASSERT_FALSE(dir.isEmpty()) << "run by OmrKillResume only";
    LocalRepo::closeStore();
    LocalRepo::openStore(dir + u"/prefs.sqlite"_qs);
    LocalRepo::sharedPreferences().setString(QString::fromLatin1(LocalRepoKeys::userId), u"42"_qs);

    if (const auto stored = storedOmr(); stored && stored->completed != "1") {
        auto record = std::make_shared<TestOmrModel>(*stored);
        say("stored " + record->timeRemaining + " " + answersOf(*record));
        OmrQuestionPaperScreen* screen = resume(record);
        tick();
        say("shown " + screen->countdownText().toStdString());
        return;
    }
    server.addRoute("POST", "test_omr/start_test",
                    SandboxResponse::json({{"status", 200}, {"message", "ok"}}));
    OmrQuestionPaperScreen::Params params;
    params.omrTestHistory = omrRecord("4");
    OmrQuestionPaperScreen* screen = open(std::move(params));
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->controls()->options() != nullptr; }, 10s));
    press(screen->controls()->options()->bubbles()[1]);
    tick(3);
    press(screen->controls()->forwardButton());
    press(screen->controls()->options()->bubbles()[3]);
    tick(2);
    press(screen->controls()->forwardButton());
    // Killed right after this answer, before the next second is stored.
    press(screen->controls()->options()->bubbles()[0]);
    say("ready");
    (void)testing_support::waitUntil([] { return false; }, 120s);
}

TEST(OmrKillResume, AnAttemptKilledMidwayResumesWithItsAnswersAndSeconds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto run = [&](const QString& until, bool kill) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildDir), dir.path());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(
            QCoreApplication::applicationFilePath(),
            {u"--gtest_also_run_disabled_tests"_qs, u"--gtest_filter="_qs + QString::fromLatin1(kChildTest)});
        EXPECT_TRUE(child.waitForStarted());
        QStringList said;
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        bool reached = false;
        while (!reached && std::chrono::steady_clock::now() < deadline) {
            if (!child.canReadLine() && !child.waitForReadyRead(200)) {
                if (child.state() == QProcess::NotRunning) break;
                continue;
            }
            while (child.canReadLine()) {
                const QString line = QString::fromUtf8(child.readLine()).trimmed();
                if (!line.startsWith(u"omr-child: "_qs)) continue;
                said << line.mid(11);
                reached = reached || said.last().startsWith(until);
            }
        }
        if (kill) {
            child.kill();  // SIGKILL: nothing of the app runs after it
            child.waitForFinished();
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        } else {
            EXPECT_TRUE(child.waitForFinished(30000));
            EXPECT_EQ(child.exitCode(), 0) << said.join(u" | "_qs).toStdString();
        }
        return said;
    };

    const QStringList first = run(u"ready"_qs, true);
    ASSERT_EQ(first, QStringList{u"ready"_qs});
    const QStringList second = run(u"shown"_qs, false);
    // Five seconds had passed: the last answer was stored with them, not with the opening time.
    EXPECT_EQ(second, (QStringList{u"stored 1795 BDA-"_qs, u"shown 00:29:54"_qs}));
}

}  // namespace
}  // namespace app::omr_screens_test

/*
 * Gives tests of the application shell a known starting state and a record of reported errors.
 * Before each test the fixture resets the process-wide services and opens a preferences file in a
 * temporary folder; afterwards it detaches them again. Tests that need a signed-in user store one
 * after set-up, because that writes to the open store.
 */
#pragma once

#include <QTemporaryDir>
#include <chrono>
#include <vector>
#include <gtest/gtest.h>

#include "app/core/errors/crash_reporter.h"
#include "app/core/universal_link_service.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/local_repo.h"
#include "platform/ui/navigator.h"
#include "tests/support/test_helpers.h"

namespace shell_test {

// One call to `recordError`, with its arguments in the same order.
struct Report {
    QString exception, stackTrace, reason;
    bool fatal;
};

// Keeps what crash reporting is told.
class RecordingReporter final : public app::CrashReporter {
public:
    QList<QPair<QString, QString>> keys;
    QList<Report> reports;
    void setCustomKey(const QString& key, const QString& value) override { keys.append({key, value}); }
    void recordError(const QString& exception, const QString& stackTrace, const QString& reason,
                     bool fatal) override {
        reports.append({exception, stackTrace, reason, fatal});
    }
    // The reasons in the order they were reported, for comparing with a whole list at once.
    QStringList reasons() const {
        QStringList out;
        for (const auto& r : reports) out.append(r.reason);
        return out;
    }
};

// A fresh preferences store, the flavor settings, a recording crash reporter and a deep-link
// service back at its start, for every test.
// The session a sign-in leaves in the open store.
inline void storeSignedInUser() {
    app::LocalRepo::setUserData(app::SignInData::fromJson({{"userid", "42"},
                                                           {"token", "t"},
                                                           {"email", "a@b.example"},
                                                           {"phone", "99"},
                                                           {"photo", ""},
                                                           {"name", "Asha"},
                                                           {"username", "asha"},
                                                           {"app_category", ""},
                                                           {"is_tester", false}}));
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The configuration lives as long as the process, so only the first test creates it. Later
        // tests get the same object, which is why the fields below are set back by hand.
        if (!app::FlavorConfig::exists())
            app::FlavorConfig::create(app::FlavorConfig::defaultInit(), app::AppSettings{});
        auto& config = app::FlavorConfig::instance();
        config.remoteAppConfig = nullptr;
        config.guestMode = config.testMode = false;
        // gtest makes a new fixture for every test, so `dir` is a new folder and the store starts
        // out empty.
        app::LocalRepo::openStore(dir.filePath(u"prefs.sqlite"_qs));
        app::CrashReporter::install(reporter);
        app::UniversalLinkService::instance().reset();
        // Set after the reset, with the custom scheme and the web host that the tests' links use.
        app::UniversalLinkService::instance().setConfig({u"velmoraclasses"_qs, u"links.velmora.example"_qs});
    }
    // The store is closed here, while `dir` still exists; the folder and its file go when the
    // fixture is destroyed.
    void TearDown() override {
        app::UniversalLinkService::instance().reset();
        app::CrashReporter::install(nullptr);
        app::LocalRepo::closeStore();
        platform::Navigator::setGlobal(nullptr);
    }
    static void storeUser() { storeSignedInUser(); }

    QTemporaryDir dir;
    // Shared with the installed crash reporting, so a test can read the reports while the program
    // code writes them.
    std::shared_ptr<RecordingReporter> reporter = std::make_shared<RecordingReporter>();
};

}  // namespace shell_test

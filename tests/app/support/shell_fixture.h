#pragma once

#include <QTemporaryDir>
#include <chrono>
#include <vector>
#include <gtest/gtest.h>

#include "app/core/errors/crash_reporter.h"
#include "app/core/universal_link_service.h"
#include "app/storage/local_repo.h"
#include "tests/support/test_helpers.h"

namespace shell_test {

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
    QStringList reasons() const {
        QStringList out;
        for (const auto& r : reports) out.append(r.reason);
        return out;
    }
};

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

// The app shell's tests: on top of the fresh start every test gets (AppTestEnvironment), a
// recording crash reporter and the deep-link service on the app's scheme and link domain.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::CrashReporter::install(reporter);
        app::UniversalLinkService::instance().setConfig({u"velmoraclasses"_qs, u"links.velmora.example"_qs});
    }
    static void storeUser() { storeSignedInUser(); }

    QTemporaryDir dir;
    std::shared_ptr<RecordingReporter> reporter = std::make_shared<RecordingReporter>();
};

}  // namespace shell_test

// The Login button to the first painted home frame. The sign-in runs through the state machine
// against the loopback sandbox; once it reports success, home is put in place of every route and
// the clock, started at the button, runs until home's first paint. Twice: with a cloud sign-in
// service that answers at once, and with one that takes 10 s to hand out its token (the sign-in
// waits for it only a bounded time; the cloud steps then end in the background). The device watch
// and forced-update check talk to the loopback database. The anchor puts an empty widget of the
// same size in the same navigator and waits for its first paint.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <qcoro/qcorotimer.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/blocs/authentication/authentication_bloc.h"
#include "app/blocs/session/session_lifecycle.h"
#include "app/firebase/cloud_services.h"
#include "app/firebase/cloud_session.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/screens/home.h"
#include "app/screens/home/default_home_screen.h"
#include "app/storage/local_repo.h"
#include "bench/support/app_bench.h"
#include "bench/support/paint_watch.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/detached_tasks.h"
#include "platform/bloc/error_reporter.h"
#include "platform/cloud/cloud_auth.h"
#include "platform/cloud/memory_store.h"
#include "platform/ui/navigator.h"
#include "tools/sandbox/rtdb/identity_endpoint.h"
#include "tools/sandbox/rtdb/rtdb_endpoint.h"
#include "tools/sandbox/sandbox_response.h"
#include "tools/sandbox/sandbox_server.h"

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

constexpr auto kSlowAnswer = std::chrono::milliseconds(10000);  // longer than the sign-in's wait
std::chrono::milliseconds tokenDelay{0};

platform::Navigator* navigator = nullptr;
std::shared_ptr<app::AuthenticationBloc> authentication;
int reportedFailures = 0;
double homeMs = 0;
double slowHomeMs = 0;
double emptyMs = 0;

using bench_support::PaintWatch;
using bench_support::spinUntil;

// Puts `screen` in place of every route and returns the milliseconds to its first paint.
double replaceAndTimeFirstPaint(QWidget* screen, Clock::time_point from) {
    PaintWatch watch(screen);
    app::moveTo(navigator, screen, {.clearRoute = true});
    if (!spinUntil([&] { return watch.painted; })) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Back to a signed-out login page, the previous session's cloud side ended; with a slow sign-in
// service its background cloud steps end first, so they never serve the next sign-in.
void resetToLogin() {
    if (tokenDelay.count() > 0)
        spinUntil([] { return platform::DetachedTasks::running() == 0; },
                  kSlowAnswer + std::chrono::seconds(5));
    app::SessionLifecycle::endSession(true);
    (void)navigator->replaceAll(new QLabel(QStringLiteral("login")), QStringLiteral("Login"));
    spinUntil([] { return false; }, std::chrono::milliseconds(30));
}

// Argument: 0 with a sign-in service that answers at once, 1 with a slow one.
void BM_SignInToFirstHomeFrame(benchmark::State& state) {
    const bool slow = state.range(0) == 1;
    tokenDelay = slow ? kSlowAnswer : std::chrono::milliseconds(0);
    std::vector<double> samples;
    for (auto _ : state) {
        resetToLogin();
        bool succeeded = false;
        auto subscription = authentication->listen([&](const app::AuthenticationState& s) {
            if (std::holds_alternative<app::AuthenticationSuccess>(s)) succeeded = true;
        });
        const Clock::time_point pressed = Clock::now();
        authentication->add(app::LoginUser{QStringLiteral("u501@mail.in"), QStringLiteral("pass1234")});
        if (!spinUntil([&] { return succeeded; }, std::chrono::seconds(30))) {
            state.SkipWithError("sign-in did not succeed");
            break;
        }
        // Home as the sign-in screen opens it: in place of every route.
        auto* home = new app::Home;
        const double ms = replaceAndTimeFirstPaint(home, pressed);
        if (ms < 0) {
            state.SkipWithError("home was never painted");
            break;
        }
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    if (!samples.empty()) {
        std::sort(samples.begin(), samples.end());
        (slow ? slowHomeMs : homeMs) = samples[samples.size() / 2];
        state.counters["median_ms"] = samples[samples.size() / 2];
    }
}

void BM_EmptyScreenFirstFrame(benchmark::State& state) {
    std::vector<double> samples;
    for (auto _ : state) {
        resetToLogin();
        QWidget* empty = bench_support::whitePage();
        const double ms = replaceAndTimeFirstPaint(empty, Clock::now());
        if (ms < 0) {
            state.SkipWithError("the empty screen was never painted");
            break;
        }
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    if (!samples.empty()) {
        std::sort(samples.begin(), samples.end());
        emptyMs = samples[samples.size() / 2];
        state.counters["median_ms"] = emptyMs;
    }
}

BENCHMARK(BM_SignInToFirstHomeFrame)->Arg(0)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignInToFirstHomeFrame)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyScreenFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

Json user() {
    return Json{{"userid", "501"},       {"token", "tok-501"},    {"email", "u501@mail.in"},
                {"phone", "9000000501"}, {"photo", ""},           {"name", "Asha"},
                {"username", "asha"},    {"state", nullptr},      {"app_category", "1"},
                {"is_tester", false},    {"report_url", nullptr}, {"info_1", nullptr},
                {"cd", nullptr}};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The app's own log lines would drown the table.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) qputenv("QT_LOGGING_RULES", "velmora.*=false");
    QTemporaryDir dir;
    // Hooks that fail (a sign-in cut short by the next iteration's logout) are counted, not printed.
    platform::setErrorReporter([](const QString&, const QString&) { ++reportedFailures; });
    QApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    app::FlavorConfig::create(app::FlavorConfig::defaultInit(), app::AppSettings::current());
    app::LocalRepo::openStore(dir.filePath(QStringLiteral("prefs.sqlite")));

    // The API, the realtime database and the cloud sign-in on one loopback server. The token is
    // handed out late by a timer, so no server thread sleeps while sign-ins queue behind it.
    auto store = std::make_shared<platform::MemoryStore>();
    sandbox::SandboxServer server;
    sandbox::RtdbEndpoint database(store);
    sandbox::IdentityEndpoint identity;
    database.mountOn(server, "rtdb/");
    identity.mountOn(server, "identity/");
    server.addRoute(
        "POST", "post/userLogin",
        sandbox::SandboxResponse::json(Json{{"status", 200}, {"message", "ok"}, {"data", user()}}));
    server.start();
    app::CloudSession::setTokenSource([]() -> QCoro::Task<QString> {
        if (tokenDelay.count() > 0) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(tokenDelay);
            co_await timer;
        }
        co_return QStringLiteral("custom-501");
    });
    identity.acceptCustomToken("custom-501", "501");

    const QString base = QString::fromStdString(server.baseUrl());
    app::FlavorConfig& flavor = app::FlavorConfig::instance();
    flavor.baseUrl = flavor.baseUrlAlias = base;
    app::CloudServices::Options options;
    options.databaseUrl = QUrl(base + QStringLiteral("rtdb/"));
    options.identityUrl = QUrl(base + QStringLiteral("identity/v1/"));
    options.tokenUrl = options.identityUrl;
    options.apiKey = QStringLiteral("sandbox-api-key");
    options.crashFolder = dir.filePath(QStringLiteral("crash_reports"));
    app::CloudServices::install(std::make_unique<app::CloudServices>(options));

    platform::BlocProvider providers;
    providers.makeRoot();
    app::NetworkHelper network;
    providers.provide<app::AuthenticationBloc>(
        [&] { return std::make_shared<app::AuthenticationBloc>(network); });
    authentication = providers.get<app::AuthenticationBloc>();

    platform::Navigator nav;
    bench_support::showAsPhone(nav);
    navigator = &nav;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (homeMs > 0 && emptyMs > 0) {
        std::printf(
            "Login button to home's first frame / an empty screen's first frame: %.2f (%.2f ms / %.2f ms)\n",
            homeMs / emptyMs, homeMs, emptyMs);
    }
    if (slowHomeMs > 0) {
        std::printf(
            "Login button to home, a sign-in service 10 s slow / one that answers at once: %.2f "
            "(%.0f ms / %.0f ms; the sign-in waits for the cloud at most %lld ms)\n",
            homeMs > 0 ? slowHomeMs / homeMs : 0.0, slowHomeMs, homeMs,
            static_cast<long long>(app::CloudSession::recordWait().count()));
    }
    std::printf("background failures reported: %d\n", reportedFailures);

    platform::Navigator::setGlobal(nullptr);
    app::CloudSession::endSession();
    app::CloudSession::setTokenSource({});
    authentication.reset();
    (void)nav.replaceAll(new QWidget, QStringLiteral("end"));
    QCoreApplication::processEvents();
    app::CloudServices::install(nullptr);
    app::LocalRepo::closeStore();
    server.stop();
    return 0;
}

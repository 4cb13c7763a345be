// Times a checkout from the moment its order exists to the moment the gateway's page in the
// checkout window shows that order's amount: the run's first checkout (the browser module and
// engine start on it) and the ones after it. The anchor is a bare browser view, with no policy,
// loading the same local page (the same checkout script and options) in the same run, so the
// ratio is what the checkout's own window, profile and request filter cost.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "bench/support/app_bench.h"
#include "bench/support/ratio_reporter.h"
#include "platform/embedder/browser_view.h"
#include "platform/embedder/local_pages.h"
#include "platform/payments/web_gateway_checkout.h"
#include "tools/sandbox/payment_gateway.h"
#include "tools/sandbox/sandbox_server.h"

namespace {

constexpr qint64 kReadyTimeoutMs = 60000;

sandbox::PaymentGateway* gateway = nullptr;
platform::GatewayAddresses addresses;
double firstCheckoutMs = 0;
double secondCheckoutMs = 0;
int checkoutsOpened = 0;
bool failed = false;

void spin(qint64 ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The options the checkout screen passes for a new order of the stand-in.
QByteArray newOrderOptions() {
    const std::string id = gateway->createOrder("2", "101", false);
    const nlohmann::ordered_json options{
        {"key", "rzp_sandbox"},
        {"order_id", id},
        {"name", "Velmora Classes"},
        {"description", "Algebra Complete"},
        {"currency", "INR"},
        {"prefill", {{"contact", "9999900000"}, {"email", "student@example.com"}}}};
    return QByteArray::fromStdString(options.dump());
}

// Waits until the gateway's script has drawn the order's amount into `view()`'s page. One question
// to the page at a time, so both kinds of view pay the same for being watched.
template <typename View>
bool waitReady(View view) {
    auto ready = std::make_shared<bool>(false);
    auto asking = std::make_shared<bool>(false);
    QElapsedTimer waited;
    waited.start();
    while (!*ready && waited.elapsed() < kReadyTimeoutMs) {
        platform::BrowserView* shown = view();
        if (shown && !*asking) {
            *asking = true;
            shown->evaluateJavaScript(
                QStringLiteral("document.body && document.body.getAttribute('data-ready')"),
                [ready, asking](const QVariant& value) {
                    *asking = false;
                    if (value.toString() == QLatin1String("1")) *ready = true;
                });
        }
        QApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    return *ready;
}

// One checkout as the app opens it: its own window, profile, navigation and request filter.
double openCheckout(benchmark::State& state) {
    platform::WebGatewayCheckout checkout;
    checkout.setHandler([](const platform::CheckoutOutcome&) {});
    const QByteArray options = newOrderOptions();
    QElapsedTimer clock;
    clock.start();
    if (checkout.openOptions(addresses, options) != platform::GatewayCheckout::Opened::shown) {
        state.SkipWithError(
            ("no checkout window: " + platform::BrowserView::loadError().toStdString()).c_str());
        failed = true;
        return 0;
    }
    if (!waitReady([&] { return checkout.view(); })) {
        state.SkipWithError("the checkout page never showed the order");
        failed = true;
        return 0;
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    ++checkoutsOpened;
    if (checkoutsOpened == 1) firstCheckoutMs = ms;
    if (checkoutsOpened == 2) secondCheckoutMs = ms;
    checkout.dismiss();
    spin(50);  // the window and its page go
    return ms;
}

void BM_FirstCheckout(benchmark::State& state) {
    for (auto _ : state) {
        const double ms = openCheckout(state);
        if (failed) break;
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_LaterCheckout(benchmark::State& state) {
    for (auto _ : state) {
        const double ms = openCheckout(state);
        if (failed) break;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["second_checkout_ms"] = secondCheckoutMs;
}

// The same page in a view with no policy at all, in a plain window of the checkout's size.
void BM_BareBrowserView(benchmark::State& state) {
    for (auto _ : state) {
        const QUrl page = platform::LocalPages::putPage(
            QStringLiteral("checkout"),
            platform::GatewayCheckout::optionsPage(addresses.checkoutScript, newOrderOptions()));
        auto window = std::make_unique<QWidget>();
        window->resize(480, 640);
        QElapsedTimer clock;
        clock.start();
        platform::BrowserView* view = platform::BrowserView::create({}, window.get());
        if (!view) {
            state.SkipWithError(
                ("no browser view: " + platform::BrowserView::loadError().toStdString()).c_str());
            platform::LocalPages::removePage(page);
            return;
        }
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        view->load(page, {});
        window->show();
        const bool ready = waitReady([view] { return view; });
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        window.reset();
        platform::LocalPages::removePage(page);
        spin(50);
        if (!ready) {
            state.SkipWithError("the bare view's page never showed the order");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

// The first checkout is the run's first page: it must run first and once.
BENCHMARK(BM_FirstCheckout)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaterCheckout)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBrowserView)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The browser engine needs a display: Xvfb's, as scripts/xvfb-env starts it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    bench_support::allowBrowserEngineAsRoot();
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) qputenv("QT_LOGGING_RULES", "velmora.*=false");
    QTemporaryDir home;
    qputenv("XDG_CACHE_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    bench_support::startFlavorAndStore(home);

    sandbox::SandboxServer sandboxServer;
    sandbox::PaymentGateway sandboxGateway;
    sandboxGateway.mountOn(sandboxServer);
    sandboxServer.start();
    gateway = &sandboxGateway;
    const QUrl base(QString::fromStdString(sandboxServer.baseUrl()));
    addresses.checkoutScript = base.resolved(QUrl(QStringLiteral("gateway/checkout.js")));
    addresses.sessionPage = base.resolved(QUrl(QStringLiteral("gateway/session")));
    QUrl origin;
    origin.setScheme(base.scheme());
    origin.setHost(base.host());
    origin.setPort(base.port());
    addresses.origins = {origin};

    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto time = [&](const char* name) {
        const auto found = reporter.nsPerIteration.find(std::string(name) + "/iterations:10/manual_time");
        return found == reporter.nsPerIteration.end() ? 0.0 : found->second;
    };
    const double later = time("BM_LaterCheckout");
    const double bare = time("BM_BareBrowserView");
    if (firstCheckoutMs > 0) std::printf("first checkout of the run: %.1f ms\n", firstCheckoutMs);
    if (secondCheckoutMs > 0) std::printf("second checkout of the run: %.1f ms\n", secondCheckoutMs);
    if (later > 0 && bare > 0) {
        std::printf("later checkouts / bare browser view: %.3f\n", later / bare);
        if (secondCheckoutMs > 0)
            std::printf("second checkout / bare browser view: %.3f\n", secondCheckoutMs / bare);
    }
    sandboxServer.stop();
    return 0;
}

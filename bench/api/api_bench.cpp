// One API request through MainNetworkClient and the common operation pattern (headers with the
// signed stamp, query, the answer's envelope read into a record) against a bare
// QNetworkAccessManager GET of the same loopback URL, with the per-request ratio; and the
// header composition with its AES signing alone.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <cstdio>
#include <memory>
#include <qcoro/qcorotask.h>

#include "app/api/api_end_points.h"
#include "app/api/api_environment.h"
#include "app/api/main_network_client.h"
#include "app/api/network_helper.h"
#include "app/models/custom_response_model.h"
#include "tools/sandbox/sandbox_server.h"

namespace {

using Json = nlohmann::ordered_json;

struct BenchEnvironment : app::ApiEnvironment {
    QString base;
    app::Security::Keys keys{"JKY40uvSwMFLZDe1", QByteArray::fromBase64("pU3KGCUwux1tEyze1iN7Lg==")};
    QString baseUrl() const override { return base; }
    QString baseUrlAlias() const override { return base; }
    QString currentLinkedCourseId() const override { return {}; }
    QString testPassApiBase() const override { return {}; }
    QString authKey() const override { return QStringLiteral("vlmrcls"); }
    std::int64_t appVersionCode() const override { return 231; }
    QString storedAuth() const override { return QStringLiteral("session-token-0123456789"); }
    QString storedUserId() const override { return QStringLiteral("42"); }
    bool inReviewMode() const override { return false; }
    std::optional<ReviewCreds> reviewCreds() const override { return std::nullopt; }
    void storeReviewCreds(const ReviewCreds&) const override {}
    std::vector<std::pair<QString, QString>> reviewLoginFields() const override { return {}; }
    QString doubtServiceToken() const override { return {}; }
    QString doubtServicePackageId() const override { return {}; }
    const app::Security::Keys& signingKeys() const override { return keys; }
    std::int64_t nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
};

struct Fixture {
    sandbox::SandboxServer server;
    std::shared_ptr<BenchEnvironment> env = std::make_shared<BenchEnvironment>();
    std::unique_ptr<app::MainNetworkClient> client;
    std::unique_ptr<app::NetworkHelper> helper;
    QNetworkAccessManager bare;

    Fixture() {
        Json data = Json::array();
        for (int i = 0; i < 20; ++i)
            data.push_back({{"id", std::to_string(i)}, {"title", "Quick link " + std::to_string(i)}});
        server.addRoute("GET", "get/quick_links", sandbox::SandboxResponse::envelope(200, "ok", data));
        server.start();
        env->base = QString::fromStdString(server.baseUrl());
        client = std::make_unique<app::MainNetworkClient>(env);
        helper = std::make_unique<app::NetworkHelper>(*client);
    }
    static Fixture& get() {
        static Fixture fixture;
        return fixture;
    }
};

double clientNs = 0;
double bareNs = 0;
double clientCpu = 0;
double bareCpu = 0;

void BM_ClientRequest(benchmark::State& state) {
    auto& f = Fixture::get();
    for (auto _ : state) {
        auto answer = QCoro::waitFor(f.helper->fetch(app::ApiEndPoints::getQuickLink, Json{{"start", "0"}},
                                                     &app::CustomResponseModel::fromJson));
        benchmark::DoNotOptimize(answer);
    }
}

void BM_BareGet(benchmark::State& state) {
    auto& f = Fixture::get();
    const QUrl url(f.env->base + QStringLiteral("get/quick_links?start=0"));
    for (auto _ : state) {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        QNetworkReply* reply = f.bare.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        benchmark::DoNotOptimize(reply->readAll());
        reply->deleteLater();
    }
}

void BM_ComposeAndSign(benchmark::State& state) {
    auto& f = Fixture::get();
    for (auto _ : state) {
        auto headers = QCoro::waitFor(f.client->getHeaders(false));
        benchmark::DoNotOptimize(headers);
    }
}

}  // namespace

BENCHMARK(BM_ClientRequest)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_BareGet)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_ComposeAndSign)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Keeps each benchmark's time per iteration for the ratio line.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const std::string name = run.benchmark_name();
            if (name.rfind("BM_ClientRequest", 0) == 0) {
                clientNs = run.GetAdjustedRealTime();
                clientCpu = run.GetAdjustedCPUTime();
            } else if (name.rfind("BM_BareGet", 0) == 0) {
                bareNs = run.GetAdjustedRealTime();
                bareCpu = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Loopback round trips are dominated by the network stack's own waits; the CPU time of this
    // thread is where the client's work shows.
    if (clientNs > 0 && bareNs > 0 && bareCpu > 0)
        std::printf(
            "per request: client %.1f us, bare GET %.1f us, ratio client/bare %.3f; CPU: client %.1f us, "
            "bare %.1f us, ratio %.3f, client's own CPU cost %.1f us\n",
            clientNs, bareNs, clientNs / bareNs, clientCpu, bareCpu, clientCpu / bareCpu,
            clientCpu - bareCpu);
    return 0;
}

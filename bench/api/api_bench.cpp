// One API request through MainNetworkClient and the common operation pattern (headers with the
// signed stamp, query, the answer's envelope read into a record) against a bare
// QNetworkAccessManager GET of the same loopback URL, with the per-request ratio; the header
// composition with its AES signing alone; and the answer-size limit's cost: a normal reply and a
// large one (a course list of about 400 KB) through the client with its limit and without; and
// the client's and the bare GET's CPU per request with the two made in turn.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <cstdio>
#include <ctime>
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
    std::int64_t maxBytes = app::ApiEnvironment::maxAnswerBytes();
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
    std::int64_t maxAnswerBytes() const override { return maxBytes; }
};

struct Fixture {
    sandbox::SandboxServer server;
    std::shared_ptr<BenchEnvironment> env = std::make_shared<BenchEnvironment>();
    std::unique_ptr<app::MainNetworkClient> client;
    std::unique_ptr<app::NetworkHelper> helper;
    // The same client without an answer-size limit.
    std::shared_ptr<BenchEnvironment> unlimitedEnv = std::make_shared<BenchEnvironment>();
    std::unique_ptr<app::MainNetworkClient> unlimitedClient;
    std::unique_ptr<app::NetworkHelper> unlimited;
    QNetworkAccessManager bare;

    Fixture() {
        Json data = Json::array();
        for (int i = 0; i < 20; ++i)
            data.push_back({{"id", std::to_string(i)}, {"title", "Quick link " + std::to_string(i)}});
        server.addRoute("GET", "get/quick_links", sandbox::SandboxResponse::envelope(200, "ok", data));
        Json courses = Json::array();
        for (int i = 0; i < 1000; ++i)
            courses.push_back({{"id", std::to_string(i)},
                               {"title", "Course " + std::to_string(i)},
                               {"description", std::string(300, 'd')}});
        server.addRoute("GET", "get/quick_links_large",
                        sandbox::SandboxResponse::envelope(200, "ok", courses));
        server.start();
        env->base = unlimitedEnv->base = QString::fromStdString(server.baseUrl());
        unlimitedEnv->maxBytes = 0;
        client = std::make_unique<app::MainNetworkClient>(env);
        helper = std::make_unique<app::NetworkHelper>(*client);
        unlimitedClient = std::make_unique<app::MainNetworkClient>(unlimitedEnv);
        unlimited = std::make_unique<app::NetworkHelper>(*unlimitedClient);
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
double limitedNs[2] = {0, 0};
double unlimitedNs[2] = {0, 0};
double limitedCpu[2] = {0, 0};
double unlimitedCpu[2] = {0, 0};

void BM_ClientRequest(benchmark::State& state) {
    auto& f = Fixture::get();
    for (auto _ : state) {
        auto answer = QCoro::waitFor(f.helper->fetch(app::ApiEndPoints::getQuickLink, Json{{"start", "0"}},
                                                     &app::CustomResponseModel::fromJson));
        benchmark::DoNotOptimize(answer);
    }
}

// The path as an operation of the same shape: the limit is the only difference between the two.
constexpr app::ApiOperation kLargeList{"getQuickLinkLarge", app::RequestType::GET, "get/quick_links_large"};

void answerThrough(benchmark::State& state, app::NetworkHelper& helper, bool large) {
    for (auto _ : state) {
        auto answer = QCoro::waitFor(helper.fetch(large ? kLargeList : app::ApiEndPoints::getQuickLink,
                                                  Json{{"start", "0"}}, &app::CustomResponseModel::fromJson));
        benchmark::DoNotOptimize(answer);
    }
}

void BM_LimitedAnswer(benchmark::State& state) {
    answerThrough(state, *Fixture::get().helper, state.range(0));
}
void BM_UnlimitedAnswer(benchmark::State& state) {
    answerThrough(state, *Fixture::get().unlimited, state.range(0));
}

// The anchor: a plain GET of `url`, waited for and read.
void bareGet(QNetworkAccessManager& manager, const QUrl& url) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    benchmark::DoNotOptimize(reply->readAll());
    reply->deleteLater();
}

void BM_BareGet(benchmark::State& state) {
    auto& f = Fixture::get();
    const QUrl url(f.env->base + QStringLiteral("get/quick_links?start=0"));
    for (auto _ : state) bareGet(f.bare, url);
}

double threadCpuUs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double interleavedClientCpu = 0;
double interleavedBareCpu = 0;

// The two requests in turn, each iteration one of each, their CPU timed apart: a machine whose
// load changes while the benchmark runs weighs on both alike.
void BM_ClientAndBareInTurn(benchmark::State& state) {
    auto& f = Fixture::get();
    const QUrl url(f.env->base + QStringLiteral("get/quick_links?start=0"));
    double client = 0, bare = 0;
    for (auto _ : state) {
        double start = threadCpuUs();
        auto answer = QCoro::waitFor(f.helper->fetch(app::ApiEndPoints::getQuickLink, Json{{"start", "0"}},
                                                     &app::CustomResponseModel::fromJson));
        benchmark::DoNotOptimize(answer);
        client += threadCpuUs() - start;
        start = threadCpuUs();
        bareGet(f.bare, url);
        bare += threadCpuUs() - start;
    }
    interleavedClientCpu = client / static_cast<double>(state.iterations());
    interleavedBareCpu = bare / static_cast<double>(state.iterations());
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
BENCHMARK(BM_ClientAndBareInTurn)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ComposeAndSign)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
// Argument 0: the 20-entry reply; 1: the large one.
BENCHMARK(BM_LimitedAnswer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_UnlimitedAnswer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);

// Keeps each benchmark's time per iteration for the ratio line.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const std::string name = run.benchmark_name();
            if (name.rfind("BM_ClientRequest", 0) == 0) {
                clientNs = run.GetAdjustedRealTime();
                clientCpu = run.GetAdjustedCPUTime();
            } else if (name.rfind("BM_LimitedAnswer", 0) == 0 || name.rfind("BM_UnlimitedAnswer", 0) == 0) {
                const bool limited = name.rfind("BM_Limited", 0) == 0;
                // The argument, not the name's end: names end in "/real_time".
                const int size = run.run_name.args == "1" ? 1 : 0;
                (limited ? limitedCpu : unlimitedCpu)[size] = run.GetAdjustedCPUTime();
                (limited ? limitedNs : unlimitedNs)[size] = run.GetAdjustedRealTime();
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
    if (interleavedBareCpu > 0)
        std::printf(
            "CPU per request, the two in turn: client %.1f us, bare GET %.1f us, ratio %.3f (goal: 1.5 or "
            "less)\n",
            interleavedClientCpu, interleavedBareCpu, interleavedClientCpu / interleavedBareCpu);
    for (int size = 0; size < 2; ++size)
        if (limitedNs[size] > 0 && unlimitedNs[size] > 0 && unlimitedCpu[size] > 0)
            std::printf(
                "answer-size limit, %s reply: with %.1f us, without %.1f us, ratio %.3f; CPU ratio %.3f\n",
                size ? "large" : "normal", limitedNs[size], unlimitedNs[size],
                limitedNs[size] / unlimitedNs[size], limitedCpu[size] / unlimitedCpu[size]);
    return 0;
}

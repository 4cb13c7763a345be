// 500 students vote at the same moment for one option of a live poll, each through a REST client
// of its own, against the sandbox's database over loopback. Two ways of counting:
//   - the option's counter raised by a server-side increment in one update (what the app writes);
//   - the counter read and written back in a transaction (conditional on the node's tag), retried
//     on every conflicting write, up to the client's limit.
// Prints, for each, the votes lost (taken as written by their client but missing from the counter),
// the votes whose client reported a failure (the student may vote again), the retries per vote and
// the time for all 500, then the ratio of the two times.
#include "platform/cloud/database_path.h"
#include "platform/cloud/rest_database.h"
#include "platform/cloud/server_value.h"
#include "tools/sandbox/rtdb/rtdb_endpoint.h"
#include "tools/sandbox/sandbox_server.h"

#include "bench/support/ratio_reporter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kVoters = 500;
// Clients share network managers ten by ten, so the program keeps to its descriptors (each
// manager opens up to six connections to the one host).
constexpr int kVotersPerManager = 10;

struct Outcome {
    int counted = 0;
    int gaveUp = 0;  // the client reported a failure: the student is told and may vote again
    QString firstError;
    long handlerRuns = 0;
    double ms = 0;
};
Outcome incrementOutcome;
Outcome transactionOutcome;

enum class Counting { increment, transaction };

struct Voters {
    sandbox::SandboxServer server;
    sandbox::RtdbEndpoint endpoint;
    std::vector<std::unique_ptr<QNetworkAccessManager>> managers;
    std::vector<std::unique_ptr<platform::RestDatabase>> clients;

    Voters() {
        endpoint.mountOn(server);
        server.start();
        const QUrl root(QString::fromStdString(server.baseUrl() + "rtdb/"));
        for (int i = 0; i < kVoters; ++i) {
            if (i % kVotersPerManager == 0) managers.push_back(std::make_unique<QNetworkAccessManager>());
            clients.push_back(std::make_unique<platform::RestDatabase>(root, managers.back().get()));
        }
    }
    ~Voters() {
        clients.clear();
        managers.clear();
        server.stop();
    }
};

QCoro::Task<> voteOnce(platform::RestDatabase& client, Counting counting, const std::string& poll,
                       Outcome& outcome, int& done) {
    const platform::DatabasePath::Keys counts{"data", "live_quick_polls", poll, "counts"};
    try {
        if (counting == Counting::increment) {
            nlohmann::json raise = nlohmann::json::object();
            raise["option_1"] = platform::ServerValue::increment(std::int64_t{1});
            co_await client.merge(counts, std::move(raise));
        } else {
            auto counter = counts;
            counter.push_back("option_1");
            platform::TransactionHandler addOne =
                [&outcome](const platform::DataSnapshot& current) -> std::optional<nlohmann::ordered_json> {
                ++outcome.handlerRuns;
                const nlohmann::ordered_json value = current.value();
                return (value.is_number_integer() ? value.get<std::int64_t>() : 0) + 1;
            };
            co_await client.transact(counter, std::move(addOne));
        }
    } catch (const std::exception& error) {
        if (outcome.gaveUp++ == 0) outcome.firstError = QString::fromUtf8(error.what());
    }
    ++done;
}

Outcome runVotes(Voters& voters, Counting counting, int round) {
    const std::string poll = "poll" + std::to_string(round) + (counting == Counting::increment ? "i" : "t");
    Outcome outcome;
    int done = 0;
    std::vector<QCoro::Task<>> votes;
    votes.reserve(kVoters);
    QElapsedTimer timer;
    timer.start();
    for (auto& client : voters.clients) votes.push_back(voteOnce(*client, counting, poll, outcome, done));
    while (done < kVoters && timer.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    outcome.ms = static_cast<double>(timer.elapsed());
    const nlohmann::json counted = voters.endpoint.store()->read(
        platform::DatabasePath::Keys{"data", "live_quick_polls", poll, "counts", "option_1"});
    outcome.counted = counted.is_number_integer() ? counted.get<int>() : 0;
    return outcome;
}

void report(benchmark::State& state, const Outcome& outcome) {
    // Lost: a vote its client took as written that the counter does not hold.
    state.counters["lost"] = kVoters - outcome.gaveUp - outcome.counted;
    state.counters["gave_up"] = outcome.gaveUp;
    state.counters["retries_per_vote"] =
        outcome.handlerRuns > 0 ? static_cast<double>(outcome.handlerRuns - kVoters) / kVoters : 0.0;
}

void BM_VotesByServerIncrement(benchmark::State& state) {
    Voters voters;
    int round = 0;
    for (auto _ : state) incrementOutcome = runVotes(voters, Counting::increment, round++);
    report(state, incrementOutcome);
}

void BM_VotesByTransaction(benchmark::State& state) {
    Voters voters;
    int round = 0;
    for (auto _ : state) transactionOutcome = runVotes(voters, Counting::transaction, round++);
    report(state, transactionOutcome);
}

BENCHMARK(BM_VotesByServerIncrement)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VotesByTransaction)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void printOutcome(const char* name, const Outcome& outcome) {
    const double retries =
        outcome.handlerRuns > 0 ? static_cast<double>(outcome.handlerRuns - kVoters) / kVoters : 0.0;
    std::printf(
        "%s: counted %d of %d, lost %d, failed and reported %d (first: %s), retries per vote %.2f, all "
        "votes in %.0f ms\n",
        name, outcome.counted, kVoters, kVoters - outcome.gaveUp - outcome.counted, outcome.gaveUp,
        outcome.firstError.isEmpty() ? "none" : qPrintable(outcome.firstError), retries, outcome.ms);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printOutcome("server increment", incrementOutcome);
    printOutcome("transaction", transactionOutcome);
    if (incrementOutcome.ms > 0 && transactionOutcome.ms > 0)
        std::printf("time for %d votes, transaction / server increment: %.2f\n", kVoters,
                    transactionOutcome.ms / incrementOutcome.ms);
    return 0;
}

/*
 * Measures what it costs to read a configuration in the server's form and write it back in the
 * stored form, as a multiple of a bare JSON parse of the same text. Both benchmarks take their
 * input from serverBytes, which derives it from a default model's own keys. The reporter collects
 * their times by benchmark name, and main divides one by the other after the run.
 */
#include <benchmark/benchmark.h>

#include "bench/support/ratio_reporter.h"

#include <cstdio>
#include <map>

#include "app/config/configuration_model.h"

namespace {

// A server answer's "data" with every key of every block set, as the start-up fetch receives it.
const std::string& serverBytes() {
    // Built on the first call and then reused. The benchmarks call this before their loops, so
    // building the text is not timed.
    static const std::string bytes = [] {
        nlohmann::ordered_json stored = app::ConfigurationModel().toJson();
        nlohmann::ordered_json data = nlohmann::ordered_json::object();
        int n = 0;
        for (auto& [key, value] : stored.items()) {
            if (value.is_boolean()) {
                data[key] = (n++ % 2) ? "1" : "0";
                continue;
            }
            nlohmann::ordered_json block = nlohmann::ordered_json::object();
            // One counter runs through flags and block values alike. A block value gets a URL when
            // n is divisible by 3, otherwise a digit taken after the increment: n = 4 gives "5".
            for (auto& [name, text] : value.items())
                block[name] = (n++ % 3) ? std::to_string(n % 7) : "https://cdn.example/" + name;
            data[key] = block;
        }
        data["basic"]["PAYMENT_GATEWAY"] = "Cashfree";
        return data.dump();
    }();
    return bytes;
}

void plainParse(benchmark::State& state) {
    const std::string& bytes = serverBytes();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void readServerFormAndWriteStoredForm(benchmark::State& state) {
    const std::string& bytes = serverBytes();
    for (auto _ : state) {
        const auto model = app::ConfigurationModel::fromServerJson(nlohmann::ordered_json::parse(bytes));
        benchmark::DoNotOptimize(model.toJson().dump());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

BENCHMARK(plainParse);
BENCHMARK(readServerFormAndWriteStoredForm);

using RatioReporter = bench_support::RatioReporter;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These strings must match the registered function names. A run filtered to one benchmark
    // finds no pair and prints no ratio.
    const auto anchor = reporter.nsPerIteration.find("plainParse");
    const auto ours = reporter.nsPerIteration.find("readServerFormAndWriteStoredForm");
    if (anchor != reporter.nsPerIteration.end() && ours != reporter.nsPerIteration.end() &&
        anchor->second > 0)
        std::printf("configuration read + stored write / plain parse: %.2fx (%zu bytes)\n",
                    ours->second / anchor->second, serverBytes().size());
    benchmark::Shutdown();
    return 0;
}

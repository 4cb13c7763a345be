/*
 * Times one stopwatch tick sent through a `TestPaperBloc` beside a full deep copy of a
 * 300-question paper, and prints the ratio of the two. `paperSections` makes the input for both
 * benchmarks by passing JSON rows through the model's own parser and `TestHelper`. The tick
 * benchmark adds an event and then pumps the Qt event loop until the bloc's state holds a
 * different paper, so `main` creates the `QCoreApplication` before it runs the benchmarks. The
 * reporter collects the time per iteration under each function's name, and `main` looks both up
 * for the ratio.
 */
#include <benchmark/benchmark.h>

#include "bench/support/ratio_reporter.h"

#include <QCoreApplication>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/api/api_environment.h"
#include "app/api/main_network_client.h"
#include "app/api/network_helper.h"
#include "app/blocs/test_run/test_paper_bloc.h"
#include "app/models/test_paper/test_helper.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kQuestions = 300;
constexpr int kSections = 3;

app::TestAnswerPaper::Sections paperSections() {
    std::vector<app::TestQuestionPaperResponse> rows;
    for (int i = 0; i < kQuestions; ++i) {
        Json row = Json::object();
        for (const char* key :
             {"test_series_id", "test_id", "question_heading", "directive", "solution_heading",
              "solution_text", "solution_image_1", "solution_image_2", "solution_video", "difficulty_level",
              "topic", "exam", "subject", "concept", "report_count", "test_series_title", "test_title"})
            row[key] = "";
        row["id"] = std::to_string(i);
        row["question_type"] = "1";
        row["question"] = "<p>Question " + std::to_string(i) + "</p>";
        for (int n = 1; n <= 10; ++n) row["option_" + std::to_string(n)] = n <= 4 ? "<p>option</p>" : "";
        for (int n = 1; n <= 10; ++n) row["option_image_" + std::to_string(n)] = "";
        for (int n = 1; n <= 3; ++n) row["image_link_" + std::to_string(n)] = "";
        row["answer"] = "1";
        // These ids, "0" to "2", are the same strings as the first field of the sections built
        // below. The 300 rows are dealt out in turn, 100 to an id: row 4 gets "1".
        row["section_id"] = std::to_string(i % kSections);
        row["positive_marks"] = "2";
        row["negative_marks"] = "0.5";
        row["question_ui_type"] = nullptr;
        row["headers"] = nullptr;
        rows.push_back(app::TestQuestionPaperResponse::fromJson(row));
    }
    std::vector<app::SectionDetails> sections;
    for (int s = 0; s < kSections; ++s) sections.push_back({std::to_string(s), "", "Part", 0, "0", "0", "A"});
    return app::TestHelper::getTestAnswerSectionsList(rows, sections, false, std::nullopt, {});
}

// Every section, question and option copied anew: what a paper copy costs without sharing.
app::TestAnswerPaper deepCopy(const app::TestAnswerPaper& paper) {
    // This first copy still shares its sections by pointer. The pointees are const, so each level
    // is copied to a local, changed there and put back behind a new pointer.
    app::TestAnswerPaper copy = paper;
    for (auto& section : copy.testSections) {
        app::TestAnswerSection s = *section;
        for (auto& question : s.questions) {
            app::QuestionDetails q = *question;
            for (auto& option : q.options) option = std::make_shared<const app::Option>(*option);
            question = std::make_shared<const app::QuestionDetails>(std::move(q));
        }
        section = std::make_shared<const app::TestAnswerSection>(std::move(s));
    }
    return copy;
}

void deepCopyOfThePaper(benchmark::State& state) {
    app::TestAnswerPaper paper;
    paper.testSections = paperSections();
    for (auto _ : state) benchmark::DoNotOptimize(deepCopy(paper));
}

void stopwatchSecond(benchmark::State& state) {
    auto env = std::make_shared<app::AppApiEnvironment>();
    app::MainNetworkClient client{env};
    app::NetworkHelper network{client};
    auto bloc = std::make_shared<app::TestPaperBloc>(network);
    Json test{{"id", "t1"}, {"time", "90"}, {"title", "Mock"}};
    bloc->add(app::GetTestMakerJsonModelEvent{test, "600", paperSections()});
    while (!std::holds_alternative<app::TestPaperLoaded>(bloc->state())) QCoreApplication::processEvents();
    // Incremented before each event, so the first carries 1 and no two ticks carry the same
    // second.
    std::int64_t seconds = 0;
    for (auto _ : state) {
        const auto before = std::get<app::TestPaperLoaded>(bloc->state()).paper;
        bloc->add(app::UpdateTimeConsumedEvent{150, ++seconds});
        // The tick is over only when the loaded paper compares unequal to `before`; an event that
        // left the paper equal would keep this loop running for good.
        while (std::get<app::TestPaperLoaded>(bloc->state()).paper == before)
            QCoreApplication::processEvents();
    }
}

BENCHMARK(deepCopyOfThePaper)->Unit(benchmark::kMicrosecond);
BENCHMARK(stopwatchSecond)->Unit(benchmark::kMicrosecond);

using TickRatioReporter = bench_support::RatioReporter;

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TickRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The keys are the benchmark functions' names, so a rename there must be repeated here or the
    // ratio is no longer printed.
    const auto anchor = reporter.nsPerIteration.find("deepCopyOfThePaper");
    const auto ours = reporter.nsPerIteration.find("stopwatchSecond");
    // A benchmark left out by a filter flag has no entry, and then no ratio is printed. A tick of
    // 50 us beside a copy of 1000 us prints 0.05x.
    if (anchor != reporter.nsPerIteration.end() && ours != reporter.nsPerIteration.end() &&
        anchor->second > 0)
        std::printf("stopwatch second / deep copy of a %d-question paper: %.2fx\n", kQuestions,
                    ours->second / anchor->second);
    benchmark::Shutdown();
    return 0;
}

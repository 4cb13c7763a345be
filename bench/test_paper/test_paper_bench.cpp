/*
 * Times the reading of a large question paper in two languages, the building of an answer paper
 * from it and the writing of the answer file. The anchor parses and dumps the same two texts as
 * ordered JSON and does nothing else. Both benchmarks share texts that are built once, and main
 * prints the ratio of their times after the table.
 */
#include <benchmark/benchmark.h>

#include "bench/support/ratio_reporter.h"

#include <cstdio>
#include <map>
#include <string>

#include "app/models/test_paper/section_details.h"
#include "app/models/test_paper/test_helper.h"

namespace {

using Json = nlohmann::ordered_json;

// Rows are dealt to the sections in turn by i % kSections, which gives each of the three 100
// questions. The section ids made in sections() have to stay the same 0 to 2.
constexpr int kQuestions = 300;
constexpr int kSections = 3;

// A paper of 300 rows whose HTML makes it about 5 MB, as a paper with inline pictures is.
std::string paperBytes(const std::string& language) {
    // Six fields of a row carry the filler: the question, four options and the solution. That is 6
    // x 2600 = 15,600 bytes a row and about 4.7 MB for 300 rows, before keys and small fields.
    const std::string filler(2600, 'x');
    Json paper = Json::array();
    for (int i = 0; i < kQuestions; ++i) {
        Json row = Json::object();
        row["id"] = std::to_string(1000 + i);
        row["test_series_id"] = "77";
        row["test_id"] = "501";
        row["question_type"] = "1";
        row["question"] = "<p>" + language + " question " + std::to_string(i) + " " + filler + "</p>";
        // All ten option keys are present, but only the first four have text.
        for (int n = 1; n <= 10; ++n)
            row["option_" + std::to_string(n)] =
                n <= 4 ? "<p>option " + std::to_string(n) + " " + filler + "</p>" : "";
        for (int n = 1; n <= 10; ++n) row["option_image_" + std::to_string(n)] = "";
        for (int n = 1; n <= 3; ++n) row["image_link_" + std::to_string(n)] = "";
        // Runs 1, 2, 3, 4, 1 and so on, so the answer always names one of the four options that
        // have text.
        row["answer"] = std::to_string(1 + i % 4);
        row["solution_heading"] = "Solution";
        row["solution_text"] = "<p>" + filler + "</p>";
        row["solution_image_1"] = "";
        row["solution_image_2"] = "";
        row["solution_video"] = "";
        row["difficulty_level"] = "medium";
        row["topic"] = "Algebra";
        row["exam"] = "SSC";
        row["section_id"] = std::to_string(i % kSections);
        row["subject"] = "Maths";
        row["concept"] = "Equations";
        row["report_count"] = "0";
        row["positive_marks"] = "2";
        row["negative_marks"] = "0.5";
        row["question_heading"] = "";
        row["directive"] = "";
        row["question_ui_type"] = nullptr;
        row["headers"] = nullptr;
        row["test_series_title"] = "Series";
        row["test_title"] = "Mock 1";
        // Moved, since a copy would duplicate some 15 KB of text for each row.
        paper.push_back(std::move(row));
    }
    return paper.dump();
}

const std::string& mainBytes() {
    static const std::string bytes = paperBytes("en");
    return bytes;
}

// Differs from the main paper only in the language word of each question; ids and order are the
// same, so every row has its counterpart.
const std::string& translatedBytes() {
    static const std::string bytes = paperBytes("hi");
    return bytes;
}

std::vector<app::SectionDetails> sections() {
    std::vector<app::SectionDetails> list;
    for (int s = 0; s < kSections; ++s)
        list.push_back({std::to_string(s), "", "Section " + std::to_string(s), 0, "10", "0", "Part A"});
    return list;
}

// The floor for the work below: both papers are read and written once in each iteration, with no
// records in between.
void orderedJsonParseAndDump(benchmark::State& state) {
    for (auto _ : state) {
        const Json paper = Json::parse(mainBytes());
        const Json translated = Json::parse(translatedBytes());
        benchmark::DoNotOptimize(paper.dump());
        benchmark::DoNotOptimize(translated.dump());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(mainBytes().size() + translatedBytes().size()));
}

void readBuildAndWriteAnswerFile(benchmark::State& state) {
    // Made outside the loop, so the section list is not part of the time.
    const auto list = sections();
    for (auto _ : state) {
        const auto rows = app::TestQuestionPaperResponse::listFromJson(Json::parse(mainBytes()));
        const auto translated = app::TestQuestionPaperResponse::listFromJson(Json::parse(translatedBytes()));
        app::TestAnswerPaper paper;
        // The ids are those written in every row, and the marks agree with the rows as well: 300
        // questions at 2 each make 600.
        paper.id = "501";
        paper.testSeriesId = "77";
        paper.marks = "600";
        paper.time = "90";
        paper.testSections = app::TestHelper::getTestAnswerSectionsList(rows, list, true, 4711, translated);
        // The dump is part of the measured work, as it is in the anchor; the paper and both sets
        // of rows go into the file's JSON.
        benchmark::DoNotOptimize(app::TestHelper::answerFileJson(paper, "0", rows, translated).dump());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(mainBytes().size() + translatedBytes().size()));
}

BENCHMARK(orderedJsonParseAndDump)->Unit(benchmark::kMillisecond);
BENCHMARK(readBuildAndWriteAnswerFile)->Unit(benchmark::kMillisecond);

using PaperRatioReporter = bench_support::RatioReporter;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    PaperRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The reporter keys its times by the registered function names, so these strings must follow
    // any renaming. When a filter leaves one of the two out, the table stands without a ratio.
    const auto anchor = reporter.nsPerIteration.find("orderedJsonParseAndDump");
    const auto ours = reporter.nsPerIteration.find("readBuildAndWriteAnswerFile");
    if (anchor != reporter.nsPerIteration.end() && ours != reporter.nsPerIteration.end() &&
        anchor->second > 0)
        std::printf(
            "paper read + answer paper + answer file / ordered parse + dump: %.2fx (%zu + %zu bytes)\n",
            ours->second / anchor->second, mainBytes().size(), translatedBytes().size());
    benchmark::Shutdown();
    return 0;
}

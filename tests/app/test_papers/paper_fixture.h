/*
 * Builds the inputs shared by the test-paper tests at two levels. rowJson(), row() and rows() make
 * question rows in their JSON form and pass them through the real reader, while question(),
 * answerSection() and answerPaper() fill the in-memory records directly and are nested in that
 * order. Defaults are fixed values, so a test states just what it is about. The functions are
 * inline because several source files include this header.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/section_details.h"
#include "app/models/test_paper/test_answer_paper.h"
#include "app/models/test_paper/test_question_paper_response.h"

// Small papers for the test-paper tests: question rows as the store sends them, and answer papers
// with chosen options.
namespace app::papers_test {

using Json = nlohmann::ordered_json;

// A question row with every key; options past those given are empty.
inline Json rowJson(const std::string& id, const std::string& sectionId = "s1",
                    const std::string& answer = "1", std::vector<std::string> options = {"A", "B", "C", "D"},
                    const std::string& positive = "4", const std::string& negative = "1") {
    // Having the keys present lets a test change or erase one and know that this alone decides the
    // outcome. Options and pictures are numbered from 1, so option n is taken from index n - 1;
    // options beyond the tenth are ignored.
    Json row = Json::object();
    row["id"] = id;
    row["test_series_id"] = "ts1";
    row["test_id"] = "t1";
    row["question_type"] = "1";
    row["question"] = "<p>Question " + id + "</p>";
    for (int n = 1; n <= 10; ++n)
        row["option_" + std::to_string(n)] = n <= static_cast<int>(options.size()) ? options[n - 1] : "";
    for (int n = 1; n <= 10; ++n) row["option_image_" + std::to_string(n)] = "";
    for (int n = 1; n <= 3; ++n) row["image_link_" + std::to_string(n)] = "";
    row["answer"] = answer;
    row["solution_heading"] = "Why";
    row["solution_text"] = "Because " + id;
    row["solution_image_1"] = "";
    row["solution_image_2"] = "";
    row["solution_video"] = "";
    row["difficulty_level"] = "easy";
    row["topic"] = "t";
    row["exam"] = "e";
    row["section_id"] = sectionId;
    row["subject"] = "s";
    row["concept"] = "c";
    row["report_count"] = "0";
    row["positive_marks"] = positive;
    row["negative_marks"] = negative;
    row["question_heading"] = "";
    row["directive"] = "";
    // These two are null and not empty text, so the readers must cope with null in an ordinary
    // row.
    row["question_ui_type"] = nullptr;
    row["headers"] = nullptr;
    row["test_series_title"] = "Series";
    row["test_title"] = "Test";
    return row;
}

inline TestQuestionPaperResponse row(const std::string& id, const std::string& sectionId = "s1") {
    // Reading through fromJson() means that a row refused by the reader throws here, before the
    // code under test is reached.
    return TestQuestionPaperResponse::fromJson(rowJson(id, sectionId));
}

// `count` rows of one section, ids prefix1, prefix2, ...
inline std::vector<TestQuestionPaperResponse> rows(const std::string& prefix, int count,
                                                   const std::string& sectionId) {
    std::vector<TestQuestionPaperResponse> out;
    for (int i = 1; i <= count; ++i) out.push_back(row(prefix + std::to_string(i), sectionId));
    return out;
}

inline SectionDetails section(const std::string& id, const std::string& title = "") {
    // Without a title the section is named after its id, for example "Section s1", which tests
    // compare with the title in the built paper.
    return {id, "", title.empty() ? "Section " + id : title, 0, "10", "0", "Part A"};
}

// A question as the scoring sees it: options 1 to `optionCount`, those in `chosen` selected.
inline std::shared_ptr<const QuestionDetails> question(const std::string& id, const std::string& answer,
                                                       std::set<int> chosen,
                                                       const std::string& positive = "4",
                                                       const std::string& negative = "1", int seconds = 0,
                                                       int optionCount = 4) {
    // The question number is not set here; a test that needs one adds it through copyWith().
    QuestionDetails q;
    q.questionId = id;
    q.question = "Question " + id;
    q.answer = answer;
    q.positiveMarks = positive;
    q.negativeMarks = negative;
    q.timeConsumed = seconds;
    // The state is 1 with nothing chosen and 2 otherwise. It looks at the set alone: a number in
    // chosen above optionCount selects no option but still gives 2.
    q.state = chosen.empty() ? 1 : 2;
    for (int n = 1; n <= optionCount; ++n) {
        Option option;
        // The option texts are letters counted from A, so number 3 has the text "C".
        option.option = std::string(1, static_cast<char>('A' + n - 1));
        option.optionNumber = n;
        option.optionval = "";
        option.selected = chosen.contains(n);
        // A new Option is made on each pass and copied into its own shared object, so no two
        // entries share state.
        q.options.push_back(std::make_shared<const Option>(option));
    }
    return std::make_shared<const QuestionDetails>(std::move(q));
}

inline std::shared_ptr<const TestAnswerSection> answerSection(
    const std::string& id, const std::string& title,
    std::vector<std::shared_ptr<const QuestionDetails>> questions,
    std::vector<std::shared_ptr<const QuestionDetails>> translation = {}) {
    TestAnswerSection s;
    // -1 stands for no limit on answered questions; a test that needs a limit sets it on a copy.
    s.maxQuestion = -1;
    s.sectionId = id;
    s.sectionTitle = title;
    s.cutoffScore = "5";
    s.isOptional = "0";
    s.questions = std::move(questions);
    s.translation = std::move(translation);
    return std::make_shared<const TestAnswerSection>(std::move(s));
}

inline TestAnswerPaper answerPaper(TestAnswerPaper::Sections sections, const std::string& marks = "100") {
    TestAnswerPaper paper;
    paper.examTheme = "theme";
    paper.id = "t1";
    paper.marks = marks;
    // The count text is fixed and does not follow the sections passed in, so nothing should be
    // derived from it.
    paper.questions = "0";
    paper.testSections = std::move(sections);
    paper.testSeriesId = "ts1";
    paper.time = "90";
    // The full 90 is still left, matching the time text above it.
    paper.timeRemaining = 90;
    paper.title = "Test";
    paper.hasTranslation = false;
    return paper;
}

}  // namespace app::papers_test

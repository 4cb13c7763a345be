/*
 * Checks the JSON side of the test-paper and quiz records: which values each key accepts, what the
 * error says on a refusal, and what is written out again. Small base documents are built by helper
 * functions; the large table changes one member at a time and runs the matching reader, and the
 * remaining tests compare written output, copies and a few rules computed from the records. Key
 * order is part of the comparisons because the documents are ordered JSON. A refusal must arrive
 * as JsonReadError, while a paper that reads well but contradicts itself gives TestPaperError.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/models/json_read_error.h"
#include "app/models/test_paper/overview_entity.h"
#include "app/models/test_paper/quiz_questions_response.h"
#include "app/models/test_paper/quiz_rank_data.h"
#include "app/models/test_paper/test_answer_paper.h"
#include "app/models/test_paper/test_paper_error.h"
#include "app/models/test_paper/test_question_paper_response.h"
#include "app/models/test_paper/test_question_solution.h"
#include "app/models/test_paper/test_question_solution_model.h"
#include "app/models/test_paper/test_section_response.h"
#include "app/models/test_paper/test_ui_type.h"
#include "paper_fixture.h"

namespace app::papers_test {
namespace {

// ordered_json gives the members in the order they were added, so the result can be used to check
// the order in which a writer put its keys.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

Json sectionJson() {
    return Json::parse(R"({"section_id":"s1","section_image_link":"","section_title":"Maths","max_question":3,
        "cutoff_score":"10","is_optional":"0","part_title":"Part A"})");
}

// Every key starts as an empty text; id and answer are then overwritten in place, which keeps
// their position in the order. The same document is later compared with the written form of a
// question, so its keys must match the writer's in set and order.
Json quizQuestionJson() {
    Json q = Json::object();
    for (const char* key : {"id",
                            "quiz_id",
                            "question",
                            "option_1",
                            "option_2",
                            "option_3",
                            "option_4",
                            "option_5",
                            "answer",
                            "solution_heading",
                            "solution_text",
                            "solution_image",
                            "solution_video",
                            "correct_score",
                            "negative_score",
                            "difficulty_level",
                            "question_image",
                            "option_image_1",
                            "option_image_2",
                            "option_image_3",
                            "option_image_4",
                            "option_image_5"})
        q[key] = "";
    q["id"] = "7";
    q["answer"] = "2";
    return q;
}

// One section with one question and one option is enough to reach each level of nesting. The
// document must hold exactly the keys that the writer gives, in its order, because a later test
// expects it back unchanged. Values such as state 3 and time 12 differ from the usual starting
// ones, so a member lost in reading would be noticed.
Json answerPaperJson() {
    return Json::parse(
        R"({"completed":false,"current_section_position":-1,"exam_theme":"x","free_flag":0,"id":"t1",
        "marks":"100","questions":"1","test_sections":[{"max_question":-1,"section_completed":false,"section_id":"s1",
        "section_image_link":"","section_title":"Maths","cutoff_score":"10","is_optional":"0","part_title":"A",
        "questions":[{"question_ui_type":{"k":1},"answer":"2","concept":"c","difficulty_level":"d","exam":"e",
        "image_link_1":"","image_link_2":"","image_link_3":"","negative_marks":"1","positive_marks":"4",
        "question":"q","question_id":"9","question_number":1,"question_type":"1","report_count":"0","state":3,
        "subject":"s","options":[{"option":"A","option_image":"","option_number":1,"optionval":"","selected":true}],
        "time_consumed":12,"topic":"t","question_heading":"","directive":null,"test_series_id":"ts1","test_id":"t1",
        "solution_text":null,"solution_heading":null,"solution_image_1":null,"solution_image_2":null,
        "solution_video":null,"section_id":null,"headers":null,"test_series_title":null,"test_title":null}],
        "translation":[]}],"test_series_id":"ts1","time":"90","time_remaining":90,"title":"T","has_translation":null})");
}

// One member of one record given one value: read, or refused naming the key.
struct KeyCase {
    const char* name;
    std::function<Json()> base;
    std::vector<std::string> path;  // where the member sits inside the base
    Json value;                     // the member's value; a discarded value removes it
    std::function<void(const Json&)> read;
    bool reads;
};

// Follows the path one step at a time; in an array the step is read as a decimal index, so "0" is
// the first element. An empty path gives the root. Non-const operator[] adds a missing member
// instead of failing, so a misspelt step would alter the document without notice. The pointer is
// good only until a container on the way grows or shrinks.
Json* at(Json& root, const std::vector<std::string>& path) {
    Json* node = &root;
    for (const std::string& step : path) {
        if (node->is_array())
            node = &(*node)[std::stoul(step)];
        else
            node = &(*node)[step];
    }
    return node;
}

TEST(PaperRecordsTest, EachKeyKindAcceptsAndRefusesAsItsRuleSays) {
    // A discarded value cannot occur in a parsed document, so it can mark removal without being
    // confused with null, which is a case of its own in the table.
    const Json missing = Json(Json::value_t::discarded);
    const auto row = [] { return rowJson("q1"); };
    const auto rowReader = [](const Json& j) { TestQuestionPaperResponse::fromJson(j); };
    const auto sectionReply = [] {
        // The braces around the single sectionJson() make an array of one object, which is why the
        // paths below go through "0".
        return Json{{"status", 200}, {"msg", ""}, {"data", {sectionJson()}}, {"message", "ok"}};
    };
    const auto sectionsReader = [](const Json& j) { TestSectionResponse::fromJson(j); };
    const auto paperReader = [](const Json& j) { TestAnswerPaper::fromJson(j); };
    const std::vector<std::string> question = {"test_sections", "0", "questions", "0"};
    // The base path is taken by value, so question itself stays as it is and calls can be nested:
    // options, then "0", then selected.
    auto in = [](std::vector<std::string> base, const char* key) {
        base.push_back(key);
        return base;
    };
    const auto quizReply = [] {
        return Json{{"status", 200}, {"message", "ok"}, {"data", {quizQuestionJson()}}, {"total", 1}};
    };
    const auto quizReader = [](const Json& j) { QuizQuestionsResponse::fromJson(j); };
    const auto rankReply = [] {
        // Here the braces hold key and value pairs, so data becomes an object and its members are
        // reached without an index.
        return Json{
            {"status", 200}, {"message", 1}, {"data", {{"rank", 3}, {"total", 40}, {"full_scorers", 2}}}};
    };
    const auto rankReader = [](const Json& j) { QuizRankResponse::fromJson(j); };
    // The reader takes a list, so the single solution is wrapped in an array before it is read.
    const auto solutionReader = [](const Json& j) { TestSolutionResponse::fromJson(Json::array({j})); };

    // The cases work in contrasts. A required text refuses a number, null or absence, while an
    // optional text takes a number, a boolean or nothing. A whole number may come as text with
    // blanks, so " 3 " reads, but 3.0 and "three" do not. Flags differ by key: completed refuses 0
    // and selected refuses "true", while has_translation accepts "true". The solution reader is
    // the lenient one and takes marks as number or text.
    const std::vector<KeyCase> cases = {
        {"row: required text as a number", row, {"positive_marks"}, 4, rowReader, false},
        {"row: required text", row, {"positive_marks"}, "4", rowReader, true},
        {"row: id missing", row, {"id"}, missing, rowReader, false},
        {"row: a shown text missing", row, {"directive"}, missing, rowReader, true},
        {"row: no concept", row, {"concept"}, missing, rowReader, true},
        {"row: a picture link null", row, {"image_link_1"}, nullptr, rowReader, true},
        {"row: required text null", row, {"answer"}, nullptr, rowReader, false},
        {"row: section id null", row, {"section_id"}, nullptr, rowReader, true},
        {"row: section id a number", row, {"section_id"}, 3, rowReader, true},
        {"row: heading missing", row, {"question_heading"}, missing, rowReader, true},
        {"row: free value an object", row, {"question_ui_type"}, {{"a", 1}}, rowReader, true},
        {"row: optional text missing", row, {"headers"}, missing, rowReader, true},
        {"row: optional text a boolean", row, {"headers"}, true, rowReader, true},
        {"section: whole number as text with blanks",
         sectionReply,
         {"data", "0", "max_question"},
         " 3 ",
         sectionsReader,
         true},
        {"section: whole number a word",
         sectionReply,
         {"data", "0", "max_question"},
         "three",
         sectionsReader,
         false},
        {"section: no question limit",
         sectionReply,
         {"data", "0", "max_question"},
         missing,
         sectionsReader,
         true},
        {"section: no picture link",
         sectionReply,
         {"data", "0", "section_image_link"},
         missing,
         sectionsReader,
         true},
        {"section: no id", sectionReply, {"data", "0", "section_id"}, missing, sectionsReader, false},
        {"section: whole number", sectionReply, {"data", "0", "max_question"}, 3, sectionsReader, true},
        {"section: whole number a real",
         sectionReply,
         {"data", "0", "max_question"},
         3.0,
         sectionsReader,
         false},
        {"section list without msg", sectionReply, {"msg"}, missing, sectionsReader, true},
        {"section list without message", sectionReply, {"message"}, missing, sectionsReader, true},
        {"question: state as text", answerPaperJson, in(question, "state"), "2", paperReader, true},
        {"question: state null", answerPaperJson, in(question, "state"), nullptr, paperReader, false},
        {"question: state missing", answerPaperJson, in(question, "state"), missing, paperReader, false},
        {"question: state a real", answerPaperJson, in(question, "state"), 2.5, paperReader, false},
        {"question: no time", answerPaperJson, in(question, "time_consumed"), missing, paperReader, true},
        {"question: no options", answerPaperJson, in(question, "options"), missing, paperReader, false},
        {"question: no concept", answerPaperJson, in(question, "concept"), missing, paperReader, true},
        {"question: no answer", answerPaperJson, in(question, "answer"), missing, paperReader, false},
        {"question: number as text", answerPaperJson, in(question, "question_number"), "1", paperReader,
         true},
        {"option: selected as text", answerPaperJson, in(in(in(question, "options"), "0"), "selected"),
         "true", paperReader, false},
        {"section: no completion flag",
         answerPaperJson,
         {"test_sections", "0", "section_completed"},
         missing,
         paperReader,
         true},
        {"section: no translation",
         answerPaperJson,
         {"test_sections", "0", "translation"},
         missing,
         paperReader,
         true},
        {"section: no picture link",
         answerPaperJson,
         {"test_sections", "0", "section_image_link"},
         missing,
         paperReader,
         true},
        {"section: question limit as text",
         answerPaperJson,
         {"test_sections", "0", "max_question"},
         "-1",
         paperReader,
         true},
        {"section: no questions",
         answerPaperJson,
         {"test_sections", "0", "questions"},
         missing,
         paperReader,
         false},
        {"paper: completed as 0", answerPaperJson, {"completed"}, 0, paperReader, false},
        {"paper: translation flag as text", answerPaperJson, {"has_translation"}, "true", paperReader, true},
        {"paper: no title", answerPaperJson, {"title"}, missing, paperReader, true},
        {"paper: no marks", answerPaperJson, {"marks"}, missing, paperReader, false},
        {"paper: translation flag missing", answerPaperJson, {"has_translation"}, missing, paperReader, true},
        {"quiz: a question without difficulty",
         quizReply,
         {"data", "0", "difficulty_level"},
         missing,
         quizReader,
         true},
        {"quiz: null in a question", quizReply, {"data", "0", "option_5"}, nullptr, quizReader, true},
        {"quiz: a question without its answer",
         quizReply,
         {"data", "0", "answer"},
         missing,
         quizReader,
         false},
        {"quiz: total as text", quizReply, {"total"}, "1", quizReader, true},
        {"quiz: no message", quizReply, {"message"}, missing, quizReader, true},
        {"quiz rank: message as text", rankReply, {"message"}, "ok", rankReader, true},
        {"quiz rank: message missing", rankReply, {"message"}, missing, rankReader, true},
        {"quiz rank: no full scorers", rankReply, {"data", "full_scorers"}, missing, rankReader, true},
        {"quiz rank: rank as text with blanks", rankReply, {"data", "rank"}, " 3 ", rankReader, true},
        {"quiz rank: rank a word", rankReply, {"data", "rank"}, "third", rankReader, false},
        {"quiz rank: no total", rankReply, {"data", "total"}, missing, rankReader, false},
        {"solution: marks as a number",
         [] {
             // The base has nothing but an id, so the case adds the member instead of replacing
             // it, and the other members are absent while it is read.
             return Json{{"id", "1"}};
         },
         {"positive_marks"},
         4,
         solutionReader,
         true},
        {"solution: marks as text",
         [] {
             return Json{{"id", "1"}};
         },
         {"positive_marks"},
         "4",
         solutionReader,
         true},
        {"solution: ui type a number",
         [] {
             return Json{{"id", "1"}};
         },
         {"question_ui_type"},
         2,
         solutionReader,
         true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Json document = c.base();
        // The path without its last step leads to the object that holds the member, since erasing
        // needs the holder and not the member. For a key at the top, such as "msg", the remaining
        // path is empty and the holder is the document itself.
        std::vector<std::string> parent(c.path.begin(), c.path.end() - 1);
        Json* holder = at(document, parent);
        if (c.value.is_discarded())
            holder->erase(c.path.back());
        else
            (*holder)[c.path.back()] = c.value;
        // A case that should be refused fails in two ways: when the reader returns, through
        // ADD_FAILURE, or when another kind of exception is thrown, since that passes the catch
        // and ends the test.
        if (c.reads) {
            EXPECT_NO_THROW(c.read(document));
        } else {
            try {
                c.read(document);
                ADD_FAILURE() << "read";
            } catch (const JsonReadError& e) {
                // The key is looked for with its quotation marks. Without them "id" would also be
                // found in a message about "section_id", and a wrong key could pass.
                EXPECT_NE(std::string(e.what()).find('"' + c.path.back() + '"'), std::string::npos)
                    << e.what();
            }
        }
    }
}

TEST(PaperRecordsTest, OneBadRowFailsThePaperNamingTheKeyAndTheRow) {
    Json paper = Json::array({rowJson("q1"), rowJson("q2"), rowJson("q3")});
    // The number 4 stands where a text is required. The row index in the message counts from 0, so
    // the third row is [2], and the two good rows before it do not save the list.
    paper[2]["positive_marks"] = 4;
    try {
        TestQuestionPaperResponse::listFromJson(paper);
        FAIL() << "read";
    } catch (const JsonReadError& e) {
        EXPECT_STREQ(e.what(),
                     "type error: \"positive_marks\" must be a text, not number, in question paper [2]");
    }
    // Next come errors of shape and not of a member: an element that is no object, and an object
    // where the list should be. They must give the same exception type, so callers need one catch.
    paper[2] = "not a row";
    EXPECT_THROW(TestQuestionPaperResponse::listFromJson(paper), JsonReadError);
    EXPECT_THROW(TestQuestionPaperResponse::listFromJson(Json{{"id", "1"}}), JsonReadError);
    EXPECT_THROW(TestSolutionResponse::fromJson(Json{{"id", "1"}}), JsonReadError);

    // Deep inside an answer file the error says the way down.
    Json answers = answerPaperJson();
    // The message names the key first and then the levels from the innermost outwards: options
    // [0], questions [0], test_sections [0]. Each nested reader has to add its own level for this
    // text to come out.
    answers["test_sections"][0]["questions"][0]["options"][0]["option_number"] = "first";
    try {
        TestAnswerPaper::fromJson(answers);
        FAIL() << "read";
    } catch (const JsonReadError& e) {
        EXPECT_STREQ(
            e.what(),
            "type error: \"option_number\" must be a whole number, not string, in \"options\" [0], in "
            "\"questions\" [0], in \"test_sections\" [0]");
    }
}

TEST(PaperRecordsTest, WritersKeepTheirKeyOrderAndEveryKey) {
    const Json row = TestQuestionPaperResponse::fromJson(rowJson("q1")).toJson();
    const std::vector<std::string> rowKeys = keysOf(row);
    // The fixture row has 49 keys as well, so none is lost or added. It begins with id, whereas
    // the written row begins with question_ui_type: the order is the writer's own and not that of
    // the input.
    ASSERT_EQ(rowKeys.size(), 49u);
    EXPECT_EQ(rowKeys.front(), "question_ui_type");
    EXPECT_EQ(rowKeys[1], "id");
    EXPECT_EQ(rowKeys.back(), "test_title");
    // The row read back is the same row; values as sent, a null free value stays null.
    Json sent = rowJson("q1");
    // An array of mixed types shows that this value is carried through as it came, without being
    // turned into text.
    sent["question_ui_type"] = Json::array({1, "x"});
    EXPECT_EQ(TestQuestionPaperResponse::fromJson(sent).toJson()["question_ui_type"],
              sent["question_ui_type"]);
    Json missingHeading = rowJson("q1");
    // Two absent keys come back differently: question_heading is filled with an empty text,
    // headers becomes null. Both keys are still written.
    missingHeading.erase("question_heading");
    missingHeading.erase("headers");
    const Json written = TestQuestionPaperResponse::fromJson(missingHeading).toJson();
    EXPECT_EQ(written["question_heading"], "");
    EXPECT_TRUE(written["headers"].is_null());

    // The solution is read from an id alone. The writer still gives 49 keys, so 48 of them must be
    // null; adding up is_null() counts them, true being 1.
    const Json solution = TestSolutionResponse::fromJson(Json::array({{{"id", "5"}}})).data.front().toJson();
    ASSERT_EQ(keysOf(solution).size(), 49u);
    EXPECT_EQ(keysOf(solution)[4], "question_ui_type");
    EXPECT_EQ(keysOf(solution).back(), "image_check");
    int nulls = 0;
    for (const auto& [key, value] : solution.items()) nulls += value.is_null();
    EXPECT_EQ(nulls, 48);

    // This result is compared with the text directly, without dump(), unlike the two entities
    // below.
    EXPECT_EQ(TestQuestionSolutionModel{}.toJson(),
              R"({"id":null,"question":null,"solutionHeading":null,"solutionText":null,"solutionVideo":null,)"
              R"("solution_image_1":null,"solution_image_2":null})");

    // A score is a decimal and prints as 0.0, the counts are whole and print as 0. The key total
    // differs between the two records: whole in a section, decimal in the overview.
    EXPECT_EQ(
        SectionOverviewEntity{}.toJson().dump(),
        R"({"sectionName":"","sectionId":"","score":0.0,"correct":0,"incorrect":0,"unattempted":0,"total":0,)"
        R"("correctAnswerTimeConsumed":0,"wrongAnswerTimeConsumed":0,"unAttemptedAnswerTimeConsumed":0,)"
        R"("totalTimeConsumed":0,"cutoff_score":""})");
    EXPECT_EQ(
        OverviewEntity{}.toJson().dump(),
        R"({"score":0.0,"correct":0,"incorrect":0,"unattempted":0,"total":0.0,"correctAnswerTimeConsumed":0,)"
        R"("wrongAnswerTimeConsumed":0,"unAttemptedAnswerTimeConsumed":0,"totalTimeConsumed":0,)"
        R"("sectionOverviewEntityList":[]})");
    // The two overviews hold separate but equal section entries, so equality and hash must go by
    // the contents of the list. Changing one count deep inside then has to make them unequal.
    OverviewEntity a, b;
    a.sectionOverviewEntityList.push_back({.sectionName = "Maths"});
    b.sectionOverviewEntityList.push_back({.sectionName = "Maths"});
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.hash(), b.hash());
    b.sectionOverviewEntityList.front().correct = 1;
    EXPECT_FALSE(a == b);
}

TEST(PaperRecordsTest, AnAnswerFileReadsBackAsItWasWritten) {
    const Json file = answerPaperJson();
    const TestAnswerPaper paper = TestAnswerPaper::fromJson(file);
    // The comparison covers key order as well as values. It also shows that the null members,
    // has_translation among them, stay null and do not turn into a default.
    EXPECT_EQ(paper.toJson(), file);
    EXPECT_EQ(TestAnswerPaper::fromRawJson(file.dump()).toJson(), file);
    // A valid document of the wrong shape and a text that is no JSON at all are both reported as
    // JsonReadError, so the parser's own exception does not reach the caller.
    EXPECT_THROW(TestAnswerPaper::fromRawJson("[1,2]"), JsonReadError);
    EXPECT_THROW(TestAnswerPaper::fromRawJson("{not json"), JsonReadError);

    // This is a reference into paper, which therefore has to outlive the checks below.
    const auto& q = *paper.testSections[0]->questions[0];
    EXPECT_EQ(q.state, 3);
    EXPECT_EQ(q.timeConsumed, 12);
    EXPECT_FALSE(q.options[0]->isTypedAnswer);
    // A typed-answer option written out is an ordinary option when it comes back.
    Option typed = *q.options[0];
    typed.isTypedAnswer = true;
    EXPECT_FALSE(Option::fromJson(typed.toJson()).isTypedAnswer);
    EXPECT_FALSE(typed.copyWith(false).isTypedAnswer);
    EXPECT_TRUE(typed.copyWith().selected);

    // A copy with one question changed shares everything else.
    const auto changed = std::make_shared<const QuestionDetails>(q.copyWith(std::nullopt, std::nullopt, 2));
    const auto section =
        std::make_shared<const TestAnswerSection>(paper.testSections[0]->copyWith({changed}));
    const TestAnswerPaper next = paper.copyWith(TestAnswerPaper::Sections{section}, 754);
    EXPECT_EQ(next.timeRemaining, 754);
    // Comparing the pointers, not the contents, proves that the option object is shared and was
    // not copied. The next check shows that the original question still has state 3.
    EXPECT_EQ(next.testSections[0]->questions[0]->options[0], q.options[0]);
    EXPECT_EQ(paper.testSections[0]->questions[0]->state, 3);
}

TEST(PaperRecordsTest, ATypedAnswerQuestionHasExactlyOneOptionWithText) {
    struct Case {
        std::vector<Json> texts;
        const char* answer;
        bool subjective;
    };
    // Blank and null texts do not count as text. With exactly one text left, the answer must also
    // name that option: null and "x" with answer 2 is a typed-answer question, "x" and null with
    // answer 2 is not, because option 2 is empty. Two texts, or none, give false whatever the
    // answer is.
    for (const Case& c :
         {Case{{"12", "", " "}, "1", true}, Case{{"A", "B"}, "1", false}, Case{{"", ""}, "1", false},
          Case{{nullptr, "x"}, "2", true}, Case{{"x", nullptr}, "2", false}}) {
        QuestionDetails q;
        q.answer = c.answer;
        for (const Json& text : c.texts) {
            Option option;
            option.option = text;
            q.options.push_back(std::make_shared<const Option>(option));
        }
        EXPECT_EQ(q.isSubjectiveQuestion(), c.subjective) << Json(c.texts).dump() << " " << c.answer;
    }
    // One text, but the answer names no option: the paper is broken.
    QuestionDetails broken;
    // There is one option and the answer points to a fourth. That is reported as an error and not
    // as false, and so is an answer that is no number.
    broken.answer = "4";
    Option option;
    option.option = "12";
    broken.options.push_back(std::make_shared<const Option>(option));
    EXPECT_THROW(broken.isSubjectiveQuestion(), TestPaperError);
    broken.answer = "one";
    EXPECT_THROW(broken.isSubjectiveQuestion(), TestPaperError);
    // Options the test added for a typed answer do not count.
    option.isTypedAnswer = true;
    option.option = "typed";
    broken.options.push_back(std::make_shared<const Option>(option));
    broken.answer = "1";
    EXPECT_TRUE(broken.isSubjectiveQuestion());
}

TEST(PaperRecordsTest, QuizQuestionsKeepTheirChoiceOutOfJson) {
    Json q = quizQuestionJson();
    const Json reply = {{"status", 200}, {"message", "ok"}, {"data", {q}}, {"total", 1}};
    const auto questions = QuizQuestionsResponse::fromJson(reply).data;
    ASSERT_EQ(questions.size(), 1u);
    // copyWith() returns a new question carrying the choice, and the one in the reply stays
    // without a choice. The written form equals the document that was sent, so the choice is not
    // saved with the question.
    const QuizQuestionsData chosen = questions[0].copyWith("3");
    EXPECT_EQ(chosen.userAnswer, "3");
    EXPECT_EQ(chosen.toJson(), q);
    EXPECT_FALSE(questions[0].userAnswer);
    // Start and end are enough to pin the format: names with their values in order, where an empty
    // value leaves nothing after the colon.
    EXPECT_TRUE(chosen.toString().starts_with("QuizQuestionsData(id: 7, quizId: , question: , option1: "));
    EXPECT_TRUE(chosen.toString().ends_with(", optionImage5: )"));
    // An empty list is a valid reply and gives no questions, not an error.
    EXPECT_EQ(QuizQuestionsResponse::fromJson(
                  {{"status", 200}, {"message", "ok"}, {"data", Json::array()}, {"total", 0}})
                  .data.size(),
              0u);
}

TEST(PaperRecordsTest, TheTestLookFollowsItsValue) {
    struct Case {
        std::optional<std::string> value;
        TestUIType type;
    };
    // No value, an empty one and blanks give the default look, and case is ignored, so "KvS" is
    // kvs. A value that is not known, such as "ssc", gives webview and not the default.
    for (const Case& c : {Case{std::nullopt, TestUIType::Default}, Case{"", TestUIType::Default},
                          Case{"  ", TestUIType::Default}, Case{"ctet", TestUIType::ctet},
                          Case{"KvS", TestUIType::kvs}, Case{"GATE", TestUIType::gate},
                          Case{"default", TestUIType::Default}, Case{"ssc", TestUIType::webview}})
        EXPECT_EQ(TestUITypes::fromValue(c.value), c.type) << c.value.value_or("(none)");
    // The text form carries the type's name in front of the value.
    EXPECT_EQ(TestUITypes::text(TestUIType::kvs), "TestUIType.kvs");
}

}  // namespace
}  // namespace app::papers_test

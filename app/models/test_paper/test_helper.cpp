/*
 * Builds an answer paper from question rows, answers queries about it and scores it. Building goes
 * from rows to questions to sections, with the numbering running on across sections.
 * calculateScore and prepareTestData both put each question through judge; prepareTestData also
 * keeps the overview, the question lists per section and the solution rows in the helper.
 * answerFileJson runs it on a helper of its own. A test time or marks that do not read as numbers
 * throw TestPaperError instead of counting as zero.
 */
#include "app/models/test_paper/test_helper.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <regex>
#include <set>

#include "app/base/blank_text.h"
#include "app/models/json_list.h"
#include "app/models/number_text.h"
#include "app/models/test_paper/test_paper_error.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Empty parts are kept: "1,,3" gives "1", "" and "3", and an empty text gives one empty part. The
// parts are views into the text, which has to outlive them.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Only the part is read; the whole time is passed along for the error message.
std::int64_t wholeMinutes(std::string_view part, std::string_view time) {
    if (const auto minutes = number_text::readWhole(part)) return *minutes;
    throw TestPaperError("the test time \"" + std::string(time) +
                         "\" has a part that is not a whole number: \"" + std::string(part) + "\"");
}

double marksOf(const QuestionDetails& question, const std::string& text, const char* which) {
    if (const auto marks = number_text::readDecimal(text)) return *marks;
    throw TestPaperError("question " + question.questionId + ": the " + which + " marks \"" + text +
                         "\" are not a number");
}

// The right option numbers of a question, read as whole numbers.
std::vector<std::int64_t> answerParts(const QuestionDetails& question) {
    std::vector<std::int64_t> parts;
    for (std::string_view part : splitAt(question.answer, ',')) {
        const auto number = number_text::readWhole(part);
        if (!number)
            throw TestPaperError("question " + question.questionId + ": the answer \"" + question.answer +
                                 "\" is not a list of option numbers");
        parts.push_back(*number);
    }
    return parts;
}

// What one question is worth: the one rule behind both the marks sent and the statistics shown.
// Exact match earns the positive marks; with partial marking a choice inside the answer earns
// its share; any other choice loses the negative marks.
struct Judgement {
    bool attempted = false;
    bool correct = false;
    double marks = 0;  // added to the score (negative for a wrong answer)
};

// With the answer "1,3", positive marks 4 and negative marks 1, choosing 1 and 3 earns 4 in both
// modes. Choosing only 1 earns 1/2 * 4 = 2 with partial marking and loses 1 without it. Choosing 1
// and 2 loses 1 in both.
Judgement judge(const QuestionDetails& question, bool partialMarking) {
    // Read first, so unreadable positive marks throw even for an unattempted question; the answer
    // and the negative marks are read only when they are needed.
    const double positive = marksOf(question, question.positiveMarks, "positive");
    // Holds positions in the option list counted from 1, the same numbers the answer uses.
    std::vector<std::int64_t> chosen;
    for (std::size_t i = 0; i < question.options.size(); ++i)
        if (question.options[i]->selected) chosen.push_back(static_cast<std::int64_t>(i) + 1);
    if (chosen.empty()) return {};
    const std::vector<std::int64_t> parts = answerParts(question);
    auto inAnswer = [&](std::int64_t n) { return std::find(parts.begin(), parts.end(), n) != parts.end(); };
    Judgement result{.attempted = true};
    if (partialMarking) {
        const auto credit = std::count_if(chosen.begin(), chosen.end(), inAnswer);
        // Every chosen number has to be in the answer, but the answer may hold more. A partly
        // complete choice therefore counts as correct in the statistics too.
        result.correct = credit == static_cast<std::ptrdiff_t>(chosen.size());
        if (result.correct)
            result.marks = static_cast<double>(credit) / static_cast<double>(parts.size()) * positive;
    } else {
        // The order of the answer plays no part: "3,1" matches the chosen options 1 and 3.
        result.correct =
            chosen.size() == parts.size() && std::all_of(parts.begin(), parts.end(), [&](std::int64_t n) {
                return std::find(chosen.begin(), chosen.end(), n) != chosen.end();
            });
        if (result.correct) result.marks = positive;
    }
    if (!result.correct) result.marks = -marksOf(question, question.negativeMarks, "negative");
    return result;
}

// Fisher-Yates over mt19937's own output, whose sequence the standard fixes: the order of a seed
// never changes with the library (its distributions may).
void shuffleIndices(std::vector<std::size_t>& indices, std::mt19937& generator) {
    // Fills the places from the last one down. Each pass picks among the first i entries, so
    // places already filled are not touched again.
    for (std::size_t i = indices.size(); i > 1; --i) {
        const std::uint64_t bound = i;
        // Computed in 64 bits, since 4294967295 + 1 would wrap to 0 in 32.
        const std::uint64_t range = std::uint64_t(std::mt19937::max()) + 1;
        // For a bound of 3 the range 4294967296 leaves a remainder of 1, so the limit is
        // 4294967295 and just that one draw is repeated.
        const std::uint64_t limit = range - range % bound;  // draws at or over it would bias the pick
        std::uint64_t draw = generator();
        while (draw >= limit) draw = generator();
        std::swap(indices[i - 1], indices[static_cast<std::size_t>(draw % bound)]);
    }
}

// Copies the values that both ways of building a question share. State and options are left to the
// callers, questionsOf and convertToQuestionDetails, which set them differently.
QuestionDetails fromRow(const TestQuestionPaperResponse& row, std::int64_t number) {
    QuestionDetails q;
    q.questionUiType = row.questionUiType;
    q.answer = row.answer;
    q.concept_ = row.concept_;
    q.difficultyLevel = row.difficultyLevel;
    q.exam = row.exam;
    q.imageLink1 = row.imageLink1;
    q.imageLink2 = row.imageLink2;
    q.imageLink3 = row.imageLink3;
    q.negativeMarks = row.negativeMarks;
    q.positiveMarks = row.positiveMarks;
    q.question = row.question;
    q.questionId = row.id;
    q.questionNumber = number;
    q.questionType = row.questionType;
    q.reportCount = row.reportCount;
    q.subject = row.subject;
    q.topic = row.topic;
    q.questionHeading = row.questionHeading;
    q.directive = row.directive;
    q.testSeriesId = row.testSeriesId;
    q.testId = row.testId;
    q.solutionText = row.solutionText;
    return q;
}

std::shared_ptr<const Option> newOption(const std::string& text, const std::string& image, int number) {
    Option option;
    // The member is a JSON value, so an empty text is stored as a JSON string and not as null.
    option.option = text;
    option.optionImage = image;
    option.optionNumber = number;
    option.optionval = "";
    return std::make_shared<const Option>(std::move(option));
}

// The rows' questions without copying the rows first: a section takes its rows out of a large paper.
TestHelper::Questions questionsOf(const std::vector<const TestQuestionPaperResponse*>& rows,
                                  std::int64_t firstNumber) {
    TestHelper::Questions questions;
    questions.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Numbers follow the position: a first number of 11 and three rows give 11, 12 and 13.
        QuestionDetails q = fromRow(*rows[i], firstNumber + static_cast<std::int64_t>(i));
        q.state = 1;
        q.options = TestHelper::getOptionsList(*rows[i]);
        q.headers = rows[i]->headers;
        q.testSeriesTitle = rows[i]->testSeriesTitle;
        q.testTitle = rows[i]->testTitle;
        questions.push_back(std::make_shared<const QuestionDetails>(std::move(q)));
    }
    return questions;
}

// The rows of one section, in paper order.
std::vector<const TestQuestionPaperResponse*> rowsOfSection(const TestHelper::Rows& rows,
                                                            const std::string& id) {
    // The pointers lead into the rows passed in, so they must not be used after that vector is
    // changed or destroyed.
    std::vector<const TestQuestionPaperResponse*> own;
    for (const auto& row : rows)
        if (row.sectionId == id) own.push_back(&row);
    return own;
}

// Only the exact text "1" turns partial marking on; "true" or an empty text leaves it off.
bool isOnSwitch(std::string_view partialMarking) { return partialMarking == "1"; }

const std::regex& rangePattern() {
    // Matches a range key such as ((1.5,2)), with unsigned numbers and no spaces, and captures
    // both bounds. Being static, the pattern is compiled once, at the first call.
    static const std::regex pattern(R"(\(\((\d+(?:\.\d+)?),(\d+(?:\.\d+)?)\)\))");
    return pattern;
}

// Values may be empty between the commas: that is a broken key, refused when it is used.
const std::regex& listPattern() {
    // Captures what stands between the brackets: "2,2.5" from [[2,2.5]]. [[2,,3]] and [[]] match
    // as well.
    static const std::regex pattern(R"(\[\[((?:\d+(?:\.\d+)?)?(?:,(?:\d+(?:\.\d+)?)?)*)\]\])");
    return pattern;
}

std::string lowerTrimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\n\r\f\v");
    std::string out = text.substr(first, last - first + 1);
    // The character is taken as unsigned because std::tolower is undefined for the negative values
    // a plain char can have.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

// --- Building -----------------------------------------------------------------------------------

QuestionDetails::Options TestHelper::getOptionsList(const TestQuestionPaperResponse& row) {
    QuestionDetails::Options options;
    for (int n = 1; n <= TestQuestionPaperResponse::kMaxOptions; ++n) {
        const std::string& text = row.option(n);
        const std::string& image = row.optionImage(n);
        // The first slot with neither text nor image ends the list: with slots 1, 2 and 4 filled,
        // two options result. This keeps each option's number equal to its position plus one, the
        // numbering judge uses.
        if (isBlank(text) && isBlank(image)) break;
        options.push_back(newOption(text, image, n));
    }
    return options;
}

TestHelper::Questions TestHelper::getQuestionDetailsList(const Rows& rows, std::int64_t firstNumber) {
    // Pointers let questionsOf serve a whole paper and a single section alike.
    std::vector<const TestQuestionPaperResponse*> all;
    all.reserve(rows.size());
    for (const auto& row : rows) all.push_back(&row);
    return questionsOf(all, firstNumber);
}

QuestionDetails TestHelper::convertToQuestionDetails(const TestQuestionPaperResponse& row,
                                                     std::int64_t number) {
    QuestionDetails q = fromRow(row, number);
    q.state = 0;
    // Option 1 is added even when it is empty, so the question has at least one option. Options 2
    // to 5 need a text; a picture alone does not add them here.
    q.options.push_back(newOption(row.option(1), row.optionImage(1), 1));
    for (int n = 2; n <= 5; ++n)
        if (!row.option(n).empty()) q.options.push_back(newOption(row.option(n), row.optionImage(n), n));
    q.solutionHeading = row.solutionHeading;
    q.solutionImage1 = row.solutionImage1;
    q.solutionImage2 = row.solutionImage2;
    q.solutionVideo = row.solutionVideo;
    return q;
}

TestAnswerPaper::Sections TestHelper::getTestAnswerSectionsList(const Rows& rows,
                                                                const std::vector<SectionDetails>& sections,
                                                                bool shuffle,
                                                                std::optional<std::uint32_t> seed,
                                                                const Rows& translatedRows) {
    // One section is built per entry of the section list, in its order. Sections of 10 and 5
    // questions are numbered 1 to 10 and 11 to 15. A section without rows stays, with no
    // questions, and rows whose section id is not listed are left out.
    TestAnswerPaper::Sections built;
    built.reserve(sections.size());
    std::int64_t next = 1;
    for (const SectionDetails& details : sections) {
        Questions questions = questionsOf(rowsOfSection(rows, details.sectionId), next);
        // Starts at the same number as the questions, so entries at the same position carry the
        // same number in both languages.
        Questions translation = questionsOf(rowsOfSection(translatedRows, details.sectionId), next);
        if (shuffle) {
            // Each section gets a new generator, so with a seed its order depends only on the seed
            // and its own size, not on the sections before it.
            std::mt19937 generator(seed ? *seed : std::random_device{}());
            std::vector<std::size_t> order(questions.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
            shuffleIndices(order, generator);
            Questions shuffled, shuffledTranslation;
            for (std::size_t i = 0; i < order.size(); ++i) {
                const std::int64_t number = next + static_cast<std::int64_t>(i);
                // Position h is where the question stood before the shuffle, and the same h picks
                // its translation. Numbers are given anew: with the order 2, 0, 1 and next at 11,
                // the third question becomes 11, the first 12 and the second 13.
                const std::size_t h = order[i];
                shuffled.push_back(
                    std::make_shared<const QuestionDetails>(questions[h]->copyWith(std::nullopt, number)));
                // The translation can have fewer rows than the section; the check keeps the lookup
                // inside the list.
                if (h < translation.size())
                    shuffledTranslation.push_back(std::make_shared<const QuestionDetails>(
                        translation[h]->copyWith(std::nullopt, number)));
            }
            questions = std::move(shuffled);
            translation = std::move(shuffledTranslation);
        }
        TestAnswerSection section;
        // Any value of 0 or below switches the limit off in isMaxQuestionAttempted.
        section.maxQuestion = -1;
        section.sectionId = details.sectionId;
        section.sectionImageLink = details.sectionImageLink;
        section.sectionTitle = details.sectionTitle;
        section.cutoffScore = details.cutoffScore;
        section.isOptional = details.isOptional;
        section.partTitle = details.partTitle;
        // Has to come before the move below, after which the list no longer has the section's
        // size.
        next += static_cast<std::int64_t>(questions.size());
        section.questions = std::move(questions);
        section.translation = std::move(translation);
        built.push_back(std::make_shared<const TestAnswerSection>(std::move(section)));
    }
    return built;
}

// --- Queries --------------------------------------------------------------------------------------

std::int64_t TestHelper::getTotalTestTime(std::string_view time) {
    std::int64_t minutes = 0;
    if (time.find('+') != std::string_view::npos) {
        // Empty parts are skipped in this form: "30+20+" gives 50. In the comma form below every
        // part must be a whole number, as in "60,30,45", which gives 135.
        for (std::string_view part : splitAt(time, '+'))
            if (!part.empty()) minutes += wholeMinutes(part, time);
        return minutes;
    }
    if (time.find(',') != std::string_view::npos) {
        for (std::string_view part : splitAt(time, ',')) minutes += wholeMinutes(part, time);
        return minutes;
    }
    return wholeMinutes(time, time);
}

// Only the separator counts and no number is read: "30+30" is restricted, "60" is not.
bool TestHelper::isTestRestricted(std::string_view time) {
    return time.find('+') != std::string_view::npos || time.find(',') != std::string_view::npos;
}

// Searches in paper order and returns the first section holding the number, or null for an unknown
// one. The shared pointer keeps the section alive even if the paper goes away.
std::shared_ptr<const TestAnswerSection> TestHelper::getTestSectionFromCurrentQuestion(
    std::int64_t number, const TestAnswerPaper& paper) {
    for (const auto& section : paper.testSections)
        for (const auto& question : section->questions)
            if (question->questionNumber == number) return section;
    return nullptr;
}

std::string TestHelper::getTestSectionIdFromCurrentQuestion(std::int64_t number,
                                                            const TestAnswerPaper& paper) {
    const auto section = getTestSectionFromCurrentQuestion(number, paper);
    return section ? section->sectionId : std::string();
}

// Beyond either end of the paper the neighbour's id is empty, so going forward from question 15 of
// 15 reports a change, provided its section's id is not empty.
bool TestHelper::isSectionChanged(std::int64_t number, bool forward, const TestAnswerPaper& paper) {
    return getTestSectionIdFromCurrentQuestion(number, paper) !=
           getTestSectionIdFromCurrentQuestion(forward ? number + 1 : number - 1, paper);
}

// True when an answer to this question would exceed the limit. With a limit of 2 and questions 1
// and 2 answered, question 3 gives true, while question 1 gives false because it already counts.
bool TestHelper::isMaxQuestionAttempted(std::int64_t number, const TestAnswerSection& section,
                                        const TestAnswerPaper& paper) {
    if (section.maxQuestion <= 0) return false;
    std::set<std::int64_t> answered;
    for (const auto& other : paper.testSections) {
        // Sections are matched by id and counted from the paper, so the section passed in may be
        // an older copy.
        if (other->sectionId != section.sectionId) continue;
        for (const auto& question : other->questions)
            if (question->isAnswered()) answered.insert(question->questionNumber);
    }
    return static_cast<std::int64_t>(answered.size()) >= section.maxQuestion && !answered.contains(number);
}

// The key may be a range, a list, a number or plain text, and a range wins over a list. ((1.5,2))
// accepts 1.75, [[3,5]] accepts 5, and the key "Paris" accepts " paris ".
bool TestHelper::isCorrectSubjectiveAnswer(const std::string& key, const std::optional<std::string>& typed) {
    if (!typed || isBlank(*typed)) return false;
    std::smatch range, list;
    const bool hasRange = std::regex_search(key, range, rangePattern());
    const bool hasList = std::regex_search(key, list, listPattern());
    const auto x = number_text::readDecimal(*typed);
    if (!x) {
        // When the typed text is no number, case and outer white space are ignored only if the key
        // is plain text too. Any other key has to be typed exactly as it stands.
        if (!number_text::readDecimal(key) && !hasRange && !hasList)
            return lowerTrimmed(*typed) == lowerTrimmed(key);
        return *typed == key;
    }
    // Both bounds belong to the range: ((1.5,2)) accepts 1.5 and 2.
    if (hasRange)
        return *number_text::readDecimal(range[1].str()) <= *x &&
               *x <= *number_text::readDecimal(range[2].str());
    if (hasList) {
        bool found = false;
        // splitAt returns views, so the captured text needs a variable that lives through the
        // loop; a temporary in the loop header could be gone before the first pass.
        const std::string values = list[1].str();
        for (std::string_view value : splitAt(values, ',')) {
            const auto listed = number_text::readDecimal(value);
            if (!listed)
                throw TestPaperError("the answer key \"" + key + "\" has an empty value in its list");
            // The loop does not stop at a hit, so an empty value further on still throws: [[5,]]
            // fails even when 5 was typed.
            found = found || *listed == *x;
        }
        return found;
    }
    const auto keyNumber = number_text::readDecimal(key);
    return keyNumber && *keyNumber == *x;
}

// --- Scoring --------------------------------------------------------------------------------------

double TestHelper::calculateScore(const TestAnswerPaper& paper, std::string_view partialMarking) {
    const bool partial = isOnSwitch(partialMarking);
    // Rounding happens after each question, not once at the end: three questions earning 1/3 each
    // give 0.33, 0.66 and 0.99. prepareTestData rounds in the same order, so both arrive at the
    // same score.
    double score = 0;
    for (const auto& section : paper.testSections)
        for (const auto& question : section->questions)
            score = number_text::roundTwoPlaces(score + judge(*question, partial).marks);
    return score;
}

std::vector<TestQuestionSolutionModel> TestHelper::convertQuestionUrltoSolution(const Rows& rows) {
    std::vector<TestQuestionSolutionModel> models;
    models.reserve(rows.size());
    for (const auto& row : rows) models.push_back(TestQuestionSolutionModel::fromRow(row));
    return models;
}

void TestHelper::addDataToSolutionList(const Rows& questions, const Rows& translatedQuestions) {
    solutions = convertQuestionUrltoSolution(questions);
    translatedSolutions = convertQuestionUrltoSolution(translatedQuestions);
}

// A question that has its text comes back as the same shared object; otherwise a copy is filled
// from the row with its id. A row without a text gives an empty one, but a missing row throws.
TestHelper::Question TestHelper::getQuestionTextFromSolutionList(
    const Question& question, const std::vector<TestQuestionSolutionModel>& solutionList) {
    if (!question->question.empty()) return question;
    const auto row = std::find_if(solutionList.begin(), solutionList.end(),
                                  [&](const auto& s) { return s.id == question->questionId; });
    if (row == solutionList.end())
        throw TestPaperError("question " + question->questionId + " has no text and no row in the paper");
    QuestionDetails filled = *question;
    filled.question = row->question.value_or(std::string());
    return std::make_shared<const QuestionDetails>(std::move(filled));
}

// The returned reference leads into this helper, so the next successful call changes what it
// shows.
const OverviewEntity& TestHelper::prepareTestData(std::string_view partialMarking,
                                                  const TestAnswerPaper& paper, const Rows& questions,
                                                  const Rows& translatedQuestions) {
    // Worked out apart and kept only when the whole paper has been scored.
    TestHelper result;
    const auto total = number_text::readDecimal(paper.marks);
    if (!total) throw TestPaperError("the paper's marks \"" + paper.marks + "\" are not a number");
    result.overview.total = *total;
    result.addDataToSolutionList(questions, translatedQuestions);
    // A paper without sections still replaces the earlier results: the total and the solution rows
    // are set, and the counts stay 0.
    if (paper.testSections.empty()) {
        *this = std::move(result);
        return overview;
    }
    const bool partial = isOnSwitch(partialMarking);
    OverviewEntity& all = result.overview;
    double score = 0;
    for (const auto& section : paper.testSections) {
        SectionQuestions lists{.sectionTitle = section->sectionTitle,
                               .sectionId = section->sectionId,
                               .questionCount = section->questions.size()};
        SectionOverviewEntity stats{.sectionName = section->sectionTitle,
                                    .sectionId = section->sectionId,
                                    .cutoffScore = section->cutoffScore};
        const bool twins = !section->translation.empty() && !result.translatedSolutions.empty();
        for (std::size_t j = 0; j < section->questions.size(); ++j) {
            const Question question =
                getQuestionTextFromSolutionList(section->questions[j], result.solutions);
            // Stays null when the section has no translation at this position; the translated
            // lists can therefore be shorter than the lists beside them.
            const Question twin =
                twins && j < section->translation.size()
                    ? getQuestionTextFromSolutionList(section->translation[j], result.translatedSolutions)
                    : nullptr;
            // Each question's marks are cut to their whole part before adding: two questions of
            // 2.5 add up to 4, not 5.
            stats.total += static_cast<std::int64_t>(
                std::trunc(marksOf(*question, question->positiveMarks, "positive")));
            const Judgement verdict = judge(*question, partial);
            const std::int64_t seconds = question->timeConsumed;
            // Tested before attempted, because a correct verdict is an attempted one as well and
            // would otherwise land among the wrong answers.
            if (verdict.correct) {
                // The section's score is a plain sum, whereas the paper's score below is rounded
                // at every step.
                stats.score += verdict.marks;
                ++stats.correct;
                ++all.correct;
                stats.correctAnswerTimeConsumed += seconds;
                all.correctAnswerTimeConsumed += seconds;
                lists.correct.push_back(question);
                if (twin) lists.correctTranslated.push_back(twin);
            } else if (verdict.attempted) {
                stats.score += verdict.marks;
                ++stats.incorrect;
                ++all.incorrect;
                stats.wrongAnswerTimeConsumed += seconds;
                all.wrongAnswerTimeConsumed += seconds;
                lists.wrong.push_back(question);
                if (twin) lists.wrongTranslated.push_back(twin);
            } else {
                ++stats.unattempted;
                ++all.unattempted;
                stats.unAttemptedAnswerTimeConsumed += seconds;
                all.unAttemptedAnswerTimeConsumed += seconds;
                lists.unattempted.push_back(question);
                if (twin) lists.unattemptedTranslated.push_back(twin);
            }
            score = number_text::roundTwoPlaces(score + verdict.marks);
            stats.totalTimeConsumed += seconds;
            all.totalTimeConsumed += seconds;
        }
        // Both lists grow together, so the same index means the same section in each.
        all.sectionOverviewEntityList.push_back(std::move(stats));
        result.sectionQuestions.push_back(std::move(lists));
    }
    all.score = score;
    *this = std::move(result);
    return overview;
}

// With equal titles the first section is returned. The pointer leads into the helper's own list
// and must not be used after the next prepareTestData.
const TestHelper::SectionQuestions* TestHelper::sectionByTitle(std::string_view title) const {
    for (const auto& section : sectionQuestions)
        if (section.sectionTitle == title) return &section;
    return nullptr;
}

nlohmann::ordered_json TestHelper::answerFileJson(const TestAnswerPaper& paper,
                                                  std::string_view partialMarking, const Rows& questions,
                                                  const Rows& translatedQuestions) {
    TestHelper helper;
    helper.prepareTestData(partialMarking, paper, questions, translatedQuestions);
    // Written from the paper as passed in; question texts that scoring filled in exist only in the
    // helper's copies.
    Json file = paper.toJson();
    json::appendMember(file, "test_sections_overview",
                       json::listToJson(helper.overview.sectionOverviewEntityList));
    json::appendMember(file, "version", "2");
    return file;
}

std::vector<TestHelper::UnansweredSection> TestHelper::unansweredQuestionsPerSection(
    const TestAnswerPaper& paper) {
    std::vector<UnansweredSection> out;
    for (const auto& section : paper.testSections) {
        const auto count = std::count_if(section->questions.begin(), section->questions.end(),
                                         [](const auto& question) { return !question->isAnswered(); });
        // Sections with every question answered are left out, so an empty result means that
        // nothing is open.
        if (count > 0) out.push_back({section->sectionTitle, static_cast<std::int64_t>(count)});
    }
    return out;
}

}  // namespace app

/*
 * Turns one quiz question from JSON into a struct of texts and back, and prints it. The table
 * kQuizKeys drives all of this: quizFields makes the JSON field list from it, and toString walks
 * it for names and values. The student's choice is not in the table; copyWith sets it.
 */
#include "app/models/test_paper/quiz_questions_data.h"

#include <array>
#include <utility>

#include "app/models/json_fields.h"

namespace app {
namespace {

using Quiz = QuizQuestionsData;

// The server fields in order: key, member, the member's name in the text form, and whether the
// quiz cannot do without it. The others (texts, pictures, marks the score reads with a fallback)
// are kept in their text form, empty when absent.
struct QuizKey {
    const char* key;
    // Says which string of a question is meant without being tied to one question; toString
    // applies it to its own object.
    std::string Quiz::*member;
    const char* name;
    bool required = false;
};
// The size is fixed: a 23rd entry does not compile until the number is raised, while a removed one
// leaves a last entry of null pointers that quizFields and toString would still visit.
constexpr std::array<QuizKey, 22> kQuizKeys{{
    {"id", &Quiz::id, "id", true},
    {"quiz_id", &Quiz::quizId, "quizId"},
    {"question", &Quiz::question, "question"},
    {"option_1", &Quiz::option1, "option1"},
    {"option_2", &Quiz::option2, "option2"},
    {"option_3", &Quiz::option3, "option3"},
    {"option_4", &Quiz::option4, "option4"},
    {"option_5", &Quiz::option5, "option5"},
    {"answer", &Quiz::answer, "answer", true},
    {"solution_heading", &Quiz::solutionHeading, "solutionHeading"},
    {"solution_text", &Quiz::solutionText, "solutionText"},
    {"solution_image", &Quiz::solutionImage, "solutionImage"},
    {"solution_video", &Quiz::solutionVideo, "solutionVideo"},
    {"correct_score", &Quiz::correctScore, "correctScore"},
    {"negative_score", &Quiz::negativeScore, "negativeScore"},
    {"difficulty_level", &Quiz::difficultyLevel, "difficultyLevel"},
    {"question_image", &Quiz::questionImage, "questionImage"},
    {"option_image_1", &Quiz::optionImage1, "optionImage1"},
    {"option_image_2", &Quiz::optionImage2, "optionImage2"},
    {"option_image_3", &Quiz::optionImage3, "optionImage3"},
    {"option_image_4", &Quiz::optionImage4, "optionImage4"},
    {"option_image_5", &Quiz::optionImage5, "optionImage5"},
}};

std::vector<json::Field<Quiz>> quizFields() {
    std::vector<json::Field<Quiz>> fields;
    for (const QuizKey& k : kQuizKeys) {
        // The order of kQuizKeys carries over to the field list; a required key is given no rule
        // for a missing value.
        if (k.required)
            fields.emplace_back(k.key, k.member);
        else
            fields.emplace_back(k.key, k.member, json::textFormOrEmpty);
    }
    return fields;
}

const json::Fields<Quiz> kQuizQuestionFields{"quiz question", quizFields()};

}  // namespace

QuizQuestionsData QuizQuestionsData::fromJson(const nlohmann::ordered_json& map) {
    return kQuizQuestionFields.read(map);
}

nlohmann::ordered_json QuizQuestionsData::toJson() const { return kQuizQuestionFields.write(*this); }

// An empty string still counts as a choice, because userAnswer then holds a value.
QuizQuestionsData QuizQuestionsData::copyWith(std::string chosen) const {
    QuizQuestionsData copy = *this;
    copy.userAnswer = std::move(chosen);
    return copy;
}

std::string QuizQuestionsData::toString() const {
    std::string text = "QuizQuestionsData(";
    for (std::size_t i = 0; i < kQuizKeys.size(); ++i) {
        if (i) text += ", ";
        text += kQuizKeys[i].name;
        text += ": ";
        text += this->*kQuizKeys[i].member;
    }
    return text + ")";
}

}  // namespace app

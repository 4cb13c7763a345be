#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/models/test_paper/quiz_questions_data.h"
#include "platform/bloc/cubit.h"

namespace app {

class NetworkHelper;

struct QuizQuestionsState {
    bool loading = false;
    std::optional<std::vector<QuizQuestionsData>> questions;
    std::optional<QString> error;
    bool operator==(const QuizQuestionsState&) const = default;
};

// Fetches the questions of one quiz for the quiz helper (all of them: "start" -1).
class QuizQuestionsCubit : public platform::Cubit<QuizQuestionsState> {
public:
    // `network` must outlive the request.
    explicit QuizQuestionsCubit(NetworkHelper& network);
    // With the app's network operations, as found from `from`.
    static std::shared_ptr<QuizQuestionsCubit> create(const QObject* from);

    // The questions; a failed request fails with its error after the state says so.
    QCoro::Task<std::vector<QuizQuestionsData>> load(std::string quizId);

private:
    NetworkHelper& m_network;
};

}  // namespace app

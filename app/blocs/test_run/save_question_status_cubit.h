#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <functional>
#include <string>

#include "app/models/test_paper/question_details.h"
#include "platform/bloc/cubit.h"

namespace app {

class NetworkHelper;

struct SaveQuestionStatus {
    bool busy = false;
    bool saved = false;
    bool operator==(const SaveQuestionStatus&) const = default;
};

// The bookmark of one question on a test page: saves or removes it on the server (the server
// decides which) and keeps the app's list of saved questions. A failed request changes
// nothing and leaves the busy state, so the student can tap again.
class SaveQuestionStatusCubit : public platform::Cubit<SaveQuestionStatus> {
public:
    using OnRemove = std::function<void(const QuestionDetails&)>;

    // `network` must outlive the requests.
    SaveQuestionStatusCubit(NetworkHelper& network, QuestionDetails question, std::string testId,
                            std::string testSeriesId, OnRemove onRemove = {});

    // With the app's network operations, as found from `from`.
    static std::shared_ptr<SaveQuestionStatusCubit> create(const QObject* from, QuestionDetails question,
                                                           std::string testId, std::string testSeriesId,
                                                           OnRemove onRemove = {});
    // Saved: the list holds the question's id and the test id given is the question's own.
    static bool isSaved(const QuestionDetails& question, const std::string& testId);
    // Ignored while a request runs.
    void toggle();

private:
    QCoro::Task<> run();

    NetworkHelper& m_network;
    QuestionDetails m_question;
    std::string m_testId;
    std::string m_testSeriesId;
    OnRemove m_onRemove;
};

}  // namespace app

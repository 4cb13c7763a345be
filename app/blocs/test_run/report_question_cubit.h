#pragma once

#include <QString>
#include <string>

#include "app/api/network_helper.h"
#include "app/models/test_paper/question_details.h"
#include "platform/bloc/cubit.h"

namespace app {

// The report of a faulty question. `done` holds the server's verdict once it answered
// (true: status 200); a request that failed leaves everything as before.
struct ReportQuestionState {
    bool sending = false;
    std::optional<bool> done;
    std::uint64_t attempt = 0;  // every answer is a new state
    bool operator==(const ReportQuestionState&) const = default;
};

class ReportQuestionCubit : public platform::Cubit<ReportQuestionState> {
public:
    explicit ReportQuestionCubit(NetworkHelper& network);

    static constexpr const char* kIssues[] = {"Wrong Question", "Formatting Issue", "Other"};

    // Sends "user_id", "test_id", "question_id" and "issue". The optional note is not sent: the
    // server takes no key for it. Ignored while a report is on its way.
    void report(const QuestionDetails& question, const std::string& testId, const std::string& issue);

private:
    QCoro::Task<> run(NetworkHelper::Params body);

    NetworkHelper& m_network;
};

}  // namespace app

#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/question_details.h"
#include "platform/bloc/cubit.h"

namespace app {

class NetworkHelper;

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
    // With the app's network operations, as found from `from`.
    static std::shared_ptr<ReportQuestionCubit> create(const QObject* from);

    static constexpr const char* kIssues[] = {"Wrong Question", "Formatting Issue", "Other"};

    // Sends "user_id", "test_id", "question_id" and "issue". The optional note is not sent: the
    // server takes no key for it. Ignored while a report is on its way.
    void report(const QuestionDetails& question, const std::string& testId, const std::string& issue);

private:
    QCoro::Task<> run(nlohmann::ordered_json body);

    NetworkHelper& m_network;
};

}  // namespace app

#pragma once

#include <exception>
#include <map>
#include <memory>
#include <string>

#include <QObject>
#include <qcoro/qcorotask.h>

#include "app/api/http_answer.h"

namespace app {

// One request's outcome for every caller that asked for the same request while it ran: the
// first caller sends it, the others wait here and get the same answer or the same failure.
class CallInFlight : public QObject {
    Q_OBJECT

public:
    // Kept only when a caller joined: a parsed answer runs to megabytes for a long list.
    void finish(const HttpAnswer& answer);
    void fail(std::exception_ptr error);

    // The answer once the request is done; a failure is raised again for each waiter.
    static QCoro::Task<HttpAnswer> join(std::shared_ptr<CallInFlight> call);

Q_SIGNALS:
    void finished();

private:
    bool m_done = false;
    int m_waiters = 0;  // joined callers that have not taken the answer yet
    HttpAnswer m_answer;
    std::exception_ptr m_error;
};

// The requests running now, by their whole text (operation, address, parameters, headers).
using CallsInFlight = std::map<std::string, std::shared_ptr<CallInFlight>>;

}  // namespace app

#include "app/api/call_in_flight.h"

#include <qcoro/qcorosignal.h>

namespace app {

void CallInFlight::finish(const HttpAnswer& answer) {
    if (m_waiters > 0) m_answer = answer;
    m_done = true;
    Q_EMIT finished();
}

void CallInFlight::fail(std::exception_ptr error) {
    m_error = std::move(error);
    m_done = true;
    Q_EMIT finished();
}

QCoro::Task<HttpAnswer> CallInFlight::join(std::shared_ptr<CallInFlight> call) {
    // The request is no longer listed once done, so every caller that joins it arrives before.
    if (!call->m_done) {
        ++call->m_waiters;
        co_await qCoro(call.get(), &CallInFlight::finished);
        --call->m_waiters;
    }
    if (call->m_error) std::rethrow_exception(call->m_error);
    // The last caller to take the answer takes the kept one itself.
    if (call->m_waiters == 0) co_return std::move(call->m_answer);
    co_return call->m_answer;
}

}  // namespace app

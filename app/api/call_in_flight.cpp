#include "app/api/call_in_flight.h"

#include <qcoro/qcorosignal.h>

namespace app {

void CallInFlight::finish(HttpAnswer answer) {
    m_answer = std::move(answer);
    m_done = true;
    Q_EMIT finished();
}

void CallInFlight::fail(std::exception_ptr error) {
    m_error = std::move(error);
    m_done = true;
    Q_EMIT finished();
}

QCoro::Task<HttpAnswer> CallInFlight::join(std::shared_ptr<CallInFlight> call) {
    if (!call->m_done) co_await qCoro(call.get(), &CallInFlight::finished);
    if (call->m_error) std::rethrow_exception(call->m_error);
    co_return call->m_answer;
}

}  // namespace app

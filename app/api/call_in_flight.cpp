#include "app/api/call_in_flight.h"

#include <qcoro/qcorosignal.h>

namespace app {

void CallInFlight::finish(HttpAnswer answer) {
    answer_ = std::move(answer);
    done_ = true;
    Q_EMIT finished();
}

void CallInFlight::fail(std::exception_ptr error) {
    error_ = std::move(error);
    done_ = true;
    Q_EMIT finished();
}

QCoro::Task<HttpAnswer> CallInFlight::join(std::shared_ptr<CallInFlight> call) {
    if (!call->done_) co_await qCoro(call.get(), &CallInFlight::finished);
    if (call->error_) std::rethrow_exception(call->error_);
    co_return call->answer_;
}

}  // namespace app

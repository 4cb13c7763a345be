#pragma once

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>
#include <vector>

#include "platform/bloc/bloc.h"
#include "platform/bloc/error_reporter.h"

namespace app {

// One list load of the free-class machines: the loading state, then the loaded state with the
// list as received, or the no-data state for an empty one; any failure (request or reply reader)
// gives the error state made from its text. No partial list is ever emitted.
template <typename State, typename Item>
QCoro::Task<> loadFreeClassList(platform::Emitter<State> emit, State loading,
                                std::function<QCoro::Task<std::vector<Item>>()> request,
                                std::function<State(std::vector<Item>)> loaded, State noData,
                                std::function<State(QString)> failed) {
    emit(std::move(loading));
    try {
        std::vector<Item> list = co_await request();
        if (list.empty())
            emit(std::move(noData));
        else
            emit(loaded(std::move(list)));
    } catch (...) {
        emit(failed(platform::currentExceptionText()));
    }
}

}  // namespace app

/*
 * Answers a load with a loading state and then an error carrying the fixed kNothingToLoad text.
 */
#include "app/blocs/test_series/mock_test_bloc.h"

namespace app {

MockTestBloc::MockTestBloc(NetworkHelper& /*network*/) : Bloc(MockTestInitial{}) {
    on<LoadMockTest>([](const LoadMockTest&, Emit emit) {
        emit(MockTestLoading{});
        emit(MockTestError{QString::fromLatin1(kNothingToLoad)});
    });
}

}  // namespace app

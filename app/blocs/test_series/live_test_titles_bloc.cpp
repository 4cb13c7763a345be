/*
 * Answers either load event at once with a loading state and then an error, through one shared
 * helper and without using the network helper it is given.
 */
#include "app/blocs/test_series/live_test_titles_bloc.h"

namespace app {
namespace {

template <typename Emit>
void liveTitlesNothingToLoad(Emit emit) {
    emit(LiveTestTitlesLoading{});
    emit(LiveTestTitlesError{});
}

}  // namespace

LiveTestTitlesBloc::LiveTestTitlesBloc(NetworkHelper& /*network*/) : Bloc(LiveTestTitlesInitial{}) {
    on<LoadLiveTestTitles>([](const LoadLiveTestTitles&, Emit emit) { liveTitlesNothingToLoad(emit); });
    on<LoadSubjectiveLiveTestTitle>(
        [](const LoadSubjectiveLiveTestTitle&, Emit emit) { liveTitlesNothingToLoad(emit); });
}

}  // namespace app

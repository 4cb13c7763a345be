#pragma once

#include "app/blocs/free_courses/free_courses_event.h"
#include "app/blocs/free_courses/free_courses_state.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// The free-class section's exams, an exam's subjects and its two live lists. Each load emits its
// loading state, then its loaded, no-data or error state; loads are not queued, so the last
// answer decides. The exam list and the "Recorded" tab own one each; the root's instance serves
// the two live pages, which tell their states apart by load and exam.
class FreeCoursesBloc : public platform::Bloc<FreeCoursesEvent, FreeCoursesState> {
public:
    // `network` must outlive the state machine.
    explicit FreeCoursesBloc(NetworkHelper& network);

    // Whether `state` belongs to the load `load` of exam `examId`: its own family of states, or
    // an error of that load and exam. The initial state belongs to every load.
    static bool isFor(const FreeCoursesState& state, FreeCoursesLoad load, const QString& examId);

private:
    NetworkHelper& m_network;
};

}  // namespace app

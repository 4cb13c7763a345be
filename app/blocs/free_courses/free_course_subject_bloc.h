#pragma once

#include "app/blocs/free_courses/free_course_subject_event.h"
#include "app/blocs/free_courses/free_course_subject_state.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// The chapters of a free-class subject and the classes of a chapter. The chapter screen and the
// classes screen own one each and drop it with the screen.
class FreeCourseSubjectBloc : public platform::Bloc<FreeCourseSubjectEvent, FreeCourseSubjectState> {
public:
    // `network` must outlive the state machine.
    explicit FreeCourseSubjectBloc(NetworkHelper& network);

private:
    NetworkHelper& m_network;
};

}  // namespace app

#pragma once

#include <QString>
#include <string>
#include <variant>
#include <vector>

#include "app/models/instructor_data_model.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadInstructorsEvent {
    std::string courseId;
    std::string folderWiseCourse;
    bool operator==(const LoadInstructorsEvent&) const = default;
};

// Every state but the start carries the course it answers, so a late reply for one course never
// shows on another's page.
struct InstructorsInitialState {
    bool operator==(const InstructorsInitialState&) const = default;
};
struct InstructorsLoadingState {
    std::string courseId;
    bool operator==(const InstructorsLoadingState&) const = default;
};
struct InstructorsLoadedState {
    std::string courseId;
    std::vector<InstructorDataModel> instructors;
    bool operator==(const InstructorsLoadedState&) const = default;
};
struct InstructorsNoDataState {
    std::string courseId;
    bool operator==(const InstructorsNoDataState&) const = default;
};
struct InstructorsErrorState {
    std::string courseId;
    QString message;
    bool operator==(const InstructorsErrorState&) const = default;
};

using InstructorsState = std::variant<InstructorsInitialState, InstructorsLoadingState,
                                      InstructorsLoadedState, InstructorsNoDataState, InstructorsErrorState>;

// The instructors of a course.
class InstructorsBloc : public platform::Bloc<LoadInstructorsEvent, InstructorsState> {
public:
    // `network` must outlive the state machine.
    explicit InstructorsBloc(NetworkHelper& network);

private:
    static QCoro::Task<> _loadInstructors(NetworkHelper* network, LoadInstructorsEvent event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app

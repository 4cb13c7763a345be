#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/models/course_live_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadVideoTimetable {
    QString type;
    bool operator==(const LoadVideoTimetable&) const = default;
};
using TimetableVideoEvent = std::variant<LoadVideoTimetable>;

struct TimetableInitial {
    bool operator==(const TimetableInitial&) const = default;
};
struct VideoTimetableLoading {
    bool operator==(const VideoTimetableLoading&) const = default;
};
struct VideoTimetableLoaded {
    std::vector<CourseLiveData> classes;  // never empty
    bool operator==(const VideoTimetableLoaded&) const = default;
};
struct VideoTimetableNoData {
    bool operator==(const VideoTimetableNoData&) const = default;
};
struct VideoTimetableError {
    QString message;
    bool operator==(const VideoTimetableError&) const = default;
};
using TimetableVideoState = std::variant<TimetableInitial, VideoTimetableLoading, VideoTimetableLoaded,
                                         VideoTimetableNoData, VideoTimetableError>;

// The live classes of the student's purchased courses; one instance at the root. Loads are not
// queued: the reply that arrives last decides.
class TimetableVideoBloc : public platform::Bloc<TimetableVideoEvent, TimetableVideoState> {
public:
    // `network` must outlive the state machine.
    explicit TimetableVideoBloc(NetworkHelper& network);

    // "include_free_classes": the configuration's course switch, "0" when no configuration is
    // held or it lacks the key.
    static std::string includeFreeClasses();

private:
    static QCoro::Task<> load(NetworkHelper* network, LoadVideoTimetable event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app

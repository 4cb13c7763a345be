#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

#include "platform/bloc/cubit.h"

namespace app {

class NetworkHelper;

// The completion mark of one video of a course, read from the preferences store; a toggle asks
// the server and stores the list of completed videos it answers (that list, not the tap, decides).
struct MarkAsCompleteState {
    bool complete = true;  // "Mark as incomplete" also while the stored answer is being read
    bool busy = false;
    std::uint64_t failures = 0;  // each failed toggle: the screen says so once
    bool operator==(const MarkAsCompleteState&) const = default;
};

class MarkAsCompleteCubit : public platform::Cubit<MarkAsCompleteState> {
public:
    // `folderWiseCourse`: the course's "folder_wise_course" is "1".
    MarkAsCompleteCubit(std::shared_ptr<NetworkHelper> network, std::string courseId, std::string videoId,
                        bool folderWiseCourse);

    void load();
    // Keeps the cubit alive until the server has answered.
    static QCoro::Task<> toggle(std::shared_ptr<MarkAsCompleteCubit> self);

private:
    std::shared_ptr<NetworkHelper> m_network;
    std::string m_courseId;
    std::string m_videoId;
    bool m_folderWiseCourse;
};

}  // namespace app

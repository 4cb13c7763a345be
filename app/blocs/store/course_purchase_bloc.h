#pragma once

#include <QString>
#include <variant>

#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// Asks the server to grant a course whose price is zero. `itemType` is the wire code as text:
// "10" for a folder course, "1" for a course.
struct BuyCourseForFree {
    QString courseId;
    QString itemType;
    bool operator==(const BuyCourseForFree&) const = default;
};

struct CoursePurchaseInitial {
    bool operator==(const CoursePurchaseInitial&) const = default;
};
struct FreeCourseBuying {
    BuyCourseForFree request;
    bool operator==(const FreeCourseBuying&) const = default;
};
struct FreeCourseBought {
    BuyCourseForFree request;
    bool operator==(const FreeCourseBought&) const = default;
};
// The server refused or could not be reached; `message` is its text.
struct FreeCourseRefused {
    BuyCourseForFree request;
    QString message;
    bool operator==(const FreeCourseRefused&) const = default;
};

using CoursePurchaseState =
    std::variant<CoursePurchaseInitial, FreeCourseBuying, FreeCourseBought, FreeCourseRefused>;

// The requests of a course purchase before the payment sheet. The grant of a free course is the
// server's alone: only its answer moves the machine to FreeCourseBought.
class CoursePurchaseBloc : public platform::Bloc<BuyCourseForFree, CoursePurchaseState> {
public:
    // `network` must outlive the state machine.
    explicit CoursePurchaseBloc(NetworkHelper& network);

private:
    static QCoro::Task<> buyForFree(NetworkHelper* network, BuyCourseForFree event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app

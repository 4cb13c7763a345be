#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

// Keys for new children, made on the client without a round trip: 8 characters of the time in
// milliseconds and 12 random ones, from an alphabet that sorts like its digits, so keys sort by
// creation time; keys made in the same millisecond count up and keep their order.
class PushKeyGenerator {
public:
    static QString next();
    static QString next(qint64 nowMs);
};

}  // namespace platform

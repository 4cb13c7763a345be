#pragma once

#include <QString>

namespace tessel {

// The seek preview of a player view: the target time and whether the seek goes forward.
class SeekViewProtocol {
public:
    virtual ~SeekViewProtocol() = default;
    virtual void set(const QString& text, bool isAdd) = 0;
};

}  // namespace tessel

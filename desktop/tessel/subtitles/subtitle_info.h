#pragma once

#include "desktop/tessel/subtitles/ts_subtitle_protocol.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

namespace tessel {

// A selectable subtitle. It is known by its `subtitleID` alone: equality and hashing use nothing
// else. The model sets `isEnabled` on selection; implementations start or stop their work on it.
class SubtitleInfo : public TSSubtitleProtocol {
public:
    virtual QString subtitleID() const = 0;
    virtual QString name() const = 0;
    virtual double delay() const = 0;
    virtual void setDelay(double delay) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;

    QString id() const { return subtitleID(); }
    bool operator==(const SubtitleInfo& other) const { return subtitleID() == other.subtitleID(); }
};

inline size_t qHash(const SubtitleInfo& info, size_t seed = 0) { return qHash(info.subtitleID(), seed); }

using SubtitleInfoPtr = std::shared_ptr<SubtitleInfo>;

}  // namespace tessel

template <>
struct std::hash<tessel::SubtitleInfo> {
    size_t operator()(const tessel::SubtitleInfo& info) const { return qHash(info.subtitleID()); }
};

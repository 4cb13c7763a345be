#pragma once

#include "desktop/tessel/subtitles/subtitle_info.h"

namespace tessel {

// The menu entry that shows no subtitle: no parts at any time, and the empty key.
class EmptySubtitleInfo : public SubtitleInfo {
public:
    QString subtitleID() const override { return {}; }
    QString name() const override;
    double delay() const override { return m_delay; }
    void setDelay(double delay) override { m_delay = delay; }
    bool isEnabled() const override { return m_isEnabled; }
    void setEnabled(bool enabled) override { m_isEnabled = enabled; }
    std::vector<SubtitlePartPtr> search(double) const override { return {}; }

private:
    bool m_isEnabled = true;
    double m_delay = 0;
};

}  // namespace tessel

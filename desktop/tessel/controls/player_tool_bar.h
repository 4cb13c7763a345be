#pragma once

#include "desktop/tessel/controls/ts_button.h"
#include "desktop/tessel/controls/ts_slider.h"
#include "desktop/tessel/controls/ui_label.h"
#include "desktop/tessel/engine/core/time_type.h"

#include <QHBoxLayout>
#include <QWidget>
#include <functional>
#include <optional>

namespace tessel {

// The player's control strip: it makes and styles the play button, the time labels, the time slider
// and six option buttons, and keeps the labels and the slider in step with the times it is given.
// It places nothing: its owner arranges the items (`addArrangedSubview`) and the slider. Until then
// the items are hidden children of the bar.
class PlayerToolBar : public QWidget {
    Q_OBJECT
public:
    explicit PlayerToolBar(QWidget* parent = nullptr);

    TSButton* srtButton() const { return m_srtButton; }
    UILabel* timeLabel() const { return m_timeLabel; }
    UILabel* currentTimeLabel() const { return m_currentTimeLabel; }
    UILabel* totalTimeLabel() const { return m_totalTimeLabel; }
    TSButton* playButton() const { return m_playButton; }
    TSSlider* timeSlider() const { return m_timeSlider; }
    TSButton* playbackRateButton() const { return m_playbackRateButton; }
    TSButton* videoSwitchButton() const { return m_videoSwitchButton; }
    TSButton* audioSwitchButton() const { return m_audioSwitchButton; }
    TSButton* definitionButton() const { return m_definitionButton; }
    TSButton* pipButton() const { return m_pipButton; }

    // Kept for the owner; the bar never calls it.
    std::function<void(QWidget*)> onFocusUpdate;

    virtual TimeType timeType() const { return m_timeType; }
    // A new type rewrites the three labels from the stored times; the slider stays.
    virtual void setTimeType(TimeType type);
    virtual double currentTime() const { return m_currentTime; }
    // Not a number stores 0 and changes nothing else; an unchanged time changes nothing.
    virtual void setCurrentTime(double time);
    // Seconds since 1970 of the local midnight of the day it is first read, then kept.
    virtual double startDateTimeInteral();
    virtual double totalTime() const { return m_totalTime; }
    // Not a number stores 0 and changes nothing else; a total of 0 (live) makes the slider span a
    // day, also when it was 0 already.
    virtual void setTotalTime(double time);
    virtual bool isLiveStream() const { return m_totalTime == 0; }
    virtual bool isSeekable() const { return m_isSeekable; }
    virtual void setIsSeekable(bool seekable);

    // Makes the items: styles, pictures and sizes.
    virtual void initUI();
    // Registers `action` for `primaryAction` on the seven buttons, replacing earlier ones.
    virtual void addTarget(QObject* target, const TSButton::Action& action);
    // Back to the state of a new video: times 0, play button unselected, slider at 0 and not
    // playable, the rate button titled "speed".
    virtual void reset();

    // Appends `view` to the bar's row and shows it, so adding a hidden item makes it visible.
    void addArrangedSubview(QWidget* view);
    QHBoxLayout* row() const { return m_row; }

private:
    QString formatted(double seconds) const;
    void writeLabels();

    QHBoxLayout* m_row;
    TSButton* m_srtButton;
    UILabel* m_timeLabel;
    UILabel* m_currentTimeLabel;
    UILabel* m_totalTimeLabel;
    TSButton* m_playButton;
    TSSlider* m_timeSlider;
    TSButton* m_playbackRateButton;
    TSButton* m_videoSwitchButton;
    TSButton* m_audioSwitchButton;
    TSButton* m_definitionButton;
    TSButton* m_pipButton;
    TimeType m_timeType = TimeType::minOrHour;
    double m_currentTime = 0;
    std::optional<double> m_startDateTimeInteral;
    double m_totalTime = 0;
    bool m_isSeekable = true;
};

}  // namespace tessel

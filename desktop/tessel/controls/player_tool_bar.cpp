/*
 * Builds the playback controls and turns playback times into label texts and slider positions. The
 * constructor creates and hides the items and then styles them; the owner puts them into the row
 * later. The time setters store a value first and then format the labels from the stored fields. A
 * total time of 0 marks a live stream and switches the slider from media time to time of day.
 * Clicks from the buttons all go to one action, which can tell them apart by tag.
 */
#include "desktop/tessel/controls/player_tool_bar.h"

#include "desktop/tessel/controls/player_button_type.h"
#include "desktop/tessel/controls/symbol_images.h"
#include "desktop/tessel/engine/core/format_text.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <cmath>

namespace tessel {

namespace {

constexpr double secondsPerDay = 86400;

// Works on a copy, so the widget that supplied the base font keeps its own.
QFont sizedFont(const QFont& base, int pixels, QFont::Weight weight) {
    QFont font = base;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

}  // namespace

PlayerToolBar::PlayerToolBar(QWidget* parent)
    : QWidget(parent),
      m_row(new QHBoxLayout(this)),
      m_srtButton(new TSButton(this)),
      m_timeLabel(new UILabel(this)),
      m_currentTimeLabel(new UILabel(this)),
      m_totalTimeLabel(new UILabel(this)),
      m_playButton(new TSButton(this)),
      m_timeSlider(new TSSlider(this)),
      m_playbackRateButton(new TSButton(this)),
      m_videoSwitchButton(new TSButton(this)),
      m_audioSwitchButton(new TSButton(this)),
      m_definitionButton(new TSButton(this)),
      m_pipButton(new TSButton(this)) {
    m_row->setContentsMargins(0, 0, 0, 0);
    // Items are shown when the owner arranges them. Picture in picture (an own window) works
    // wherever the program runs, so its button is never held back.
    for (QWidget* item : std::initializer_list<QWidget*>{
             m_srtButton, m_timeLabel, m_currentTimeLabel, m_totalTimeLabel, m_playButton, m_timeSlider,
             m_playbackRateButton, m_videoSwitchButton, m_audioSwitchButton, m_definitionButton, m_pipButton})
        item->hide();
    // The class is named because a virtual call made in a constructor does not reach an override
    // in a derived class. A subclass that overrides initUI must call its own version.
    PlayerToolBar::initUI();
}

void PlayerToolBar::initUI() {
    const QColor timeColor = QColor::fromRgbF(155 / 255.0, 155 / 255.0, 155 / 255.0, 1);
    // Digits of one width keep the times from jittering; the system font's digits are tabular.
    const QFont timeFont = sizedFont(font(), 14, QFont::Normal);
    for (UILabel* label : {m_currentTimeLabel, m_totalTimeLabel, m_timeLabel}) {
        label->setTextColor(timeColor);
        label->setFont(timeFont);
    }
    // The time type already has its default here, since members are initialised before the
    // constructor body runs, so formatted can be used.
    m_currentTimeLabel->setText(formatted(0));
    m_totalTimeLabel->setText(formatted(0));
    m_timeLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_timeLabel->setText(formatted(0) + " / " + formatted(0));

    m_timeSlider->setMinimumValue(0);
    m_timeSlider->setTrackFillColor(Qt::white);

    // The tag stays the one for play while the button shows pause; the selected state tells the
    // two apart.
    m_playButton->setTag(static_cast<int>(PlayerButtonType::play));
    m_playButton->setTitleColor(Qt::white, ControlState::focused);
    m_playButton->setTitleColor(Qt::gray, ControlState::normal);
    const std::pair<TSButton*, PlayerButtonType> options[] = {
        {m_playbackRateButton, PlayerButtonType::rate},
        {m_definitionButton, PlayerButtonType::definition},
        {m_audioSwitchButton, PlayerButtonType::audioSwitch},
        {m_videoSwitchButton, PlayerButtonType::videoSwitch},
        {m_srtButton, PlayerButtonType::srt},
        {m_pipButton, PlayerButtonType::pictureInPicture}};
    for (const auto& [button, type] : options) {
        button->setTag(static_cast<int>(type));
        button->setFont(sizedFont(button->font(), 14, QFont::Medium));
        button->setTitleColor(Qt::white, ControlState::focused);
        button->setTitleColor(Qt::gray, ControlState::normal);
    }

    m_pipButton->setImage(systemImage("pip.enter"), ControlState::normal);
    // The selected picture appears once setSelected(true) is called; until then the button shows
    // the normal one.
    m_pipButton->setImage(systemImage("pip.exit"), ControlState::selected);
    m_playButton->setImage(systemImage("play.fill"), ControlState::normal);
    m_playButton->setImage(systemImage("pause.fill"), ControlState::selected);
    m_srtButton->setImage(systemImage("captions.bubble"), ControlState::normal);
    m_definitionButton->setImage(systemImage("arrow.up.right.video"), ControlState::normal);
    m_audioSwitchButton->setImage(systemImage("waveform"), ControlState::normal);
    m_videoSwitchButton->setImage(systemImage("video.badge.ellipsis"), ControlState::normal);
    m_playbackRateButton->setImage(systemImage("speedometer"), ControlState::normal);

    m_timeSlider->setTintColor(Qt::white);
    for (TSButton* button : {m_playButton, m_playbackRateButton, m_definitionButton, m_audioSwitchButton,
                             m_videoSwitchButton, m_srtButton, m_pipButton})
        button->setContentTintColor(Qt::white);

    m_playButton->setFixedWidth(30);
    setFixedHeight(49);
    m_srtButton->setFixedWidth(40);
}

// The comparison is negated because any comparison with NaN is false: written this way NaN falls
// into the branch and becomes 0, while a plain test for a large value would let it through.
// Negative times within the limit are passed on unchanged.
QString PlayerToolBar::formatted(double seconds) const {
    // Times past what a 64-bit count of seconds holds (never reported in playback) read as 0, like
    // times that are not finite.
    if (!(std::abs(seconds) < 9.0e18)) seconds = 0;
    return toString(seconds, m_timeType);
}

void PlayerToolBar::writeLabels() {
    m_currentTimeLabel->setText(formatted(m_currentTime));
    m_totalTimeLabel->setText(formatted(m_totalTime));
    m_timeLabel->setText(formatted(m_currentTime) + " / " + formatted(m_totalTime));
}

// The new type is stored before the labels are written, because formatted reads it from the field.
void PlayerToolBar::setTimeType(TimeType type) {
    const TimeType old = m_timeType;
    m_timeType = type;
    if (type != old) writeLabels();
}

// Labels are rewritten just when the time changes. The slider then follows one of two scales,
// chosen by the stored total, so the total should be set before the time it belongs to.
void PlayerToolBar::setCurrentTime(double time) {
    const double old = m_currentTime;
    if (std::isnan(time)) {
        m_currentTime = 0;
        return;
    }
    m_currentTime = time;
    if (time == old) return;
    m_currentTimeLabel->setText(formatted(m_currentTime));
    m_timeLabel->setText(formatted(m_currentTime) + " / " + formatted(m_totalTime));
    // With a total of 600, a time of 90 puts the slider at 90. The slider works in float, so very
    // long times lose precision there but not in the stored double.
    if (m_totalTime != 0) {
        m_timeSlider->setFloatValue(static_cast<float>(m_currentTime));
    } else {
        // A live stream's slider spans the day: its position is the time since local midnight.
        const double now = QDateTime::currentMSecsSinceEpoch() / 1000.0;
        // At 10:30 on a day without a clock change this gives 37800, out of the 86400 that
        // setTotalTime sets as the maximum for a live stream. The given time affects the labels
        // but not this position.
        m_timeSlider->setFloatValue(static_cast<float>(now - startDateTimeInteral()));
    }
}

// The empty optional means not yet read, which keeps 0 usable as a stored value. Later calls
// return the first result without looking at the clock again.
double PlayerToolBar::startDateTimeInteral() {
    if (!m_startDateTimeInteral) {
        const QDateTime midnight = QDate::currentDate().startOfDay();
        m_startDateTimeInteral = midnight.isValid() ? midnight.toMSecsSinceEpoch() / 1000.0 : 0.0;
    }
    return *m_startDateTimeInteral;
}

void PlayerToolBar::setTotalTime(double time) {
    const double old = m_totalTime;
    if (std::isnan(time)) {
        m_totalTime = 0;
        return;
    }
    m_totalTime = time;
    // The combined label shows both times, so it is rewritten here as well as in setCurrentTime.
    if (time != old) {
        m_totalTimeLabel->setText(formatted(m_totalTime));
        m_timeLabel->setText(formatted(m_currentTime) + " / " + formatted(m_totalTime));
        m_timeSlider->setMaximumValue(static_cast<float>(m_totalTime));
    }
    // This stands outside the change check so that a bar whose total is 0 from the start gets its
    // day range too. On a change from 600 to 0, the maximum is first set to 0 above and then
    // replaced by 86400 here.
    if (m_totalTime == 0) m_timeSlider->setMaximumValue(static_cast<float>(secondsPerDay));
}

void PlayerToolBar::setIsSeekable(bool seekable) {
    m_isSeekable = seekable;
    m_timeSlider->setIsUserInteractionEnabled(seekable);
}

// The action receives the clicked button as its argument. A button that also has a touchEnded
// registration sends that one on a click instead of this.
void PlayerToolBar::addTarget(QObject* target, const TSButton::Action& action) {
    for (TSButton* button : {m_playButton, m_playbackRateButton, m_definitionButton, m_audioSwitchButton,
                             m_videoSwitchButton, m_srtButton, m_pipButton})
        button->addTarget(target, action, ControlEvents::primaryAction);
}

// The setters run first because they can move the slider and its range; the direct slider calls
// then have the last word.
void PlayerToolBar::reset() {
    setCurrentTime(0);
    setTotalTime(0);
    m_playButton->setSelected(false);
    // Needed after setCurrentTime(0): if the total was already 0, that call may have put the
    // slider at the time of day.
    m_timeSlider->setFloatValue(0);
    m_timeSlider->setIsPlayable(false);
    m_playbackRateButton->setTitle(QCoreApplication::translate("tessel", "speed"), ControlState::normal);
}

// The constructor hid the items explicitly and a layout gives hidden widgets no room, so adding
// one to the row is not enough to make it appear.
void PlayerToolBar::addArrangedSubview(QWidget* view) {
    m_row->addWidget(view);
    view->setVisible(true);
}

}  // namespace tessel

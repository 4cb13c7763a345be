#pragma once

#include <QLabel>
#include <QString>

namespace app {

class WalkRecording;

// The walk's stopwatch as minutes and seconds ("62:05": the minutes are not capped at 59).
class TimerWidget : public QLabel {
    Q_OBJECT

public:
    explicit TimerWidget(QWidget* parent = nullptr);

    static QString format(int seconds);

private:
    void redraw();

    WalkRecording* m_recording = nullptr;
};

}  // namespace app

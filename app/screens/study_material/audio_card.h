#pragma once

#include <QWidget>

#include "app/models/audio_data.h"

class QPushButton;

namespace app {

// One audio class: picture, title and "Play", which opens it in the recorded player.
class AudioCard : public QWidget {
    Q_OBJECT

public:
    explicit AudioCard(AudioData audio, QWidget* parent = nullptr);

    const AudioData& audio() const { return m_audio; }
    QPushButton* playButton() const { return m_play; }

private:
    AudioData m_audio;
    QPushButton* m_play = nullptr;
};

}  // namespace app

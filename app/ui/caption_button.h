#pragma once

#include <QPushButton>
#include <QString>

class QLabel;

namespace app {

// A kit button whose caption is a label of its own, so that it takes the kit's text style and
// stands between leading and trailing widgets. The caption is still the button's text(), which
// accessibility and anything that looks a button up by its text read; the frame is drawn without
// it, so it shows once.
class CaptionButton : public QPushButton {
    Q_OBJECT

public:
    explicit CaptionButton(const QString& caption, QWidget* parent = nullptr);

protected:
    QLabel* captionLabel() const { return m_caption; }
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_caption = nullptr;
};

}  // namespace app

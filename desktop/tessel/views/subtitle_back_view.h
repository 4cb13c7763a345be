#pragma once

#include <QImage>
#include <QWidget>

namespace tessel {

// The box behind a subtitle: its background colour with round corners, and a picture subtitle
// scaled to fit with its proportions kept. The text label lies inside it.
class SubtitleBackView : public QWidget {
    Q_OBJECT
public:
    explicit SubtitleBackView(QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    // A null image shows none.
    void setImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

}  // namespace tessel

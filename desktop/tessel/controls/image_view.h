#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>
#include <optional>

namespace tessel {

// A widget that shows one picture, scaled by its content mode (fit unless set), turned by
// `centerRotate` and painted with its effective opacity.
class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);

    QIcon image() const { return m_image; }
    void setImage(const QIcon& image);
    std::optional<QColor> contentTintColor() const { return m_tint; }
    void setContentTintColor(std::optional<QColor> color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_image;
    std::optional<QColor> m_tint;
};

}  // namespace tessel

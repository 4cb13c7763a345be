#pragma once

#include <QIcon>
#include <QPointer>
#include <QWidget>

class QGridLayout;

namespace app {

// Layers over one another (the first at the bottom), as high as the width gives at the ratio;
// a ratio of 0 fills whatever height it gets.
class AspectStack : public QWidget {
    Q_OBJECT

public:
    explicit AspectStack(double aspectRatio, QWidget* parent = nullptr);

    void addLayer(QWidget* layer, Qt::Alignment alignment = {});
    void setAspectRatio(double aspectRatio);
    double aspectRatio() const { return m_ratio; }
    // On a page lower than the picture at its full width, the picture gives up height so that
    // `below`, its sibling under it, keeps its smallest height (at most a third of the page).
    void keepRoomFor(QWidget* below);

    bool hasHeightForWidth() const override { return m_ratio > 0; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitHeight();

    double m_ratio;
    QGridLayout* m_layers = nullptr;
    QPointer<QWidget> m_below;
};

// The players' full-screen button picture: enter, or leave while `leave`.
QIcon fullScreenIcon(const QWidget* button, bool leave);

}  // namespace app

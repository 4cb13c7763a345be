#pragma once

#include <QTextBrowser>

namespace app {

// A post's HTML body as rich text on a transparent background. It runs no script, loads nothing
// the body names (pictures, styles), and hands a tapped link to the app's link helper. A tap
// anywhere else is the card's: it goes on to the widget around the description.
class FeedDescription : public QTextBrowser {
    Q_OBJECT

public:
    explicit FeedDescription(const QString& html, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace app

#pragma once

#include "platform/ui/route_kind.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// The full-size layer of a dialog or bottom-sheet route: a dimmed barrier that swallows input
// meant for the routes below, with the route's content on a white surface, centred (dialog) or
// anchored to the bottom edge (sheet; on a window of desktop width a panel of bounded width
// centred over the page). It only reports barrier clicks and Escape; whether they
// close the route is the navigator's decision.
class OverlayBarrier : public QWidget {
    Q_OBJECT

public:
    OverlayBarrier(QWidget* content, RouteKind kind, QWidget* parent);

    QWidget* content() const { return m_content; }
    RouteKind kind() const { return m_kind; }

    // Where the content sits inside the barrier for the barrier's current size.
    QRect contentRect() const;
    // A sheet drawn as a centred panel, as the barrier's width gives.
    bool isSheetPanel() const;

Q_SIGNALS:
    void barrierClicked();
    void escapePressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeContent();

    QPointer<QWidget> m_content;
    RouteKind m_kind;
};

}  // namespace platform

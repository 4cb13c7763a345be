#pragma once

#include <QWidget>

class QToolButton;

namespace app {

// A side drawer over a page: a dimmed scrim across the page with the drawer at its start edge.
// A press on the scrim or Escape closes it. The drawer is shown (and so reloads what it shows) each time
// the host opens; on wider windows it takes 60 % of the page's width up to the responsive
// drawer width, on a phone at most kDrawerWidth.
class DrawerHost : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDrawerWidth = 304;

    // Covers `page`; `drawer` becomes the host's child.
    DrawerHost(QWidget* drawer, QWidget* page);

    QWidget* drawer() const { return m_drawer; }
    // The flavor's drawer button, opening this host.
    QToolButton* makeOpenButton(QWidget* parent);
    // The edge the drawer sits at: the start (default) or the end of the page.
    void setEdge(Qt::Edge edge) { m_edge = edge; }
    void open();
    void close();
    bool isOpen() const { return isVisible(); }

    // The host of the drawer that `inside` belongs to, or null.
    static DrawerHost* of(QWidget* inside);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void place();

    QWidget* m_page;
    QWidget* m_drawer;
    Qt::Edge m_edge = Qt::LeftEdge;
};

}  // namespace app

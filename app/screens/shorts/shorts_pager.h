#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <map>

namespace app {

class ShortsPageController;
class ShortsPlayer;

// The shorts one above the other, a page each. Only the pages in view exist: a page that scrolls
// out is released (its video pauses and closes), and coming back to it builds it anew. The wheel
// and the arrow keys turn a page.
class ShortsPager : public QWidget {
    Q_OBJECT

public:
    ShortsPager(QStringList links, QString referer, ShortsPageController* controller,
                QWidget* parent = nullptr);

    ShortsPlayer* pageAt(int index) const;
    int pageCount() const { return static_cast<int>(m_links.size()); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutPages();

    QStringList m_links;
    QString m_referer;
    QPointer<ShortsPageController> m_controller;
    std::map<int, ShortsPlayer*> m_pages;
};

}  // namespace app

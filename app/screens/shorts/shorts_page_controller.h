#pragma once

#include <QObject>
#include <chrono>

#include "app/base/timer_seam.h"

namespace app {

// Where a vertical pager stands: a page number and, while it turns, a fractional place between two
// pages. Made by each opener of the shorts, starting at its first page; it keeps its page.
class ShortsPageController : public QObject {
    Q_OBJECT

public:
    explicit ShortsPageController(int initialPage = 0, QObject* parent = nullptr);

    int page() const { return m_page; }
    // The place shown, in pages (2.5 is half way from page 2 to page 3).
    double offset() const { return m_offset; }
    bool isTurning() const { return m_timer.isActive(); }
    // The number of pages; turning stops at the last.
    void setPageCount(int count) { m_count = count; }

    // Turns to `page` over `duration` on a decelerating curve.
    void animateToPage(int page, std::chrono::milliseconds duration);
    void nextPage(std::chrono::milliseconds duration) { animateToPage(m_page + 1, duration); }
    void jumpToPage(int page);

signals:
    void offsetChanged();
    void pageChanged(int page);

private:
    void step();
    int clampPage(int page) const;

    int m_page;
    int m_count = 0;
    double m_offset;
    double m_from = 0;
    int m_target = 0;
    std::chrono::milliseconds m_start{0};
    std::chrono::milliseconds m_duration{0};
    TimerSeam m_timer;
    TimerSeam m_end;
};

}  // namespace app

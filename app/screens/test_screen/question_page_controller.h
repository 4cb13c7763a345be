#pragma once

#include <QObject>
#include <cstdint>

namespace app {

// The page of the question pager that the test screen, the timer bar, the side panel and the
// question page share. Pages change only by jumps; page = question number - 1.
class QuestionPageController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    std::int64_t page() const { return m_page; }
    void jumpToPage(std::int64_t page);

Q_SIGNALS:
    void pageChanged(std::int64_t page);

private:
    std::int64_t m_page = 0;
};

}  // namespace app

/*
 * Ignores negative and repeated page jumps; stores others, then signals them.
 */
#include "app/screens/test_screen/question_page_controller.h"

namespace app {

void QuestionPageController::jumpToPage(std::int64_t page) {
    if (page < 0 || page == m_page) return;
    m_page = page;
    Q_EMIT pageChanged(page);
}

}  // namespace app

/*
 * Adds the OMR question paper screen's factory to the caller's table under its name.
 */
#include "app/screens/omr/omr_screens.h"

#include "app/screens/omr/omr_question_paper_screen.h"

namespace app {

void OmrScreens::registerInto(QHash<QString, Factory>& table) {
    table.insert(u"OmrQuestionPaperScreen"_qs, &OmrQuestionPaperScreen::fromArgs);
}

}  // namespace app

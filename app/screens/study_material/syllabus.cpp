/*
 * Sets up the shared list for material type "11", with reusable note cards marked as syllabus.
 */
#include "app/screens/study_material/syllabus.h"

#include "app/screens/study_material/notes_card.h"

namespace app {

Syllabus::Syllabus(QString title, bool /*showAppBar*/, QWidget* parent)
    : StudyMaterialList({.type = u"11"_qs,
                         .title = title,
                         .frame = !title.isEmpty(),
                         .emptyText = u"No Syllabus"_qs,
                         .card = [](const StudyMaterialData& item) -> QWidget* {
                             return new NotesCard(NotesCard::Item::from(item), NoteCardType::syllabus);
                         },
                         .recycler = NotesCard::recycler()},
                        parent) {
    setObjectName(u"Syllabus"_qs);
}

}  // namespace app

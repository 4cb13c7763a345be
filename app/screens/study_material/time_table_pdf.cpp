/*
 * Sets up the shared list for material type "5", with reusable note cards and a page frame.
 */
#include "app/screens/study_material/time_table_pdf.h"

#include "app/screens/study_material/notes_card.h"

namespace app {

TimeTablePdf::TimeTablePdf(QString title, QWidget* parent)
    : StudyMaterialList({.type = u"5"_qs,
                         .title = title,
                         .frame = true,
                         .emptyText = u"No "_qs + title,
                         .card = [](const StudyMaterialData& item) -> QWidget* {
                             return new NotesCard(NotesCard::Item::from(item));
                         },
                         .recycler = NotesCard::recycler()},
                        parent) {
    setObjectName(u"TimeTablePdf"_qs);
}

}  // namespace app

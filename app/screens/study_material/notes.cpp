/*
 * Lists study material of type "2" as notes cards that share with the notes code. As the factory
 * makes one class of card, the card's recycler is used without a filter.
 */
#include "app/screens/study_material/notes.h"

#include "app/screens/study_material/notes_card.h"

namespace app {

Notes::Notes(QWidget* parent)
    : StudyMaterialList({.type = u"2"_qs,
                         .emptyText = u"No Notes"_qs,
                         .card = [](const StudyMaterialData& item) -> QWidget* {
                             return new NotesCard(NotesCard::Item::from(item), NoteCardType::notes);
                         },
                         .recycler = NotesCard::recycler()},
                        parent) {
    setObjectName(u"Notes"_qs);
}

}  // namespace app

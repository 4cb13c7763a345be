#include "app/screens/study_material/e_books.h"

#include "app/screens/study_material/books_card.h"
#include "app/screens/study_material/notes_card.h"

namespace app {

EBooks::EBooks(std::optional<QString> title, QWidget* parent)
    : StudyMaterialList({.type = u"1"_qs,
                         .title = title,
                         .frame = title.has_value(),
                         .emptyText = u"No E-Books"_qs,
                         .card = [](const StudyMaterialData& item) -> QWidget* {
                             if (item.image.value_or(std::string()).empty())
                                 return new NotesCard(NotesCard::Item::from(item), NoteCardType::eBook);
                             return new BooksCard(item, false);
                         }},
                        parent) {
    setObjectName(u"EBooks"_qs);
}

}  // namespace app

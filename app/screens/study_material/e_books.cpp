/*
 * Lists study material of type "1", choosing each row's card by whether the item has an image. A
 * notes card can be filled again with another item, so rows without an image use the notes card
 * recycler, while rows with one are kept out of it. The card factory and the recycler ask the same
 * hasImage, so they agree on which card a row needs.
 */
#include "app/screens/study_material/e_books.h"

#include "app/screens/study_material/books_card.h"
#include "app/screens/study_material/notes_card.h"

namespace app {
namespace {

bool hasImage(const StudyMaterialData& item) { return !item.image.value_or(std::string()).empty(); }

// Note cards take each other's items; a book card is made anew.
StudyMaterialList::CardRecycler noteCardsOnly(StudyMaterialList::CardRecycler notes) {
    // Kind -1 cannot match a notes card, whose kinds run from 0 to 3; bind refuses such an item as
    // well.
    return {
        .kind = [notes](const StudyMaterialData& item) { return hasImage(item) ? -1 : notes.kind(item); },
        .bind = [notes](QWidget* card,
                        const StudyMaterialData& item) { return !hasImage(item) && notes.bind(card, item); }};
}

}  // namespace

// Only the presence of the title is tested, so an empty title still turns the frame on.
EBooks::EBooks(std::optional<QString> title, QWidget* parent)
    : StudyMaterialList({.type = u"1"_qs,
                         .title = title,
                         .frame = title.has_value(),
                         .emptyText = u"No E-Books"_qs,
                         .card = [](const StudyMaterialData& item) -> QWidget* {
                             if (!hasImage(item))
                                 return new NotesCard(NotesCard::Item::from(item), NoteCardType::eBook);
                             return new BooksCard(item, false);
                         },
                         .recycler = noteCardsOnly(NotesCard::recycler())},
                        parent) {
    setObjectName(u"EBooks"_qs);
}

}  // namespace app

/*
 * Lists study material of type "4" as book cards, in a grid or a plain list. The public
 * constructor reads the stored configuration once and hands the answer to the private one, so the
 * list's grid option and the column count given to each card come from the same reading.
 */
#include "app/screens/study_material/external_books.h"

#include "app/config/configuration_model.h"
#include "app/storage/local_repo.h"
#include "app/screens/study_material/books_card.h"

namespace app {

namespace {
bool externalBooksInGrid() {
    ConfigurationHandle configuration;
    try {
        configuration = LocalRepo::getConfiguration();
    } catch (...) {
        // A stored copy this build cannot read is no configuration: the plain list.
    }
    // The handle stays empty when the read throws, so it is tested before it is dereferenced. The
    // setting is text: exactly "1" gives the grid, any other value the list.
    return configuration && configuration->studyMaterial.GRID_LAYOUT_IN_EXTERNAL_BOOKS == "1";
}
}  // namespace

ExternalBooks::ExternalBooks(QString title, bool showAppBar, QWidget* parent)
    : ExternalBooks(externalBooksInGrid(), std::move(title), showAppBar, parent) {}

ExternalBooks::ExternalBooks(bool grid, QString title, bool showAppBar, QWidget* parent)
    : StudyMaterialList({.type = u"4"_qs,
                         .title = title,
                         .frame = showAppBar,
                         .emptyText = u"No External Books"_qs,
                         .card = [grid](const StudyMaterialData& item) -> QWidget* {
                             return new BooksCard(item, true, grid ? std::optional<int>(2) : std::nullopt);
                         },
                         .grid = grid},
                        parent) {
    setObjectName(u"ExternalBooks"_qs);
}

}  // namespace app

#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/screens/study_material/note_card_type.h"
#include "app/screens/study_material/study_material_list.h"
#include "app/ui/lazy_list_view.h"

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace app {

class ImageBuilder;
struct DynamicNotesDataModel;
struct StudyMaterialData;

// One note as a row: thumbnail, title and, for a note still to be bought, its price and "Buy
// Now". A bought or free note opens in the PDF viewer when tapped; one still to be bought does
// nothing on a tap. A card can show another note of the same shape in its place (a list reuses
// the cards that scroll out for the notes that come in).
class NotesCard : public QWidget {
    Q_OBJECT

public:
    // What the card reads of its item, from either kind of note.
    struct Item {
        QString id, title, pdfLink, saveFlag, summaryLink, thumbnail;
        std::optional<QString> price;
        QString purchasedStatus;

        static Item from(const StudyMaterialData& item);
        static Item from(const DynamicNotesDataModel& item);
    };

    NotesCard(Item item, std::optional<NoteCardType> type = std::nullopt, QWidget* parent = nullptr);

    // Bought, or priced at nothing ("0", empty or no price).
    static bool isOpen(const Item& item);
    // Which parts a card of `item` is made of: cards of one shape can take each other's notes.
    static int shapeOf(const Item& item);
    // Shows `item` in this card; false (the card unchanged) when its shape differs.
    bool bind(Item item);
    // What lets a list of note cards reuse them: a study-material list's, and that of a list of
    // dynamic notes whose note at each position `at` gives.
    static StudyMaterialList::CardRecycler recycler();
    static LazyListView::RowRecycler recycler(std::function<const DynamicNotesDataModel&(int position)> at);

    const Item& item() const { return m_item; }
    bool isOpen() const { return isOpen(m_item); }
    // "Buy Now", or null for an open card.
    QPushButton* buyButton() const { return m_buy; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void open();
    void makeShare();

    Item m_item;
    std::optional<NoteCardType> m_type;
    QLabel* m_title = nullptr;
    ImageBuilder* m_picture = nullptr;  // null: the built-in picture
    QHBoxLayout* m_heading = nullptr;
    QWidget* m_share = nullptr;
    QLabel* m_price = nullptr;
    QPushButton* m_buy = nullptr;
};

}  // namespace app

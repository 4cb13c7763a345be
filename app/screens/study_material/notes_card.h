#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "app/screens/study_material/note_card_type.h"

class QPushButton;

namespace app {

struct DynamicNotesDataModel;
struct StudyMaterialData;

// One note as a row: thumbnail, title and, for a note still to be bought, its price and "Buy
// Now". A bought or free note opens in the PDF viewer when tapped; one still to be bought does
// nothing on a tap.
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

    const Item& item() const { return m_item; }
    bool isOpen() const { return isOpen(m_item); }
    // "Buy Now", or null for an open card.
    QPushButton* buyButton() const { return m_buy; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void open();

    Item m_item;
    QPushButton* m_buy = nullptr;
};

}  // namespace app

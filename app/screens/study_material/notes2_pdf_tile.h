#pragma once

#include <QWidget>

#include "app/models/notes2_pdfdata.h"

class QHBoxLayout;
class QLabel;

namespace app {

class ImageBuilder;
class Notes2Actions;

// One notes PDF: with its picture across the card when it has one, else the compact row with the
// built-in picture; the price while it is not free, then its actions.
class Notes2PdfTile : public QWidget {
    Q_OBJECT

public:
    Notes2PdfTile(Notes2Pdfdata item, int index, QWidget* parent = nullptr);

    // The price as a whole number; none when absent or not one.
    static std::optional<long long> priceOf(const Notes2Pdfdata& item);
    // Free by status ("free_status" "1") or priced at 0 or less. A price that is absent or not a
    // whole number counts as nothing to pay, as the notes cards count a missing price.
    static bool isFree(const Notes2Pdfdata& item);

    const Notes2Pdfdata& item() const { return m_item; }
    int index() const { return m_index; }
    bool compact() const { return m_compact; }
    Notes2Actions* actions() const { return m_actions; }
    // Shows another PDF at `index` in place of a new tile: refused (false, tile unchanged) for a
    // PDF laid out otherwise (with or without a picture, a price or the same actions).
    bool bind(Notes2Pdfdata item, int index);

private:
    void makeShare();

    Notes2Pdfdata m_item;
    int m_index;
    bool m_compact;
    QLabel* m_title = nullptr;
    QLabel* m_price = nullptr;          // none while free
    ImageBuilder* m_picture = nullptr;  // none on the compact row
    QHBoxLayout* m_heading = nullptr;
    QWidget* m_share = nullptr;
    Notes2Actions* m_actions = nullptr;
};

}  // namespace app

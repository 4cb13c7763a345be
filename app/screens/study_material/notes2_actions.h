#pragma once

#include <QWidget>

#include "app/models/notes2_pdfdata.h"

class QPushButton;

namespace app {

// The actions of one notes PDF, decided when made: "View PDF" for a PDF free by status, bought or
// priced below 1; else "View Demo" (when it has a demo) and "Buy".
class Notes2Actions : public QWidget {
    Q_OBJECT

public:
    explicit Notes2Actions(Notes2Pdfdata item, QWidget* parent = nullptr);

    static bool offersView(const Notes2Pdfdata& item);
    // Acts on another PDF with the same buttons; refused (false, unchanged) when its buttons differ.
    bool bind(Notes2Pdfdata item);

    // The buttons shown, in order.
    QList<QPushButton*> buttons() const;

private:
    enum class Shape { view, buy, demoAndBuy };  // the buttons a PDF gets
    static Shape shapeOf(const Notes2Pdfdata& item);
    void openPdf(const std::optional<std::string>& link);
    void buy();

    Notes2Pdfdata m_item;
};

}  // namespace app

/*
 * Provides the framed white card that result widgets derive from, together with static builders
 * for the text they show. The constructor sets up the frame and an empty column, and derived
 * classes fill that column through column(). The builders need no card: they create a widget under
 * the given parent and leave it to the caller to put it in a layout. Headings, label cells and
 * legends get their labels from text(), so a change there reaches them too.
 */
#include "app/screens/test_result/result_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace app {

ResultCard::ResultCard(QWidget* parent) : QFrame(parent) {
    setObjectName(u"ResultCard"_qs);
    // By property, so that the cards built on this one keep the frame under their own names.
    setProperty("resultCard", true);
    // QLabel is a QFrame as well, so matching on the property rather than on QFrame alone keeps
    // the border and background off the card's labels. The property is set first so that it is
    // already there when the style is resolved.
    setStyleSheet(
        u"QFrame[resultCard=\"true\"] { background: white; border-radius: 12px; border: 1px solid #E6E6E6; }"_qs);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 14, 16, 14);
    m_column->setSpacing(10);
}

QLabel* ResultCard::heading(const QString& text, QWidget* parent) {
    return ResultCard::text(text, parent, 17, true);
}

QLabel* ResultCard::text(const QString& text, QWidget* parent, int pixelSize, bool bold,
                         const QColor& color) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Plain text makes markup characters in the data appear as typed, where Qt would otherwise
    // guess at rich text.
    label->setTextFormat(Qt::PlainText);
    // color.name() leaves out the alpha, so a translucent colour is drawn opaque.
    label->setStyleSheet(
        u"color: %1; font-size: %2px; font-weight: %3; background: transparent; border: none;"_qs
            .arg(color.name())
            .arg(pixelSize)
            .arg(bold ? 600 : 400));
    return label;
}

// Every cell uses the same two object names, so a search for "label" or "value" has to start from
// the cell itself.
QWidget* ResultCard::labelOverValue(const QString& label, const QString& value, QWidget* parent,
                                    const QColor& valueColor) {
    auto* cell = new QWidget(parent);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* top = text(label, cell, 13, false, QColor(0x55, 0x55, 0x55));
    top->setObjectName(u"label"_qs);
    auto* bottom = text(value, cell, 15, true, valueColor);
    bottom->setObjectName(u"value"_qs);
    top->setAlignment(Qt::AlignCenter);
    bottom->setAlignment(Qt::AlignCenter);
    column->addWidget(top);
    column->addWidget(bottom);
    return cell;
}

QWidget* ResultCard::legend(const std::vector<std::pair<QString, QColor>>& entries, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(u"legend"_qs);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    // The gap follows the last entry too, inside the two stretches that centre the row.
    for (const auto& [name, color] : entries) {
        auto* square = new QLabel(row);
        square->setFixedSize(12, 12);
        square->setStyleSheet(u"background: %1; border: none;"_qs.arg(color.name()));
        layout->addWidget(square);
        layout->addWidget(text(name, row, 13));
        layout->addSpacing(10);
    }
    layout->addStretch();
    return row;
}

}  // namespace app

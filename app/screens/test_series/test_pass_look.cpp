/*
 * Supplies the shared look of test pass screens: the colour, the gradient band with its white
 * card, the headings and the bulleted selling points. The functions keep no state; they create
 * widgets under the given parent and leave filling and placing them to the caller.
 */
#include "app/screens/test_series/test_pass_look.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace app {

QColor TestPassLook::colour() { return QColor(0x5E, 0x35, 0xB1); }

// The name must equal the widget's object name, or the rule matches nothing. Both placeholders are
// filled in one call, the colour as "#5e35b1", which fades to white at the bottom.
QString TestPassLook::bandSheet(const QString& objectName) {
    return u"#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 white); }"_qs.arg(
        objectName, colour().name());
}

TestPassLook::Band TestPassLook::band(QWidget* parent) {
    Band band;
    band.band = new QWidget(parent);
    band.band->setObjectName(u"testPassBand"_qs);
    // Makes the widget paint the background that its style sheet gives it.
    band.band->setAttribute(Qt::WA_StyledBackground);
    band.band->setStyleSheet(bandSheet(u"testPassBand"_qs));
    band.column = new QVBoxLayout(band.band);
    band.column->setContentsMargins(14, 14, 14, 8);
    auto* card = new QFrame(band.band);
    card->setObjectName(u"passCard"_qs);
    card->setStyleSheet(u"#passCard { background: white; border-radius: 10px; }"_qs);
    band.card = new QVBoxLayout(card);
    band.card->setContentsMargins(14, 12, 14, 12);
    // The card is already the first item of the column, so what a caller adds to the column lands
    // below it, while additions to the card's own layout land inside.
    band.column->addWidget(card);
    return band;
}

QLabel* TestPassLook::title(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(u"seriesTitle"_qs);
    label->setWordWrap(true);
    label->setStyleSheet(u"font-size: 16px; font-weight: 700;"_qs);
    return label;
}

QLabel* TestPassLook::mockTestsHeading(QWidget* parent) {
    auto* heading = new QLabel(u"Mock Tests"_qs, parent);
    heading->setObjectName(u"mockTestsHeading"_qs);
    heading->setStyleSheet(u"font-size: 16px; font-weight: 700; padding: 8px 14px;"_qs);
    return heading;
}

// The lines come back in the order of the features but in no layout, so the caller must add them
// to one. Features "A", null and "B" give two lines, and a series without selling points an empty
// list.
std::vector<QWidget*> TestPassLook::featureLines(const TestSeriesData& series, QWidget* parent) {
    std::vector<QWidget*> lines;
    for (const auto* feature : {&series.feature1, &series.feature2, &series.feature3}) {
        // An absent, null or empty selling point has no line.
        if (!*feature || (*feature)->is_null()) continue;
        const QString text = QString::fromStdString(TestSeriesData::text(*feature));
        if (text.isEmpty()) continue;
        auto* line = new QWidget(parent);
        line->setObjectName(u"featureLine"_qs);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 2, 0, 2);
        auto* bullet = new QLabel(line);
        bullet->setFixedSize(6, 6);
        bullet->setStyleSheet(u"background: #424242;"_qs);
        row->addWidget(bullet, 0, Qt::AlignVCenter);
        auto* label = new QLabel(text, line);
        label->setWordWrap(true);
        // The stretch gives the text all the width beside the bullet, so long text wraps there.
        row->addWidget(label, 1);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace app

#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

class QLabel;
class QVBoxLayout;

#include "app/models/test_series_data.h"

namespace app {

// The look the screens of a series reached through a test pass share: the pass's colour, the band
// shaded from it to white, and the series' selling points as bulleted lines.
class TestPassLook {
public:
    TestPassLook() = delete;

    static QColor colour();
    // A style sheet for the widget named `objectName`: a vertical shade from the colour to white.
    static QString bandSheet(const QString& objectName);
    // The band shaded from the colour to white (`column` its layout) holding a white card (`card`
    // the card's layout), for the series' title, its selling points and what follows them.
    struct Band {
        QWidget* band = nullptr;
        QVBoxLayout* column = nullptr;
        QVBoxLayout* card = nullptr;
    };
    static Band band(QWidget* parent);
    // The series' title in bold, as the band's card shows it.
    static QLabel* title(const QString& text, QWidget* parent);
    // The heading above the tests or subjects of a test pass's series: "Mock Tests".
    static QLabel* mockTestsHeading(QWidget* parent);
    // One line per selling point ("feature_1" to "feature_3") that is not empty, after a small
    // square bullet.
    static std::vector<QWidget*> featureLines(const TestSeriesData& series, QWidget* parent);
};

}  // namespace app

#pragma once

#include <QToolButton>

namespace app {

// The back arrow of the app bars: a glyph of the app's font in the app bar's icon colour, named
// "Back" for assistive tools. By default a click asks the page's navigator to go back, which a page
// that must ask first (a running test) may decline, as it declines Escape; a page with its own way
// back connects `clicked` itself.
class BackArrowButton : public QToolButton {
    Q_OBJECT

public:
    enum class OnClick { goBack, nothing };
    explicit BackArrowButton(QWidget* parent = nullptr, OnClick onClick = OnClick::goBack);
};

}  // namespace app

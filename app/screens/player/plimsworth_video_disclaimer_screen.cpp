/*
 * Lays out a picture, an age question, two buttons and a note in one column, and reports the
 * choice by popping the enclosing navigator with a bool. The screen keeps no state: whoever opened
 * it reads the popped value.
 */
#include "app/screens/player/plimsworth_video_disclaimer_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/navigator.h"

namespace app {

PlimsworthVideoDisclaimerScreen::PlimsworthVideoDisclaimerScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("videoDisclaimer"));
    // A QWidget subclass needs this attribute to paint the background set in its style sheet.
    setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the dark background on the screen itself, while the QLabel rule
    // reaches all its labels.
    setStyleSheet(QStringLiteral("#videoDisclaimer { background: #212121; } QLabel { color: white; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto* picture = new QLabel(this);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(QPixmap(u":/assets/images/flavors/plimsworth/login_disclaimer_alert.png"_qs));
    column->addWidget(picture);
    auto* question = new QLabel(
        QStringLiteral("Are you at least <b>18 years old?</b> This video may contain mature content"), this);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignCenter);
    column->addWidget(question);
    auto* buttons = new QHBoxLayout;
    auto* no = new QPushButton(QStringLiteral("No"), this);
    auto* yes = new QPushButton(QStringLiteral("Yes"), this);
    buttons->addWidget(no, 1);
    buttons->addWidget(yes, 1);
    column->addLayout(buttons);
    auto* note = new QLabel(
        QStringLiteral("By clicking Yes you declare that you are <br><b>18 years or above.</b>"), this);
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(note);
    connect(no, &QPushButton::clicked, this, [this] {
        // The navigator is looked up at the click, because the screen need not be inside one while
        // it is being constructed. Without one the click does nothing.
        if (auto* navigator = platform::Navigator::of(this)) navigator->pop(false);
    });
    connect(yes, &QPushButton::clicked, this, [this] {
        if (auto* navigator = platform::Navigator::of(this)) navigator->pop(true);
    });
}

}  // namespace app

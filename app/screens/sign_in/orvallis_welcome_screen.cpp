/*
 * Builds the whole welcome page once, in the constructor: a scroll area holds one column with the
 * picture, the titles, a decorated row and the start button. Only the button is kept as a member,
 * since nothing else changes later. A click on it goes to ClientWelcomeParts::openSignIn, and
 * makeScreen creates the page for its route.
 */
#include "app/screens/sign_in/orvallis_welcome_screen.h"

#include "app/screens/routes/sign_in_routes.h"

#include "app/screens/sign_in/client_welcome_parts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace app {
namespace {

// `file` is a bare file name; the flavor's asset folder is put in front of it here.
QLabel* orvallisPicture(const QString& file, const QSize& size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(ClientWelcomeParts::picture(u"assets/images/flavors/orvallis/"_qs + file, size));
    label->setAlignment(Qt::AlignCenter);
    label->setScaledContents(false);
    return label;
}

}  // namespace

OrvallisWelcomeScreen::OrvallisWelcomeScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrvallisWelcomeScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The child selectors reach the viewport and the content widget inside it, so both are white
    // too and not just the frame.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"));
    outer->addWidget(scroll);
    // Needs no parent here: setWidget makes the scroll area its owner.
    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(orvallisPicture(u"welcome_image.png"_qs, QSize(390, 390), content));
    column->addSpacing(50);
    auto* welcome = new QLabel(u"Welcome to"_qs, content);
    welcome->setAlignment(Qt::AlignCenter);
    welcome->setStyleSheet(QStringLiteral("font-size: 24px; color: black;"));
    column->addWidget(welcome);
    auto* name = new QLabel(u"Daskovane"_qs, content);
    name->setAlignment(Qt::AlignCenter);
    name->setStyleSheet(QStringLiteral("font-size: 50px; font-weight: 500; color: black;"));
    column->addWidget(name);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(40, 0, 40, 0);
    row->setSpacing(20);
    // Both dividers get stretch 1, so they share the spare width equally and the word between them
    // stays in the middle.
    row->addWidget(orvallisPicture(u"divider_start.png"_qs, QSize(80, 12), content), 1);
    auto* vlogs = new QLabel(u"Vlogs"_qs, content);
    vlogs->setStyleSheet(QStringLiteral("font-size: 40px; font-weight: 800; color: red;"));
    row->addWidget(vlogs);
    row->addWidget(orvallisPicture(u"divider_end.png"_qs, QSize(80, 12), content), 1);
    column->addLayout(row);
    column->addSpacing(40);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(20, 0, 20, 0);
    m_start = ClientWelcomeParts::button(
        u"Get Started"_qs, 50, 8,
        u"background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #B71C1C, stop:1 #F44336);"
        " color: white; border: none; font-size: 16px;"_qs,
        [this] { ClientWelcomeParts::openSignIn(this); }, content);
    buttonRow->addWidget(m_start);
    column->addLayout(buttonRow);
    column->addSpacing(80);
}

// The route argument only selects this overload. The screen is returned without a parent, so the
// caller has to take it over.
QWidget* makeScreen(const OrvallisWelcomeRoute&) { return new OrvallisWelcomeScreen; }

}  // namespace app

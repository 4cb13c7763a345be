/*
 * Turns an error text into a centred, word-wrapped label, which belongs to the given parent by
 * Qt's ownership rules.
 */
#include "app/screens/video_player/player_error_view.h"

#include <QLabel>

namespace app {

QWidget* PlayerErrorView::build(QWidget* parent, const QString& error) {
    auto* text = new QLabel(error, parent);
    text->setObjectName(u"playerErrorText"_qs);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setStyleSheet(u"color: white; padding: 12px;"_qs);
    return text;
}

}  // namespace app

/*
 * Builds a fixed column of picture and caption, centred in the view, and gives the type its text
 * form. The message and type are only stored for their getters and don't affect what is drawn.
 */
#include "app/ui/no_data.h"

#include "app/helpers/asset_helper.h"

#include <QLabel>
#include <QVBoxLayout>

namespace app {

QString toString(NoDataScreenType type) {
    switch (type) {
        case NoDataScreenType::defaultType:
            return QStringLiteral("NoDataScreenType.defaultType");
        case NoDataScreenType::store:
            return QStringLiteral("NoDataScreenType.store");
        case NoDataScreenType::notification:
            return QStringLiteral("NoDataScreenType.notification");
        case NoDataScreenType::downloads:
            return QStringLiteral("NoDataScreenType.downloads");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; the
    // result is then a null string.
    return {};
}

NoData::NoData(const QString& message, NoDataScreenType type, QWidget* parent)
    : QWidget(parent), m_message(message), m_type(type) {
    setObjectName(QStringLiteral("noData"));
    // A QWidget subclass paints its style sheet background only with this attribute. The sheet
    // selects by object name, so the colour doesn't spread to the child labels.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#noData { background: #FAFAFA; }"));
    auto* column = new QVBoxLayout(this);
    // This stretch and the one at the end share the spare height equally, which keeps the content
    // centred vertically.
    column->addStretch();
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("noDataPicture"));
    picture->setFixedSize(200, 200);
    picture->setPixmap(
        AssetHelper::pixmap(AssetHelper::fixedPath(QStringLiteral("no_data.png")), QSize(200, 200)));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    auto* text = new QLabel(QStringLiteral("No content available"), this);
    text->setObjectName(QStringLiteral("noDataText"));
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color: #222222; font-size: 18px; font-weight: 500;"));
    column->addWidget(text);
    column->addStretch();
}

}  // namespace app

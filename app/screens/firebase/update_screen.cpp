/*
 * Lays out the blocking update page as one column of logo, message and button, centred vertically
 * by equal stretches above and below. The button only opens the store listing, so the page stays
 * as it is afterwards. Nothing is loaded or remembered here.
 */
#include "app/screens/firebase/update_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/helpers/text_style.h"
#include "app/helpers/ui_helper.h"
#include "app/ui/primary_button.h"

namespace app {

UpdateScreen::UpdateScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("UpdateScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(25, 25, 25, 25);
    column->setSpacing(0);
    column->addStretch();

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("updateLogo"));
    const QPixmap picture = AssetHelper::pixmap(AssetHelper::appLogo());
    // A missing logo leaves the label empty rather than scaling a null pixmap, and the message and
    // button still appear.
    if (!picture.isNull()) logo->setPixmap(picture.scaledToWidth(300, Qt::SmoothTransformation));
    logo->setAlignment(Qt::AlignCenter);
    column->addWidget(logo, 0, Qt::AlignHCenter);

    auto* text = new QLabel(QString::fromLatin1(kMessage), this);
    text->setObjectName(QStringLiteral("updateMessage"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(TextStyle{.size = 20, .weight = 500}.font());
    column->addWidget(text);
    column->addSpacing(20);

    m_button = new PrimaryButton(
        {.onPressed = [] { UIHelper::openStoreListing(); }, .text = QStringLiteral("Update"), .fontSize = 20},
        this);
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    column->addStretch();
}

}  // namespace app

/*
 * Builds captions by plain joining: a currency code gets a blank after it, while buy() adds none,
 * so its suffix must bring its own.
 */
#include "app/helpers/strings.h"

#include "app/helpers/ui_helper.h"

namespace app {

QString Strings::rupeeSymbol(const std::optional<QString>& currency) {
    if (UIHelper::isStringNOE(currency) || *currency == QStringLiteral("INR")) {
        return QStringLiteral("\u20B9");
    }
    return *currency + QLatin1Char(' ');
}

QString Strings::buy(const QString& suffix) { return QStringLiteral("Buy") + suffix; }

}  // namespace app

#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace app {

// Loads the web fonts that a question's HTML names, so the plain renderer draws them: each file
// is fetched once per family and process and registered under the family the HTML declares.
// Only https addresses are fetched (and plain http to this machine, as the test backend
// serves); files above kMaxFontBytes are refused. Failures are dropped: the family stays unloaded
// and is tried again when a later fragment names it.
class FontHelper : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxFontBytes = 4 * 1024 * 1024;
    // Family to address in the order found; the address is empty when none is known.
    using FontLinks = std::vector<std::pair<QString, QString>>;

    static FontHelper& instance();

    static FontLinks extractFontLinksAndFamilies(const QString& html);
    // Completes when every font of `html` has been tried.
    static QCoro::Task<> loadFontsFromHtml(QString html);
    // Never fails. A second call for a family whose fetch is running waits for that fetch.
    static QCoro::Task<> loadFont(QString family, QString url);

    static bool isLoaded(const QString& family);
    // Whether an address may be fetched for a font.
    static bool isAllowedAddress(const QUrl& url);
    // The fetches started since the process began (a measure for tests and benchmarks).
    static int fetchesStarted();

Q_SIGNALS:
    void fontSettled(const QString& family);

private:
    FontHelper();
    QCoro::Task<QByteArray> fetch(QUrl url);

    QNetworkAccessManager* m_network = nullptr;
    QSet<QString> _loadedFonts;
    QSet<QString> m_inFlight;
    int m_fetches = 0;
};

}  // namespace app

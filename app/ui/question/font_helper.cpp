/*
 * Finds the font families and file addresses named in a piece of HTML, downloads the files and
 * registers them with Qt under the names the HTML uses. The text is decoded and searched with
 * regular expressions, and the resulting pairs go one after another through an address check, a
 * download and the font database. Callers share one helper object, whose two sets hold the
 * families already registered and those being fetched. A caller that meets a family in the second
 * set waits for the settled signal, so a fetch must leave that set before it signals.
 */
#include "app/ui/question/font_helper.h"

#include <QFont>
#include <QFontDatabase>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorosignal.h>

#include "app/api/http_reply_reader.h"
#include "app/ui/question/html_entities.h"

namespace app {

namespace {

// The match ends at the extension, so a query behind it is dropped: "a.woff2?v=3" gives "a.woff2".
// The lookahead keeps ".ttf" from matching inside ".ttfx".
const QRegularExpression& fontAddressPattern() {
    static const QRegularExpression pattern(
        QStringLiteral(R"(https?://\S+?\.(?:woff2|woff|ttf|otf)(?![A-Za-z0-9]))"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QString unquoted(QString family) {
    family = family.trimmed();
    if (family.size() >= 2 && (family.front() == u'"' || family.front() == u'\'') &&
        family.back() == family.front())
        family = family.mid(1, family.size() - 2).trimmed();
    return family;
}

// The first entry for a family wins, so the order of the calls decides which address it keeps.
// Empty names are dropped.
void addFamily(FontHelper::FontLinks& links, const QString& family, const QString& address) {
    if (family.isEmpty()) return;
    for (const auto& entry : links)
        if (entry.first == family) return;
    links.emplace_back(family, address);
}

}  // namespace

FontHelper::FontHelper() : m_network(new QNetworkAccessManager(this)) {}

FontHelper& FontHelper::instance() {
    static FontHelper* helper = new FontHelper;  // lives as long as the process
    return *helper;
}

// References are decoded before the search, so quotes and addresses written with them match the
// patterns as plain characters.
FontHelper::FontLinks FontHelper::extractFontLinksAndFamilies(const QString& html) {
    const QString text = QString::fromStdString(html_entities::decode(html.toStdString()));
    QStringList addresses;
    for (auto it = fontAddressPattern().globalMatch(text); it.hasNext();) addresses << it.next().captured(0);

    FontLinks links;
    static const QRegularExpression styleElement(
        QStringLiteral(R"(<style[^>]*>(.*?)</style>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression fontFace(
        QStringLiteral(
            R"(@font-face\s*\{[^}]*?font-family\s*:\s*([^;}]+)[^}]*?src\s*:[^}]*?url\(\s*([^)]*?)\s*\))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression familyDeclaration(QStringLiteral(R"(font-family\s*:\s*([^;{}]+);)"),
                                                      QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression inlineStyle(
        QStringLiteral(R"(style\s*=\s*(["'])[^"']*?font-family\s*:\s*([^;"']+);)"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto style = styleElement.globalMatch(text); style.hasNext();) {
        const QString css = style.next().captured(1);
        for (auto face = fontFace.globalMatch(css); face.hasNext();) {
            const auto match = face.next();
            addFamily(links, unquoted(match.captured(1)), unquoted(match.captured(2)));
        }
        // With no address in the text there is nothing to pair a bare declaration with, and
        // first() below needs a non-empty list. The @font-face rules of this element went in
        // before, so their families keep their own address.
        if (addresses.isEmpty()) continue;
        for (auto declaration = familyDeclaration.globalMatch(css); declaration.hasNext();)
            addFamily(links, unquoted(declaration.next().captured(1)), addresses.first());
    }
    // These families get an empty address, which loadFont refuses without a fetch, unless an
    // earlier entry already gave them one.
    for (auto attribute = inlineStyle.globalMatch(text); attribute.hasNext();)
        addFamily(links, unquoted(attribute.next().captured(2)), QString());
    return links;
}

QCoro::Task<> FontHelper::loadFontsFromHtml(QString html) {
    for (const auto& [family, address] : extractFontLinksAndFamilies(html))
        co_await loadFont(family, address);
}

bool FontHelper::isLoaded(const QString& family) { return instance()._loadedFonts.contains(family); }

bool FontHelper::isAllowedAddress(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == u"https"_qs) return true;
    // The test backend and a developer's local server speak plain http on this machine only.
    return url.scheme() == u"http"_qs && QHostAddress(url.host()).isLoopback();
}

int FontHelper::fetchesStarted() { return instance().m_fetches; }

QCoro::Task<QByteArray> FontHelper::fetch(QUrl url) {
    ++m_fetches;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(15000);
    QPointer<QNetworkReply> reply = m_network->get(request);
    // A file that says or turns out to be too large is cut off at once.
    HttpReplyReader::limitAnswerSize(reply, kMaxFontBytes);
    co_await qCoro(reply.data()).waitForFinished();
    // Deletion waits for the event loop, and nothing below suspends, so the reply can still be
    // read here.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) co_return QByteArray();
    co_return reply->readAll();
}

QCoro::Task<> FontHelper::loadFont(QString family, QString url) {
    // The signal fires for whichever family settles, hence the loop. A waiter whose family failed
    // goes on to try its own address. Nothing suspends between the last check and the insert
    // below, so one family has one fetch at a time.
    FontHelper& self = instance();
    while (self.m_inFlight.contains(family)) co_await qCoro(&self, &FontHelper::fontSettled);
    if (family.isEmpty() || self._loadedFonts.contains(family)) co_return;
    const QUrl address(url);
    if (!isAllowedAddress(address)) co_return;
    self.m_inFlight.insert(family);
    QByteArray bytes;
    try {
        bytes = co_await self.fetch(address);
    } catch (...) {
        bytes.clear();
    }
    if (!bytes.isEmpty() && bytes.size() <= kMaxFontBytes) {
        const int id = QFontDatabase::addApplicationFontFromData(bytes);
        // The id is negative when Qt cannot read the data; the family then stays out of
        // _loadedFonts and may be tried again.
        const QStringList registered = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (!registered.isEmpty()) {
            // Qt knows the file by its own family name; the HTML asks for the declared one.
            if (registered.first() != family) QFont::insertSubstitution(family, registered.first());
            self._loadedFonts.insert(family);
        }
    }
    self.m_inFlight.remove(family);
    Q_EMIT self.fontSettled(family);
}

}  // namespace app

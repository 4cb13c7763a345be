/*
 * Names the shareable link kinds and splits a deep link into kind, id and study-material type. For
 * example, the path "/pdf/12" with the query "type=notes" gives "pdf", "12" and "notes".
 */
#include "app/core/app_link.h"

#include <QUrlQuery>

namespace app {

QString toString(AppLinkType type) {
    // There is no default case; live leaves the switch, so the function returns on every path.
    switch (type) {
        case AppLinkType::course:
            return u"AppLinkType.course"_qs;
        case AppLinkType::folderCourse:
            return u"AppLinkType.folderCourse"_qs;
        case AppLinkType::testSeries:
            return u"AppLinkType.testSeries"_qs;
        case AppLinkType::book:
            return u"AppLinkType.book"_qs;
        case AppLinkType::pdf:
            return u"AppLinkType.pdf"_qs;
        case AppLinkType::live:
            break;
    }
    return u"AppLinkType.live"_qs;
}

AppLink AppLink::fromUrl(const QUrl& url) {
    AppLink link;
    // Skipping empty parts keeps the leading slash from producing an empty first segment.
    const QStringList segments = url.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
    if (!segments.isEmpty()) link.kind = segments.at(0);
    if (segments.size() >= 2) link.id = segments.at(1);
    const QUrlQuery query(url);
    // The presence test keeps "type=" (an empty text) apart from a missing field, and it applies
    // to every kind, not just "pdf".
    if (query.hasQueryItem(u"type"_qs)) link.pdfType = query.queryItemValue(u"type"_qs, QUrl::FullyDecoded);
    return link;
}

}  // namespace app

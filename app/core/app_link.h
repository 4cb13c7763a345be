#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace app {

// The kinds of content a share control can build a link for.
enum class AppLinkType { course, folderCourse, testSeries, book, pdf, live };
// "AppLinkType.course" and so on.
QString toString(AppLinkType type);

// What a deep link asks for: the kind is its first path segment, the id its second, and the
// study-material kind of a "pdf" link its query field "type".
struct AppLink {
    QString kind;
    std::optional<QString> id;
    std::optional<QString> pdfType;

    static AppLink fromUrl(const QUrl& url);
    bool operator==(const AppLink&) const = default;
};

}  // namespace app

#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The one rule for what on the program's command line is a link, shared by the program (which
// hands links to an instance already running) and the app (which opens them): an argument that
// is no option nor an option's value and begins with a URL scheme ("velmoraclasses:app/courses"
// as well as "velmoraclasses://app/courses").
class LaunchArguments {
public:
    LaunchArguments() = delete;

    // The link arguments of `arguments` (the program's name first), in their order.
    static QStringList links(const QStringList& arguments);
    static bool isLink(const QString& argument);
};

}  // namespace platform

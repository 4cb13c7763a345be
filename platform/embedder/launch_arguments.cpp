/*
 * Picks the links out of a command line by skipping options and their values, then testing for a
 * scheme.
 */
#include "platform/embedder/launch_arguments.h"

#include <QRegularExpression>

namespace platform {

bool LaunchArguments::isLink(const QString& argument) {
    // RFC 3986's scheme, then its colon; something must follow it.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:."));
    return !argument.startsWith(u'-') && scheme.match(argument).hasMatch();
}

QStringList LaunchArguments::links(const QStringList& arguments) {
    static const QStringList optionsWithValues{QStringLiteral("--api-base"), QStringLiteral("--settings")};
    QStringList found;
    // Starts past the program's name. With "--settings", "a:b", "x:y" after it, "a:b" is skipped
    // as the option's value and only "x:y" is returned.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (optionsWithValues.contains(argument)) {
            ++i;
            continue;
        }
        if (isLink(argument)) found.append(argument);
    }
    return found;
}

}  // namespace platform

#pragma once

#include <QStringList>

// A second start of the program with a link hands the link to the instance already running
// and ends; the app in that instance opens it. The socket is the one the app listens on, in the
// user's private runtime folder.
class LinkForwarder {
public:
    static QString socketName();
    // The link arguments (values of options skipped).
    static QStringList links(const QStringList& arguments);
    // True when a running instance took every link.
    static bool forwardToRunningInstance(const QStringList& arguments);
};

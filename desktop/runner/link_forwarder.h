#pragma once

#include <QStringList>

// A second start of the program, while an instance runs on the same data folder, hands its links
// to that instance and ends; the app in that instance opens them. The socket is the one the app
// listens on, in the user's private runtime folder.
class LinkForwarder {
public:
    static QString socketName();
    // True when the running instance took every link; waits a while for an instance that is still
    // starting to listen. False at once without links.
    static bool forwardToRunningInstance(const QStringList& arguments);
};

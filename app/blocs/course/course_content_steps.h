#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/models/content_parent_data.h"
#include "app/models/course_record_data.h"

namespace app {

class NetworkHelper;

// The course content screens' single steps that hold no state of their own: the field cipher,
// the home base and the parent lookups of the folder walk.
class CourseContentSteps {
public:
    CourseContentSteps() = delete;

    // The API operations for a content screen: the app root's, else one of the process's own.
    static NetworkHelper& network(const QObject* context);
    static std::shared_ptr<NetworkHelper> sharedNetwork(const QObject* context);
    // A state machine of a screen's own over those operations, which it keeps alive as long as
    // it lives (a handler may outlive the screen).
    template <class Machine>
    static std::shared_ptr<Machine> ownMachine(const QObject* context) {
        std::shared_ptr<NetworkHelper> operations = sharedNetwork(context);
        NetworkHelper& network = *operations;
        return std::shared_ptr<Machine>(new Machine(network),
                                        [operations](Machine* machine) { delete machine; });
    }

    // The plain text of an enciphered member; empty when it is absent or does not decipher.
    static QString decipher(const CourseRecordData::Value& value);
    // How many times decipher ran in this process (the tiles decipher once each, not per paint).
    static long long decipherCalls();

    // The API's base back home from a linked institute.
    static void restoreBaseUrl();

    // The first folder the lookup names above `folderId` of `courseId`; none when the reply holds
    // none. Both ids must be known: a missing one is never sent as a text.
    static QCoro::Task<std::optional<ContentParentData>> parentFolder(NetworkHelper& network,
                                                                      QString courseId, QString folderId);
};

}  // namespace app

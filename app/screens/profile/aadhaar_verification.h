#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

#include "app/screens/profile/own_route.h"
#include "app/screens/routes/any_route.h"
#include "app/ui/upload_media_pop_up.h"
#include "platform/bloc/subscription.h"

class QPushButton;

namespace app {

class UpdateProfileBloc;

// The identity document a paid course asks for: a photo taken or picked, uploaded to the file
// store and recorded on the profile. The next screen opens only once the profile has it; a
// refusal is shown and the screen stays for another try.
class AadhaarVerification : public QWidget {
    Q_OBJECT

public:
    AadhaarVerification(QString title, AnyRoute next, QWidget* parent = nullptr);

    static constexpr const char* kNoImage = "No image selected.";
    static constexpr const char* kUploadFailed = "Upload failed. Please try again.";
    static constexpr const char* kUpdated = "Successfully updated your Document.";
    static constexpr const char* kErrorPrefix = "An error occurred: ";

    const AnyRoute& next() const { return m_next; }
    QPushButton* cameraTile() const { return m_camera; }
    QPushButton* galleryTile() const { return m_gallery; }
    bool isBusy() const { return m_busy; }

    // A tap on the tile of `source`.
    void choose(ImageSource source);

private:
    static QCoro::Task<> run(QPointer<AadhaarVerification> self, ImageSource source);
    void onState();
    void fail(const QString& message);

    AnyRoute m_next;
    std::shared_ptr<UpdateProfileBloc> m_bloc;
    platform::Subscription m_subscription;
    QPushButton* m_camera = nullptr;
    QPushButton* m_gallery = nullptr;
    OwnRoute m_loader;
    bool m_busy = false;     // a tap's pick and upload are under way
    bool m_waiting = false;  // the document was sent to the profile
};

}  // namespace app

#include "app/core/main_velmora_classes.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QtGlobal>
#include <exception>

#include "app/base/app_host.h"
#include "app/core/common_start.h"
#include "app/core/quilo.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/download_helper.h"

namespace app {
namespace {

// Downloads live beside the app's other data; without them the app still runs, and a download
// says why it cannot start.
void startDownloads() {
    try {
        DownloadHelper::startDownloads(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    } catch (const std::exception& e) {
        qWarning("Downloads are off: %s", e.what());
        return;
    }
    if (QCoreApplication* application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit,
                         [] { DownloadHelper::stopDownloads(); });
}

}  // namespace

QWidget* mainVelmoraClasses() {
    FlavorConfig::create(FlavorConfig::defaultInit(), AppSettings::current());
    return CommonStart::mainCommon();
}

int startApp(platform::AppContext* context) {
    if (!context || context->version != platform::kAppContextVersion) return 1;
    AppHost::attach(context);
    try {
        QWidget* root = mainVelmoraClasses();
        // The downloads' database is not needed for the first frame: it opens right after it.
        if (auto* quilo = qobject_cast<Quilo*>(root))
            QObject::connect(quilo, &Quilo::firstFrame, quilo, &startDownloads, Qt::SingleShotConnection);
        else
            startDownloads();
        AppHost::setRoot(root);
    } catch (const std::exception& e) {
        // Nothing to show without settings: the program reports it and ends.
        qCritical("The app could not start: %s", e.what());
        return 1;
    }
    return 0;
}

}  // namespace app

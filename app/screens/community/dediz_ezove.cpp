#include "app/screens/community/dediz_ezove.h"

#include <QVBoxLayout>

#include "app/storage/local_repo.h"
#include "app/ui/loading.h"
#include "app/ui/my_web_view.h"

namespace app {

DedizEzove::DedizEzove(QWidget* parent) : QWidget(parent) {
    setObjectName(u"DedizEzove"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const ConfigurationHandle config = LocalRepo::getConfiguration();
    if (!config) {
        layout->addWidget(new Loading(this));
        return;
    }
    // The page gets the camera and microphone only when its host is one the app permits.
    const QString url = QString::fromStdString(config->basic.DOUBT_BUDDY_URL.value_or(std::string()));
    layout->addWidget(new MyWebView(url, false, 0, this));
}

}  // namespace app

#pragma once

#include <QWidget>

#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"
#include "tests/app/player/player_fixture.h"

namespace app::player_test {

// On top of PlayerTest: the API operations at the root, a shown navigator with a first page, and
// a player page pushed on it on request.
class PlayerScreenTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        providers.provideValue<NetworkHelper>(
            std::shared_ptr<NetworkHelper>(&network, [](NetworkHelper*) {}));
        providers.makeRoot();
        nav.resize(600, 1050);
        nav.show();
        platform::Navigator::setGlobal(&nav);
        auto* first = new QWidget;
        first->setObjectName(u"firstPage"_qs);
        (void)nav.push(first, u"firstPage"_qs);
    }
    void TearDown() override {
        platform::Navigator::setGlobal(nullptr);
        PlayerTest::TearDown();
    }
    // Pushes `content` on a page of its own named "playerPage".
    QWidget* pushPlayer(QWidget* content) {
        auto* page = new QWidget;
        page->resize(nav.size());
        content->setParent(page);
        content->show();
        (void)nav.push(page, u"playerPage"_qs);
        QCoreApplication::processEvents();
        return page;
    }

    platform::BlocProvider providers;
    platform::Navigator nav;
};

}  // namespace app::player_test

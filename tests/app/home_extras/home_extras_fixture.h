#pragma once

#include <QLabel>
#include <QTest>
#include <memory>
#include <string>

#include "app/blocs/quick_links/quick_links_bloc.h"
#include "tests/app/support/home_fixture.h"

namespace home_extras_test {

using Json = nlohmann::ordered_json;

// The signed-in app of the home tests with the root machines of the home's smaller screens, and a
// plain first route under the screen a test opens.
class HomeExtrasTest : public home_test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        providers.provide<app::QuickLinksBloc>(
            [this] { return std::make_shared<app::QuickLinksBloc>(network); });
        auto* below = new QLabel(u"below"_qs);
        below->setObjectName(u"Below"_qs);
        (void)nav.replaceAll(below, u"Below"_qs);
    }

    template <typename T>
    T* openScreen(T* screen, const QString& name) {
        (void)nav.push(screen, name);
        testing_support::spin(std::chrono::milliseconds(10));
        return screen;
    }

    // The list reply envelope of `data`.
    static Json reply(Json data, std::string message = "ok") {
        return Json{{"status", 200}, {"msg", message}, {"data", std::move(data)}, {"message", message}};
    }

    static void click(QWidget* widget) {
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
};

}  // namespace home_extras_test

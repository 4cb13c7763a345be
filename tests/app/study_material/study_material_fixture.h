#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "app/blocs/study_material/audio_bloc.h"
#include "app/blocs/study_material/dynamic_notes_bloc.h"
#include "app/blocs/study_material/notes2_bloc.h"
#include "app/blocs/study_material/notes2_pdfs_bloc.h"
#include "app/blocs/study_material/study_materials_bloc.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/routes/pdf_viewer_routes.h"
#include "tests/app/support/home_fixture.h"
#include "tests/app/support/screen_stand_in.h"

namespace study_material_test {

using Json = nlohmann::ordered_json;

// The signed-in app of the home tests with the study material's root machines, and a plain first
// route under the screen a test opens.
class StudyMaterialTest : public home_test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        providers.provide<app::StudyMaterialsBloc>(
            [this] { return std::make_shared<app::StudyMaterialsBloc>(network); });
        providers.provide<app::Notes2Bloc>([this] { return std::make_shared<app::Notes2Bloc>(network); });
        providers.provide<app::Notes2PdfsBloc>(
            [this] { return std::make_shared<app::Notes2PdfsBloc>(network); });
        providers.provide<app::DynamicNotesBloc>(
            [this] { return std::make_shared<app::DynamicNotesBloc>(network); });
        providers.provide<app::AudioBloc>([this] { return std::make_shared<app::AudioBloc>(network); });
        auto* below = new QLabel(u"below"_qs);
        below->setObjectName(u"Below"_qs);
        (void)nav.replaceAll(below, u"Below"_qs);
    }

    void TearDown() override { HomeTest::TearDown(); }

    template <typename T>
    T* openScreen(T* screen, const QString& name) {
        (void)nav.push(screen, name);
        testing_support::spin(std::chrono::milliseconds(10));
        return screen;
    }

    // Waits until `done` holds, letting replies and queued events through.
    static bool settle(const std::function<bool()>& done) {
        const bool ok = testing_support::waitUntil(done);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return ok;
    }

    // The requests to `path` recorded so far.
    std::vector<sandbox::RecordedRequest> requestsOf(const std::string& path) const {
        std::vector<sandbox::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == "/" + path) found.push_back(request);
        return found;
    }

    // One study-material item; `fields` overrides the defaults.
    static Json material(const std::string& id, Json fields = Json::object()) {
        Json item{{"id", id},
                  {"title", "Item " + id},
                  {"image", ""},
                  {"pdf_link", ""},
                  {"demo_pdf", ""},
                  {"free_status", "0"},
                  {"price", "0"},
                  {"save_flag", "1"},
                  {"bharat_emi_price", ""},
                  {"purchased_status", "0"},
                  {"pdf_summary_link", ""},
                  {"thumbnail", ""}};
        for (auto& [key, value] : fields.items()) item[key] = value;
        return item;
    }
    static Json materialReply(Json data) {
        const auto total = data.size();
        return Json{{"message", ""}, {"status", 200}, {"data", std::move(data)}, {"total", total}};
    }
    // The envelope of the notes and audio replies.
    static Json reply(Json data) {
        return Json{{"status", 200}, {"msg", ""}, {"data", std::move(data)}, {"message", ""}};
    }
    void answerType(const std::string& type, Json data) {
        sandbox::Route route;
        route.method = "GET";
        route.path = "get/studymaterialbytype";
        route.match = {{"type", type}};
        route.response = sandbox::SandboxResponse::json(materialReply(std::move(data)));
        server.addRoute(std::move(route));
    }

    // The placeholder the last route opened (a feature that is not built here), or null.
    app::PlaceholderScreen* placeholderOnTop() const {
        return qobject_cast<app::PlaceholderScreen*>(nav.topRoute());
    }

    static void click(QWidget* widget) {
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    // The route of R the last route opened as a placeholder, or null.
    template <class R>
    const R* openedRoute() const {
        auto* placeholder = placeholderOnTop();
        return placeholder ? placeholder->route<R>() : nullptr;
    }
    // The viewer the cards open is another feature's: these tests read what they hand it.
    testing_support::ScreenStandIn<app::MyPDFViewerRoute> pdfViewer;

    static QPushButton* buttonNamed(QWidget* root, const QString& text) {
        for (auto* button : root->findChildren<QPushButton*>())
            if (button->text() == text || button->accessibleName() == text) return button;
        return nullptr;
    }
};

}  // namespace study_material_test

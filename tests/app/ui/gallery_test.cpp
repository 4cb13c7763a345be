#include "app/helpers/asset_helper.h"
#include "app/helpers/kit_settings.h"
#include "app/helpers/style_helper.h"
#include "app/screens/kobrival_style_opening.h"
#include "app/screens/opening.h"
#include "app/screens/valdoment_style_opening.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/go_back.h"
#include "app/ui/go_back_buton.h"
#include "app/ui/input_field.h"
#include "app/ui/label_with_input.h"
#include "app/ui/live_tag.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/offline.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "app/ui/tab_layout.h"
#include "app/ui/upload_media_pop_up.h"
#include "app/ui/value_notifier.h"
#include "app/ui/vertical_tab_bar.h"
#include "app/ui/youtube_card.h"
#include "platform/ui/responsive.h"
#include "tests/support/test_helpers.h"

#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace app;

namespace {

// One page of the shared components, top to bottom, as a screen would place them.
QWidget* componentsPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(StyleHelper::overAllPadding());
    column->addWidget(new PrimaryButton(
        {.onPressed = [] {}, .text = QStringLiteral("Continue"), .isFullWidth = true, .fontSize = 16}));
    column->addWidget(new PrimaryButton(
        {.onPressed = [] {}, .text = QStringLiteral("Dimmed"), .isDisabled = true, .fontSize = 14}));
    column->addWidget(new SecondaryButton(
        {.onPressed = [] {}, .text = QStringLiteral("Outlined"), .isFullWidth = true, .fontSize = 16}));
    column->addWidget(new LabelWithInput(
        {.label = QStringLiteral("Mobile number"),
         .input = {.hintText = QStringLiteral("Enter mobile number"), .keyboardType = KeyboardType::phone}}));
    column->addWidget(new LabelWithInput(
        {.label = QStringLiteral("Password"),
         .input = {.hintText = QStringLiteral("Password"), .text = QStringLiteral("secret")}}));
    column->addWidget(new InputField({.hintText = QStringLiteral("Coupon"),
                                      .keyboardType = KeyboardType::text,
                                      .errorText = QStringLiteral("Invalid coupon")}));
    auto* notifier = new ValueNotifier(0, page);
    // The pills are wider than a phone: they scroll sideways, as on the subjective-test screen.
    auto* pills = new QScrollArea;
    pills->setFrameShape(QFrame::NoFrame);
    pills->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pills->setWidget(new VerticalTabBar(notifier));
    pills->setFixedHeight(pills->widget()->sizeHint().height() + 14);
    column->addWidget(pills);
    column->addWidget(StyleHelper::getFeaturedVideoCard(
        QString(), QStringLiteral("Featured class: number systems in one hour")));
    auto* row = new QHBoxLayout;
    row->addWidget(new LiveTag);
    row->addWidget(new Loading);
    row->addWidget(StyleHelper::primaryPDFButton({}));
    column->addLayout(row);
    auto* backs = new QHBoxLayout;
    backs->addWidget(new GoBack);
    backs->addWidget(new GoBackButon);
    column->addLayout(backs);
    column->addWidget(new UploadMediaPopUp);
    column->addStretch();
    return new CustomScaffold(
        {.body = page, .title = QStringLiteral("Components"), .backgroundColor = QColor(0xF5, 0xF5, 0xF5)});
}

QWidget* tabsPage(bool buttons) {
    TabLayout::Params params;
    for (const char* name : {"Videos", "PDFs", "Tests", "Live classes"}) {
        auto* list = new CustomListBuilder(
            {.itemCount = 30, .itemBuilder = [name](QWidget* parent, int i) {
                 auto* label =
                     new QLabel(QStringLiteral("%1 item %2").arg(QLatin1String(name)).arg(i + 1), parent);
                 label->setContentsMargins(16, 12, 16, 12);
                 return label;
             }});
        params.tabs.emplace_back(QString::fromLatin1(name), list);
    }
    params.title = QStringLiteral("Course");
    params.showHeader = true;
    params.buttonTabs = buttons;
    params.initialIndex = 1;
    return new TabLayout(std::move(params));
}

TEST(Gallery, RendersTheSharedComponentsAndOpeningScreensAtPhoneTabletAndDesktopSizes) {
    AssetHelper::installFonts(KitSettings::current().fontFamily);  // as the program's start does
    const QDir dir(testing_support::artefactDir(QStringLiteral("ui_gallery")));
    struct Screen {
        const char* name;
        std::function<QWidget*()> make;
    };
    const Screen screens[] = {
        {"components", componentsPage},
        {"tabs_buttons", [] { return tabsPage(true); }},
        {"tabs_normal", [] { return tabsPage(false); }},
        {"no_data", [] { return new NoData(QStringLiteral("No Courses")); }},
        {"offline", [] { return new Offline; }},
        {"opening", [] { return new Opening(new QLabel(QStringLiteral("Sign in to continue"))); }},
        {"valdoment_style_opening", [] { return new ValdomentStyleOpening; }},
        {"kobrival_style_opening", [] { return new KobrivalStyleOpening(Qt::white); }},
    };
    const std::pair<const char*, QSize> sizes[] = {{"phone", {390, 844}},
                                                   {"tablet", {834, 1194}},
                                                   {"desktop_1280x800", {1280, 800}},
                                                   {"desktop_1920x1080", {1920, 1080}}};
    for (const auto& [sizeName, size] : sizes) {
        platform::Responsive::instance().setOverrideSize(size);
        for (const auto& screen : screens) {
            // Content taller or wider than the screen scrolls, as it would on the device.
            auto widget = std::make_unique<QScrollArea>();
            widget->setFrameShape(QFrame::NoFrame);
            widget->setWidgetResizable(true);
            widget->setWidget(screen.make());
            widget->resize(size);
            widget->show();
            QCoreApplication::processEvents();
            const QString file = dir.filePath(
                QStringLiteral("%1_%2.png").arg(QLatin1String(screen.name), QLatin1String(sizeName)));
            const QImage image = widget->grab().toImage();
            ASSERT_TRUE(image.save(file)) << file.toStdString();
            EXPECT_EQ(image.size() / image.devicePixelRatio(), size);
        }
    }
    platform::Responsive::instance().clearOverrideSize();
}

}  // namespace

/*
 * Renders the shared components and opening screens to PNG files at four screen sizes, for looking
 * at by eye. Functions build whole pages from kit widgets with sample content, and the single test
 * calls each one again for each size after setting the Responsive override. Each page is put in a
 * scroll area of that size, shown, grabbed and saved. The test itself checks only that the image
 * was written and has the right size, so a page that looks wrong still passes.
 */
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
#include "app/ui/image_builder.h"
#include "app/ui/input_field.h"
#include "app/ui/label_with_input.h"
#include "app/ui/live_tag.h"
#include "app/ui/media_details.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/offline.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "app/ui/state_pane.h"
#include "app/ui/tab_layout.h"
#include "app/ui/upload_media_pop_up.h"
#include "app/ui/value_notifier.h"
#include "app/ui/vertical_scroll_area.h"
#include "app/ui/video_player/action_sheet.h"
#include "app/ui/vertical_tab_bar.h"
#include "app/ui/youtube_card.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"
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
    // Created without a parent; the scaffold at the end receives it as its body, and widgets added
    // to the column become its children.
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
    // No keyboardType is given, so the field takes the default, which hides its text behind the
    // eye icon.
    column->addWidget(new LabelWithInput(
        {.label = QStringLiteral("Password"),
         .input = {.hintText = QStringLiteral("Password"), .text = QStringLiteral("secret")}}));
    column->addWidget(new InputField({.hintText = QStringLiteral("Coupon"),
                                      .keyboardType = KeyboardType::text,
                                      .errorText = QStringLiteral("Invalid coupon")}));
    // The tab bar gets only a pointer to the notifier, so the page is made its parent to keep it
    // alive as long as the page.
    auto* notifier = new ValueNotifier(0, page);
    // The pills are wider than a phone: they scroll sideways, as on the subjective-test screen.
    auto* pills = new QScrollArea;
    pills->setFrameShape(QFrame::NoFrame);
    pills->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pills->setWidget(new VerticalTabBar(notifier));
    // With the vertical bar switched off, anything taller than the area would be out of reach, so
    // the height is taken from the pills' own size hint plus 14 pixels.
    pills->setFixedHeight(pills->widget()->sizeHint().height() + 14);
    column->addWidget(pills);
    // A null link gives the card its placeholder, so the picture does not depend on the network.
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
    // Takes up the spare height, so the components stay together at the top instead of spreading
    // out on a tall screen.
    column->addStretch();
    return new CustomScaffold(
        {.body = page, .title = QStringLiteral("Components"), .backgroundColor = QColor(0xF5, 0xF5, 0xF5)});
}

// The same four lists serve both tab styles; the flag only picks between button tabs and normal
// ones.
QWidget* tabsPage(bool buttons) {
    TabLayout::Params params;
    for (const char* name : {"Videos", "PDFs", "Tests", "Live classes"}) {
        // The builder may run after the loop has ended, so it captures name by value. That copies
        // only the pointer, which stays valid because it points to a string literal. Rows count
        // from one: index 0 in the first list reads "Videos item 1".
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

// A card as the feed's: a picture of 16:9 above its title, on white with a border.
QWidget* sampleCard(int i) {
    auto* card = new QWidget;
    // The style sheet selects by this name, so the border and rounded corners apply to the card
    // alone and not to the picture and label inside it.
    card->setObjectName(QStringLiteral("sampleCard"));
    // Makes the widget paint the background given in its style sheet.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#sampleCard { background: white; border: 1px solid #ddd; border-radius: 10px; }"));
    auto* column = new QVBoxLayout(card);
    column->addWidget(new ImageBuilder({.aspectRatio = 16.0 / 9.0}));
    column->addWidget(new QLabel(QStringLiteral("Post %1: results of the December test").arg(i + 1)));
    return card;
}

// A page with the player's quality sheet over it: a sheet on a phone, a centred panel on a desktop.
QWidget* sheetPage() {
    // The navigator itself is returned as the page, because the picture has to show both the
    // lecture route and the sheet over it.
    auto* nav = new platform::Navigator;
    auto* page = new CustomScaffold(
        {.body = new QLabel(QStringLiteral("The lecture")), .title = QStringLiteral("Lecture")});
    (void)nav->push(page, QStringLiteral("lecture"));
    std::vector<ActionSheet::Action> qualities;
    for (const char* quality : {"1080p", "720p", "360p"})
        qualities.push_back({.label = QString::fromLatin1(quality)});
    // Marks 720p as the current choice. It has to happen before the list is moved into the sheet
    // below.
    qualities[1].checked = true;
    (void)platform::showBottomSheet(
        *nav, new ActionSheet(QStringLiteral("Select Quality"), std::move(qualities), true,
                              ActionSheet::CheckMark::leading));
    return nav;
}

QWidget* cardGridPage() {
    std::vector<QWidget*> cards;
    // Seven does not divide by 2, 3 or 4, so a grid with that many columns shows a last row that
    // is not full: three columns give 3, 3 and 1.
    for (int i = 0; i < 7; ++i) cards.push_back(sampleCard(i));
    return new CustomScaffold({.body = scrollingGrid(cards), .title = QStringLiteral("Feed")});
}

QWidget* formPage() {
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    for (const char* label : {"Name", "Phone Number", "Address", "City", "Pin Code"})
        column->addWidget(
            new LabelWithInput({.label = QString::fromLatin1(label),
                                .input = {.hintText = QStringLiteral("Enter ") + QString::fromLatin1(label),
                                          .keyboardType = KeyboardType::text}}));
    column->addWidget(
        new PrimaryButton({.onPressed = [] {}, .text = QStringLiteral("Checkout"), .isFullWidth = true}));
    // Keeps the fields and the button at the top when the form is shorter than the screen.
    column->addStretch(1);
    return new CustomScaffold({.body = scrollingForm(form), .title = QStringLiteral("Delivery address")});
}

QWidget* mediaPage() {
    auto* details = new QWidget;
    auto* column = new QVBoxLayout(details);
    // The layout's default margins would push the text in from the edges of the space MediaDetails
    // gives it.
    column->setContentsMargins(0, 0, 0, 0);
    auto* price = new QLabel(QStringLiteral("₹1199"));
    price->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold;"));
    column->addWidget(price);
    auto* about = new QLabel(
        QStringLiteral("A set of practice books that covers every chapter with worked examples and drills."));
    // Without wrapping, the label would ask for the width of the whole sentence on one line and
    // force the page wider than a phone.
    about->setWordWrap(true);
    column->addWidget(about);
    column->addWidget(
        new PrimaryButton({.onPressed = [] {}, .text = QStringLiteral("Place Order"), .isFullWidth = true}));
    auto* content = new QWidget;
    auto* page = new QVBoxLayout(content);
    // Picture and details are handed over as two separate widgets, so MediaDetails decides how
    // they are placed on each screen size.
    page->addWidget(new MediaDetails(new ImageBuilder({.aspectRatio = 16.0 / 9.0, .radius = 7}), details));
    page->addStretch(1);
    return new CustomScaffold(
        {.body = new VerticalScrollArea(content), .title = QStringLiteral("Complete Study Kit")});
}

TEST(Gallery, RendersTheSharedComponentsAndOpeningScreensAtPhoneTabletAndDesktopSizes) {
    AssetHelper::installFonts(KitSettings::current().fontFamily);  // as the program's start does
    const QDir dir(testing_support::artefactDir(QStringLiteral("ui_gallery")));
    // Holds a function rather than a widget, because a page has to be built afresh for each size.
    // The name becomes the first part of the file name.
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
        {"sheet", sheetPage},
        {"card_grid", cardGridPage},
        {"form", formPage},
        {"media_page", mediaPage},
    };
    // Four sizes times twelve screens give 48 pictures.
    const std::pair<const char*, QSize> sizes[] = {{"phone", {390, 844}},
                                                   {"tablet", {834, 1194}},
                                                   {"desktop_1280x800", {1280, 800}},
                                                   {"desktop_1920x1080", {1920, 1080}}};
    for (const auto& [sizeName, size] : sizes) {
        // Set before make is called, so that the widgets are built for this size and not for the
        // previous one.
        platform::Responsive::instance().setOverrideSize(size);
        for (const auto& screen : screens) {
            // Content taller or wider than the screen scrolls, as it would on the device.
            auto widget = std::make_unique<QScrollArea>();
            widget->setFrameShape(QFrame::NoFrame);
            // Lets the page grow to fill the area; the scroll bars come into use only when its
            // minimum size is larger than the screen.
            widget->setWidgetResizable(true);
            // The scroll area takes ownership of the page, so both are deleted at the end of this
            // round.
            widget->setWidget(screen.make());
            widget->resize(size);
            widget->show();
            // Lets pending layout and show events run, so that the grab sees the finished page.
            QCoreApplication::processEvents();
            // The components page at phone size, for example, becomes components_phone.png.
            const QString file = dir.filePath(
                QStringLiteral("%1_%2.png").arg(QLatin1String(screen.name), QLatin1String(sizeName)));
            const QImage image = widget->grab().toImage();
            ASSERT_TRUE(image.save(file)) << file.toStdString();
            // The grabbed image is measured in device pixels. At a ratio of 2 the phone picture is
            // 780 by 1688, and dividing brings it back to 390 by 844.
            EXPECT_EQ(image.size() / image.devicePixelRatio(), size);
        }
    }
    // Without this, tests run later in the same process would still see the 1920 by 1080 screen.
    platform::Responsive::instance().clearOverrideSize();
}

}  // namespace

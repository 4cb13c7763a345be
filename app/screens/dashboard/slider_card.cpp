/*
 * Shows one banner's picture and turns the banner's flag into the screen to open. The card handles
 * no mouse events itself: DashboardSliders takes the taps and calls open on the card in view. open
 * asks handleBannerNavigation for a target and passes it to routeOf; the mapping is static and
 * depends on the banner data alone.
 */
#include "app/screens/dashboard/slider_card.h"

#include <QVBoxLayout>

#include "app/ui/image_builder.h"
#include "app/screens/route_from_data.h"

namespace app {

SliderCard::SliderCard(SliderData banner, QWidget* parent) : QWidget(parent), m_banner(std::move(banner)) {
    setObjectName(QStringLiteral("SliderCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    ImageBuilder::Params params;
    // Reads the member, because the parameter was moved from in the initialiser list.
    params.photo = QString::fromStdString(m_banner.imageLink);
    params.fit = BoxFit::fill;
    params.radius = 7;
    m_image = new ImageBuilder(std::move(params), this);
    m_image->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_image);
}

std::optional<ScreenTarget> SliderCard::handleBannerNavigation(const SliderData& banner) {
    // The type has to be checked first, since get<std::string> throws on a JSON value that is not
    // a string.
    if (!banner.typeFlag.is_string()) return std::nullopt;
    const std::string flag = banner.typeFlag.get<std::string>();
    if (flag.empty()) return std::nullopt;
    const QString itemId = QString::fromStdString(banner.itemId);
    const QString url = QString::fromStdString(banner.url);
    const auto target = [](const char* name, QVariantMap args = {}) {
        return ScreenTarget{QString::fromLatin1(name), std::move(args)};
    };
    // The flags are compared as whole strings, so "01" matches none of them and the order of the
    // tests does not matter.
    if (flag == "1") return target("CourseDetails", {{u"id"_qs, itemId}});
    if (flag == "2") return target("TestSeriesById", {{u"id"_qs, itemId}});
    if (flag == "3")
        return target("PlayerOneYoutube",
                      {{u"url"_qs, url}, {u"title"_qs, QString::fromStdString(banner.title)}});
    if (flag == "5")
        return target("MyWebView",
                      {{u"url"_qs, url}, {u"showAppBar"_qs, true}, {u"horizontalPadding"_qs, 0.0}});
    if (flag == "6") return target("VideoTimetable", {{u"title"_qs, u"Live"_qs}});
    if (flag == "7") return target("FolderCourseById", {{u"id"_qs, itemId}});
    // An id that is empty or "0" stands for no single product and opens the store; an id of "42"
    // opens that product.
    if (flag == "20") {
        if (itemId.isEmpty() || itemId == u"0") return target("Store", {{u"showAppBar"_qs, true}});
        return target("ProductInfoById", {{u"id"_qs, itemId}});
    }
    if (flag == "25")
        return target("TestPassScreen", {{u"title"_qs, u"Test Pass"_qs}, {u"showAppBar"_qs, true}});
    if (flag == "11") return target("Notes2", {{u"title"_qs, u"Notes 2"_qs}, {u"showAppBar"_qs, true}});
    if (flag == "4") return target("CategorizedCourses");
    return std::nullopt;
}

// A banner without a target ignores the tap.
void SliderCard::open() {
    const std::optional<ScreenTarget> target = handleBannerNavigation();
    if (target) routeOf(*target).open(this);
}

}  // namespace app

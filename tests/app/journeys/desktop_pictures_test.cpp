#include <QScrollArea>
#include <gtest/gtest.h>

#include "app/screens/community/add_discusstion.h"
#include "app/screens/community/feed_card.h"
#include "app/screens/course/content_tile.h"
#include "app/screens/store/order_forms.h"
#include "app/screens/store/product_info.h"
#include "tests/app/journeys/journey.h"

using namespace app;
using namespace std::chrono_literals;

namespace journeys {
namespace {

// The screens a desktop window lays out otherwise than a phone, on scripts/run's data at the two
// common desktop sizes, saved to build/artefacts/desktop/<screen>_<width>x<height>.png for a person
// to look at: home's testimonials, the quality sheet, the payment sheet, the feed, the invoices, the
// product page, the delivery form and the doubt form. Each screen is reached as a student reaches it, from
// home.
class DesktopPictures : public Journey {
protected:
    void walk(QSize size) {
        ASSERT_TRUE(startSignedIn(size)) << where();
        const int home = nav()->depth();
        const QString suffix = u"_%1x%2"_qs.arg(size.width()).arg(size.height());
        const auto save = [&](const QString& name) {
            testing_support::spin(400ms);  // a sheet or page slides in
            shots << program_walk::shoot(*root, u"desktop"_qs, name + suffix);
        };

        // Home's testimonials, scrolled into view.
        QWidget* testimonials = nullptr;
        ASSERT_TRUE(testing_support::waitUntil(
            [&] {
                testimonials = nav()->topRoute()->findChild<QWidget*>(u"testimonialCarousel"_qs);
                return testimonials && testimonials->isVisible();
            },
            15s))
            << where();
        for (QWidget* above = testimonials->parentWidget(); above; above = above->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(above)) area->ensureWidgetVisible(testimonials);
        save(u"home_testimonials"_qs);

        // The lecture offers its qualities in a sheet before it plays.
        ASSERT_TRUE(tapHomeTile("My Courses")) << where();
        ASSERT_TRUE(tap(u"View Course"_qs, u"PO Prelims 2027"_qs)) << where();
        ASSERT_TRUE(tap(u"Content"_qs)) << where();
        ContentTile* lecture = contentTile(u"Orientation lecture"_qs);
        ASSERT_NE(lecture, nullptr) << where();
        clickWidget(lecture);
        ASSERT_TRUE(sees(u"Select Quality"_qs, 20s)) << where();
        save(u"quality_sheet"_qs);
        backTo(home);

        // A note's "Buy Now": its payment sheet.
        ASSERT_TRUE(tapHomeTile("Study Material") && tapTab(u"Notes"_qs)) << where();
        ASSERT_TRUE(tap(u"Buy Now"_qs, u"Geometry Formula Sheet"_qs)) << where();
        ASSERT_TRUE(sees(u"₹ 49.0"_qs)) << where();
        save(u"payment_sheet"_qs);
        backTo(home);

        // The store's study kit, then its delivery form.
        ASSERT_TRUE(tapHomeTile("Study Material") && tapTab(u"Store"_qs)) << where();
        ASSERT_TRUE(tap(u"Buy Now"_qs, u"Complete Study Kit"_qs)) << where();
        ASSERT_TRUE(waitForTop<ProductInfo>() && sees(u"₹1199"_qs)) << where();
        save(u"product_page"_qs);
        ASSERT_TRUE(tap(u"Place Order"_qs)) << where();
        ASSERT_TRUE(waitForTop<DeliveryOrderForm>()) << where();
        save(u"delivery_form"_qs);
        backTo(home);

        ASSERT_TRUE(tapDrawerEntry(u"Feed"_qs)) << where();
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return !nav()->topRoute()->findChildren<FeedCard*>().isEmpty(); }, 15s))
            << where();
        save(u"feed"_qs);
        backTo(home);

        ASSERT_TRUE(tapDrawerEntry(u"Invoices"_qs)) << where();
        ASSERT_TRUE(sees(u"PO Prelims 2027"_qs)) << where();
        save(u"invoices"_qs);
        backTo(home);

        ASSERT_TRUE(tapDrawerEntry(u"My Doubts"_qs)) << where();
        auto* add = nav()->topRoute()->findChild<QWidget*>(u"addDiscussionButton"_qs);
        ASSERT_NE(add, nullptr) << where();
        clickWidget(add);
        ASSERT_TRUE(waitForTop<AddDiscusstion>() && sees(u"Choose Exam"_qs)) << where();
        save(u"doubt_form"_qs);
        backTo(home);
    }
};

TEST_F(DesktopPictures, At1280x800) { walk({1280, 800}); }

TEST_F(DesktopPictures, At1920x1080) { walk({1920, 1080}); }

}  // namespace
}  // namespace journeys

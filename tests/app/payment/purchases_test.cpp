#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/api/security.h"
#include "app/blocs/payment/purchases_bloc.h"
#include "app/screens/payment/my_purchases.h"
#include "app/screens/payment/purchases_card.h"
#include "app/screens/payment/qr_code_payment_screen.h"
#include "app/screens/payment/refer_and_earn_screen.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/course_purchase_routes.h"
#include "app/screens/routes/payment_routes.h"
#include "app/screens/routes/web_routes.h"
#include "app/helpers/export_service.h"
#include "app/ui/image_builder.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/state_pane.h"
#include "tools/sandbox/field_cipher.h"
#include "tests/app/payment/payment_fixture.h"
#include "tests/app/support/screen_stand_in.h"

namespace purchases_test {
namespace {

using namespace app;
using Json = nlohmann::ordered_json;

// Used both to serve the list and to count its requests, so a reload shows up as one more request
// on this path.
constexpr const char* kListPath = "get/get_all_purchases";

// Builds a course that can be extended and has no instalments, then lays the given fields over it.
// A field passed in replaces the default of the same key and the others stay:
// course({{"extended_validity", "0"}}) still has the price "999", so a case differs from the
// default in just the field it names.
Json course(Json fields = Json::object()) {
    Json course{{"id", "701"},
                {"type", "COURSE"},
                {"course_name", "PO Prelims 2027"},
                {"exam_name", "Banking"},
                {"course_thumbnail", ""},
                {"extended_validity", "6"},
                {"extended_validity_price", "999"},
                {"showemipay", "0"},
                {"currency", "INR"}};
    for (auto& [key, value] : fields.items()) course[key] = value;
    return course;
}

MyPurchaseDataModel purchase(Json fields) { return MyPurchaseDataModel::fromJson(fields); }

class PurchasesTest : public payment_test::PaymentTest {
protected:
    void SetUp() override {
        PaymentTest::SetUp();
        const auto& keys = Security::settingsKeys();
        // The tests serve links as {{cipher:...}} and expect the plain address to come out of the
        // app, so the server has to work with the same key and IV as the app's settings. The key
        // goes over as plain text, the IV as base64 text.
        server.setFieldCipher(
            sandbox::FieldCipher(keys.cipherKey.toStdString(), keys.signingIv.toBase64().toStdString()));
    }
    // The status goes both into the JSON envelope and into the HTTP reply, so serve(nullptr, 500)
    // fails at both levels. A test that needs the two to differ has to call answer() itself, as
    // the cancellation test does.
    void serve(Json data, int status = 200) {
        answer("GET", kListPath, Json{{"status", status}, {"msg", "ok"}, {"data", std::move(data)}}, {},
               status);
    }
    // Returns once the pane has left its loading view, whatever came instead: the list, the empty
    // view or an error. The result of the wait is not returned, so callers check the pane or the
    // cards themselves.
    MyPurchases* openList() {
        auto* screen = openScreen(new MyPurchases(u"Invoices"_qs), u"MyPurchases"_qs);
        // The loading view is told by its object name. Waiting for it to go, and not for a card to
        // come, lets the same helper serve the cases that end without any card.
        settle([screen] { return screen->pane()->current()->objectName() != u"loadingView"_qs; });
        idle();
        return screen;
    }
    std::vector<PurchasesCard*> cards(MyPurchases* screen) {
        // A card released with deleteLater stays a child of the screen until its deferred delete
        // is handled, and findChildren would still return it. Handling those events first keeps
        // the cards of an earlier load out of the result.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<PurchasesCard*> found = screen->findChildren<PurchasesCard*>();
        return {found.begin(), found.end()};
    }
    // The screen another feature was opened with, and its arguments.
    bool opened(const QString& name, QVariantMap* args = nullptr) {
        const bool ok = settle([&] { return nav.topRouteName() == name; });
        if (ok && args && placeholderOnTop()) *args = placeholderOnTop()->args();
        return ok;
    }

    testing_support::ScreenStandIn<MyWebViewRoute> webPage;
    // The route of R on top once it opened, or null.
    template <class R>
    const R* openedRoute() {
        const bool ok = settle([&] { return nav.topRouteName() == R::name; });
        return ok && placeholderOnTop() ? placeholderOnTop()->template route<R>() : nullptr;
    }
    testing_support::ScreenStandIn<app::CertificateRoute> certificate;
    testing_support::ScreenStandIn<app::InstallmentRoute> installment;
};

TEST_F(PurchasesTest, TheListFollowsTheAnswer) {
    const struct {
        const char* name;
        std::function<void()> serve;
        // A class name, compared through the widget's meta-object, because the view is of a
        // different type in each outcome.
        const char* shows;
        std::size_t cards;
    } cases[] = {
        {"no data",
         [this] {
             // Here the envelope has no "data" key at all, while the next case sends an empty
             // array. Both have to end in the same empty view.
             answer("GET", kListPath, Json{{"status", 200}, {"msg", "none"}});
         },
         "app::NoData", 0},
        {"an empty list", [this] { serve(Json::array()); }, "app::NoData", 0},
        {"two purchases in order",
         [this] {
             // The two purchases carry their title in different places: the first in the course's
             // course_name, the second in the test series' title. Different titles also let the
             // order of the cards be checked.
             serve(Json::array(
                 {Json{{"purchaseid", "1"}, {"coursedt", Json::array({course()})}},
                  Json{{"purchaseid", "2"}, {"testseriesdt", Json::array({{{"title", "Mock 10"}}})}}}));
         },
         "QAbstractScrollArea", 2},
        {"a server failure", [this] { serve(nullptr, 500); }, "QLabel", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the requests of the case before, so that the count further down speaks for this
        // opening alone.
        server.clearRequests();
        c.serve();
        auto* screen = openList();
        ASSERT_TRUE(screen->pane()->current());
        QWidget* view = screen->pane()->current();
        // inherits() also accepts a derived class, so a QScrollArea passes for
        // "QAbstractScrollArea". The class name is printed on failure to show which view came
        // instead.
        EXPECT_TRUE(view->inherits(c.shows) ||
                    QString::fromLatin1(view->metaObject()->className()) == QString::fromLatin1(c.shows))
            << view->metaObject()->className();
        const auto shown = cards(screen);
        // An ASSERT, since the lines below index into the vector and must not run with fewer
        // cards.
        ASSERT_EQ(shown.size(), c.cards);
        if (c.cards == 2) {
            EXPECT_EQ(child<QLabel>(shown[0], u"purchaseTitle"_qs)->text(), u"PO Prelims 2027"_qs);
            EXPECT_EQ(child<QLabel>(shown[1], u"purchaseTitle"_qs)->text(), u"Mock 10"_qs);
        }
        const auto asked = requestsOf(kListPath);
        // One opening sends one list request, and its only field is the user's id. A second
        // request here would mean that the screen loads twice.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(fieldNames(asked.front()), std::vector<std::string>{"userid"});
        nav.pop();
        // The next case opens a new list on the same stack, so the old one has to be off it first.
        settle([this] { return nav.topRouteName() == u"Below"_qs; });
        idle();
    }
}

// On a wide window the cards stand side by side: one across a desktop's width would draw its
// picture a screen high.
TEST_F(PurchasesTest, CardsStandSideBySideOnAWideWindow) {
    // The width is set before the list opens, so the cards are laid out for a wide window from the
    // start.
    nav.resize(1280, 800);
    serve(Json::array({Json{{"purchaseid", "1"}, {"coursedt", Json::array({course()})}},
                       Json{{"purchaseid", "2"}, {"coursedt", Json::array({course()})}}}));
    auto* screen = openList();
    ASSERT_TRUE(settle([&] { return cards(screen).size() == 2; }));
    const auto shown = cards(screen);
    // Both corners are mapped into the screen's coordinates, because a card's own y counts from
    // its parent. Equal values mean that the two share a row.
    EXPECT_EQ(shown[0]->mapTo(screen, QPoint()).y(), shown[1]->mapTo(screen, QPoint()).y());
    // The window is 800 high, so a picture below 300 leaves room for the rest of the card. A card
    // stretched over the full 1280 would fail here.
    EXPECT_LT(child<QWidget>(shown[0], u"purchasePicture"_qs)->height(), 300);
}

TEST_F(PurchasesTest, WhatACardOffers) {
    // The card's decisions are static functions of the purchase model, so this table needs neither
    // a server nor a screen. A purchase given as an empty object must offer nothing, which covers
    // fields that are absent altogether.
    const struct {
        const char* name;
        Json purchase;
        // Either sign is enough for the invoice button: is_invoice_signed "1" with a blank link,
        // or a link without that flag.
        bool invoice;
        bool certificate;
        // The length of the extension on offer, where 0 means none. The default course gives 6
        // from "extended_validity": "6" and the price "999"; a validity of "0", a price of "-1" or
        // a validity of "six" each turns it into 0.
        double months;
        // Follows showemipay: the default course has "0", and only the case that sets "1" expects
        // the button.
        bool installment;
        // The status picks one of three parts: ACTIVE gives the cancel button, PAUSED the end
        // date, and ENDED or no status neither of them.
        PurchasesCard::SubscriptionPart subscription;
    } cases[] = {
        {"nothing at all", Json::object(), false, false, 0, false, PurchasesCard::SubscriptionPart::none},
        {"signed invoice with a blank link",
         {{"invoice_url", ""}, {"is_invoice_signed", "1"}},
         true,
         false,
         0,
         false,
         PurchasesCard::SubscriptionPart::none},
        {"invoice and certificate",
         {{"invoice_url", "x:y"}, {"certificate_url", "c:d"}},
         true,
         true,
         0,
         false,
         PurchasesCard::SubscriptionPart::none},
        {"extendable course with instalments",
         {{"coursedt", Json::array({course({{"showemipay", "1"}})})}},
         false,
         false,
         6,
         true,
         PurchasesCard::SubscriptionPart::none},
        {"validity 0",
         {{"coursedt", Json::array({course({{"extended_validity", "0"}})})}},
         false,
         false,
         0,
         false,
         PurchasesCard::SubscriptionPart::none},
        {"price -1",
         {{"coursedt", Json::array({course({{"extended_validity_price", "-1"}})})}},
         false,
         false,
         0,
         false,
         PurchasesCard::SubscriptionPart::none},
        {"validity no number",
         {{"coursedt", Json::array({course({{"extended_validity", "six"}})})}},
         false,
         false,
         0,
         false,
         PurchasesCard::SubscriptionPart::none},
        {"ended",
         {{"subscription_status", "ENDED"}},
         false,
         false,
         0,
         false,
         PurchasesCard::SubscriptionPart::none},
        {"active",
         {{"subscription_status", "ACTIVE"}},
         false,
         false,
         0,
         false,
         PurchasesCard::SubscriptionPart::cancel},
        {"paused",
         {{"subscription_status", "PAUSED"}},
         false,
         false,
         0,
         false,
         PurchasesCard::SubscriptionPart::endDate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Goes through fromJson like served data, so the text values of the table, such as "six",
        // are read by the model's own parsing.
        const MyPurchaseDataModel p = purchase(c.purchase);
        EXPECT_EQ(PurchasesCard::showsInvoice(p), c.invoice);
        EXPECT_EQ(PurchasesCard::showsCertificate(p), c.certificate);
        EXPECT_EQ(PurchasesCard::extensionMonths(p), c.months);
        EXPECT_EQ(PurchasesCard::showsInstallment(p), c.installment);
        EXPECT_EQ(PurchasesCard::subscriptionPart(p), c.subscription);
    }
    // The time of day is dropped and the month written out: "2027-03-05 10:00:00" becomes "05
    // March 2027". The text begins with a space, which belongs to the expected value.
    EXPECT_EQ(PurchasesCard::endDateText(purchase({{"enddatetime", "2027-03-05 10:00:00"}})),
              u" Subscription will end on 05 March 2027"_qs);
    // A date that cannot be read gives an empty text and not a sentence with a hole in it.
    EXPECT_EQ(PurchasesCard::endDateText(purchase({{"enddatetime", "soon"}})), QString());
}

// A purchase without a course shows no course title, no extension and no instalment, and the
// placeholder picture; an active subscription shows its cancel button and never the end date.
TEST_F(PurchasesTest, ACardShowsOnlyWhatItsPurchaseHas) {
    // The purchase has an end date as well as the ACTIVE status, so a missing end date below is
    // the status's doing and not due to absent data.
    serve(Json::array({Json{
        {"purchaseid", "5"}, {"subscription_status", "ACTIVE"}, {"enddatetime", "2027-03-05 10:00:00"}}}));
    auto* screen = openList();
    const auto shown = cards(screen);
    ASSERT_EQ(shown.size(), 1u);
    // child() gives null for a part the card did not build, which is what these checks look for; a
    // part that exists but is hidden would not pass.
    EXPECT_FALSE(child<QLabel>(shown[0], u"purchaseTitle"_qs));
    EXPECT_FALSE(child<QWidget>(shown[0], u"extendPurchase"_qs));
    EXPECT_FALSE(child<QWidget>(shown[0], u"payInstallment"_qs));
    EXPECT_FALSE(child<QWidget>(shown[0], u"subscriptionEnd"_qs));
    EXPECT_TRUE(child<QWidget>(shown[0], u"cancelSubscription"_qs));
    // With no course there is no thumbnail either, yet the picture widget is still there and shows
    // its placeholder.
    EXPECT_TRUE(child<ImageBuilder>(shown[0], u"purchasePicture"_qs)->showsPlaceholder());
}

TEST_F(PurchasesTest, InvoicesOpenInTheAppOrSayWhy) {
    // The server's own link for a signed invoice. It differs from the addresses in the other
    // cases, so the address that opens tells which way was taken.
    answer("GET", "purchases/generate-invoice-url",
           Json{{"status", 200}, {"data", {{"url", "https://invoices.example/signed/7"}}}},
           Json{{"purchaseId", "7"}});
    const struct {
        const char* name;
        Json purchase;
        QString opens;    // the address MyWebView gets
        QString message;  // else the message
    } cases[] = {
        {"signed: the server makes the link",
         {{"purchaseid", "7"}, {"is_invoice_signed", "1"}, {"invoice_url", ""}},
         u"https://invoices.example/signed/7"_qs,
         {}},
        {"enciphered link",
         {{"purchaseid", "8"}, {"invoice_url", "{{cipher:https://invoices.example/8.pdf}}"}},
         u"https://invoices.example/8.pdf"_qs,
         {}},
        {"a link that deciphers to nothing",
         {{"purchaseid", "9"}, {"invoice_url", "{{cipher:}}"}, {"is_invoice_signed", "0"}},
         {},
         PurchaseActionsBloc::kInvalidInvoice},
        {"a link that is no cipher",
         {{"purchaseid", "10"}, {"invoice_url", "not a cipher"}},
         {},
         PurchaseActionsBloc::kInvoiceError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a list of one purchase, so the card at index 0 is the one under test.
        serve(Json::array({c.purchase}));
        auto* screen = openList();
        // at() throws when the list came up empty, where [] would read outside the vector.
        auto* button = child<QWidget>(cards(screen).at(0), u"viewInvoice"_qs);
        ASSERT_TRUE(button);
        click(button);
        // A case expects either an address or a message. An empty address stands for the failing
        // cases, in which the user has to stay on the list.
        if (!c.opens.isEmpty()) {
            ASSERT_TRUE(opened(u"MyWebView"_qs));
            ASSERT_TRUE(placeholderOnTop()->route<MyWebViewRoute>());
            EXPECT_EQ(placeholderOnTop()->route<MyWebViewRoute>()->url, c.opens);
        } else {
            EXPECT_EQ(takeMessage(), c.message);
            EXPECT_EQ(nav.topRouteName(), u"MyPurchases"_qs);
        }
        while (nav.depth() > 1) nav.pop();
        // Popping down to depth 1 removes the web page as well as the list, so both outcomes leave
        // the same starting point.
        settle([this] { return nav.topRouteName() == u"Below"_qs; });
        idle();
    }
    // Requests are not cleared between the cases here, so this one count covers all four invoices.
    EXPECT_EQ(requestsOf("purchases/generate-invoice-url").size(), 1u) << "only the signed invoice asks";
}

TEST_F(PurchasesTest, ACertificateOpensDeciphered) {
    // The link is served enciphered and the route must carry it in plain form, so the card's
    // action deciphers it before the certificate screen is opened.
    serve(Json::array({Json{{"certificate_url", "{{cipher:https://certificates.example/7}}"}}}));
    auto* screen = openList();
    click(child<QWidget>(cards(screen).at(0), u"viewCertificate"_qs));
    const auto* shown = openedRoute<app::CertificateRoute>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->url, u"https://certificates.example/7"_qs);
}

// Cancelling asks first; only an accepted cancellation reloads the list, and a refusal says the
// server's words.
TEST_F(PurchasesTest, CancellingASubscriptionAsksAndChecksTheAnswer) {
    // The two refusals differ in where the failure sits: one is an HTTP 200 whose envelope says
    // 400, the other an HTTP 403. Looking at the HTTP status alone would take the first for a
    // success.
    const struct {
        const char* name;
        bool confirm;
        Json reply;
        int http;
        QString message;
        // List requests counted from the opening on: 1 means no reload, 2 means the list was asked
        // for again after the cancellation.
        std::size_t loads;
    } cases[] = {
        {"not confirmed", false, nullptr, 200, {}, 1},
        {"refused in the envelope", true, Json{{"status", 400}, {"message", "Subscription is locked"}}, 200,
         u"Subscription is locked"_qs, 1},
        {"refused by HTTP", true, Json{{"status", 403}, {"message", "Not your subscription"}}, 403,
         u"Not your subscription"_qs, 1},
        {"accepted", true, Json{{"status", 200}, {"message", "Cancelled"}}, 200, {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        // itemtypeid 1 together with folder_wise_course "1" must go out as item type "10", so the
        // raw type of the purchase is not what the request carries.
        serve(Json::array({Json{{"itemid", "701"},
                                {"itemtypeid", 1},
                                {"folder_wise_course", "1"},
                                {"subscription_status", "ACTIVE"}}}));
        // The unconfirmed case has a null reply and gets no cancel answer, as nothing should ask
        // for one.
        if (!c.reply.is_null()) answer("POST", "ytsubscription/cancel-subscription", c.reply, {}, c.http);
        auto* screen = openList();
        click(child<QWidget>(cards(screen).at(0), u"cancelSubscription"_qs));
        // The confirmation is a route of its own on the navigation stack, so its buttons are
        // looked up in the top route and not in the list screen.
        ASSERT_TRUE(settle([this] { return nav.topRouteName() == u"cancelSubscriptionDialog"_qs; }));
        EXPECT_TRUE(requestsOf("ytsubscription/cancel-subscription").empty()) << "nothing before the answer";
        click(child<QPushButton>(nav.topRoute(),
                                 c.confirm ? u"cancelSubscriptionYes"_qs : u"cancelSubscriptionNo"_qs));
        if (c.confirm) {
            ASSERT_TRUE(settle([this] { return !requestsOf("ytsubscription/cancel-subscription").empty(); }));
            // Compared as a whole object, so an extra field in the request fails the test as much
            // as a wrong one.
            const Json body = Json::parse(requestsOf("ytsubscription/cancel-subscription").front().body);
            EXPECT_EQ(body, (Json{{"item_id", "701"}, {"item_type", "10"}})) << "a folder course is type 10";
        }
        if (!c.message.isEmpty()) {
            EXPECT_EQ(takeMessage(), c.message);
        }
        idle();
        // With loads at 1 this wait is over at once. The idle() after it gives an unwanted second
        // load the chance to arrive before the exact count is checked.
        settle([&] { return requestsOf(kListPath).size() >= c.loads; });
        idle();
        EXPECT_EQ(requestsOf(kListPath).size(), c.loads);
        EXPECT_EQ(nav.topRouteName(), u"MyPurchases"_qs) << "no loader left open";
        nav.pop();
        settle([this] { return nav.topRouteName() == u"Below"_qs; });
        idle();
    }
}

TEST_F(PurchasesTest, ExtendAndInstalmentOpenTheirScreens) {
    testing_support::ScreenStandIn<app::HandlePurchaseRoute> payment;
    // The first course can be extended and paid in instalments. The second shows its instalment
    // button too, but has allow_payment "0", which must be noticed on the click.
    serve(Json::array(
        {Json{{"coursedt", Json::array({course({{"showemipay", "1"},
                                                {"folder_wise_course", "1"},
                                                {"price_kicker", "18"},
                                                {"vexel_price", nullptr}})})}},
         Json{{"coursedt", Json::array({course({{"showemipay", "1"}, {"allow_payment", "0"}})})}}}));
    auto* screen = openList();
    const auto shown = cards(screen);
    ASSERT_EQ(shown.size(), 2u);
    auto* extend = child<QWidget>(shown[0], u"extendPurchase"_qs);
    ASSERT_TRUE(extend);
    click(extend);
    const auto* purchase = openedRoute<app::HandlePurchaseRoute>();
    ASSERT_TRUE(purchase);
    // A copy of the model, so the checks do not depend on the route staying open.
    const auto model = purchase->model;
    EXPECT_EQ(model.itemId, "701");
    // folder_wise_course "1" makes the item a folder course, though the course's own type says
    // "COURSE".
    EXPECT_EQ(model.itemType, PaymentItemType::folderCourse);
    // The amount is extended_validity_price, the price of the extension.
    EXPECT_EQ(model.amount, "999");
    EXPECT_EQ(model.kicker, "18");
    // A JSON null arrives as the text "null", not as an empty string.
    EXPECT_EQ(model.vexelPrice, "null");
    EXPECT_TRUE(model.isExtended);
    // An extension is sold on its own, so none of the three kinds of plan may come along.
    EXPECT_FALSE(model.coursePricingPlan || model.subscriptionPlan || model.selectedInstallmentPlans);
    // Back on the list, it loads again: the cards are new ones.
    std::size_t loads = requestsOf(kListPath).size();
    nav.pop();
    ASSERT_TRUE(settle([&] { return requestsOf(kListPath).size() > loads; }));
    idle();
    ASSERT_TRUE(settle([&] { return nav.topRouteName() == u"MyPurchases"_qs && cards(screen).size() == 2; }));
    idle();
    // The cards are fetched anew: those in shown belong to the load before and may be gone by now.
    click(child<QWidget>(cards(screen).at(0), u"payInstallment"_qs));
    ASSERT_TRUE(opened(u"InstallmentScreen"_qs));
    // The same steps again for the way back from the instalment screen, which has to reload the
    // list as well.
    loads = requestsOf(kListPath).size();
    nav.pop();
    ASSERT_TRUE(settle([&] { return requestsOf(kListPath).size() > loads; }));
    idle();
    ASSERT_TRUE(settle([&] { return nav.topRouteName() == u"MyPurchases"_qs && cards(screen).size() == 2; }));
    idle();
    click(child<QWidget>(cards(screen).at(1), u"payInstallment"_qs));
    // The second card's button is there, but the click ends in this message and opens no
    // instalment screen.
    EXPECT_EQ(takeMessage(), u"Payment is disabled for this course"_qs);
}

class CertificateExportTest : public PurchasesTest {
protected:
    // The dialog is looked for among the screen's children by the export service's name for it.
    // The result is null when it does not appear in time, so callers assert on it.
    QFileDialog* saveDialog(CertificateScreen* screen) {
        const QString name = QString::fromLatin1(ExportService::kDialogName);
        settle([&] { return screen->findChild<QFileDialog*>(name) != nullptr; });
        return screen->findChild<QFileDialog*>(name);
    }
    // The text of the dialog message that follows the export, or "" when none came by the time its
    // work has ended (a cancelled export shows nothing, and waiting longer would only time out).
    QString dialogText() {
        idle();
        // "Below" and the certificate screen make a depth of 2, so a message dialog shows as a
        // depth of 3 or more.
        if (nav.depth() <= 2) return {};
        QStringList texts;
        for (auto* label : nav.topRoute()->findChildren<QLabel*>()) texts << label->text();
        // The texts of all labels are joined, so the caller can search for a message without
        // knowing which label holds it.
        return texts.join(u"|"_qs);
    }
};

TEST_F(CertificateExportTest, ExportSavesCancelsOrFails) {
    // Only this file has a route on the server. The failing case asks for files/missing.pdf, which
    // none is set up for, so its download cannot succeed.
    server.addRoute("GET", "files/certificate.pdf",
                    sandbox::SandboxResponse::text("%PDF-1.4 certificate", "application/pdf"));
    QTemporaryDir target;
    const struct {
        const char* name;
        std::string link;
        bool save;
        // The expected dialog text, empty when no dialog may appear. For a saved file it ends with
        // the full path chosen in the dialog.
        QString says;
    } cases[] = {
        {"saved", "files/certificate.pdf", true, CertificateScreen::kExported + target.filePath(u"c.pdf"_qs)},
        {"cancelled", "files/certificate.pdf", false, {}},
        {"failing", "files/missing.pdf", true, CertificateScreen::kExportFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what an earlier case saved. Otherwise the save dialog could stop to ask about
        // overwriting, and the check after the loop would find the file of the first case. That
        // check speaks for the failing case because it comes last.
        QFile::remove(target.filePath(u"c.pdf"_qs));
        auto* screen = openScreen(new CertificateScreen(QString::fromStdString(server.baseUrl() + c.link)),
                                  u"CertificateScreen"_qs);
        click(child<QWidget>(screen, u"exportCertificate"_qs));
        QFileDialog* dialog = saveDialog(screen);
        ASSERT_TRUE(dialog);
        if (c.save) {
            // fileNameEdit is the object name Qt's own file dialog gives its name field. A full
            // path typed there also decides the folder.
            dialog->findChild<QLineEdit*>(u"fileNameEdit"_qs)->setText(target.filePath(u"c.pdf"_qs));
            // accept() is protected in QFileDialog but public in QDialog. As it is virtual, the
            // call through the base class still runs the file dialog's own version, as its Save
            // button would.
            static_cast<QDialog*>(dialog)->accept();
        } else {
            dialog->reject();
        }
        // The export goes on after the dialog has closed, so its end is awaited before the message
        // is read.
        ASSERT_TRUE(settle([screen] { return !screen->exportRunning(); }));
        const QString shown = dialogText();
        // The expected text is trimmed because the label may show it without its outer spaces, and
        // it is searched for since other labels are joined in.
        if (c.says.isEmpty())
            EXPECT_EQ(shown, QString());
        else
            EXPECT_TRUE(shown.contains(c.says.trimmed())) << shown.toStdString();
        while (nav.depth() > 1) nav.pop();
        idle();
    }
    EXPECT_FALSE(QFile::exists(target.filePath(u"c.pdf"_qs))) << "the failed export wrote nothing";
}

// The names the drawer gives and the route the sheet opens lead to the real screens.
TEST_F(PurchasesTest, TheDrawersNamesAndTheSheetsRouteOpenTheRealScreens) {
    // The purchase list built below may ask for its data, so an answer is ready.
    serve(Json::array());
    const struct {
        const char* name;
        std::function<QWidget*()> make;
        const char* type;
    } cases[] = {
        {"MyPurchases",
         [] {
             return app::routeOf({u"MyPurchases"_qs, {{u"title"_qs, u"Invoices"_qs}}}).make();
         },
         "app::MyPurchases"},
        {"ReferAndEarnScreen",
         [] {
             return app::routeOf({u"ReferAndEarnScreen"_qs, {}}).make();
         },
         "app::ReferAndEarnScreen"},
        {"QRCodePaymentScreen",
         [] { return app::screenFor(app::QRCodePaymentRoute{.model = item("1", "10")}); },
         "app::QRCodePaymentScreen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These screens are not put on the navigation stack, so the test owns them and deletes
        // each at the end of its round.
        std::unique_ptr<QWidget> screen(c.make());
        ASSERT_TRUE(screen);
        EXPECT_STREQ(screen->metaObject()->className(), c.type);
        // Lets work the screen began on being built finish while the screen still exists.
        idle();
    }
}

}  // namespace
}  // namespace purchases_test

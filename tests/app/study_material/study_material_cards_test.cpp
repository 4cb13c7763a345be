#include <QVBoxLayout>

#include "app/helpers/url_launcher.h"
#include "app/models/common_payment_model.h"
#include "app/models/dynamic_notes_data_model.h"
#include "app/screens/routes/web_routes.h"
#include "app/screens/study_material/books_card.h"
#include "app/screens/study_material/notes_card.h"
#include "app/screens/routes/payment_routes.h"
#include "tests/app/study_material/study_material_fixture.h"

namespace study_material_test {
namespace {

using app::BooksCard;
using app::NotesCard;

class StudyMaterialCardsTest : public StudyMaterialTest {
protected:
    // These tests read what "Buy" hands over; the payment sheet itself is the payment tests' own.
    testing_support::ScreenStandIn<app::HandlePurchaseRoute> payment;
    // `card` inside a page of its own, so that what it opens lands on the navigator.
    template <typename T>
    T* show(T* card) {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        // Makes the page the card's parent, so the returned pointer is good only as long as the
        // page exists. The stretch below keeps the card from being spread over the whole height.
        column->addWidget(card);
        column->addStretch();
        openScreen(page, u"CardPage"_qs);
        return card;
    }
    static app::StudyMaterialData item(Json fields) {
        // The id is fixed at "7", which is why the tests expect id "7" and title "Item 7".
        return app::StudyMaterialData::fromJson(material("7", std::move(fields)));
    }
    // The route a card opened last; empty when it opened none.
    QString opened() const {
        auto* placeholder = placeholderOnTop();
        return placeholder ? nav.topRouteName() : QString();
    }
    // The record "Buy" handed over.
    app::CommonPaymentModel bought() const {
        const auto* purchase = openedRoute<app::HandlePurchaseRoute>();
        // An empty model stands for no purchase, so the tests assert `opened()` first; otherwise a
        // missing route would look like a set of wrong fields.
        return purchase ? purchase->model : app::CommonPaymentModel();
    }
};

TEST_F(StudyMaterialCardsTest, ANoteOpensWhenBoughtOrPricedAtNothingElseOffersBuyNow) {
    struct Case {
        Json fields;
        bool open;
    };
    // Empty and null prices count as nothing to pay, just like "0". With a price of 49, only the
    // purchase opens the note.
    const Case cases[] = {
        {{{"price", "0"}}, true},
        {{{"price", ""}}, true},
        {{{"price", nullptr}}, true},
        {{{"price", "49"}, {"purchased_status", "1"}}, true},
        {{{"price", "49"}}, false},
        // Free status alone does not open a notes card; only the price and the purchase count.
        {{{"price", "49"}, {"free_status", "1"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        const NotesCard::Item note = NotesCard::Item::from(item(c.fields));
        EXPECT_EQ(NotesCard::isOpen(note), c.open);
        NotesCard card(note, app::NoteCardType::notes);
        // The buy button exists exactly when the note is closed, so the card and `isOpen` have to
        // agree on every row.
        EXPECT_EQ(card.buyButton() != nullptr, !c.open);
    }
}

TEST_F(StudyMaterialCardsTest, AnOpenNoteOpensTheViewerAndAClosedOneOnlyBuys) {
    auto* open =
        show(new NotesCard(NotesCard::Item::from(item({{"price", "0"},
                                                       {"pdf_link", "https://cdn.example/n.pdf"},
                                                       {"pdf_summary_link", "https://cdn.example/s"}}))));
    click(open);
    ASSERT_EQ(opened(), u"MyPDFViewer"_qs);
    const auto* pdf = openedRoute<app::MyPDFViewerRoute>();
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->url, u"https://cdn.example/n.pdf"_qs);
    EXPECT_EQ(pdf->id, u"7"_qs);
    EXPECT_EQ(pdf->title, u"Item 7"_qs);
    EXPECT_EQ(pdf->saveFlag, u"1"_qs);
    EXPECT_EQ(pdf->summaryLink, u"https://cdn.example/s"_qs);
    // A note card fills in the group's type but leaves its name empty, while a book card's demo
    // names it "Others".
    ASSERT_TRUE(pdf->group);
    EXPECT_EQ(pdf->group->type, "others");
    EXPECT_TRUE(pdf->group->name.empty());
    // Takes the viewer off the stack, so that the next card's page is judged from a card page and
    // not from a leftover viewer.
    nav.pop();

    auto* closed = show(new NotesCard(NotesCard::Item::from(item({{"price", "49"}}))));
    click(closed);
    EXPECT_EQ(nav.topRouteName(), u"CardPage"_qs);  // a tap does nothing
    click(closed->buyButton());
    ASSERT_EQ(opened(), u"PaymentHelper.handlePurchase"_qs);
    const auto model = bought();
    EXPECT_EQ(model.itemType, app::PaymentItemType::dynamicNotes);
    EXPECT_EQ(model.itemId, "7");
    EXPECT_EQ(model.amount, "49");
    // The item's image is an empty string, which arrives in the model as no image at all.
    EXPECT_FALSE(model.image);
    EXPECT_EQ(model.kicker, "");
    EXPECT_FALSE(model.allowCouponInput || model.isBookSelected || model.isStudyMaterialSelected);
}

TEST_F(StudyMaterialCardsTest, ABookCardsButtonsFollowPurchaseFreeAndExternal) {
    QList<QUrl> outside;
    // Records the address in place of starting a browser, and returns true to report it as opened.
    // It holds `outside` by reference.
    app::UrlLauncher::setOpener([&](const QUrl& url) {
        outside << url;
        return true;
    });
    const testing_support::ScreenStandIn<app::MyWebViewRoute> webPage;
    struct Case {
        const char* name;
        Json fields;
        bool external;
        QString main;
        QString opens;  // the route the main button opens; empty for the outside browser
        bool price;
    };
    // Unbought books that are not free offer Buy Now, while bought or free ones offer View, which
    // goes to the PDF viewer for a .pdf link and to the web view for a page. An external book for
    // sale also says View but leaves the app; once bought, it opens inside. The price "ninety"
    // still means for sale, but without a price label.
    const Case cases[] = {
        {"for sale",
         {{"price", "99"}, {"pdf_link", "https://x/b.pdf"}},
         false,
         u"Buy Now"_qs,
         u"PaymentHelper.handlePurchase"_qs,
         true},
        {"bought PDF",
         {{"price", "99"}, {"purchased_status", "1"}, {"pdf_link", "https://x/b.pdf"}},
         false,
         u"View"_qs,
         u"MyPDFViewer"_qs,
         false},
        {"bought page",
         {{"price", "99"}, {"purchased_status", "1"}, {"pdf_link", "https://x/book"}},
         false,
         u"View"_qs,
         u"MyWebView"_qs,
         false},
        {"free",
         {{"price", "99"}, {"free_status", "1"}, {"pdf_link", "https://x/b.pdf"}},
         false,
         u"View"_qs,
         u"MyPDFViewer"_qs,
         false},
        {"price not a number",
         {{"price", "ninety"}, {"pdf_link", "https://x/b.pdf"}},
         false,
         u"Buy Now"_qs,
         u"PaymentHelper.handlePurchase"_qs,
         false},
        {"external for sale",
         {{"price", "99"}, {"pdf_link", "https://shop.example/b"}},
         true,
         u"View"_qs,
         QString(),
         false},
        {"external bought page",
         {{"purchased_status", "1"}, {"pdf_link", "https://shop.example/b"}},
         true,
         u"View"_qs,
         u"MyWebView"_qs,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Left uncleared, an address recorded by an earlier row would count against this one.
        outside.clear();
        auto* card = show(new BooksCard(item(c.fields), c.external));
        EXPECT_EQ(card->mainButton()->accessibleName(), c.main);
        EXPECT_EQ(card->priceLabel() != nullptr, c.price);
        if (c.price) {
            EXPECT_EQ(card->priceLabel()->text(), u"₹ 99"_qs);
        }
        click(card->mainButton());
        if (c.opens.isEmpty()) {
            // Opening outside pushes no route, so the card's page stays on top.
            EXPECT_EQ(nav.topRouteName(), u"CardPage"_qs);
            EXPECT_EQ(outside,
                      QList<QUrl>{QUrl(QString::fromStdString(c.fields["pdf_link"].get<std::string>()))});
        } else {
            EXPECT_EQ(opened(), c.opens);
            EXPECT_TRUE(outside.isEmpty());
            // Removes the route the button opened; the pop after the branch then removes the
            // card's page, and each row starts from the same stack.
            nav.pop();
        }
        nav.pop();
    }
    // The opener outlives the test unless it is reset, and it refers to the local `outside`.
    app::UrlLauncher::setOpener(nullptr);
}

TEST_F(StudyMaterialCardsTest, AnExternalLinkOpensOutsideOnlyForTheWeb) {
    QList<QUrl> outside;
    app::UrlLauncher::setOpener([&](const QUrl& url) {
        outside << url;
        return true;
    });
    // Apart from the link, these cards are in the same state as the "external for sale" row above,
    // where an https address does go outside. That leaves the scheme, or the lack of one, as the
    // reason nothing opens.
    for (const char* link : {"file:///etc/passwd", "mailto:a@example.org", "smb://host/share", ""}) {
        SCOPED_TRACE(link);
        auto* card = show(new BooksCard(item({{"price", "99"}, {"pdf_link", link}}), true));
        click(card->mainButton());
        nav.pop();
    }
    // The list is not cleared between links, so this one check covers all four.
    EXPECT_TRUE(outside.isEmpty());
    app::UrlLauncher::setOpener(nullptr);
}

TEST_F(StudyMaterialCardsTest, ViewDemoShowsOnlyWithADemoAndOpensItInTheViewer) {
    // `material` leaves `demo_pdf` empty by default, and an empty address counts as having no
    // demo. The second card is just as unbought, yet its demo opens without a purchase.
    BooksCard without(item({{"price", "99"}}), false);
    EXPECT_EQ(without.demoButton(), nullptr);
    auto* card = show(new BooksCard(item({{"price", "99"}, {"demo_pdf", "https://x/demo.pdf"}}), false));
    ASSERT_TRUE(card->demoButton());
    click(card->demoButton());
    ASSERT_EQ(opened(), u"MyPDFViewer"_qs);
    const auto* pdf = openedRoute<app::MyPDFViewerRoute>();
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->url, u"https://x/demo.pdf"_qs);
    ASSERT_TRUE(pdf->group);
    EXPECT_EQ(pdf->group->name, "Others");
}

TEST_F(StudyMaterialCardsTest, ABookForSaleBuysAsStudyMaterialWithItsImage) {
    auto* card = show(new BooksCard(item({{"price", "99"}, {"image", "https://cdn/x.png"}}), false));
    click(card->mainButton());
    ASSERT_EQ(opened(), u"PaymentHelper.handlePurchase"_qs);
    const auto model = bought();
    // Books are bought as study material, whereas note cards hand over the dynamic notes type. The
    // image is passed on because this item has one.
    EXPECT_EQ(model.itemType, app::PaymentItemType::studyMaterial);
    EXPECT_EQ(model.image, std::optional<std::string>("https://cdn/x.png"));
    EXPECT_EQ(model.title, "Item 7");
}

}  // namespace
}  // namespace study_material_test

/*
 * Draws a book card and decides what its buttons do from three facts: whether the book is
 * viewable, whether it is external, and which optional fields it has. The constructor makes these
 * choices once, for the price line, the main button's text and the demo button. onMain tests the
 * same facts again at the click, so its branches and the button's text have to be changed
 * together.
 */
#include "app/screens/study_material/books_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/helpers/strings.h"
#include "app/helpers/text_style.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/study_material/study_material_routes.h"
#include "app/ui/image_builder.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"

namespace app {
namespace {

// A missing value becomes an empty string, so callers treat an absent field and an empty one
// alike.
QString bookText(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(std::string()));
}

}  // namespace

// Only the exact text "1" counts, and either flag is enough.
bool BooksCard::isViewable(const StudyMaterialData& item) {
    return item.purchasedStatus == "1" || item.freeStatus == "1";
}

bool BooksCard::showsPrice(const StudyMaterialData& item, bool external) {
    if (external || isViewable(item)) return false;
    bool number = false;
    const double price = bookText(item.price).trimmed().toDouble(&number);
    return number && price > 0;
}

BooksCard::BooksCard(StudyMaterialData item, bool external, std::optional<int> maxLines, QWidget* parent)
    : QWidget(parent), m_item(std::move(item)), m_external(external) {
    setObjectName(u"BooksCard"_qs);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    auto* box = new QWidget(this);
    box->setObjectName(u"booksCardBox"_qs);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(
        u"#booksCardBox { background: white; border: 1px solid #D4D4D4; border-radius: 10px; }"_qs);
    outer->addWidget(box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    // From here on the fields are read from m_item, because item was moved into it and its
    // contents can no longer be relied on.
    auto* picture = new ImageBuilder({.photo = bookText(m_item.image), .aspectRatio = 16.0 / 9.0}, box);
    picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(picture);

    auto* heading = new QHBoxLayout;
    auto* title = new QLabel(bookText(m_item.title), box);
    title->setObjectName(u"booksCardTitle"_qs);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(TextStyle{Qt::black, 14, 600}.font());
    if (maxLines) {
        // At most `maxLines` lines, the rest cut with an ellipsis.
        title->setWordWrap(true);
        // Needs the font set above, since the limit is the line count times that font's line
        // spacing: 2 lines at a spacing of 17 give 34 pixels. The tooltip holds the whole title.
        title->setMaximumHeight(*maxLines * QFontMetrics(title->font()).lineSpacing());
        title->setToolTip(title->text());
    } else {
        title->setWordWrap(true);
    }
    heading->addWidget(title, 1);
    if (!m_external) {
        QWidget* share = UIHelper::buildShareWidget(false, bookText(m_item.pdfLink));
        share->setObjectName(u"booksCardShare"_qs);
        share->setProperty("shareType", u"20"_qs);
        heading->addWidget(share, 0, Qt::AlignTop);
    }
    // The heading row belongs to no widget until this call, which makes the box the parent of what
    // the row holds, including the share control that was built without being given one.
    column->addLayout(heading);

    // Without a price line m_price stays null, so callers of priceLabel() must check for that.
    if (showsPrice(m_item, m_external)) {
        m_price = new QLabel(Strings::rupeeSymbol() + u" "_qs + bookText(m_item.price), box);
        m_price->setObjectName(u"booksCardPrice"_qs);
        m_price->setAlignment(Qt::AlignCenter);
        m_price->setFont(TextStyle{Qt::black, 14, 700}.font());
        column->addWidget(m_price);
    } else {
        column->addSpacing(6);
    }

    // Mirrors onMain: "View" for the cases that open the link, the buy text for the one that
    // starts a purchase. The price plays no part in this choice.
    const bool view = isViewable(m_item) || m_external;
    m_main = new PrimaryButton({.onPressed = [this] { onMain(); },
                                .text = view ? u"View"_qs : Strings::buy(u" Now"_qs),
                                .isFullWidth = true},
                               box);
    m_main->setObjectName(u"booksCardMain"_qs);
    column->addWidget(m_main);
    // Depends on the demo link alone, so a bought book keeps its demo button. Without a link
    // m_demo stays null.
    if (!bookText(m_item.demoPdf).isEmpty()) {
        m_demo = new SecondaryButton(
            {.onPressed =
                 [this] {
                     StudyMaterialRoutes::openPdf(
                         this, {bookText(m_item.title), bookText(m_item.id), bookText(m_item.demoPdf),
                                bookText(m_item.saveFlag), bookText(m_item.pdfSummaryLink), u"Others"_qs});
                 },
             .text = u"View Demo"_qs,
             .isFullWidth = true},
            box);
        m_demo->setObjectName(u"booksCardDemo"_qs);
        column->addWidget(m_demo);
    }
    column->addStretch();
}

void BooksCard::onMain() {
    const QString link = bookText(m_item.pdfLink);
    // Tested before m_external, so an external book that is bought or free opens through openPdf
    // or openWebPage like one of our own. Only an external book that is not viewable goes to
    // openOutside.
    if (isViewable(m_item)) {
        // Looks for ".pdf" anywhere in the link, so "notes.pdf?v=2" still counts as a PDF.
        if (link.contains(u".pdf"_qs))
            StudyMaterialRoutes::openPdf(this, {bookText(m_item.title), bookText(m_item.id), link,
                                                bookText(m_item.saveFlag), QString(), u"Others"_qs});
        else
            StudyMaterialRoutes::openWebPage(this, link);
        return;
    }
    if (m_external) {
        StudyMaterialRoutes::openOutside(this, link);
        return;
    }
    // Reached only by a book of our own that is neither bought nor free. The amount is the price
    // text as stored, neither trimmed nor parsed, and a missing price becomes empty text.
    CommonPaymentModel model;
    model.itemId = bookText(m_item.id).toStdString();
    model.itemType = PaymentItemType::studyMaterial;
    model.title = bookText(m_item.title).toStdString();
    model.amount = bookText(m_item.price).toStdString();
    model.image = m_item.image;
    StudyMaterialRoutes::purchase(this, model);
}

}  // namespace app

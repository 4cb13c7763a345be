#include "app/screens/store/store_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/helpers/strings.h"
#include "app/models/download_object.h"
#include "app/screens/screen_registry.h"
#include "app/screens/store/product_thumbnail_slider.h"
#include "app/ui/primary_button.h"

namespace app {

StoreCard::StoreCard(StoreData product, QWidget* parent) : QFrame(parent), m_product(std::move(product)) {
    setObjectName(u"StoreCard"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#StoreCard { background: white; border: 1px solid #E0E0E0; border-radius: 12px; }"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    column->addWidget(new ProductThumbnailSlider(QString::fromStdString(m_product.image), this));
    auto* title = new QLabel(QString::fromStdString(m_product.title), this);
    title->setObjectName(u"storeCardTitle"_qs);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(u"font-weight: bold; font-size: 15px;"_qs);
    column->addWidget(title);
    if (isOutOfStock()) {
        PrimaryButton::Params out;
        out.text = u"Out Of Stock"_qs;
        out.isFullWidth = true;
        out.isDisabled = true;
        out.onPressed = [] {};
        auto* button = new PrimaryButton(std::move(out), this);
        button->setObjectName(u"storeCardOutOfStock"_qs);
        column->addWidget(button);
        return;
    }
    auto* row = new QHBoxLayout;
    PrimaryButton::Params buy;
    buy.text = Strings::buy(u" Now"_qs);
    buy.onPressed = [this] { openProduct(); };
    auto* buyButton = new PrimaryButton(std::move(buy), this);
    buyButton->setObjectName(u"storeCardBuy"_qs);
    row->addWidget(buyButton, 1);
    if (!QString::fromStdString(m_product.demoPdf).trimmed().isEmpty()) {
        row->addSpacing(10);
        PrimaryButton::Params demo;
        demo.text = u"View Demo"_qs;
        demo.onPressed = [this] { openDemo(); };
        auto* demoButton = new PrimaryButton(std::move(demo), this);
        demoButton->setObjectName(u"storeCardDemo"_qs);
        row->addWidget(demoButton, 1);
    }
    column->addLayout(row);
}

bool StoreCard::isOutOfStock() const { return m_product.isOutOfStock.value_or("") == "1"; }

void StoreCard::openProduct() {
    if (isOutOfStock()) return;
    ScreenRegistry::open(this, u"ProductInfo"_qs, {{u"product"_qs, QVariant::fromValue(m_product)}});
}

void StoreCard::openDemo() {
    ScreenRegistry::open(this, u"MyPDFViewer"_qs,
                         {{u"group"_qs, QVariant::fromValue(CourseWiseDownloadData::others())},
                          {u"title"_qs, QString::fromStdString(m_product.title)},
                          {u"id"_qs, QString::fromStdString(m_product.id)},
                          {u"url"_qs, QString::fromStdString(m_product.demoPdf)}});
}

QWidget* StoreCard::forFlavor(const StoreData& product, QWidget* parent) {
    // This build's flavor draws the default card.
    return new StoreCard(product, parent);
}

void StoreCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openProduct();
    QFrame::mouseReleaseEvent(event);
}

}  // namespace app

#include "app/screens/store/store_screens.h"

#include "app/models/search_product_model.h"
#include "app/screens/store/order_forms.h"
#include "app/screens/store/product_info.h"
#include "app/screens/store/store.h"
#include "app/screens/store/store_card.h"

namespace app {
namespace store_screens {

// A product handed over typed, or a search result turned into one.
StoreData storeProductOf(const QVariantMap& args) {
    const QVariant given = args.value(u"product"_qs);
    if (given.userType() == qMetaTypeId<StoreData>()) return given.value<StoreData>();
    if (given.userType() == qMetaTypeId<SearchProductModel>())
        return StoreData::fromSearchProduct(given.value<SearchProductModel>());
    throw std::invalid_argument("The screen needs a product");
}

}  // namespace store_screens

using namespace store_screens;

void StoreScreens::registerInto(QHash<QString, Factory>& table) {
    table.insert(u"Store"_qs, [](const QVariantMap& args) -> QWidget* {
        const QVariant title = args.value(u"title"_qs);
        return new Store(
            title.isValid() && !title.isNull() ? std::optional<QString>(title.toString()) : std::nullopt,
            args.value(u"showAppBar"_qs, true).toBool());
    });
    table.insert(u"StoreCard"_qs, [](const QVariantMap& args) -> QWidget* {
        return StoreCard::forFlavor(storeProductOf(args));
    });
    table.insert(u"ProductInfo"_qs,
                 [](const QVariantMap& args) -> QWidget* { return new ProductInfo(storeProductOf(args)); });
    table.insert(u"ProductInfoById"_qs, [](const QVariantMap& args) -> QWidget* {
        return new ProductInfoById(args.value(u"id"_qs, args.value(u"productId"_qs)).toString());
    });
    table.insert(u"ProductForm"_qs, [](const QVariantMap& args) -> QWidget* {
        DeliveryOrderForm::ProductOrder order;
        order.product = storeProductOf(args);
        order.quantity = std::max(1, args.value(u"quantity"_qs, 1).toInt());
        order.color = args.value(u"color"_qs).toString();
        order.size = args.value(u"size"_qs).toString();
        order.amount = args.value(u"amount"_qs).toString();
        return new ProductForm(std::move(order));
    });
    table.insert(u"BookOrderForm"_qs, [](const QVariantMap& args) -> QWidget* {
        const QVariant course = args.value(u"course"_qs);
        const QVariant model = args.value(u"paymentModel"_qs);
        if (course.userType() != qMetaTypeId<AllCourseData>() ||
            model.userType() != qMetaTypeId<CommonPaymentModel>())
            throw std::invalid_argument("The book form needs the course and its payment record");
        return new BookOrderForm(course.value<AllCourseData>(), model.value<CommonPaymentModel>());
    });
}

}  // namespace app

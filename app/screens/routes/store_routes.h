#pragma once

#include <QString>
#include <optional>

#include "app/models/all_course_data.h"
#include "app/models/common_payment_model.h"
#include "app/models/store_data.h"
#include "app/screens/routes/route.h"

namespace app {

struct StoreRoute {
    static constexpr QStringView name = u"Store";
    std::optional<QString> title;
    bool showAppBar = true;
};
QWidget* makeScreen(const StoreRoute& route);

// A product's card in this flavor's look.
struct StoreCardRoute {
    static constexpr QStringView name = u"StoreCard";
    StoreData product;
};
QWidget* makeScreen(const StoreCardRoute& route);

struct ProductInfoRoute {
    static constexpr QStringView name = u"ProductInfo";
    StoreData product;
};
QWidget* makeScreen(const ProductInfoRoute& route);

// A product's page, fetched by its id.
struct ProductInfoByIdRoute {
    static constexpr QStringView name = u"ProductInfoById";
    QString id;
};
QWidget* makeScreen(const ProductInfoByIdRoute& route);

// The delivery form of a product order: the choices made on the product page; `amount` is the
// page's total for the quantity (empty: the product's own price).
struct ProductFormRoute {
    static constexpr QStringView name = u"ProductForm";
    StoreData product;
    int quantity = 1;
    QString color;
    QString size;
    QString amount;
};
QWidget* makeScreen(const ProductFormRoute& route);

// The delivery form of a course's compulsory book.
struct BookOrderFormRoute {
    static constexpr QStringView name = u"BookOrderForm";
    AllCourseData course;
    CommonPaymentModel paymentModel;
};
QWidget* makeScreen(const BookOrderFormRoute& route);

}  // namespace app

#pragma once

#include <QHash>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/store/pin_code_validation_bloc.h"
#include "app/models/all_course_data.h"
#include "app/models/common_payment_model.h"
#include "app/models/discount_data_model.h"
#include "app/models/sign_in_data.h"
#include "app/models/store_data.h"
#include "platform/bloc/subscription.h"

class QComboBox;

namespace app {

// The delivery address of a physical item, checked with the server's PIN-code service, then
// handed to the payment sheet as the order's notes. ProductForm and BookOrderForm are its two
// forms.
class DeliveryOrderForm : public QWidget {
    Q_OBJECT

public:
    enum class Kind { product, book };

    // The typed texts by field key ("name", "careOf", "phone", "alternatePhone", "address",
    // "post", "city", "landmark", "pinCode") and the chosen state.
    struct Inputs {
        QHash<QString, QString> text;
        QString state = u"State"_qs;
        QString value(const QString& key) const { return text.value(key); }
    };

    // The states offered, "State" (no choice) first.
    static const QStringList& stateChoices();
    // The first failed check's message in the form's order, else empty.
    static QString validate(Kind kind, const Inputs& inputs);

    // The choices made on the product page.
    struct ProductOrder {
        StoreData product;
        int quantity = 1;
        QString color;
        QString size;
        // The page's total for the quantity; empty: the product's own price.
        QString amount;
    };
    static nlohmann::ordered_json productNotes(const ProductOrder& order, const Inputs& inputs,
                                               const SignInData& user,
                                               const std::optional<DiscountDataModel>& coupon);
    static CommonPaymentModel productRecord(const ProductOrder& order);
    static nlohmann::ordered_json bookNotes(const AllCourseData& course, const Inputs& inputs,
                                            const SignInData& user,
                                            const std::optional<DiscountDataModel>& coupon);
    // The course's record with the book's price added exactly (a price before tax that is blank
    // or "-1" stays). Throws std::invalid_argument when a price is no number.
    static CommonPaymentModel bookRecord(const AllCourseData& course, const CommonPaymentModel& paymentModel);

    Inputs inputs() const;
    QLineEdit* field(const QString& key) const { return m_fields.value(key); }
    QComboBox* stateBox() const { return m_state; }
    void submit();
    PinCodeValidationBloc& bloc() const { return *m_bloc; }

protected:
    DeliveryOrderForm(Kind kind, QWidget* parent);
    void build(const QString& heading, const QString& button);
    // The record and notes to pay with, once the PIN code and every field passed.
    virtual void startPayment(const Inputs& inputs) = 0;
    // The record the stored coupon belongs to.
    virtual CommonPaymentModel couponItem() const = 0;

    std::optional<SignInData> m_user;
    std::optional<DiscountDataModel> m_coupon;

private:
    void apply(const PinCodeValidationState& state);
    bool ensureSignedIn();

    Kind m_kind;
    QHash<QString, QLineEdit*> m_fields;
    QComboBox* m_state = nullptr;
    std::shared_ptr<PinCodeValidationBloc> m_bloc;
    platform::Subscription m_subscription;
};

class ProductForm : public DeliveryOrderForm {
    Q_OBJECT

public:
    explicit ProductForm(ProductOrder order, QWidget* parent = nullptr);

protected:
    void startPayment(const Inputs& inputs) override;
    CommonPaymentModel couponItem() const override;

private:
    ProductOrder m_order;
};

class BookOrderForm : public DeliveryOrderForm {
    Q_OBJECT

public:
    BookOrderForm(AllCourseData course, CommonPaymentModel paymentModel, QWidget* parent = nullptr);

protected:
    void startPayment(const Inputs& inputs) override;
    CommonPaymentModel couponItem() const override;

private:
    AllCourseData m_course;
    CommonPaymentModel m_paymentModel;
};

}  // namespace app

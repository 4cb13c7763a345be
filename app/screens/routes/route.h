#pragma once

// What every route header needs. A route is a small value type naming one screen and carrying
// what the screen is made with; its header holds records only, so a feature that opens another
// feature's screen never includes that screen's header.
//
//     struct QRCodePaymentRoute {
//         static constexpr QStringView name = u"QRCodePaymentScreen";
//         CommonPaymentModel model;
//         StoreNotes storeNotes;
//     };
//     QWidget* makeScreen(const QRCodePaymentRoute& route);  // defined by the owning feature
//
// A route whose screen opens only after some work (a fetch, a check) declares
// `void openRoute(QWidget* context, const XRoute& route)` in place of makeScreen. Open either
// with navigate() (app/screens/navigate.h); a route nobody defines fails to link.

#include <QString>
#include <QStringView>
#include <concepts>

class QWidget;

namespace app {

template <class R>
concept Route = std::copy_constructible<R> && requires {
    { R::name } -> std::convertible_to<QStringView>;
};

}  // namespace app

/*
 * Both readings go through one optional instant in a function-local static: while setFixed() has
 * filled it time stands still, and std::nullopt brings back the system clock.
 */
#include "app/helpers/clock.h"

namespace app {

namespace {
std::optional<QDateTime>& fixedInstant() {
    static std::optional<QDateTime> instant;
    return instant;
}
}  // namespace

QDateTime Clock::now() { return fixedInstant() ? *fixedInstant() : QDateTime::currentDateTime(); }

QDateTime Clock::nowUtc() {
    return fixedInstant() ? fixedInstant()->toUTC() : QDateTime::currentDateTimeUtc();
}

void Clock::setFixed(std::optional<QDateTime> instant) { fixedInstant() = std::move(instant); }

}  // namespace app

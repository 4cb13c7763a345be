/*
 * Gives the fixed platform answers and converts version texts and list positions. Versions have
 * two separate paths: one squeezes the text into a single integer, the other compares it field by
 * field and is the one to use for ordering.
 */
#include "app/storage/utility.h"

#include <stdexcept>

#include "app/base/blank_text.h"

namespace app {
namespace {

// The leading number of a version field; text after it ("3-beta") does not count.
std::uint64_t fieldValue(QStringView field) {
    std::uint64_t value = 0;
    for (QChar c : field) {
        // isDigit() also accepts digits of other scripts, whose codes lie above '9'; they end the
        // number.
        if (!c.isDigit() || c.unicode() > u'9') break;
        value = value * 10 + (c.unicode() - u'0');
        // Stopping above 2^60 keeps the next multiplication by ten within 64 bits.
        if (value > (std::uint64_t(1) << 60)) break;
    }
    return value;
}

}  // namespace

QCoro::Task<QString> Utility::getDeviceId() { co_return QStringLiteral(""); }

QCoro::Task<bool> Utility::canRenderPdf() { co_return true; }

QCoro::Task<bool> Utility::isIpad() { co_return false; }

std::int64_t Utility::versionCodeAsInt(const QString& version) {
    if (isBlank(version)) return 0;
    QString joined = version.trimmed();
    joined.remove(u'.');
    // A decimal integer: an optional sign, then digits only (so "1.0.0+5" gives 0).
    for (qsizetype i = 0; i < joined.size(); ++i) {
        const char16_t c = joined[i].unicode();
        // A sign standing alone is no number, so "-" gives 0.
        const bool sign = i == 0 && (c == u'+' || c == u'-') && joined.size() > 1;
        if (!sign && (c < u'0' || c > u'9')) return 0;
    }
    bool ok = false;
    const qlonglong value = joined.toLongLong(&ok);
    // More digits than 64 bits can hold also give 0.
    return ok ? value : 0;
}

int Utility::compareVersions(const QString& a, const QString& b) {
    auto core = [](const QString& v) {
        const QString t = v.trimmed();
        const qsizetype plus = t.indexOf(u'+');
        return (plus < 0 ? t : t.left(plus)).split(u'.');
    };
    const QStringList left = core(a), right = core(b);
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const std::uint64_t l = i < left.size() ? fieldValue(left[i]) : 0;
        const std::uint64_t r = i < right.size() ? fieldValue(right[i]) : 0;
        if (l != r) return l < r ? -1 : 1;
    }
    return 0;
}

QString Utility::indexToLetters(std::int64_t position) {
    if (position < 1) throw std::out_of_range("index must be 1 or more, got " + std::to_string(position));
    QString letters;
    while (position > 0) {
        // These letters have no zero digit, hence the step down: 28 becomes 27, giving "B" and
        // leaving 1, which becomes 0 and gives "A", so "AB". Without it 26 would come out as "BA".
        --position;
        letters.prepend(QChar(u'A' + static_cast<char16_t>(position % 26)));
        position /= 26;
    }
    return letters;
}

}  // namespace app

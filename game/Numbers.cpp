// The one place where numbers become text and text becomes numbers.
#include "game/Numbers.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace clickmonger {

namespace {

// Whole values under 1e15 in magnitude go through long long, so 7.0 gives "7" rather than "7.0" or
// an exponent; -0.0 also gives "0".
QString Digits(double n)
{
    // Whole numbers are written without a decimal point; others with up to 15 digits.
    if (n == std::floor(n) && std::fabs(n) < 1e15)
        return QString::number(static_cast<long long>(n));
    // Everything else uses the 'g' form with 15 significant digits: 0.1 gives "0.1", 1e20 gives
    // "1e+20".
    return QString::number(n, 'g', 15);
}

template <class Int> std::optional<Int> Fit(long double x)
{
    // The limits become long double before comparing, so a value just outside the range, such as
    // 32768.0, is caught before the cast. Callers reject non-finite values before calling.
    if (x < std::numeric_limits<Int>::min() || x > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(x);
}

} // namespace

QString SignPosition(double n)
{
    // -0.0 is not below zero, so it gets the blank: " 0".
    return n < 0 ? Digits(n) : QLatin1Char(' ') + Digits(n);
}

QString PlainDecimal(double n)
{
    return Digits(n);
}

std::optional<double> ReadNumber(const QString& text)
{
    // Built once, because it is static. It accepts "12", "+1.", ".5" and "3e-2", but not "1e",
    // "0x10", "inf" or "nan".
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    if (text.size() > 1000 || !number.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Text can fit the pattern and still overflow, such as "1e400"; that case is turned away here.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<QString> StatText(double value, QString (*form)(double))
{
    if (!std::isfinite(value)) return std::nullopt;
    QString text = form(value);
    if (!ReadNumber(text)) return std::nullopt;
    return text;
}

std::optional<int16_t> RoundToInt16(double x)
{
    if (!std::isfinite(x)) return std::nullopt;
    // 2.5 gives 2, 3.5 gives 4, and 32767.5 gives 32768, which does not fit and so gives nothing.
    return Fit<int16_t>(std::nearbyint(x)); // the default rounding mode is to even
}

std::optional<int16_t> FloorToInt16(double x)
{
    if (!std::isfinite(x)) return std::nullopt;
    // -0.5 gives -1; -32768.5 floors to -32769 and gives nothing.
    return Fit<int16_t>(std::floor(x));
}

std::optional<int16_t> Step16(int16_t value, int64_t delta)
{
    // The sum is taken in long double rather than in the integer type, so 32767 + 1 gives 32768
    // and is refused instead of wrapping to -32768.
    return Fit<int16_t>(static_cast<long double>(value) + delta);
}

std::optional<int32_t> Step32(int32_t value, int64_t delta)
{
    return Fit<int32_t>(static_cast<long double>(value) + delta);
}

} // namespace clickmonger

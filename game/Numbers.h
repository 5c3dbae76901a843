// The number rules of the game: writing numbers as text, reading text as a number,
// half-to-even rounding into 16 bits, and overflow-checked steps of the counters.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace clickmonger {

// " 7", " 0", "-3": one blank where a non-negative number's sign would stand.
QString SignPosition(double n);
// "7", "0", "-3".
QString PlainDecimal(double n);

// Decimal text with optional sign, fraction and exponent; blanks around it are allowed.
// Anything else, and anything too large for a double, is not a number.
std::optional<double> ReadNumber(const QString& text);

// The text of a stat's new value in the given form (PlainDecimal or SignPosition); nothing
// when the value is not finite or its text would not read back as a number, as the 15-digit
// form of a value next to the largest double does not.
std::optional<QString> StatText(double value, QString (*form)(double));

// Nearest whole number with halves to the even neighbour; nothing outside -32768..32767.
std::optional<int16_t> RoundToInt16(double x);
// Whole number at or below x; nothing outside -32768..32767.
std::optional<int16_t> FloorToInt16(double x);

// value + delta in the field's own width; nothing when the result does not fit.
std::optional<int16_t> Step16(int16_t value, int64_t delta);
std::optional<int32_t> Step32(int32_t value, int64_t delta);

} // namespace clickmonger

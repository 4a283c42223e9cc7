#pragma once
// The program's number rules: values stored into 16-bit integers are rounded to the
// nearest whole number with halves going to the even neighbour, and a value that does
// not fit is an overflow error rather than a wrapped number. Texts typed by the user are
// read as decimal numbers.
#include <QString>
#include <cstdint>
#include <optional>

namespace av {

// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double v);

// Rounds half to even into a 16-bit signed integer; nullopt when the result lies
// outside -32768..32767 or the value is not finite.
std::optional<std::int16_t> toInt16(double v);

// Rounds half to even into a 32-bit signed integer; nullopt on overflow.
std::optional<std::int32_t> toInt32(double v);

// Reads a text as a decimal number: blanks around it are allowed, a sign, digits with
// an optional decimal point and an optional exponent. Anything else (letters, an
// empty text, a second number behind the first) gives nullopt.
std::optional<double> parseDecimal(const QString& text);

// parseDecimal followed by toInt16.
std::optional<std::int16_t> parseInt16(const QString& text);

// Reads a number the user typed into a box. With a Japanese input method on, digits,
// signs, the decimal point and blanks arrive in their full-width forms ("１６", "－２８０",
// "１６．５", the ideographic space); these read as their ordinary characters, the rest as
// parseDecimal. Stored files are read strictly with parseDecimal instead.
std::optional<double> parseTypedNumber(const QString& text);

// parseTypedNumber followed by toInt16.
std::optional<std::int16_t> parseTypedInt16(const QString& text);

// The decimal text of a number as the program writes it: "720", "-280", "2.5";
// shortest form with at most 15 significant digits, "." as decimal sign.
QString formatNumber(double v);

}  // namespace av

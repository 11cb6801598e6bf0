#include "foundation/float_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace vantorex {

namespace {

// The significant digits of |value| (no leading zeros) and the number of
// digits before the decimal point: value = 0.d1d2d3... * 10^exponent.
struct Decimal_Digits {
    std::string digits;  // empty for zero
    int exponent = 0;
};

// More digits than a double can hold, so a tie ("...5000") in the first
// eighteen is exact and never the effect of an earlier rounding.
constexpr int Exact_Digits = 30;

Decimal_Digits Exact_Decimal(double magnitude) {
    Decimal_Digits result;
    if (magnitude == 0.0) return result;
    char buffer[64];
    // to_chars is locale-independent and correctly rounded.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                   Exact_Digits - 1).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9') result.digits += c;
    result.exponent = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    return result;
}

// Keeps the first `keep` digits, rounding half away from zero; the digits may
// become "1" with the exponent one higher (9.99 -> 10.0), or empty (zero).
void Round_To(Decimal_Digits& number, int keep) {
    if (keep < 0) {
        number.digits.clear();
        return;
    }
    const auto size = static_cast<int>(number.digits.size());
    if (keep >= size) return;
    const bool up = number.digits[static_cast<std::size_t>(keep)] >= '5';
    number.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9') {
            number.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++number.digits[static_cast<std::size_t>(i)];
        } else {
            number.digits.insert(number.digits.begin(), '1');
            ++number.exponent;
        }
    }
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
}

char Digit_At(const Decimal_Digits& number, int position) {
    return position >= 0 && position < static_cast<int>(number.digits.size())
               ? number.digits[static_cast<std::size_t>(position)]
               : '0';
}

}  // namespace

std::string Float_To_Fixed_Text(double value, int precision, int digits) {
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 18);
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    Decimal_Digits number = Exact_Decimal(std::fabs(value));
    if (!number.digits.empty()) Round_To(number, std::min(precision, number.exponent + digits));
    std::string text;
    if (number.digits.empty()) number.exponent = 0;
    else if (value < 0) text = "-";

    if (number.exponent > precision) {
        // Too many integer digits for the precision: d.dddE<exp>.
        text += number.digits[0];
        if (number.digits.size() > 1) {
            text += '.';
            text.append(number.digits, 1, std::string::npos);
        }
        text += 'E';
        const int exponent = number.exponent - 1;
        std::string exponent_digits = std::to_string(exponent);
        while (static_cast<int>(exponent_digits.size()) < digits) exponent_digits.insert(0, 1, '0');
        return text + exponent_digits;
    }

    if (number.exponent <= 0) {
        text += '0';
    } else {
        for (int i = 0; i < number.exponent; ++i) text += Digit_At(number, i);
    }
    if (digits > 0) {
        text += '.';
        for (int i = 0; i < digits; ++i) text += Digit_At(number, number.exponent + i);
    }
    return text;
}

}  // namespace vantorex

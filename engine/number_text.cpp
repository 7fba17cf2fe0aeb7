// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace kaldrix::engine {

namespace {

constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Up to 15 significant digits in the general form (fixed notation for decimal exponents -4 to
// 14, otherwise d.ddde+XX), trailing zeros dropped: what std::to_chars(general, 15) writes.
// Most numbers shown are rounded to a few places, so first the fewest places n (up to 15) at
// which x is a decimal k / 10^n of at most 15 digits: when the division k / 10^n, correctly
// rounded, gives x back, that decimal is the one 15 digits show (two decimals of 15 digits lie
// further apart than two neighbouring doubles), and its digits are k's. Other numbers go to
// to_chars. Returns the end; out holds at least 32 characters.
char* WriteGeneral15(char* out, double x) {
    const double magnitude = std::fabs(x);
    long long k = 0;
    int places = 0;
    for (; places < 16; ++places) {
        const double scaled = magnitude * PowersOfTen[places];
        if (!(scaled < 1e15)) break;
        const auto nearest = static_cast<long long>(scaled + 0.5);
        // The division only where the scaled value is an integer to its rounding.
        if (std::fabs(scaled - static_cast<double>(nearest)) <= 1e-9 * scaled &&
            static_cast<double>(nearest) / PowersOfTen[places] == magnitude) {
            k = nearest;
            break;
        }
    }
    if (k == 0) return std::to_chars(out, out + 32, x, std::chars_format::general, 15).ptr;

    char digits[16];
    int count = 0;
    for (long long rest = k; rest > 0; rest /= 10) {
        digits[count++] = static_cast<char>('0' + rest % 10);
    }
    // digits[count - 1] is the leading one; the decimal exponent:
    const int exponent = count - 1 - places;
    if (x < 0) *out++ = '-';
    if (exponent < -4) {
        *out++ = digits[count - 1];
        if (count > 1) {
            *out++ = '.';
            for (int i = count - 2; i >= 0; --i) *out++ = digits[i];
        }
        *out++ = 'e';
        *out++ = '-';
        *out++ = static_cast<char>('0' - exponent / 10);
        *out++ = static_cast<char>('0' - exponent % 10);
    } else if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        for (int i = -1; i > exponent; --i) *out++ = '0';
        for (int i = count - 1; i >= 0; --i) *out++ = digits[i];
    } else {
        for (int i = count - 1; i >= 0; --i) {
            *out++ = digits[i];
            if (i == places && i > 0) *out++ = '.';
        }
    }
    return out;
}

}  // namespace

std::string FormatNumber(double x) {
    if (!std::isfinite(x) || x == 0) return "0";  // never "-0"
    char buffer[40];
    return std::string(buffer, WriteGeneral15(buffer, x));
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the run of digits starting at i.
std::size_t DigitRun(std::string_view text, std::size_t i) {
    std::size_t n = 0;
    while (i + n < text.size() && IsDigit(text[i + n])) ++n;
    return n;
}

// Length of the numeric prefix of text starting at 'begin' (sign included), 0 when none.
// The whole-number part may carry comma thousands separators the way US engineers and
// spreadsheets write flows ("1,000", "12,500.5"): a first group of one to three digits not
// beginning with 0, then groups of exactly three. Anything else ends the number at the comma,
// so "1,5" (a decimal comma) and "0,500" keep reading as 1 and 0, never 1000 times too large.
std::size_t NumberPrefixLength(std::string_view text, std::size_t begin) {
    std::size_t i = begin;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = DigitRun(text, i);
    const bool groupsAllowed = digits >= 1 && digits <= 3 && text[i] != '0';
    i += digits;
    while (groupsAllowed && i < text.size() && text[i] == ',' && DigitRun(text, i + 1) == 3) {
        i += 4;
        digits += 3;
    }
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = DigitRun(text, i + 1);
        if (digits + fraction > 0) {
            i += 1 + fraction;
            digits += fraction;
        }
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t exponent = DigitRun(text, j);
        if (exponent > 0) i = j + exponent;
    }
    return i - begin;
}

std::size_t SkipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i;
}

// The value of a numeric prefix found above; nothing when it does not fit a double.
std::optional<double> PrefixValue(std::string_view prefix) {
    std::string number(prefix);
    std::erase(number, ',');
    if (number.front() == '+') number.erase(0, 1);  // from_chars takes no plus sign
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

double ParseLeadingNumber(std::string_view text) {
    const std::size_t begin = SkipBlanks(text);
    const std::size_t length = NumberPrefixLength(text, begin);
    if (length == 0) return 0.0;
    return PrefixValue(text.substr(begin, length)).value_or(0.0);
}

std::optional<double> ParseWholeNumber(std::string_view text) {
    text = TrimBlanks(text);
    const std::size_t length = NumberPrefixLength(text, 0);
    if (length == 0 || length != text.size()) return std::nullopt;
    return PrefixValue(text);
}

bool HasLeadingNumber(std::string_view text) {
    return NumberPrefixLength(text, SkipBlanks(text)) > 0;
}

bool LeadingNumberTooLarge(std::string_view text) {
    const std::size_t begin = SkipBlanks(text);
    const std::size_t length = NumberPrefixLength(text, begin);
    if (length == 0) return false;
    const std::string_view prefix = text.substr(begin, length);
    if (PrefixValue(prefix)) return false;
    // Out of range one way or the other: the power of ten of its first significant digit tells
    // which (about 308 or more, or -308 or less: nothing lies between once from_chars refused it).
    long long integerDigits = 0, index = 0, firstSignificant = -1;
    bool point = false;
    std::size_t i = 0;
    for (; i < prefix.size() && prefix[i] != 'e' && prefix[i] != 'E'; ++i) {
        if (prefix[i] == '.') point = true;
        if (!IsDigit(prefix[i])) continue;
        if (!point) ++integerDigits;
        if (firstSignificant < 0 && prefix[i] != '0') firstSignificant = index;
        ++index;
    }
    if (firstSignificant < 0) return false;  // zero, whatever its exponent
    long long exponent = 0;
    if (i < prefix.size()) {
        std::size_t j = i + 1;
        const bool negative = prefix[j] == '-';
        if (prefix[j] == '+' || prefix[j] == '-') ++j;
        for (; j < prefix.size(); ++j) {
            exponent = std::min<long long>(exponent * 10 + (prefix[j] - '0'), 1'000'000'000);
        }
        if (negative) exponent = -exponent;
    }
    return integerDigits - 1 - firstSignificant + exponent > 0;
}

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace kaldrix::engine

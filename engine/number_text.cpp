#include "engine/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace kaldrix::engine {

std::string FormatNumber(double x) {
    if (!std::isfinite(x)) return "0";
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    if (text == "-0") return "0";
    return text;
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the numeric prefix of text starting at 'begin' (sign included), 0 when none.
std::size_t NumberPrefixLength(std::string_view text, std::size_t begin) {
    std::size_t i = begin;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        std::size_t fraction = 0;
        while (j < text.size() && IsDigit(text[j])) ++j, ++fraction;
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    return i - begin;
}

std::size_t SkipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i;
}

}  // namespace

double ParseLeadingNumber(std::string_view text) {
    std::size_t begin = SkipBlanks(text);
    const std::size_t length = NumberPrefixLength(text, begin);
    if (length == 0) return 0.0;
    std::string_view number = text.substr(begin, length);
    if (number.front() == '+') number.remove_prefix(1);  // from_chars takes no plus sign
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
    return value;
}

bool HasLeadingNumber(std::string_view text) {
    return NumberPrefixLength(text, SkipBlanks(text)) > 0;
}

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace kaldrix::engine

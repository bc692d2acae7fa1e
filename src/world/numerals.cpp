// Conversions between binary floating point and decimal text. The digits
// come from fmt (Dragonbox for the shortest ones; Grisu, falling back to
// Steele and White's exact algorithm, for a given number of them) and
// numerals are read by fast_float (Eisel and Lemire's algorithm, falling back
// to big integers). Both are exact in any rounding mode and ignore the
// locale. What is left here is where std::to_chars puts those digits, and
// the range check that std::from_chars makes and fast_float leaves to its
// caller.
#include "world/numerals.hpp"

#include <fast_float/fast_float.h>
// Nothing here asks fmt for a thousands separator (its 'L' option), so a
// fixed one keeps std::locale out; with the format strings compiled that
// spares the page about 180 KB.
#define FMT_STATIC_THOUSANDS_SEPARATOR ','
#include <fmt/compile.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace tour {
namespace {

constexpr std::uint64_t kSignBit = 0x8000000000000000ULL;
constexpr std::uint64_t kExponentBits = 0x7ff0000000000000ULL;

std::uint64_t bits_of(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double from_bits(std::uint64_t bits) {
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// ---------------------------------------------------------------- writing

// The text of what is not a finite nonzero number, from its sign bit and
// the bits after it; empty for the others. No arithmetic touches a NaN.
std::string special_text(bool negative, std::uint64_t magnitude, std::uint64_t infinity) {
    if (magnitude > infinity) {
        return negative ? "-nan" : "nan";
    }
    if (magnitude == infinity) {
        return negative ? "-inf" : "inf";
    }
    if (magnitude == 0) {
        return negative ? "-0" : "0";
    }
    return {};
}

// Significant digits d1 d2 ... dn, no trailing zeros, and the decimal
// exponent of d1; as many as the buffer fmt writes into can hold.
struct Digits {
    char digit[64];
    int count = 0;
    int exponent = 0;
};

// The digits of an unsigned numeral as fmt writes it: "123.45", "0.00012",
// "120000" (digits padded with zeros), "1.5e+20".
Digits read_digits(const char* text, std::size_t size) {
    Digits d;
    int point = 0;  // the exponent of the first digit plus one, before the 'e'
    bool after_point = false;
    std::size_t i = 0;
    for (; i < size && text[i] != 'e'; ++i) {
        const char c = text[i];
        if (c == '.') {
            after_point = true;
        } else if (d.count == 0 && c == '0') {
            point -= after_point ? 1 : 0;
        } else {
            point += after_point ? 0 : 1;
            d.digit[d.count++] = c;
        }
    }
    int exponent = 0;
    if (i < size) {
        const bool minus = text[i + 1] == '-';
        for (i += 2; i < size; ++i) {
            exponent = exponent * 10 + (text[i] - '0');
        }
        exponent = minus ? -exponent : exponent;
    }
    while (d.count > 1 && d.digit[d.count - 1] == '0') {
        --d.count;
    }
    d.exponent = point - 1 + exponent;
    return d;
}

// What fmt::format_to_n wrote into a buffer, read back as digits.
template <std::size_t kSize>
Digits read_digits(const char (&buffer)[kSize], const fmt::format_to_n_result<char*>& written) {
    return read_digits(buffer, written.size < kSize ? written.size : kSize);
}

void append_exponent(std::string& out, int exponent) {
    out += 'e';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100) {
        out += static_cast<char>('0' + magnitude / 100);
    }
    out += static_cast<char>('0' + magnitude / 10 % 10);
    out += static_cast<char>('0' + magnitude % 10);
}

// d1.d2...dn e+-x
void append_scientific(std::string& out, const Digits& d) {
    out += d.digit[0];
    if (d.count > 1) {
        out += '.';
        out.append(d.digit + 1, static_cast<std::size_t>(d.count - 1));
    }
    append_exponent(out, d.exponent);
}

// The digits of a number that is not whole, x < count - 1: some of them
// follow the '.'.
void append_fraction(std::string& out, const Digits& d) {
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out.append(d.digit, static_cast<std::size_t>(d.count));
    } else {
        out.append(d.digit, static_cast<std::size_t>(d.exponent + 1));
        out += '.';
        out.append(d.digit + d.exponent + 1, static_cast<std::size_t>(d.count - d.exponent - 1));
    }
}

}  // namespace

std::string shortest_text(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 31) != 0;
    std::string out = special_text(negative, bits & 0x7fffffffU, 0x7f800000U);
    if (!out.empty()) {
        return out;
    }
    // fmt's "{}" of a float gives its shortest digits, in a layout of its own.
    const float magnitude = std::fabs(value);
    char buffer[64];
    const Digits d =
        read_digits(buffer, fmt::format_to_n(buffer, sizeof buffer, FMT_COMPILE("{}"), magnitude));
    if (negative) {
        out += '-';
    }
    // Scientific or fixed, whichever is shorter, fixed on a tie; the digits
    // are digits * 10^tail.
    const int tail = d.exponent - (d.count - 1);
    const int exponent_size = d.exponent <= -100 || d.exponent >= 100 ? 3 : 2;
    const int scientific_length = d.count + (d.count > 1 ? 1 : 0) + 2 + exponent_size;
    const int fixed_length =
        tail >= 0 ? d.count + tail : (-tail >= d.count ? 2 - tail : d.count + 1);
    if (scientific_length < fixed_length) {
        append_scientific(out, d);
    } else if (tail >= 0) {
        // A whole number, written out exactly rather than as its shortest
        // digits padded with zeros ("123456792", not "123456790"). It is
        // below 10^15 here, so the conversion is exact.
        out += fmt::format_int(static_cast<std::uint64_t>(magnitude)).str();
    } else {
        append_fraction(out, d);
    }
    return out;
}

std::string significant_text(double value, int digits) {
    const std::uint64_t bits = bits_of(value);
    const bool negative = (bits & kSignBit) != 0;
    std::string out = special_text(negative, bits & ~kSignBit, kExponentBits);
    if (!out.empty()) {
        return out;
    }
    const int precision = digits < 1 ? 1 : (digits > 17 ? 17 : digits);
    // x is the exponent after rounding: 9.5 to one digit is 1e+01.
    char buffer[64];
    const Digits d =
        read_digits(buffer, fmt::format_to_n(buffer, sizeof buffer, FMT_COMPILE("{:.{}e}"),
                                             std::fabs(value), precision - 1));
    const int x = d.exponent;
    if (negative) {
        out += '-';
    }
    if (x < -4 || x >= precision) {
        append_scientific(out, d);
    } else if (x >= d.count - 1) {
        out.append(d.digit, static_cast<std::size_t>(d.count));
        out.append(static_cast<std::size_t>(x - (d.count - 1)), '0');
    } else {
        append_fraction(out, d);
    }
    return out;
}

std::string fixed_text(double value, int decimals) {
    const std::uint64_t bits = bits_of(value);
    const bool negative = (bits & kSignBit) != 0;
    const std::uint64_t magnitude = bits & ~kSignBit;
    if (magnitude >= kExponentBits) {
        return special_text(negative, magnitude, kExponentBits);
    }
    // From 2^50 on (about 10^15) the value is written with 17 significant
    // digits instead.
    if (magnitude >= 0x4310000000000000ULL) {
        return significant_text(value, 17);
    }
    const int places = decimals < 0 ? 0 : (decimals > 9 ? 9 : decimals);
    // fmt writes the sign of a negative value that rounds to zero ("-0.000"),
    // as printf does.
    return fmt::format(FMT_COMPILE("{:.{}f}"), value, places);
}

// ---------------------------------------------------------------- reading

ParsedNumber parse_number(std::string_view text) {
    ParsedNumber result;
    if (text.empty()) {
        return result;
    }
    const char* const end = text.data() + text.size();
    double value = 0.0;
    const fast_float::from_chars_result read = fast_float::from_chars(text.data(), end, value);
    if (read.ec != std::errc() || read.ptr != end) {
        return result;
    }
    result.status = ParsedNumber::Status::ok;
    result.value = value;
    // fast_float gives what a numeral rounds to, also where that is an
    // infinity or zero; std::from_chars calls those out of range, but for
    // the words "inf" and "infinity" and for numerals of zero.
    const bool negative = text[0] == '-';
    const std::string_view unsigned_text = text.substr(negative ? 1 : 0);
    const char first = unsigned_text[0];
    if (first != '.' && (first < '0' || first > '9')) {
        return result;  // a word: infinity or NaN
    }
    const std::uint64_t magnitude = bits_of(value) & ~kSignBit;
    if (magnitude == kExponentBits) {
        result.status = ParsedNumber::Status::out_of_range;
    } else if (magnitude == 0) {
        // Not zero if a digit before the exponent is not.
        const std::string_view significand =
            unsigned_text.substr(0, unsigned_text.find_first_of("eE"));
        if (significand.find_first_of("123456789") != std::string_view::npos) {
            result.status = ParsedNumber::Status::out_of_range;
            result.value = from_bits(negative ? kSignBit : 0);
        }
    }
    return result;
}

}  // namespace tour

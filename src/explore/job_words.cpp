#include "explore/job_words.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "world/numerals.hpp"

namespace tour::explore {

namespace {

// The same bits as another type (the web build's library has no bit_cast).
template <typename To, typename From>
To same_bits(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

bool reads_back(const std::string& text, double value) {
    const ParsedNumber read = parse_number(text);
    return read.status == ParsedNumber::Status::ok &&
           same_bits<std::uint64_t>(read.value) == same_bits<std::uint64_t>(value);
}

// The fewest significant digits that read back as the same double: if n
// digits do, n + 1 do as well, so the count is found by halving.
std::string shortest_double(double value) {
    int least = 1;
    int most = 17;
    while (least < most) {
        const int middle = (least + most) / 2;
        if (reads_back(significant_text(value, middle), value)) {
            most = middle;
        } else {
            least = middle + 1;
        }
    }
    return significant_text(value, least);
}

// The float nearest the double; beyond the largest float, the largest
// (the caller tries the infinity beside it).
float narrowed(double value) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (std::isfinite(value) && std::fabs(value) > kLargest) {
        return static_cast<float>(std::copysign(kLargest, value));
    }
    return static_cast<float>(value);
}

bool separator(char c) {
    return c == ' ' || c == '\n';
}

}  // namespace

WordWriter& WordWriter::word(std::string_view word) {
    text_ += word;
    text_ += ' ';
    return *this;
}

WordWriter& WordWriter::whole(long long value) {
    return word(std::to_string(value));
}

WordWriter& WordWriter::single(float value) {
    return word(shortest_text(value));
}

WordWriter& WordWriter::real(double value) {
    return word(shortest_double(value));
}

WordWriter& WordWriter::text(std::string_view text) {
    text_ += std::to_string(text.size());
    text_ += ':';
    return word(text);
}

WordWriter& WordWriter::line() {
    if (!text_.empty()) {
        text_.back() = '\n';
    }
    return *this;
}

void WordReader::expect(std::string_view expected) {
    if (word() != expected) {
        throw Malformed{};
    }
}

std::string_view WordReader::word() {
    std::size_t length = 0;
    while (length < rest_.size() && !separator(rest_[length])) {
        ++length;
    }
    if (length == 0 || length == rest_.size()) {
        throw Malformed{};  // an empty word, or one without its separator
    }
    const std::string_view word = rest_.substr(0, length);
    rest_.remove_prefix(length + 1);
    return word;
}

long long WordReader::whole(long long least, long long most) {
    const std::string_view text = word();
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < least || value > most) {
        throw Malformed{};
    }
    return value;
}

// The float whose shortest text this is: the double the text reads as,
// narrowed, is that float or (where the double lies halfway between two
// floats) one beside it.
float WordReader::single() {
    const std::string_view text = word();
    const ParsedNumber read = parse_number(text);
    if (read.status != ParsedNumber::Status::ok) {
        throw Malformed{};
    }
    const float near = narrowed(read.value);
    if (shortest_text(near) == text) {
        return near;
    }
    // The floats beside it, one smaller and one larger in magnitude (the
    // bits as numbers, so that no arithmetic raises a floating-point flag).
    const auto bits = same_bits<std::uint32_t>(near);
    for (const std::uint32_t beside : {bits - 1u, bits + 1u}) {
        const auto candidate = same_bits<float>(beside);
        if (shortest_text(candidate) == text) {
            return candidate;
        }
    }
    throw Malformed{};
}

double WordReader::real() {
    const ParsedNumber read = parse_number(word());
    if (read.status != ParsedNumber::Status::ok) {
        throw Malformed{};
    }
    return read.value;
}

std::string WordReader::text() {
    const std::size_t colon = rest_.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        throw Malformed{};
    }
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + colon, length);
    if (error != std::errc{} || end != rest_.data() + colon || length >= rest_.size() - colon - 1 ||
        !separator(rest_[colon + 1 + length])) {
        throw Malformed{};
    }
    std::string text(rest_.substr(colon + 1, length));
    rest_.remove_prefix(colon + 1 + length + 1);
    return text;
}

void WordReader::end() const {
    if (!rest_.empty()) {
        throw Malformed{};
    }
}

}  // namespace tour::explore

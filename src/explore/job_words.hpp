// The words of the messages between the page and its Web Workers
// (worker_jobs.hpp): whole numbers, floats and doubles in the fewest digits
// that read back as the same bits, and strings as their length, ':' and
// their bytes. Every word ends in one space or newline.
#pragma once

#include <string>
#include <string_view>

namespace tour::explore {

class WordWriter {
  public:
    WordWriter& word(std::string_view word);
    WordWriter& whole(long long value);
    WordWriter& single(float value);
    WordWriter& real(double value);
    WordWriter& text(std::string_view text);
    // The last word ends the line.
    WordWriter& line();
    std::string take() { return std::move(text_); }

  private:
    std::string text_;
};

// Reads what a WordWriter wrote; anything else throws Malformed.
class WordReader {
  public:
    struct Malformed {};

    explicit WordReader(std::string_view text) : rest_(text) {}
    // The next word must be this one.
    void expect(std::string_view word);
    std::string_view word();
    long long whole(long long least, long long most);
    float single();
    double real();
    std::string text();
    // Nothing may follow.
    void end() const;

  private:
    std::string_view rest_;
};

}  // namespace tour::explore

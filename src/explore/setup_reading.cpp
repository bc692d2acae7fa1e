/*
 * Helpers for reading the tour's JSON documents with messages a teacher can act on. parse_json
 * parses with a callback that tracks nesting depth, the place being read and repeated keys. The
 * read_ functions check one value each and throw Invalid with a dotted place built by child and
 * element. method_json writes a method back in the form read_method accepts, leaving out
 * parameters that do not apply.
 */
#include "explore/setup_reading.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "explore/edits.hpp"
#include "explore/parameters.hpp"
#include "world/numerals.hpp"

namespace tour::explore {

namespace {

// Thrown from the parser's callback to stop at a nesting too deep.
struct TooDeep {};

// Line and column (from 1) of the byte at offset in text.
std::string line_and_column(std::string_view text, std::size_t offset) {
    // The offset is clamped so that an error reported past the end still gets a place.
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's reason without its prefix ("[json.exception.parse_error.101]
// parse error at line 1, column 5: ") and without the text it last read,
// which the line and column point at.
std::string json_reason(const std::string& what) {
    // Everything up to the first ": " is cut, which drops the exception tag and the parser's own
    // line and column.
    const auto colon = what.find(": ");
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    const auto read = reason.find("; last read: ");
    if (read != std::string::npos) {
        // Only the "last read" part is removed; a following "; expected ..." stays in the reason.
        const auto expected = reason.find("; expected", read);
        reason.erase(read, expected == std::string::npos ? std::string::npos : expected - read);
    }
    return reason;
}

}  // namespace

// A JSON value as the message quotes it, cut short if long.
std::string shown(const Json& value) {
    std::string text = value.dump();
    if (text.size() > 40) {
        // Long values are cut to 37 characters plus "...", so they never exceed 40.
        text = text.substr(0, 37) + "...";
    }
    return text;
}

// Every key of the object is one of the allowed; a typo is caught here.
void check_keys(const Json& object, const std::string& where,
                const std::vector<std::string>& allowed, const std::string& holder) {
    for (const auto& item : object.items()) {
        bool known = false;
        for (const std::string& key : allowed) {
            known = known || item.key() == key;
        }
        if (!known) {
            std::string keys;
            for (std::size_t i = 0; i < allowed.size(); ++i) {
                // Allowed keys are joined as "a, b and c". With the holder "a setup has", this
                // gives: unknown key "x"; a setup has format, version, field, stations, method and
                // compare.
                keys += (i == 0 ? "" : (i + 1 == allowed.size() ? " and " : ", ")) + allowed[i];
            }
            throw Invalid(where, "unknown key \"" + item.key() + "\"; " + holder + " " + keys);
        }
    }
}

std::string child(const std::string& where, const std::string& key) {
    // A place starts without a dot: child("", "method") is "method", and child("method", "name")
    // is "method.name".
    return where.empty() ? key : where + "." + key;
}

std::string element(const std::string& where, std::size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

const Json& required(const Json& object, const std::string& where, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) {
        // The place is that of the object, since the missing key has no value to point at.
        throw Invalid(where, std::string("\"") + key + "\" is missing");
    }
    return *found;
}

// A JSON number with a whole value, as an integer.
bool whole_number(const Json& value, double& number) {
    if (!value.is_number()) {
        return false;
    }
    // number is set whenever the value is numeric, even when false is returned for a fraction. For
    // example, 2.5 gives false and 1e3 gives true.
    number = value.get<double>();
    return std::isfinite(number) && std::floor(number) == number;
}

Field read_field(const Json& value, const std::string& where) {
    // A value that is not a string falls through to the error, as does an unknown name.
    for (const Field field : {Field::bump, Field::plateau}) {
        if (value.is_string() && value.get<std::string>() == field_name(field)) {
            return field;
        }
    }
    throw Invalid(where, shown(value) + " is not a field; it is \"bump\" or \"plateau\"");
}

std::vector<int> read_stations(const Json& value, const std::string& where_list) {
    if (!value.is_array()) {
        throw Invalid(where_list, "a list of station positions [0, ..., 1000] is expected");
    }
    std::vector<int> stations;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string where = element(where_list, i);
        double number = 0.0;
        if (!whole_number(value[i], number)) {
            throw Invalid(where, shown(value[i]) + " is not a whole number");
        }
        // Range is checked before the cast to int, so the cast cannot overflow.
        if (number < kWestEnd || number > kEastEnd) {
            throw Invalid(where, shown(value[i]) + " is outside 0..1000");
        }
        const int position = static_cast<int>(number);
        // The comparison is strict, so a repeated position is refused as not increasing.
        if (!stations.empty() && position <= stations.back()) {
            throw Invalid(where, std::to_string(position) + " does not come after " +
                                     std::to_string(stations.back()) +
                                     "; the stations must increase");
        }
        stations.push_back(position);
    }
    const int count = static_cast<int>(stations.size());
    // The count is checked before front() and back(), which keeps an empty list from reaching
    // them: it reports "0 stations are too few".
    if (count < kLeastStations || count > kMostStations) {
        throw Invalid(where_list, std::to_string(count) +
                                      (count < kLeastStations ? " stations are too few"
                                                              : " stations are too many") +
                                      "; there are 3 to 21");
    }
    if (stations.front() != kWestEnd) {
        throw Invalid(where_list,
                      "the first station must be at 0, not at " + std::to_string(stations.front()));
    }
    if (stations.back() != kEastEnd) {
        throw Invalid(where_list, "the last station must be at 1000, not at " +
                                      std::to_string(stations.back()));
    }
    return stations;
}

const ProcedureSpec& read_procedure(const Json& name, const std::string& where) {
    // The name must match a procedure's name exactly; anything else gets a message listing every
    // name.
    if (name.is_string()) {
        for (const ProcedureSpec& spec : procedures()) {
            if (name.get<std::string>() == spec.name) {
                return spec;
            }
        }
    }
    std::string names;
    for (const ProcedureSpec& spec : procedures()) {
        names += (names.empty() ? "" : ", ") + std::string(spec.name);
    }
    throw Invalid(child(where, "name"), shown(name) + " is not a method; the methods are " + names);
}

float read_parameter(const ParameterSpec& parameter, const Json& value, const std::string& where) {
    if (parameter.kind == ParameterSpec::Kind::choice) {
        // Only the first two choices are tried, and the index found (0 or 1) is stored as the
        // parameter's value.
        for (int i = 0; i < 2; ++i) {
            if (value.is_string() &&
                value.get<std::string>() == parameter.choices[static_cast<std::size_t>(i)]) {
                return static_cast<float>(i);
            }
        }
        throw Invalid(where, shown(value) + " is not a " + parameter.label + "; it is \"" +
                                 parameter.choices[0] + "\" or \"" + parameter.choices[1] + "\"");
    }
    if (!value.is_number()) {
        throw Invalid(where, shown(value) + " is not a number");
    }
    // A non-empty refusal from value_refusal is the message; an accepted value is narrowed from
    // double to float.
    const std::string why = value_refusal(parameter, value.get<double>());
    if (!why.empty()) {
        throw Invalid(where, why);
    }
    return static_cast<float>(value.get<double>());
}

MethodChoice read_method(const Json& value, const std::string& where) {
    if (!value.is_object()) {
        throw Invalid(where, "a method {\"name\": ..., its parameters} is expected");
    }
    // The name is read first because it decides which parameter keys check_keys then allows.
    const ProcedureSpec& spec = read_procedure(required(value, where, "name"), where);
    std::vector<std::string> keys{"name"};
    for (int i = 0; i < spec.parameter_count; ++i) {
        keys.push_back(spec.parameters[static_cast<std::size_t>(i)].key);
    }
    check_keys(value, where, keys,
               keys.size() == 1 ? std::string(spec.name) + " takes only"
                                : std::string(spec.name) + " takes");

    // A parameter left out takes the tour's first value.
    ParameterValues values = tour_method(first_entry(spec.id)).values;
    for (int i = 0; i < spec.parameter_count; ++i) {
        const ParameterSpec& parameter = spec.parameters[static_cast<std::size_t>(i)];
        const auto found = value.find(parameter.key);
        if (found != value.end()) {
            values[static_cast<std::size_t>(i)] =
                read_parameter(parameter, *found, child(where, parameter.key));
        }
    }
    // Applicability is checked only after every given value is in, since it can depend on another
    // parameter's value. The message takes the model's label from the first parameter's
    // choice_labels at only_with_choice.
    for (int i = 0; i < spec.parameter_count; ++i) {
        const ParameterSpec& parameter = spec.parameters[static_cast<std::size_t>(i)];
        if (value.contains(parameter.key) && !parameter_applies(spec, i, values)) {
            throw Invalid(
                child(where, parameter.key),
                std::string("applies only to the ") +
                    spec.parameters[0]
                        .choice_labels[static_cast<std::size_t>(parameter.only_with_choice)] +
                    " model");
        }
    }
    // method_of files the result under a matching catalogue entry when there is one.
    return method_of(spec.id, values);
}

OrderedJson method_json(const MethodChoice& method) {
    const ProcedureSpec& spec = procedure_of(method);
    OrderedJson json;
    json["name"] = spec.name;
    for (int i = 0; i < spec.parameter_count; ++i) {
        // Parameters that do not apply are left out, so the written method reads back the same.
        if (!parameter_applies(spec, i, method.values)) {
            continue;
        }
        const ParameterSpec& parameter = spec.parameters[static_cast<std::size_t>(i)];
        const float value = method.values[static_cast<std::size_t>(i)];
        switch (parameter.kind) {
            case ParameterSpec::Kind::choice:
                // A choice is written as its text, the reverse of read_parameter.
                json[parameter.key] = parameter.choices[static_cast<std::size_t>(value)];
                break;
            case ParameterSpec::Kind::whole:
                json[parameter.key] = static_cast<int>(value);
                break;
            case ParameterSpec::Kind::real: {
                // The shortest decimal that reads back as the same Single,
                // whatever the locale: a whole value as a whole number ("2",
                // not "2.0").
                const double shortest = parse_number(format_value(value)).value;
                // Whole, non-negative values below 1e15 become JSON integers; a stored 2.0f goes
                // through "2" and is written as 2. Negative zero and fractions stay doubles.
                if (std::floor(shortest) == shortest && std::fabs(shortest) < 1e15 &&
                    !std::signbit(shortest)) {
                    json[parameter.key] = static_cast<std::int64_t>(shortest);
                } else {
                    json[parameter.key] = shortest;
                }
                break;
            }
        }
    }
    return json;
}

namespace {

// Where the parser is in the document: the object or list it reads and
// those around it, each with its key or index at the moment.
class DocumentPlace {
  public:
    // A new frame starts with no key and index 0.
    void enter(bool list) { frames_.push_back({list, {}, 0}); }
    void key(std::string key) { frames_.back().key = std::move(key); }
    // A value was read: in a list, the next one has the next index.
    void value_done() {
        if (!frames_.empty() && frames_.back().list) {
            ++frames_.back().index;
        }
    }
    void leave() {
        frames_.pop_back();
        // Closing a nested list or object counts as one value of the list around it, so the index
        // moves on.
        value_done();
    }
    // "steps[2].question": where the object or list being read stands.
    std::string here() const {
        std::string place;
        // The innermost frame is skipped. For frames steps, [2], question and an inner object, the
        // loop gives "steps", then "steps[2]", then "steps[2].question".
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            place = frame.list ? element(place, frame.index) : child(place, frame.key);
        }
        return place;
    }

  private:
    struct Frame {
        bool list;
        std::string key;
        std::size_t index;
    };
    std::vector<Frame> frames_;
};

// A parser's reason in words a teacher can act on.
std::string plain_reason(const std::string& reason) {
    // Raw line feeds or carriage returns inside a string are shown as advice about writing \n.
    if (reason.find("control character U+000A") != std::string::npos ||
        reason.find("control character U+000D") != std::string::npos) {
        return "a line break inside a text; write \\n where a line should break (\\n\\n "
               "starts a paragraph)";
    }
    return "not valid JSON (" + reason + ")";
}

}  // namespace

JsonDocument parse_json(std::string_view text, const std::string& holder, int deepest) {
    JsonDocument parsed;
    // The parser keeps the last of two equal keys; a document names each once.
    std::vector<std::vector<std::string>> keys;
    DocumentPlace place;
    std::string twice;
    std::string twice_place;
    int depth = 0;
    const auto note_keys = [&](int, Json::parse_event_t event, Json& value) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                // Depth rises before the frame is entered. Past deepest, TooDeep leaves the parse
                // and is caught below.
                if (++depth > deepest) {
                    throw TooDeep{};
                }
                place.enter(event == Json::parse_event_t::array_start);
                if (event == Json::parse_event_t::object_start) {
                    keys.emplace_back();
                }
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                --depth;
                place.leave();
                if (event == Json::parse_event_t::object_end && !keys.empty()) {
                    keys.pop_back();
                }
                break;
            case Json::parse_event_t::key: {
                const std::string key = value.get<std::string>();
                for (const std::string& seen : keys.back()) {
                    // Only the first repeated key is recorded, at the place of the object that
                    // holds it.
                    if (seen == key && twice.empty()) {
                        twice = key;
                        twice_place = place.here();
                    }
                }
                keys.back().push_back(key);
                place.key(key);
                break;
            }
            case Json::parse_event_t::value:
                place.value_done();
                break;
        }
        // Returning true keeps every value in the parsed result.
        return true;
    };
    try {
        parsed.json = Json::parse(text.begin(), text.end(), note_keys);
    } catch (const Json::parse_error& error) {
        // The parser's byte position is stepped back one to get the offset, and it never goes
        // below zero.
        const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        parsed.error =
            line_and_column(text, offset) + ": " + plain_reason(json_reason(error.what()));
        return parsed;
    } catch (const TooDeep&) {
        parsed.error = "the lists and objects are nested deeper than " + holder + " has them";
        return parsed;
    }
    // A repeated key is reported only after a parse succeeds, and the parsed JSON is still
    // returned alongside the error.
    if (!twice.empty()) {
        parsed.error_place = twice_place;
        parsed.error =
            "the key \"" + twice + "\" is given twice; " + holder + " names each key once";
    }
    return parsed;
}

}  // namespace tour::explore

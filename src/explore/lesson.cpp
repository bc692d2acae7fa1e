/*
 * Reads a teacher's lesson from JSON text into steps, fills each step's placeholders from the live
 * score table, and splits text into paragraphs. parse_lesson checks the size and the JSON, then
 * read_lesson walks the steps. It carries each step's setup into the next through changed_setup,
 * and read_step uses parse_text and check_labels to make sure every named row exists in that
 * step's table. Problems become messages that say where they are; a bad step is reported and
 * skipped while later steps are still read. At show time filled_text asks placeholder_text for
 * each placeholder, which gives a number with three decimals or a dash with a note saying why.
 */
#include "explore/lesson.hpp"

#include <algorithm>
#include <cctype>
#include <limits>

#include "explore/fault_text.hpp"
#include "explore/screen_text.hpp"
#include "explore/setup_reading.hpp"

namespace tour::explore {

namespace {

// A lesson must name this format and this version exactly; read_lesson rejects any other value.
constexpr const char* kFormat = "interp1d-tour lesson";
constexpr int kVersion = 1;
// The lesson, its steps, a step, its setup or question, and the method,
// the stations or the choices in those.
constexpr int kDeepest = 5;
// The text that stands in a filled text wherever a placeholder has no number; dash pairs each one
// with a note.
constexpr const char* kDash = "\u2013";

// The row of the table's methods with the label, if any.
std::optional<std::size_t> row_of_label(const std::vector<TableMethod>& rows,
                                        const std::string& label) {
    // A linear search; with duplicate labels the first matching row wins.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].label == label) {
            return row;
        }
    }
    return std::nullopt;
}

// Characters, not bytes: the code points of the UTF-8 text.
std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    // A byte of the form 10xxxxxx continues a UTF-8 character, so only lead and single bytes are
    // counted: "é" is two bytes and counts as 1.
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return count;
}

// A text of 1 to most characters, at place.
std::string read_text(const Json& value, const std::string& place, std::size_t most) {
    if (!value.is_string()) {
        throw Invalid(place, shown(value) + " is not a text");
    }
    // Both bounds count characters, so 1000 accented letters pass a limit of 1000 though they take
    // 2000 bytes.
    const std::string text = value.get<std::string>();
    const std::size_t count = characters(text);
    if (count < 1 || count > most) {
        throw Invalid(place, "a text of 1 to " + std::to_string(most) +
                                 " characters is expected, not " + std::to_string(count));
    }
    return text;
}

// The step's setup: its keys over the setup of the step before.
Setup changed_setup(const Json& value, const std::string& where, Setup setup) {
    if (!value.is_object()) {
        throw Invalid(where, "a setup {\"field\": ..., \"stations\": [...], ...} is expected");
    }
    // A saved setup pasted in whole is welcome: its format and version say
    // nothing a step needs.
    check_keys(value, where, {"format", "version", "field", "stations", "method", "compare"},
               "a step's setup has");
    // Format and version are only checked, never stored, but a wrong one is still an error.
    if (const auto format = value.find("format"); format != value.end()) {
        if (!format->is_string() || format->get<std::string>() != "interp1d-tour setup") {
            throw Invalid(child(where, "format"),
                          shown(*format) + " is not \"interp1d-tour setup\"");
        }
    }
    if (const auto version = value.find("version"); version != value.end()) {
        double number = 0.0;
        if (!whole_number(*version, number) || number != 1) {
            throw Invalid(child(where, "version"),
                          shown(*version) + " is not a setup version this program reads (1)");
        }
    }
    if (const auto field = value.find("field"); field != value.end()) {
        setup.layout.field = read_field(*field, child(where, "field"));
    }
    if (const auto stations = value.find("stations"); stations != value.end()) {
        setup.layout.stations = read_stations(*stations, child(where, "stations"));
    }
    if (const auto method = value.find("method"); method != value.end()) {
        setup.method = read_method(*method, child(where, "method"));
    }
    if (const auto compare = value.find("compare"); compare != value.end()) {
        // An explicit null is the only way to drop a compared method that an earlier step set;
        // leaving the key out keeps it.
        if (compare->is_null()) {
            setup.compare.reset();
        } else {
            setup.compare = read_method(*compare, child(where, "compare"));
        }
    }
    return setup;
}

// Reads the ask (up to 1000 characters), 2 to 6 choices of up to 200 each, the index of the right
// choice and the explanation (up to 2000).
Question read_question(const Json& value, const std::string& where) {
    if (!value.is_object()) {
        throw Invalid(where, "a question {\"ask\": ..., \"choices\": [...], ...} is expected");
    }
    check_keys(value, where, {"ask", "choices", "answer", "explain"}, "a question has");
    Question question;
    question.ask = read_text(required(value, where, "ask"), child(where, "ask"), 1000);
    const Json& choices = required(value, where, "choices");
    const std::string choices_where = child(where, "choices");
    if (!choices.is_array() || choices.size() < 2 || choices.size() > 6) {
        throw Invalid(choices_where, "a list of 2 to 6 choices is expected");
    }
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const std::string place = element(choices_where, i);
        question.choices.push_back(read_text(choices[i], place, 200));
    }
    const Json& answer = required(value, where, "answer");
    // With 3 choices this reads "0 to 2"; choices holds at least 2 here, so the size minus 1
    // cannot wrap.
    const std::string numbered = "0 to " + std::to_string(question.choices.size() - 1);
    // A quoted answer such as "1" gets its own message telling the teacher to drop the quotes,
    // before any range check.
    if (answer.is_string()) {
        throw Invalid(child(where, "answer"),
                      shown(answer) + " is a text; the answer is the number of the right choice, " +
                          numbered + ", without quotes");
    }
    double number = 0.0;
    // With 3 choices, 2 passes and 3 fails; the bound is tested on the double, before the cast to
    // int.
    if (!whole_number(answer, number) || number < 0 ||
        number >= static_cast<double>(question.choices.size())) {
        throw Invalid(child(where, "answer"),
                      shown(answer) + " is not one of the choices; they are numbered " + numbered);
    }
    question.answer = static_cast<int>(number);
    question.explain = read_text(required(value, where, "explain"), child(where, "explain"), 2000);
    return question;
}

// The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
std::string lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The edits (insertions, deletions, substitutions) from one text to another.
std::size_t edit_distance(const std::string& from, const std::string& to) {
    // Keeps one row of the usual table: row[j] is the distance from the first i characters of from
    // to the first j of to. diagonal holds the previous row's row[j-1] before it is overwritten.
    // "kitten" to "sitting" gives 3; distances count bytes.
    std::vector<std::size_t> row(to.size() + 1);
    for (std::size_t j = 0; j <= to.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= from.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= to.size(); ++j) {
            const std::size_t above = row[j];
            // A deletion, an insertion, or a kept or substituted character, whichever is cheapest.
            row[j] = std::min(
                {row[j] + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[to.size()];
}

// The labels of the rows nearest to one that is none, for the message: at
// most three, the nearest first, none that differs in more than a third of
// its characters.
std::vector<std::string> nearest_labels(const std::string& label,
                                        const std::vector<TableMethod>& rows) {
    // Both sides are lowered so that "kriging" is 0 away from "Kriging".
    const std::string wanted = lower(label);
    std::vector<std::pair<std::size_t, std::string>> near;
    for (const TableMethod& row : rows) {
        near.emplace_back(edit_distance(wanted, lower(row.label)), row.label);
    }
    // stable_sort keeps rows at equal distance in table order.
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The allowed distance is a third of the wanted label's bytes, at least 2: a 12-byte label
    // allows 4.
    const std::size_t most = std::max<std::size_t>(2, wanted.size() / 3);
    std::vector<std::string> labels;
    for (const auto& [distance, row_label] : near) {
        // Also stops at a distance more than one beyond the nearest: with distances 1, 2, 3 only
        // the first two are offered. The list is empty when no row is close enough or the table
        // has no rows.
        if (labels.size() == 3 || distance > most || distance > near.front().first + 1) {
            break;
        }
        labels.push_back("\"" + row_label + "\"");
    }
    return labels;
}

// Joins as "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : (i + 1 == items.size() ? " and " : ", ")) + items[i];
    }
    return text;
}

// Every label a placeholder names is a row of the step's table.
void check_labels(const LessonStep& step, const std::string& where) {
    // The table is built from this step's own setup, so a label must match a row that setup
    // produces.
    const std::vector<TableMethod> rows = table_methods(step.setup);
    for (const TextPiece& piece : step.text) {
        // best placeholders carry no label and name no row, so they pass.
        if (!piece.placeholder || piece.placeholder->label.empty()) {
            continue;
        }
        const std::string& label = piece.placeholder->label;
        if (row_of_label(rows, label)) {
            continue;
        }
        std::string message = piece.text + ": \"" + label + "\" is not a row of this step's table";
        const std::vector<std::string> near = nearest_labels(label, rows);
        if (near.size() == 1) {
            message += "; the nearest is " + near.front();
        } else if (!near.empty()) {
            message += "; the nearest are " + listed(near);
        }
        // Stops at the first unknown label; the message starts with the placeholder as the teacher
        // wrote it.
        throw Invalid(where + ", text", message);
    }
}

LessonStep read_step(const Json& value, const std::string& where, const Setup& before) {
    if (!value.is_object()) {
        throw Invalid(where, "a step {\"text\": ..., ...} is expected");
    }
    check_keys(value, where, {"text", "setup", "question", "edit"}, "a step has");
    LessonStep step;
    // The text may hold up to 4000 characters; a placeholder syntax problem is reported at "step
    // N, text".
    ParsedText text = parse_text(read_text(required(value, where, "text"), where + ", text", 4000));
    if (!text.problem.empty()) {
        throw Invalid(where + ", text", text.problem);
    }
    step.text = std::move(text.pieces);
    // Without a setup key the step repeats the setup before it.
    step.setup = before;
    if (const auto setup = value.find("setup"); setup != value.end()) {
        step.setup = changed_setup(*setup, where + ", setup", before);
    }
    if (const auto question = value.find("question"); question != value.end()) {
        step.question = read_question(*question, where + ", question");
    }
    if (const auto edit = value.find("edit"); edit != value.end()) {
        if (!edit->is_boolean()) {
            throw Invalid(where + ", edit", shown(*edit) + " is not true or false");
        }
        // A step without edit keeps the struct's default of true.
        step.edit = edit->get<bool>();
    }
    // Labels are checked last because the table's rows depend on the step's final setup.
    check_labels(step, where);
    return step;
}

// Whole-lesson problems throw out to parse_lesson; a step's problem is caught below, one message
// per step, and reading goes on.
void read_lesson(const Json& json, ParsedLesson& parsed) {
    if (!json.is_object()) {
        throw Invalid("", "a lesson is a JSON object {\"format\": \"interp1d-tour lesson\", ...}");
    }
    check_keys(json, "", {"format", "version", "title", "steps"}, "a lesson has");
    const Json& format = required(json, "", "format");
    if (!format.is_string() || format.get<std::string>() != kFormat) {
        throw Invalid("format", shown(format) + " is not \"interp1d-tour lesson\"");
    }
    const Json& version = required(json, "", "version");
    double number = 0.0;
    if (!whole_number(version, number) || number != kVersion) {
        throw Invalid("version", shown(version) + " is not a version this program reads (1)");
    }
    parsed.lesson.title = read_text(required(json, "", "title"), "title", 100);
    const Json& steps = required(json, "", "steps");
    if (!steps.is_array() || steps.empty() || steps.size() > kMostSteps) {
        throw Invalid("steps", steps.is_array()
                                   ? std::to_string(steps.size()) + " steps; a lesson has 1 to 100"
                                   : "a list of 1 to 100 steps is expected");
    }
    // The first step builds on the explorer's default setup.
    Setup before = default_setup();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string where = "step " + std::to_string(i + 1);
        try {
            parsed.lesson.steps.push_back(read_step(steps[i], where, before));
            // Only a step that read cleanly moves before on, so a step after a bad one builds on
            // the last good step.
            before = parsed.lesson.steps.back().setup;
        } catch (const Invalid& invalid) {
            parsed.problems.push_back(invalid.what());
        }
    }
}

// A placeholder's text and, for a dash, why it stands there.
struct Filled {
    std::string text;
    std::string note;
};

// Drops one final period so a reason that is already a sentence does not end in two periods.
Filled dash(std::string why) {
    if (why.ends_with('.')) {
        why.pop_back();  // the reason is a sentence of its own
    }
    return {kDash, std::string(kDash) + " stands for " + why + "."};
}

// The label of the row with the lowest value, or why there is none: a value
// still wanting, or no row with one.
Filled best_label(const ScoreTable& table, const std::vector<LooCell>& cells, bool loo) {
    // best stays -1 and lowest infinite until a row has a value; the strict comparison below keeps
    // the earlier row among equal values.
    int best = -1;
    double lowest = std::numeric_limits<double>::infinity();
    const std::string what =
        loo ? "the row with the lowest leave-one-out error" : "the row with the lowest RMS error";
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        const Evaluation& e = table.rows[row];
        // One pending row makes the best unknowable, so the whole answer is a dash even if other
        // rows have values.
        if (e.pending) {
            return dash(what + ", which is known once the table is complete");
        }
        double value = e.rms;
        if (loo) {
            // A row with no cell yet counts as pending.
            const LooCell& cell =
                row < cells.size() ? cells[row] : LooCell{LooCell::Kind::pending, 0.0, {}, {}};
            if (cell.kind == LooCell::Kind::pending) {
                return dash(what + ", which is known once every leave-one-out error is computed");
            }
            // Cells that are faults or have no estimate are passed over, not counted as best.
            if (cell.kind != LooCell::Kind::value) {
                continue;
            }
            value = cell.rms;
        } else if (!e.ran()) {
            continue;
        }
        if (value < lowest) {
            lowest = value;
            best = static_cast<int>(row);
        }
    }
    // No row had a usable value, though none was pending.
    if (best < 0) {
        return dash(what + ", which none has: no method runs on this layout");
    }
    return {table.methods[static_cast<std::size_t>(best)].label, {}};
}

// The leave-one-out error of the row, or why there is none.
Filled loo_text(const std::string& label, const LooCell* cell, const std::string& separator) {
    const std::string what = "the leave-one-out error of " + label;
    // A missing cell reads the same as a pending one.
    if (cell == nullptr || cell->kind == LooCell::Kind::pending) {
        return dash(what + ", which is still being computed");
    }
    switch (cell->kind) {
        case LooCell::Kind::value:
            return {decimal_text(cell->rms, 3, separator), {}};
        case LooCell::Kind::fault:
            return dash(what + ", which cannot be computed: " + lowered_first(cell->reason));
        // Any other kind falls through to the does-not-exist note below.
        default:
            break;
    }
    return dash(what + ", which does not exist: the method gives no estimate on the grid");
}

Filled placeholder_text(const Placeholder& p, const ScoreTable& table,
                        const std::vector<LooCell>& cells, const std::string& separator) {
    // The best kinds ignore the label and look at every row.
    if (p.kind == Placeholder::Kind::best_rms || p.kind == Placeholder::Kind::best_loo) {
        return best_label(table, cells, p.kind == Placeholder::Kind::best_loo);
    }
    // The label is looked up in the current table, where a row may be missing because the setup
    // has changed since the step opened.
    const auto row = row_of_label(table.methods, p.label);
    if (!row) {
        return dash(p.label + ", which is not in the table now");
    }
    const Evaluation& e = table.rows[*row];
    if (e.pending) {
        return dash(p.label + ", whose errors are still being computed");
    }
    if (!e.ran()) {
        return dash(p.label + ", which cannot run on this layout: " + lowered_first(e.reason));
    }
    if (p.kind == Placeholder::Kind::loo) {
        // A row beyond the cells gives a null cell, read as still being computed.
        return loo_text(p.label, *row < cells.size() ? &cells[*row] : nullptr, separator);
    }
    // rms and max are shown with three decimals and the caller's separator.
    return {decimal_text(p.kind == Placeholder::Kind::rms ? e.rms : e.max, 3, separator), {}};
}

// "step 3, question" for the parser's "steps[2].question".
std::string lesson_place(const std::string& place) {
    // After ']' the rest starts with a dot, which substr(1) drops; "steps[2]" alone gives "step
    // 3". stoul reads the digits right after "steps[".
    const std::string steps = "steps[";
    if (!place.starts_with(steps)) {
        return place;
    }
    const std::size_t close = place.find(']');
    const std::string rest = place.substr(close + 1);
    return "step " + std::to_string(std::stoul(place.substr(steps.size())) + 1) +
           (rest.empty() ? "" : ", " + rest.substr(1));
}

}  // namespace

ParsedLesson parse_lesson(std::string_view text) {
    ParsedLesson parsed;
    // Checked before parsing, so an oversized text never reaches the JSON parser.
    if (text.size() > kLargestFile) {
        parsed.problems.push_back(std::string("the lesson is larger than ") + kLargestFileText);
        return parsed;
    }
    // kDeepest limits how deeply the JSON may nest.
    const JsonDocument document = parse_json(text, "a lesson", kDeepest);
    if (!document.error.empty()) {
        // The parser's place is renamed into the step numbering the teacher sees.
        const std::string place = lesson_place(document.error_place);
        parsed.problems.push_back(place.empty() ? document.error : place + ": " + document.error);
        return parsed;
    }
    try {
        read_lesson(document.json, parsed);
    } catch (const Invalid& invalid) {
        parsed.problems.push_back(invalid.what());
    }
    return parsed;
}

ParsedText parse_text(std::string_view text) {
    ParsedText parsed;
    std::string literal;
    std::size_t i = 0;
    while (i < text.size()) {
        // letters moves past the run of lowercase letters that follows position i.
        std::size_t letters = i + 1;
        while (letters < text.size() && text[letters] >= 'a' && text[letters] <= 'z') {
            ++letters;
        }
        // A placeholder opens only with '{', one or more lowercase letters and ':' right after;
        // "{x}", "{ rms:A}" or "{RMS:A}" stay literal text.
        const bool opens =
            text[i] == '{' && letters > i + 1 && letters < text.size() && text[letters] == ':';
        if (!opens) {
            literal += text[i++];
            continue;
        }
        // The first '}' after the colon closes it, so a label may hold any other character:
        // "{rms:Kriging (Best Fit)}" gives kind "rms" and label "Kriging (Best Fit)".
        const std::size_t close = text.find('}', letters);
        if (close == std::string_view::npos) {
            // For "{rms:Krig" with no brace this reads "the placeholder {rms:... has no closing
            // brace".
            parsed.problem = "the placeholder " + std::string(text.substr(i, letters + 1 - i)) +
                             "... has no closing brace";
            // Parsing stops at the first problem; the pieces read so far stay in parsed.
            return parsed;
        }
        const std::string whole(text.substr(i, close + 1 - i));
        const std::string kind(text.substr(i + 1, letters - i - 1));
        const std::string label(text.substr(letters + 1, close - letters - 1));
        Placeholder placeholder;
        if (kind == "rms" || kind == "max" || kind == "loo") {
            placeholder.kind = kind == "rms"   ? Placeholder::Kind::rms
                               : kind == "max" ? Placeholder::Kind::max
                                               : Placeholder::Kind::loo;
            placeholder.label = label;
            if (label.empty()) {
                parsed.problem = whole + ": the label of a row of the table is missing";
                return parsed;
            }
        } else if (kind == "best") {
            if (label != "rms" && label != "loo") {
                parsed.problem = whole + ": best is of rms or loo";
                return parsed;
            }
            // best keeps an empty label, which check_labels skips.
            placeholder.kind =
                label == "rms" ? Placeholder::Kind::best_rms : Placeholder::Kind::best_loo;
        } else {
            parsed.problem = whole + ": \"" + kind +
                             "\" is no kind of placeholder; they are rms, max, loo and best";
            return parsed;
        }
        if (!literal.empty()) {
            // std::exchange both stores the literal run and empties it for the next one.
            parsed.pieces.push_back({std::exchange(literal, {}), std::nullopt});
        }
        // The placeholder's piece keeps its whole source, which source_text needs to give back the
        // teacher's text unchanged.
        parsed.pieces.push_back({whole, placeholder});
        i = close + 1;
    }
    if (!literal.empty()) {
        parsed.pieces.push_back({literal, std::nullopt});
    }
    return parsed;
}

FilledText filled_text(const std::vector<TextPiece>& text, const ScoreTable& table,
                       const std::vector<LooCell>& cells, const std::string& decimal_separator) {
    FilledText filled;
    for (const TextPiece& piece : text) {
        if (!piece.placeholder) {
            filled.text += piece.text;
            continue;
        }
        const Filled part = placeholder_text(*piece.placeholder, table, cells, decimal_separator);
        filled.text += part.text;
        // Each note is kept once, in order of first appearance, so a text naming the same missing
        // row twice shows one note.
        if (!part.note.empty() &&
            std::find(filled.notes.begin(), filled.notes.end(), part.note) == filled.notes.end()) {
            filled.notes.push_back(part.note);
        }
    }
    return filled;
}

std::string source_text(const std::vector<TextPiece>& text) {
    std::string source;
    for (const TextPiece& piece : text) {
        source += piece.text;
    }
    return source;
}

std::vector<std::string> paragraphs(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find("\n\n", start);
        std::string part = text.substr(start, blank == std::string::npos ? blank : blank - start);
        // A run of three or more newlines leaves newlines at the start of the next part;
        // "a\n\n\nb" gives "a" and "b".
        while (!part.empty() && part.front() == '\n') {
            part.erase(0, 1);
        }
        // Empty parts are dropped, so leading blank lines or "\n\n\n\n" make no empty paragraph; a
        // single trailing newline stays in the last part.
        if (!part.empty()) {
            parts.push_back(std::move(part));
        }
        if (blank == std::string::npos) {
            return parts;
        }
        start = blank + 2;
    }
}

}  // namespace tour::explore

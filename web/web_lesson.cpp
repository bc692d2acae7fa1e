/*
 * Wraps a lesson player for the page. A lesson's text is parsed once at construction, its problems
 * are kept as lines, and a player over the page's session is made only when parsing succeeded.
 * view() renders the current step as JSON. The gestures next, back, reset_step and answer forward
 * to the player and do nothing when there is none. Two free functions list the built-in lessons
 * and report a text's problems without building a player.
 */
#include "web_lesson.hpp"

#include <nlohmann/json.hpp>

#include "explore/builtin_lessons.hpp"

namespace tour {

using Json = nlohmann::json;

namespace {

// Each problem ends with a newline, so two problems give "a\nb\n" and none gives "".
std::string problem_lines(const explore::ParsedLesson& parsed) {
    std::string lines;
    for (const std::string& problem : parsed.problems) {
        lines += problem + "\n";
    }
    return lines;
}

}  // namespace

// problems_ is set whether or not the parse worked; player_ stays null when it failed, and every
// other member checks for that.
WebLesson::WebLesson(WebSession& session, const std::string& text) {
    explore::ParsedLesson parsed = explore::parse_lesson(text);
    problems_ = problem_lines(parsed);
    if (parsed.ok()) {
        // parsed.lesson is moved into the player, and parsed is not read afterwards.
        player_ =
            std::make_unique<explore::LessonPlayer>(session.session(), std::move(parsed.lesson));
    }
}

std::string WebLesson::view(const std::string& decimal_separator) const {
    if (!player_) {
        // The JSON literal null tells the page there is no lesson to show.
        return "null";
    }
    const explore::LessonPlayer& p = *player_;
    // Every key is filled up front so the end view has the same shape. The || keeps current() from
    // being read at the end, where "edit" is always true.
    Json json{{"title", p.lesson().title},
              {"step", p.step()},
              {"steps", p.lesson().steps.size()},
              {"atEnd", p.at_end()},
              {"label", p.step_label()},
              {"endText", p.end_text()},
              {"edit", p.at_end() || p.current().edit},
              {"paragraphs", Json::array()},
              {"notes", Json::array()},
              {"question", nullptr}};
    // At the end, paragraphs and notes stay empty and question stays null.
    if (p.at_end()) {
        return json.dump();
    }
    const explore::FilledText text = p.text(decimal_separator);
    json["paragraphs"] = explore::paragraphs(text.text);
    json["notes"] = text.notes;
    if (const auto& question = p.current().question) {
        // "given" stays null until an answer is given; only then are answer, right, explain and
        // marks added.
        Json q{{"ask", question->ask}, {"choices", question->choices}, {"given", nullptr}};
        if (const auto given = p.answer_given()) {
            q["given"] = *given;
            q["answer"] = question->answer;
            q["right"] = *given == question->answer;
            q["explain"] = question->explain;
            Json marks = Json::array();
            // One mark per choice, from whether it was picked and whether it is right. With 3
            // choices, given 0 and answer 2, the pairs are (true, false), (false, false), (false,
            // true).
            for (int i = 0; i < static_cast<int>(question->choices.size()); ++i) {
                marks.push_back(
                    explore::LessonPlayer::answer_mark(i == *given, i == question->answer));
            }
            q["marks"] = marks;
        }
        json["question"] = q;
    }
    return json.dump();
}

void WebLesson::next() {
    if (player_) {
        player_->next();
    }
}

void WebLesson::back() {
    if (player_) {
        player_->back();
    }
}

void WebLesson::reset_step() {
    if (player_) {
        player_->reset_step();
    }
}

// False without a player, otherwise whatever the player's answer returns.
bool WebLesson::answer(int choice) {
    return player_ && player_->answer(choice);
}

std::string builtin_lessons_json() {
    Json lessons = Json::array();
    for (const explore::BuiltinLesson& builtin : explore::builtin_lessons()) {
        // Each built-in is parsed only for its title; its name stands in for the title when the
        // text does not parse.
        const explore::ParsedLesson parsed = explore::parse_lesson(builtin.text);
        lessons.push_back({{"name", builtin.name},
                           {"title", parsed.ok() ? parsed.lesson.title : builtin.name},
                           {"text", builtin.text}});
    }
    return lessons.dump();
}

// Parses with no session, so the page can check a text before opening it.
std::string lesson_problems(const std::string& text) {
    return problem_lines(explore::parse_lesson(text));
}

}  // namespace tour

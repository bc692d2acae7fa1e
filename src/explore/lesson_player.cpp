/*
 * Walks a session through a lesson's steps. Each move opens the step's setup in the session and
 * fixes or frees its stations, while one answer per step is kept for the end summary. step_ runs
 * from 0 up to the number of steps; at that last value current() shows the final step again and
 * open_step only frees the stations. The player holds a reference to the session, which its
 * destructor uses to free the stations, so the session must outlive it.
 */
#include "explore/lesson_player.hpp"

#include "world/runtime_error.hpp"

namespace tour::explore {

LessonPlayer::LessonPlayer(Session& session, Lesson lesson)
    : session_(session), lesson_(std::move(lesson)), answers_(lesson_.steps.size()) {
    // An empty lesson would leave current() with no step to show.
    if (lesson_.steps.empty()) {
        throw RuntimeError(Fault::subscript_out_of_range);
    }
    open_step();
}

LessonPlayer::~LessonPlayer() {
    session_.set_stations_fixed(false);
}

const LessonStep& LessonPlayer::current() const {
    // At the end the last step is still the one shown.
    return lesson_.steps[static_cast<std::size_t>(at_end() ? step_ - 1 : step_)];
}

void LessonPlayer::next() {
    if (!at_end()) {
        ++step_;
        open_step();
    }
}

void LessonPlayer::back() {
    if (step_ > 0) {
        --step_;
        open_step();
    }
}

void LessonPlayer::go_to(int step) {
    // Accepts 0 through the step count, the count being one past the last step.
    if (step >= 0 && step <= static_cast<int>(lesson_.steps.size())) {
        step_ = step;
        open_step();
    }
}

void LessonPlayer::open_step() {
    if (at_end()) {
        session_.set_stations_fixed(false);
        return;
    }
    // The stations are freed before the setup is opened and fixed again only for a step whose edit
    // is false.
    session_.set_stations_fixed(false);
    session_.open(current().setup);
    session_.set_stations_fixed(!current().edit);
}

void LessonPlayer::reset_step() {
    if (!at_end()) {
        // Reapplies the step's setup as an edit named "Reset step" rather than reopening the step.
        session_.apply(Edit{current().setup, {}, "Reset step", std::nullopt});
    }
}

std::string LessonPlayer::step_label() const {
    return "Step " + std::to_string(step_ + 1) + " of " + std::to_string(lesson_.steps.size());
}

FilledText LessonPlayer::text(const std::string& decimal_separator) const {
    return filled_text(current().text, session_.table(), session_.loo_cells(), decimal_separator);
}

bool LessonPlayer::answer(int choice) {
    if (at_end() || !current().question) {
        return false;
    }
    const Question& question = *current().question;
    // A choice out of range returns false and records nothing.
    if (choice < 0 || choice >= static_cast<int>(question.choices.size())) {
        return false;
    }
    auto& given = answers_[static_cast<std::size_t>(step_)];
    // The first answer sticks: a later, different choice does not replace it, and the result says
    // whether that first answer was right.
    if (!given) {
        given = choice;
    }
    return *given == question.answer;
}

std::optional<int> LessonPlayer::answer_given() const {
    return at_end() ? std::nullopt : answers_[static_cast<std::size_t>(step_)];
}

int LessonPlayer::questions() const {
    int count = 0;
    for (const LessonStep& step : lesson_.steps) {
        count += step.question.has_value();
    }
    return count;
}

int LessonPlayer::answered() const {
    int count = 0;
    for (std::size_t i = 0; i < lesson_.steps.size(); ++i) {
        count += lesson_.steps[i].question && answers_[i];
    }
    return count;
}

std::string LessonPlayer::end_text() const {
    const int asked = questions();
    if (asked == 0) {
        return "You have worked through every step.";
    }
    const int given = answered();
    const int right = right_answers();
    // With 4 questions, 3 answered and 2 right this reads "You answered 3 of 4 questions: 2 right,
    // 1 wrong. You skipped 1."
    std::string text = "You answered " + std::to_string(given) + " of " + std::to_string(asked) +
                       (asked == 1 ? " question" : " questions");
    text += given == 0 ? std::string(".")
                       : ": " + std::to_string(right) + " right, " + std::to_string(given - right) +
                             " wrong.";
    if (given < asked) {
        text += " You skipped " + std::to_string(asked - given) + ".";
    }
    return text;
}

std::string LessonPlayer::answer_mark(bool given, bool right) {
    if (given) {
        return right ? "\u2713 Your answer, right: " : "\u2717 Your answer, wrong: ";
    }
    return right ? "\u2713 The right answer: " : "";
}

int LessonPlayer::right_answers() const {
    int right = 0;
    for (std::size_t i = 0; i < lesson_.steps.size(); ++i) {
        const auto& question = lesson_.steps[i].question;
        // Counts steps with a question whose recorded answer equals the right choice.
        right += question && answers_[i] && *answers_[i] == question->answer;
    }
    return right;
}

}  // namespace tour::explore

// Lessons: the reader refuses what is wrong and says where, setup keys carry
// over from step to step, placeholders fill from the live table (a dash
// where a row cannot run), and the player steps, resets, keeps stations
// fixed and counts the answers.
#include <gtest/gtest.h>

#include "display/readout.hpp"
#include "explore/lesson_player.hpp"
#include "support/traps_off.hpp"

namespace tour::explore {
namespace {

// Builds a lesson document around a raw steps list. The title goes in as raw JSON, so a caller can
// append extra keys after it, such as "author" or a second "title", to test the top-level key
// checks.
std::string lesson_with(const std::string& steps, const std::string& title = "\"T\"") {
    return R"({"format": "interp1d-tour lesson", "version": 1, "title": )" + title +
           R"(, "steps": [)" + steps + "]}";
}

// Gives the first problem, or an empty string when there is none, so a case that wrongly parses
// cleanly fails with an empty actual message.
std::string first_problem(const std::string& text) {
    const ParsedLesson parsed = parse_lesson(text);
    return parsed.problems.empty() ? std::string() : parsed.problems.front();
}

// Each expected message names where the fault is: a step number counted from 1 plus the key path,
// or the top-level key, or a line and column for broken JSON.
TEST(LessonReader, RefusesEachBadCaseSayingWhere) {
    // A title of 101 × 14 = 1414 characters, well past the limit of 100; the expected message
    // quotes that 1414.
    const std::string many(101 * 14, 'x');
    std::string hundred_and_one;
    // Joins 101 steps with a comma before every step but the first: one step more than the 100 a
    // lesson may hold.
    for (int i = 0; i < 101; ++i) {
        hundred_and_one += std::string(i ? "," : "") + R"({"text": "x"})";
    }
    // Each case pairs a whole lesson text with the first problem the reader must report for it.
    const struct {
        std::string text;
        std::string problem;
    } cases[] = {
        {lesson_with(R"({"text": "a", "setup": {"stations": [0, 500, 1200]}})"),
         "step 1, setup.stations[2]: 1200 is outside 0..1000"},
        {lesson_with(
             R"({"text": "a"}, {"text": "b"}, {"text": "c", "setup": {"method": {"name": "invdist", "power": 0}}})"),
         "step 3, setup.method.power: Power must be greater than 0 and at most 20; 0 is outside."},
        {lesson_with(hundred_and_one), "steps: 101 steps; a lesson has 1 to 100"},
        {lesson_with(""), "steps: 0 steps; a lesson has 1 to 100"},
        {lesson_with(R"({"text": "a", "colour": "red"})"),
         "step 1: unknown key \"colour\"; a step has text, setup, question and edit"},
        {lesson_with(R"({"text": "a"})", "\"T\", \"author\": \"me\""),
         "unknown key \"author\"; a lesson has format, version, title and steps"},
        {lesson_with(R"({"text": "a", "setup": {"methods": []}})"),
         "step 1, setup: unknown key \"methods\"; a step's setup has format, version, field, "
         "stations, method and compare"},
        {lesson_with(R"({"text": "{size:Lin. Int.}"})"),
         "step 1, text: {size:Lin. Int.}: \"size\" is no kind of placeholder; they are rms, max, "
         "loo and best"},
        {lesson_with(R"({"text": "{best:max}"})"),
         "step 1, text: {best:max}: best is of rms or loo"},
        {lesson_with(R"({"text": "{rms:Lin. Int."})"),
         "step 1, text: the placeholder {rms:... has no closing brace"},
        {lesson_with(R"({"text": "{rms:Inv. Dist. (2.5)}"})"),
         "step 1, text: {rms:Inv. Dist. (2.5)}: \"Inv. Dist. (2.5)\" is not a row of this step's "
         "table; the nearest are \"Inv. Dist. (.5)\", \"Inv. Dist. (2)\" and \"Inv. Dist. (5)\""},
        {lesson_with(
             R"({"text": "a", "question": {"ask": "?", "choices": ["x", "y"], "answer": 2, "explain": "e"}})"),
         "step 1, question.answer: 2 is not one of the choices; they are numbered 0 to 1"},
        {lesson_with(
             R"({"text": "a", "question": {"ask": "?", "choices": ["x"], "answer": 0, "explain": "e"}})"),
         "step 1, question.choices: a list of 2 to 6 choices is expected"},
        {lesson_with(
             R"({"text": "a", "question": {"ask": "?", "choices": ["x", "y"], "answer": 0}})"),
         "step 1, question: \"explain\" is missing"},
        {lesson_with(R"({"text": ""})"),
         "step 1, text: a text of 1 to 4000 characters is expected, not 0"},
        {lesson_with(R"({"text": "a", "edit": "no"})"),
         "step 1, edit: \"no\" is not true or false"},
        {lesson_with(R"({"text": "a"})", "\"" + many + "\""),
         "title: a text of 1 to 100 characters is expected, not 1414"},
        {lesson_with(R"({"text": "a", "setup": {"stations": [[0], [500], [1000]]}})"),
         "the lists and objects are nested deeper than a lesson has them"},
        {R"({"format": "interp1d-tour setup", "version": 1})",
         "format: \"interp1d-tour setup\" is not \"interp1d-tour lesson\""},
        {"{\"title\": ",
         "line 1, column 11: not valid JSON (syntax error while parsing value - "
         "unexpected end of input; expected '[', '{', or a literal)"},
        {std::string(kLargestFile + 1, ' '), "the lesson is larger than 1 MB"},
    };
    // Only the first 200 characters of the input go into a failure message, because one input is
    // more than a megabyte of spaces.
    for (const auto& c : cases) {
        EXPECT_EQ(first_problem(c.text), c.problem) << c.text.substr(0, 200);
    }
}

// What a teacher writes by mistake, and a message that says what to write.
TEST(LessonReader, SaysWhatToWriteInstead) {
    // The prefix stops just after "answer": so each case writes its own answer value and closing
    // braces; its three choices are numbered 0 to 2.
    const std::string question =
        R"({"text": "a", "question": {"ask": "?", "choices": ["x", "y", "z"], "answer": )";
    // These cases check messages that also tell the writer what to put instead: an unquoted
    // number, the nearest row labels, a repeated key, or \n in place of a raw line break.
    const struct {
        std::string text;
        std::string problem;
    } cases[] = {
        {lesson_with(question + R"("0", "explain": "e"}})"),
         "step 1, question.answer: \"0\" is a text; the answer is the number of the right "
         "choice, 0 to 2, without quotes"},
        {lesson_with(R"({"text": "{rms:Inv. Dist. (0.5)}"})"),
         "step 1, text: {rms:Inv. Dist. (0.5)}: \"Inv. Dist. (0.5)\" is not a row of this step's "
         "table; the nearest are \"Inv. Dist. (.5)\" and \"Inv. Dist. (5)\""},
        {lesson_with(R"({"text": "{loo:kriging (linear)}"})"),
         "step 1, text: {loo:kriging (linear)}: \"kriging (linear)\" is not a row of this step's "
         "table; the nearest is \"Kriging (Linear)\""},
        {lesson_with(R"({"text": "a"}, {"text": "b"},)" + question +
                     R"(0, "answer": 1, "explain": "e"}})"),
         "step 3, question: the key \"answer\" is given twice; a lesson names each key once"},
        {lesson_with(R"({"text": "a"})", R"("T", "title": "U")"),
         "the key \"title\" is given twice; a lesson names each key once"},
        {lesson_with("{\"text\": \"Two\nlines\"}"),
         "line 1, column 87: a line break inside a text; write \\n where a line should break "
         "(\\n\\n starts a paragraph)"},
        {lesson_with(R"({"text": "a", "setup": {"format": "interp1d-tour lesson"}})"),
         "step 1, setup.format: \"interp1d-tour lesson\" is not \"interp1d-tour setup\""},
    };
    // The cases run as in the test above.
    for (const auto& c : cases) {
        EXPECT_EQ(first_problem(c.text), c.problem) << c.text.substr(0, 200);
    }
    // A saved setup pasted into a step whole is read; its format and version
    // say nothing the step needs.
    const ParsedLesson pasted = parse_lesson(lesson_with(R"({"text": "a", "setup": {
        "format": "interp1d-tour setup", "version": 1, "field": "plateau",
        "stations": [0, 500, 1000], "method": {"name": "linint"}}})"));
    // Stops the test before steps[0] is read if the pasted setup was refused.
    ASSERT_TRUE(pasted.ok()) << pasted.problems.front();
    // Only the field and stations reach the layout; the pasted format and version keys are
    // accepted and leave nothing behind.
    EXPECT_EQ(pasted.lesson.steps[0].setup.layout, (Layout{Field::plateau, {0, 500, 1000}}));
}

TEST(LessonReader, ReportsEveryBadStepAndCountsCharactersNotBytes) {
    // Steps 1 and 3 are bad and step 2 is good, so the reader must keep going after the first bad
    // step.
    const ParsedLesson parsed = parse_lesson(lesson_with(
        R"({"text": "a", "setup": {"field": "hill"}}, {"text": "b"}, {"text": "c", "edit": 1})"));
    // Exactly two problems: the good middle step adds none.
    ASSERT_EQ(parsed.problems.size(), 2u);
    EXPECT_EQ(parsed.problems[0],
              "step 1, setup.field: \"hill\" is not a field; it is \"bump\" or \"plateau\"");
    EXPECT_EQ(parsed.problems[1], "step 3, edit: 1 is not true or false");
    // 100 characters of two bytes each make a title of 100 characters.
    std::string umlauts;
    // U+00E4 takes two bytes in UTF-8, so the title is 200 bytes but 100 characters. That is
    // exactly the limit, and it must pass.
    for (int i = 0; i < 100; ++i) {
        umlauts += "\u00e4";
    }
    EXPECT_TRUE(parse_lesson(lesson_with(R"({"text": "a"})", "\"" + umlauts + "\"")).ok());
}

TEST(LessonReader, CarriesSetupKeysOverFromStepToStep) {
    // Step a has no setup; b sets the field, stations and compare; c sets only the method; d
    // clears compare with null and turns editing off.
    const ParsedLesson parsed = parse_lesson(lesson_with(R"(
        {"text": "a"},
        {"text": "b", "setup": {"field": "plateau", "stations": [0, 300, 1000],
                                "compare": {"name": "linint"}}},
        {"text": "c", "setup": {"method": {"name": "invdist", "power": 2.5}}},
        {"text": "d", "setup": {"compare": null}, "edit": false})"));
    ASSERT_TRUE(parsed.ok()) << parsed.problems.front();
    const auto& steps = parsed.lesson.steps;
    // A step with no setup before it starts from the default setup.
    EXPECT_EQ(steps[0].setup, default_setup());
    EXPECT_EQ(steps[1].setup.layout, (Layout{Field::plateau, {0, 300, 1000}}));
    // Step b gave no method, so the default method stays.
    EXPECT_EQ(steps[1].setup.method, default_setup().method);
    // Step c changed only the method, so b's layout and compare carry over to it.
    EXPECT_EQ(steps[2].setup.layout, steps[1].setup.layout);
    EXPECT_EQ(method_label(steps[2].setup.method), "Inv. Dist. (2.5)");
    EXPECT_EQ(method_label(*steps[2].setup.compare), "Lin. Int.");
    // A null compare removes the comparison, while step c's method still carries over.
    EXPECT_FALSE(steps[3].setup.compare);
    EXPECT_EQ(steps[3].setup.method, steps[2].setup.method);
    // Editing is on unless a step says false.
    EXPECT_TRUE(steps[2].edit);
    EXPECT_FALSE(steps[3].edit);
}

TEST(LessonText, KeepsBracesThatAreNoPlaceholdersAndMarkupAsText) {
    // "{ x }" and "{not}" have no known kind followed by a colon, so they stay plain text, and the
    // markup stays as literal characters.
    const ParsedText text = parse_text("{ x } {not} <img src=x onerror=alert(1)> {rms:Lin. Int.}.");
    ASSERT_TRUE(text.problem.empty()) << text.problem;
    // Three pieces: the text before the placeholder, the placeholder, and the trailing full stop.
    ASSERT_EQ(text.pieces.size(), 3u);
    EXPECT_EQ(text.pieces[0].text, "{ x } {not} <img src=x onerror=alert(1)> ");
    EXPECT_EQ(text.pieces[1].placeholder, (Placeholder{Placeholder::Kind::rms, "Lin. Int."}));
    // source_text joins the pieces back into the exact input.
    EXPECT_EQ(source_text(text.pieces),
              "{ x } {not} <img src=x onerror=alert(1)> {rms:Lin. Int.}.");
    // A blank line splits paragraphs and a run of three line breaks still makes a single split. A
    // single line break stays inside its paragraph.
    EXPECT_EQ(paragraphs("One.\n\nTwo\nlines.\n\n\nThree."),
              (std::vector<std::string>{"One.", "Two\nlines.", "Three."}));
}

TEST(LessonText, FillsFromTheTableAndDashesWhatHasNoValue) {
    const testing::TrapsOff traps;
    // A bump field on stations 0, 600 and 1000, tour method 22 and no comparison.
    Session session(
        explore::Setup{Layout{Field::bump, {0, 600, 1000}}, tour_method(22), std::nullopt});
    // The placeholders are separated by "|" so the expected text can be built piece by piece.
    const auto text =
        parse_text(
            "{rms:Lin. Int.}|{max:Lin. Int.}|{loo:Lin. Int.}|{rms:Gauss-Ave (10)}|{best:loo}")
            .pieces;
    // The test takes rows[1] as the row for "Lin. Int.", whose rms and max the first two
    // placeholders must show.
    const Evaluation& linear = session.table().rows[1];
    // The tour's own formatter of its columns gives the same three decimals.
    const std::string errors = format_error(linear.rms, ",") + "|" + format_error(linear.max, ",");
    // Before the cross-validation: dashes for it; Gauss-Ave (10) cannot run.
    // Each dash says why it stands there.
    const FilledText before = filled_text(text, session.table(), session.loo_cells(), ",");
    // rms and max fill at once, using "," as the decimal mark. The remaining three are en dashes:
    // loo is still pending, Gauss-Ave (10) cannot run here, and best needs every loo value.
    EXPECT_EQ(before.text, errors + "|\u2013|\u2013|\u2013");
    // One note for each dash, in the order of the placeholders.
    EXPECT_EQ(before.notes,
              (std::vector<std::string>{
                  "\u2013 stands for the leave-one-out error of Lin. Int., which is still being "
                  "computed.",
                  "\u2013 stands for Gauss-Ave (10), which cannot run on this layout: every "
                  "station is too far from x = 273: all its weights come out as 0.",
                  "\u2013 stands for the row with the lowest leave-one-out error, which is known "
                  "once every leave-one-out error is computed."}));
    // Computes every leave-one-out cell here, so loo and best can now fill.
    session.compute_loo();
    // Without the station at 600 the line from 0 to 1000 gives 0 there,
    // where the truth is 0.524.
    std::size_t lowest = 0;
    // Finds the row with the lowest leave-one-out rms among cells that hold a value; best:loo must
    // name that row's label.
    for (std::size_t row = 0; row < session.loo_cells().size(); ++row) {
        const LooCell& cell = session.loo_cells()[row];
        if (cell.kind == LooCell::Kind::value && cell.rms < session.loo_cells()[lowest].rms) {
            lowest = row;
        }
    }
    const FilledText after = filled_text(text, session.table(), session.loo_cells(), ",");
    // Lin. Int.'s loo now reads 0,524; Gauss-Ave stays a dash, and best shows the winning label.
    EXPECT_EQ(after.text, errors + "|0,524|\u2013|" + session.table().methods[lowest].label);
    // Only the Gauss-Ave note is left.
    EXPECT_EQ(after.notes.size(), 1u);
}

TEST(LessonText, ARowNoLongerInTheTableShowsADashAndSaysSo) {
    // The step makes Inv. Dist. (2.5) a row and refers to it through all three kinds of
    // placeholder.
    const ParsedLesson parsed = parse_lesson(lesson_with(R"(
        {"text": "{rms:Inv. Dist. (2.5)} {max:Inv. Dist. (2.5)} {loo:Inv. Dist. (2.5)}",
         "setup": {"method": {"name": "invdist", "power": 2.5}}})"));
    ASSERT_TRUE(parsed.ok()) << parsed.problems.front();
    Session session;
    // Building the player puts step 1's setup into the session, which is why the placeholders
    // below can fill.
    LessonPlayer player(session, parsed.lesson);
    session.compute_loo();
    // No '{' is left, so every placeholder was filled.
    EXPECT_EQ(player.text(".").text.find('{'), std::string::npos);
    EXPECT_TRUE(player.text(".").notes.empty());
    // The power changes from 2.5 to 3.3, so the row labelled (2.5) leaves the table.
    ASSERT_TRUE(session.set_parameter(0, "3.3"));  // the student changes the power
    const FilledText text = player.text(".");
    // All three placeholders become dashes, yet only one note is written for the one missing row.
    EXPECT_EQ(text.text, "\u2013 \u2013 \u2013");
    EXPECT_EQ(text.notes, std::vector<std::string>{"\u2013 stands for Inv. Dist. (2.5), which is "
                                                   "not in the table now."});
}

TEST(LessonPlayer, StepsResetsKeepsStationsAndCountsRightAnswers) {
    const testing::TrapsOff traps;  // some methods cannot run on three stations
    // Step 1 uses Lin. Int. with answer 1; step 2 fixes the stations at 0, 300 and 1000 with edit
    // false and has answer 0.
    const ParsedLesson parsed = parse_lesson(lesson_with(R"(
        {"text": "Linear: {rms:Lin. Int.}", "setup": {"method": {"name": "linint"}},
         "question": {"ask": "?", "choices": ["a", "b"], "answer": 1, "explain": "e"}},
        {"text": "Fixed", "setup": {"stations": [0, 300, 1000]}, "edit": false,
         "question": {"ask": "?", "choices": ["a", "b", "c"], "answer": 0, "explain": "e"}})"));
    ASSERT_TRUE(parsed.ok()) << parsed.problems.front();
    Session session;
    LessonPlayer player(session, parsed.lesson);
    EXPECT_EQ(player.step_label(), "Step 1 of 2");
    // The rms of Lin. Int. is shown with "." as the decimal mark and three decimals.
    EXPECT_EQ(player.text(".").text, "Linear: 0.010");
    // The numbers follow the student's edits, and Reset Step brings the step back.
    ASSERT_TRUE(session.remove_station(10));
    EXPECT_NE(player.text(".").text, "Linear: 0.010");
    // Reset goes through the session's history as an undoable edit named "Reset step".
    player.reset_step();
    EXPECT_EQ(player.text(".").text, "Linear: 0.010");
    EXPECT_EQ(session.history().undo_name(), "Reset step");

    // 0 is wrong here. The later 1 also returns false, because only the first answer is scored.
    EXPECT_FALSE(player.answer(0));
    EXPECT_FALSE(player.answer(1));  // the first answer counts
    // Moving on applies step 2's setup, including its stations.
    player.next();
    EXPECT_EQ(session.layout().stations, (std::vector<int>{0, 300, 1000}));
    // With edit false, a station change is refused and the refusal text says why.
    EXPECT_FALSE(session.add_station(600));
    EXPECT_EQ(session.refusal(), "In this step the stations stay where they are.");
    EXPECT_TRUE(session.choose_method(4));  // methods may still change
    // The right answer to step 2.
    EXPECT_TRUE(player.answer(0));
    // Moving past the last step reaches the end.
    player.next();
    EXPECT_TRUE(player.at_end());
    EXPECT_EQ(player.right_answers(), 1);
    EXPECT_EQ(player.questions(), 2);
    EXPECT_EQ(player.end_text(), "You answered 2 of 2 questions: 1 right, 1 wrong.");
    // At the end the station lock no longer applies.
    EXPECT_TRUE(session.add_station(600));  // the end frees the stations
    // After back leaves the end, the answer recorded for that step, 0, is still reported.
    player.back();
    EXPECT_EQ(player.step(), 1);
    EXPECT_EQ(player.answer_given(), 0);
}

TEST(LessonPlayer, TheEndCountsSkippedQuestionsApart) {
    // Each copy of the question has answer 1.
    const std::string question =
        R"({"text": "a", "question": {"ask": "?", "choices": ["a", "b"], "answer": 1, "explain": "e"}})";
    const ParsedLesson parsed =
        parse_lesson(lesson_with(question + "," + question + "," + question));
    ASSERT_TRUE(parsed.ok()) << parsed.problems.front();
    Session session;
    LessonPlayer player(session, parsed.lesson);
    // Jumping ahead without answering leaves all three questions counted as skipped.
    player.go_to(3);
    EXPECT_EQ(player.end_text(), "You answered 0 of 3 questions. You skipped 3.");
    player.go_to(1);
    // Answering after a jump is scored like any other first answer.
    EXPECT_TRUE(player.answer(1));
    player.go_to(3);
    // One answered question; the end text reports the other two as skipped, apart from the right
    // and wrong counts.
    EXPECT_EQ(player.answered(), 1);
    EXPECT_EQ(player.end_text(), "You answered 1 of 3 questions: 1 right, 0 wrong. You skipped 2.");
}

}  // namespace
}  // namespace tour::explore

// The explorer's command line: --score writes the score table of a setup file
// and --curves its curves without a display, and a file that cannot be used
// gives one message and the status that says why, with --score, --curves and
// --explore alike.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "support/run_program.hpp"

namespace {

using tour::testing::Run;

// Runs the program without a display, in a language with a decimal comma.
Run run_program(const QStringList& arguments) {
    // The German locale writes numbers with a decimal comma, so any number that followed the
    // locale would add fields to a CSV row or put ',' where the checks below expect '.'.
    return tour::testing::run_program(arguments, QStringLiteral("de_DE.UTF-8"));
}

// stderr without the platform's notes about its runtime folder.
QStringList messages(const QString& err) {
    QStringList lines;
    // SkipEmptyParts drops the empty piece after the final newline, so one message gives a list of
    // exactly one line.
    for (const QString& line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Qt may write such warnings when its runtime folder is missing or has unusual
        // permissions; dropping them keeps the emptiness and count checks about the program's own
        // messages only.
        if (!line.startsWith(QStringLiteral("QStandardPaths:"))) {
            lines << line;
        }
    }
    return lines;
}

}  // namespace

// Each private slot is one QTest case, run in the order declared; all of them share `scratch`, so
// every case writes its file under a distinct name.
class ExploreCommandTest : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;

    // The QFile closes when it goes out of scope at the return, so the bytes are on disk before
    // the path is handed to the program.
    QString file_with(const QString& name, const QByteArray& text) {
        const QString path = scratch.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return path;
    }

  private slots:
    void scoresASetupAsCsv() {
        const QString path = file_with(QStringLiteral("setup.json"), R"({
          "format": "interp1d-tour setup", "version": 1, "field": "bump",
          "stations": [0, 120, 260, 500, 730, 1000],
          "method": {"name": "invdist", "power": 2.5, "displacement": 0},
          "compare": {"name": "kriging", "model": "linear"}})");
        const Run run = run_program({QStringLiteral("--score"), path});
        QCOMPARE(run.status, 0);
        QVERIFY2(messages(run.err).isEmpty(), qPrintable(run.err));
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The lines are the header, 31 rows of the fixed list of methods, and a last row for the
        // setup's own method, labelled with its power 2.5 (see lines[32] below).
        QCOMPARE(lines.size(), 1 + 31 + 1);
        QCOMPARE(lines[0], QStringLiteral("method,rms_error,max_error,loo_rms_error,fault"));
        QVERIFY(lines[1].startsWith(QStringLiteral("Near. Neighb.,0.")));
        // '.' whatever the locale, 9 significant digits, labels quoted where needed.
        QVERIFY(lines[11].startsWith(QStringLiteral("\"Mod. Inv. Dist. (1,5)\",")));
        QVERIFY(lines[4].startsWith(QStringLiteral("Bezier Polynom,")));
        QVERIFY(lines[4].endsWith(QStringLiteral(",,")));  // no LOO value and no fault
        // section(',', 0, 0) is the text before the first comma, which works here because this
        // label contains no comma and is therefore not quoted.
        QCOMPARE(lines[32].section(QLatin1Char(','), 0, 0), QStringLiteral("Inv. Dist. (2.5)"));
        const QStringList numbers = lines[32].split(QLatin1Char(','));
        // Exactly five fields means none of the three numbers contains a comma.
        QCOMPARE(numbers.size(), 5);
        for (int i = 1; i <= 3; ++i) {
            bool ok = false;
            numbers[i].toDouble(&ok);
            QVERIFY2(ok, qPrintable(lines[32]));
        }
    }

    void emptyCellsAndTheReasonWhereAMethodCannotRun() {
        const QString path = file_with(QStringLiteral("sparse.json"), R"({
          "format": "interp1d-tour setup", "version": 1, "field": "bump",
          "stations": [0, 600, 1000]})");
        const Run run = run_program({QStringLiteral("--score"), path});
        QCOMPARE(run.status, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // lines[23] is table row 22 once the header is counted; the four empty fields are the
        // three numbers and the fault's own column being filled by the reason, which has no comma
        // and so needs no quotes.
        QCOMPARE(
            lines[23],
            QStringLiteral("Gauss-Ave (10),,,,Run-time error: Invalid floating-point operation "
                           "at x = 273: all its weights underflow to 0."));
        // Without its only inner station the spline has 2 stations.
        QCOMPARE(lines[31].section(QLatin1Char(','), 4),
                 QStringLiteral("leave-one-out: Without the station at 600: Needs at least 3 "
                                "stations."));
    }

    void curvesOfASetupAsCsv() {
        const QString path = file_with(QStringLiteral("kriging.json"), R"({
          "format": "interp1d-tour setup", "version": 1, "field": "bump",
          "stations": [0, 120, 260, 380, 500, 610, 730, 1000],
          "method": {"name": "kriging", "model": "linear"},
          "compare": {"name": "bezier"}})");
        const Run run = run_program({QStringLiteral("--curves"), path});
        QCOMPARE(run.status, 0);
        QVERIFY2(messages(run.err).isEmpty(), qPrintable(run.err));
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The header, then one line for each whole position from 0 to 1000.
        QCOMPARE(lines.size(), 1 + 1001);
        QCOMPARE(lines[0],
                 QStringLiteral("position,true_field,estimate,variance,compare,compare_variance"));
        // At the station at 500 the estimate is its value and the variance 0;
        // the Bezier curve has no values at grid positions.
        QCOMPARE(lines[501], QStringLiteral("500,1,1,0,,"));
        const QStringList at494 = lines[495].split(QLatin1Char(','));
        QCOMPARE(at494.size(), 6);
        // The variance is the square of half the band: a two-sigma band of 0.2865 at 494 gives
        // (0.2865 / 2)^2 ≈ 0.0205.
        QVERIFY2(at494[3].startsWith(QStringLiteral("0.0205")), qPrintable(lines[495]));
        // A CSV that followed German conventions would use ';' as its separator.
        QVERIFY(!run.out.contains(QLatin1Char(';')));
    }

    void curvesOfAMethodThatCannotRunStayEmptyWithStatusThree() {
        const QString path = file_with(QStringLiteral("gauss.json"), R"({
          "format": "interp1d-tour setup", "version": 1, "field": "bump",
          "stations": [0, 600, 1000], "method": {"name": "gaussave", "scale": 10},
          "compare": {"name": "linint"}})");
        const Run run = run_program({QStringLiteral("--curves"), path});
        // Status 3 marks a chosen method that cannot run; the curves are still written, with that
        // method's columns left empty.
        QCOMPARE(run.status, 3);
        QCOMPARE(messages(run.err),
                 QStringList{QStringLiteral(
                     "Gauss-Ave (10) (chosen) cannot run on this layout: Run-time error: Invalid "
                     "floating-point operation at x = 273: all its weights underflow to 0.")});
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1002);
        // Fields 2 and 3, the estimate and its variance, are both empty, so the section is just
        // the comma between them.
        QCOMPARE(lines[301].section(QLatin1Char(','), 2, 3), QStringLiteral(","));
        // The compared linear interpolation still fills its column.
        QVERIFY(!lines[301].section(QLatin1Char(','), 4, 4).isEmpty());
    }

    void checksALessonAndWritesItsNumbers() {
        const QString path = file_with(QStringLiteral("lesson.json"), R"({
          "format": "interp1d-tour lesson", "version": 1, "title": "Two steps",
          "steps": [
            {"text": "Linear misses by {rms:Lin. Int.}.\n\n<b>bold</b>",
             "setup": {"stations": [0, 250, 500, 1000], "method": {"name": "linint"}},
             "question": {"ask": "Why?", "choices": ["A", "B"], "answer": 1, "explain": "So."}},
            {"text": "Left out: {loo:Lin. Int.}; best {best:loo}", "edit": false}]})");
        const Run run = run_program({QStringLiteral("--check-lesson"), path});
        QCOMPARE(run.status, 0);
        QVERIFY2(messages(run.err).isEmpty(), qPrintable(run.err));
        // This split keeps empty parts, so the blank line after the title and the one made by
        // "\n\n" keep their indices: lines[3] is the first paragraph and lines[5] the second.
        const QStringList lines = run.out.split(QLatin1Char('\n'));
        QCOMPARE(lines[0], QStringLiteral("Two steps"));
        QCOMPARE(lines[2], QStringLiteral("Step 1 of 2"));
        // The numbers with '.', whatever the language; the markup as it was written.
        QVERIFY2(lines[3].startsWith(QStringLiteral("Linear misses by 0.")), qPrintable(lines[3]));
        QCOMPARE(lines[5], QStringLiteral("<b>bold</b>"));
        // "answer": 1 counts from 0 in the file, while the choices are shown counted from 1, so
        // the marked choice is "2. B".
        QVERIFY(run.out.contains(QStringLiteral("  2. B  (the answer)\n")));
        // Without 250 the line gives 0.5 there (truth 0), without 500 it gives 0
        // (truth 1): the root of the mean of 0.25 and 1.
        QVERIFY2(run.out.contains(QStringLiteral("Left out: 0.791; best ")), qPrintable(run.out));
        QVERIFY(run.out.contains(QStringLiteral("(The stations stay where they are.)")));
    }

    void aDashInALessonIsExplainedOnStderrAndTheLessonStaysValid() {
        const QString path = file_with(QStringLiteral("dash.json"), R"({
          "format": "interp1d-tour lesson", "version": 1, "title": "Sparse",
          "steps": [{"text": "Gauss misses by {rms:Gauss-Ave (10)}.",
                     "setup": {"stations": [0, 600, 1000],
                               "method": {"name": "gaussave", "scale": 10}}}]})");
        const Run run = run_program({QStringLiteral("--check-lesson"), path});
        QCOMPARE(run.status, 0);
        // The en dash stands in for a value the method cannot give, and the status stays 0.
        QVERIFY2(run.out.contains(QStringLiteral("Gauss misses by \u2013.")), qPrintable(run.out));
        const QStringList notes = messages(run.err);
        QVERIFY2(!notes.isEmpty(), qPrintable(run.err));
        // Each note names its step, says what the dash stands for, and why in plain words.
        QVERIFY2(notes[0].startsWith(QStringLiteral("step 1: \u2013 stands for ")),
                 qPrintable(notes[0]));
        QVERIFY2(notes[0].contains(QStringLiteral("Gauss-Ave (10)")), qPrintable(notes[0]));
        for (const QString& note : notes) {
            QVERIFY2(note.startsWith(QStringLiteral("step 1: ")), qPrintable(note));
            // The notes give plain words; the exact run-time error does not appear in them.
            QVERIFY2(!note.contains(QStringLiteral("Run-time error")), qPrintable(note));
        }
    }

    void aBadLessonGivesEachProblemWithItsPlaceAndStatusTwo() {
        const QString path = file_with(QStringLiteral("bad-lesson.json"), R"({
          "format": "interp1d-tour lesson", "version": 1, "title": "Bad",
          "steps": [{"text": "a"}, {"text": "b"},
                    {"text": "c", "setup": {"stations": [0, 1, 2, 3, 1200]}},
                    {"text": "{rms:No Such Method}"}]})");
        // Both options report the same problems the same way.
        for (const QString& option :
             {QStringLiteral("--check-lesson"), QStringLiteral("--lesson")}) {
            const Run run = run_program({option, path});
            QCOMPARE(run.status, 2);
            QVERIFY(run.out.isEmpty());
            // Every problem is listed, not just the first; steps 1 and 2 are fine, and the station
            // index counts from 0, so [4] is 1200.
            QCOMPARE(
                messages(run.err),
                (QStringList{path + QStringLiteral(": step 3, setup.stations[4]: 1200 is "
                                                   "outside 0..1000"),
                             path + QStringLiteral(": step 4, text: {rms:No Such Method}: \"No "
                                                   "Such Method\" is not a row of this "
                                                   "step's table")}));
        }
        const Run missing = run_program(
            {QStringLiteral("--check-lesson"), scratch.filePath(QStringLiteral("no.json"))});
        // Status 1 means the file cannot be read, as opposed to 2 for contents that are wrong.
        QCOMPARE(missing.status, 1);
        QVERIFY(missing.err.contains(QStringLiteral("cannot be read")));
    }

    void everyBuiltInLessonChecksClean() {
        // INTERP1D_LESSONS is a folder path given to the build.
        const QDir lessons(QStringLiteral(INTERP1D_LESSONS));
        const QStringList files = lessons.entryList({QStringLiteral("*.json")}, QDir::Files);
        QVERIFY(files.size() >= 3);
        for (const QString& file : files) {
            const Run run = run_program({QStringLiteral("--check-lesson"), lessons.filePath(file)});
            QCOMPARE(run.status, 0);
            // A '{' left in the output would be a placeholder that was not filled in.
            QVERIFY2(!run.out.contains(QStringLiteral("{")), qPrintable(run.out));  // all filled
        }
    }

    void aBadSetupGivesOneMessageAndStatusTwo() {
        const QString path = file_with(QStringLiteral("bad.json"), R"({
          "format": "interp1d-tour setup", "version": 1, "field": "bump",
          "stations": [0, 500.5, 1000]})");
        // --explore refuses the file with the same single message and status as the two options
        // that write CSV.
        for (const QStringList& arguments : {QStringList{QStringLiteral("--score"), path},
                                             QStringList{QStringLiteral("--curves"), path},
                                             QStringList{QStringLiteral("--explore"), path}}) {
            const Run run = run_program(arguments);
            QCOMPARE(run.status, 2);
            QVERIFY(run.out.isEmpty());
            QCOMPARE(
                messages(run.err),
                QStringList{path + QStringLiteral(": stations[1]: 500.5 is not a whole number")});
        }
    }

    void anUnreadableFileGivesStatusOne() {
        const QString missing = scratch.filePath(QStringLiteral("missing.json"));
        for (const QString& option :
             {QStringLiteral("--score"), QStringLiteral("--curves"), QStringLiteral("--explore")}) {
            // Each mode gives exactly one message, unlike a bad lesson, which lists every problem.
            const Run run = run_program({option, missing});
            QCOMPARE(run.status, 1);
            QCOMPARE(messages(run.err).size(), 1);
            QVERIFY(run.err.contains(QStringLiteral("cannot be read")));
        }
    }

    void aWrongCommandLineIsRefusedWithoutADisplay() {
        // An unknown option, a file given without an option, and a second mode or a repeated file
        // all end with status 1, before any file is read.
        QCOMPARE(run_program({QStringLiteral("--bogus")}).status, 1);
        QCOMPARE(run_program({QStringLiteral("some.json")}).status, 1);
        QCOMPARE(run_program({QStringLiteral("--score"), QStringLiteral("a.json"),
                              QStringLiteral("--explore")})
                     .status,
                 1);
        QCOMPARE(run_program({QStringLiteral("--curves"), QStringLiteral("a.json"),
                              QStringLiteral("--score"), QStringLiteral("a.json")})
                     .status,
                 1);
    }
};

// The main this creates uses no GUI application object, so the test runs without a display; only
// the launched program's own setup depends on run_program.
QTEST_GUILESS_MAIN(ExploreCommandTest)
#include "test_explore_command.moc"

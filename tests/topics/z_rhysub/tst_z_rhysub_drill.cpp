/*
 * Drives the drill that shows one rhythmic value and asks how many of another would equal it.
 * generateQuestion reports through its returned text, empty for success, and leaves the right
 * answer in correctIndex, an index into SUBDIVISION_COUNTS (1 2 3 4 6 8 12 16 24 32). A test then
 * sets chosenIndex and calls isAnswerCorrect, or has fillQuestion pass the question on to a record
 * and an assessor. As the pair of values is drawn at random, askFor goes through seeds until the
 * wanted question turns up.
 */
#include "core/random/random.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_rhysub/z_rhysub_assessor.h"
#include "topics/z_rhysub/z_rhysub_drill.h"
#include "topics/z_rhysub/z_rhysub_level.h"
#include "../duration_words.h"

#include <QtTest/QTest>

namespace {

// The first seeded question of the level that shows display and counts sub; false when
// none of the seeds asks it.
bool askFor(TZRhySubDrill &drill, const QString &display, const QString &sub, QString *error = nullptr)
{
    for (unsigned seed = 1; seed <= 400; ++seed) {
        TRandom::seed(seed);
        const QString text = drill.generateQuestion();
        // Holds the text of the latest attempt, so it is empty when the seeds run out without a
        // match and carries the message when generation fails.
        if (error)
            *error = text;
        // A failure ends the search at once and is not skipped, which lets a test look for the
        // message of a level that cannot be asked.
        if (!text.isEmpty())
            return false;
        const TMidiPlayNote &shown = drill.displayNotes.first();
        const TDuration asked(shown.duration, shown.dotted, shown.rest);
        // The shown value is compared as a word, rest and dots included. The counted value is
        // looked for in the instruction text, and an empty sub accepts whichever was drawn.
        if (durationWord(asked) == display
            && (sub.isEmpty() || drill.instructionText.contains(sub)))
            return true;
    }
    return false;
}

} // namespace

class TstZRhySubDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void questions_data();
    void questions();
    void onlyDivisibleValuesShown();
    void generationFailures_data();
    void generationFailures();
    void marking_data();
    void marking();
    void britishNames();
    void filledQuestion();
};

void TstZRhySubDrill::questions_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("subName");
    QTest::addColumn<int>("count");

    QTest::newRow("whole in eighths") << "1 8" << "1" << "eighth note" << 8;
    QTest::newRow("half in quarters") << "2 4" << "2" << "quarter note" << 2;
    QTest::newRow("dotted quarter in eighths") << "4. 8" << "4." << "eighth note" << 3;
    // A dotted whole lasts 16 + 8 = 24 sixteenths.
    QTest::newRow("dotted whole in sixteenths") << "1. 16" << "1." << "sixteenth note" << 24;
    QTest::newRow("whole rest in thirty-seconds") << "1r 32" << "1r" << "thirty-second note" << 32;
    // A note and its rest last equally long, so the count is 1. The whole note in the level allows
    // other questions too, and askFor has to pass over them.
    QTest::newRow("quarter note in its rest") << "4 4r 1" << "4" << "quarter rest" << 1;
    // A double-dotted half lasts 8 + 4 + 2 = 14 sixteenths, which is not among the offered counts.
    QTest::newRow("double-dotted half in sixteenths") << "2.. 16" << "2.." << "sixteenth note" << 14;
}

// The question shows the value as one E in octave 5 and asks for the right count's index;
// a count outside the offered ones fails (the double-dotted half takes 14 sixteenths).
void TstZRhySubDrill::questions()
{
    QFETCH(QString, level);
    QFETCH(QString, display);
    QFETCH(QString, subName);
    QFETCH(int, count);
    TZRhySubLevel topicLevel;
    topicLevel.durations.durations = durationsOf(level);
    TZRhySubDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&topicLevel, {});
    const auto index = std::find(SUBDIVISION_COUNTS.begin(), SUBDIVISION_COUNTS.end(), count);
    QString error;
    // The count is not on offer, so generation must fail with a message naming it and leave no
    // right index behind.
    if (index == SUBDIVISION_COUNTS.end()) {
        QVERIFY(!askFor(drill, display, subName, &error));
        QCOMPARE(error, QStringLiteral("TZRhySubDrill::generateQuestion: numberTimesFits not found %1").arg(count));
        QCOMPARE(drill.correctIndex, -1);
        return;
    }
    // The added words make the search match the plural name as it stands in the sentence, as in
    // "eighth notes would".
    QVERIFY(askFor(drill, display, subName + QStringLiteral("s would"), &error));
    // A whole note in eighths has the count 8, which stands at index 5.
    QCOMPARE(drill.correctIndex, int(index - SUBDIVISION_COUNTS.begin()));
    QCOMPARE(drill.subName, subName);
    QCOMPARE(drill.instructionText,
             QStringLiteral("How many %1s would it take to equal this rhythmic value?").arg(subName));
    QCOMPARE(drill.questionCaption, QStringLiteral("Equivalent duration"));
    QCOMPARE(drill.drillInfo(), QStringLiteral("correct answer = %1").arg(count));
    QCOMPARE(drill.displayNotes.size(), 1);
    const TMidiPlayNote &shown = drill.displayNotes.first();
    QCOMPARE(shown.isRest(), display.endsWith(u'r'));
    // A rest has no pitch to compare.
    if (!shown.isRest())
        QCOMPARE(shown.pitch(), TPitch(TNoteNameNS::nnE, 5));
    QCOMPARE(shown.channel, 1);
    QCOMPARE(shown.velocity, 80);
    // A new question starts with nothing chosen.
    QCOMPARE(drill.chosenIndex, -1);
}

// With a half note, a dotted eighth and a quarter note only the half note has a divider:
// it is shown in every question, counted in quarters.
void TstZRhySubDrill::onlyDivisibleValuesShown()
{
    TZRhySubLevel level;
    // Measured in sixteenths these are 8, 3 and 4. Only 8 / 4 comes out whole, so neither the
    // dotted eighth nor the quarter can be shown.
    level.durations.durations = durationsOf(QStringLiteral("2 8. 4"));
    TZRhySubDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    for (unsigned seed = 1; seed <= 100; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        QCOMPARE(drill.displayNotes.first().duration, 2);
        QCOMPARE(drill.subName, QStringLiteral("quarter note"));
        QCOMPARE(SUBDIVISION_COUNTS[std::size_t(drill.correctIndex)], 2);
    }
}

void TstZRhySubDrill::generationFailures_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("error");

    QTest::newRow("no values") << "" << "TZRhySubDrill::generateQuestion: No durations in available list";
    // A half is 8 sixteenths and a dotted eighth 3, so neither divides the other and the level
    // gives the same message as an empty one.
    QTest::newRow("no divider") << "2 8." << "TZRhySubDrill::generateQuestion: No durations in available list";
    // Here the division works, but a breve holds 64 thirty-seconds and the largest count on offer
    // is 32, so a different message comes from a later step.
    QTest::newRow("breve in thirty-seconds") << "5 32"
                                             << "TZRhySubDrill::generateQuestion: numberTimesFits not found 64";
}

void TstZRhySubDrill::generationFailures()
{
    QFETCH(QString, level);
    QFETCH(QString, error);
    TZRhySubLevel topicLevel;
    topicLevel.durations.durations = durationsOf(level);
    TZRhySubDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&topicLevel, {});
    TRandom::seed(7);
    QCOMPARE(drill.generateQuestion(), error);
}

void TstZRhySubDrill::marking_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("explanation");

    const QString plural = QStringLiteral("It takes 8 eighth notes to equal the duration of the displayed rhythmic value.");
    QTest::newRow("right") << "1 8" << 5 << "" << plural;
    // Index 5 is the count 8 and index 6 is 12; the explanation names the count, not the index.
    QTest::newRow("wrong") << "1 8" << 6 << "Incorrect." << plural + QStringLiteral(" Your answer was 12.");
    QTest::newRow("wrong, the first count") << "1 8" << 0 << "Incorrect." << plural + QStringLiteral(" Your answer was 1.");
    // With nothing chosen there is no explanation either.
    QTest::newRow("none chosen") << "1 8" << -1 << "Answer not selected." << "";
    // A count of 1 needs the singular, "1 quarter note", whether the answer is right or wrong.
    QTest::newRow("singular, right") << "4r 4" << 0 << ""
                                     << "It takes 1 quarter note to equal the duration of the displayed rhythmic value.";
    QTest::newRow("singular, wrong")
        << "4r 4" << 1 << "Incorrect."
        << "It takes 1 quarter note to equal the duration of the displayed rhythmic value. Your answer was 2.";
}

// The chosen index against the right one, with the explanation for the result page.
void TstZRhySubDrill::marking()
{
    QFETCH(QString, level);
    QFETCH(int, chosen);
    QFETCH(QString, verdict);
    QFETCH(QString, explanation);
    TZRhySubLevel topicLevel;
    topicLevel.durations.durations = durationsOf(level);
    TZRhySubDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&topicLevel, {});
    // A note shown, counted by its rest: the level's rest shown and counted by the note.
    QVERIFY(askFor(drill, level.section(u' ', 0, 0), QString()));
    // Has to follow askFor, since generating a question leaves chosenIndex at -1.
    drill.chosenIndex = chosen;
    QCOMPARE(drill.isAnswerCorrect(), verdict);
    QCOMPARE(drill.explanation, explanation);
}

// Names follow the drill options: British names when only they are set.
void TstZRhySubDrill::britishNames()
{
    TZRhySubLevel level;
    level.durations.durations = durationsOf(QStringLiteral("2. 8"));
    TZRhySubDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // The options are set before generating, because subName and the instruction text are built at
    // that point.
    drill.options.rhythmUS = false;
    drill.options.rhythmUK = true;
    TRandom::seed(3);
    QCOMPARE(drill.generateQuestion(), QString());
    QCOMPARE(drill.subName, QStringLiteral("quaver"));
    QCOMPARE(drill.instructionText, QStringLiteral("How many quavers would it take to equal this rhythmic value?"));
    // A dotted half lasts 6 eighths, and it is the only value in this level that the other
    // divides, so the seed does not affect the result.
    QCOMPARE(SUBDIVISION_COUNTS[std::size_t(drill.correctIndex)], 6);
}

// The question record and the assessor: the ten counts, the right index, the shown value on
// one staff and the counted value's name.
void TstZRhySubDrill::filledQuestion()
{
    TZRhySubLevel level;
    level.durations.durations = durationsOf(QStringLiteral("2 16"));
    TZRhySubDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(11);
    QCOMPARE(drill.generateQuestion(), QString());
    TDrill::Question question;
    TZRhySubAssessor assessor;
    QVERIFY(drill.fillQuestion(question, &assessor));
    QCOMPARE(question.instructions, drill.instructionText);
    // The counts reach the student as text and the assessor as numbers; both lists must follow the
    // order of SUBDIVISION_COUNTS, as the answer is an index into them.
    QStringList texts;
    for (const TDrill::Choice &choice : question.choices->list)
        texts.append(choice.text);
    QCOMPARE(texts.join(u' '), QStringLiteral("1 2 3 4 6 8 12 16 24 32"));
    QCOMPARE(assessor.values(), QList<int>({1, 2, 3, 4, 6, 8, 12, 16, 24, 32}));
    // A half holds 8 sixteenths, and 8 stands at index 5.
    QCOMPARE(assessor.choice(), 5);
    // Question and assessor must refer to the same choices object, and further down to the same
    // notation, not to equal copies.
    QCOMPARE(assessor.choices(), question.choices);
    QCOMPARE(assessor.questionDesc(), QStringLiteral("sixteenth note"));
    QCOMPARE(assessor.notation(), question.notation);
    TMidiPlayList shown;
    question.notation->Part(0)->PlayNotesGet(shown, 0);
    // The bar's remainder may come back as a rest; the shown value is the only note.
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.first().duration, 2);
    QVERIFY(shown.first().isNote());
    // Starting at begin() + 1 relies on the list having been found non-empty above.
    QVERIFY(std::none_of(shown.begin() + 1, shown.end(), [](const TMidiPlayNote &note) { return note.isNote(); }));
    // The value is to stand alone on the staff, without a time signature or the rests that fill up
    // the bar.
    QVERIFY(!question.notation->timeSigDraw);
    QVERIFY(!question.notation->barRestsDraw);
}

QTEST_GUILESS_MAIN(TstZRhySubDrill)
#include "tst_z_rhysub_drill.moc"

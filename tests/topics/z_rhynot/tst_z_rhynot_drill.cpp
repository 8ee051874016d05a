/*
 * Tests the note value drill without a window: which questions it generates, how it names the
 * values, and how an answer is marked. Marking is tried on two paths, the drill's own
 * isAnswerCorrect and an assessor rebuilt from JSON, which must reach the same verdict. A test
 * sets the level and options first, seeds the random generator where the outcome could vary, and
 * then calls generateQuestion; the record, the names and the marking are all read from the drill
 * after that.
 */
#include "content/content_settings.h"
#include "content/music/note_name.h"
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "notation/voice/notation_voice.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_rhynot/z_rhynot_assessor.h"
#include "topics/z_rhynot/z_rhynot_drill.h"
#include "topics/z_rhynot/z_rhynot_level.h"
#include "../duration_words.h"
#include "z_rhynot_staff_text.h"

#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtTest/QtTest>

#include <memory>

using namespace TNoteNameNS;

namespace {

// Seeds 1 to 300 are run for each row of generatedQuestions. The number must be large enough for
// all seven natural pitches to turn up, since the test compares the full set at the end.
constexpr int NoteValueSeeds = 300;

// The drill's question, stored as a course keeps it and read into a fresh assessor.
bool storedNoteValueAssessor(TZRhyNotDrill &drill, TZRhyNotAssessor &restored)
{
    // The question and the first assessor live only in this function, so the restored one has to
    // work from what the JSON carried over. It is filled only when the function gets as far as the
    // last line.
    TDrill::Question question;
    TZRhyNotAssessor assessor;
    if (!drill.fillQuestion(question, &assessor))
        return false;
    const QJsonObject stored = qobjectToJson(&assessor, jsonExcludedNames()).toObject();
    // An empty object counts as a failure; otherwise a test could go on with an assessor that
    // received no data.
    return !stored.isEmpty() && qobjectFromJson(stored, &restored);
}

} // namespace

// Qt Test calls init and cleanup around every data row, so each row starts with a new level and
// drill. A slot ending in _data supplies the rows for the slot of the same name.
class TstZRhyNotDrill : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void generatedQuestions_data();
    void generatedQuestions();
    void namingStyle_data();
    void namingStyle();
    void durationNames_data();
    void durationNames();
    void emptyLevelFails();
    void questionRecord();
    void drillMarking_data();
    void drillMarking();
    void storedMarking_data();
    void storedMarking();
    void assessorAgreesWithDrill();
    void invalidStoredData_data();
    void invalidStoredData();
    void invalidUserAnswer_data();
    void invalidUserAnswer();

private:
    void useLevel(const QString &values);

    // Declared before the drill, which holds a raw pointer to it: members are destroyed in reverse
    // order, so the drill goes first.
    std::unique_ptr<TZRhyNotLevel> mLevel;
    std::unique_ptr<TZRhyNotDrill> mDrill;
};

void TstZRhyNotDrill::init()
{
    TContentSettings::instance().languageCode = QStringLiteral("en_US");
    mLevel = std::make_unique<TZRhyNotLevel>();
    mDrill = std::make_unique<TZRhyNotDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(mLevel.get(), {});
    // With one terminology switched on the names are predictable. Tests that need the British
    // names, or both, change these options before they generate a question.
    mDrill->options.rhythmUS = true;
    mDrill->options.rhythmUK = false;
}

void TstZRhyNotDrill::cleanup()
{
    // The settings object is shared by the whole process, and namingStyle sets it to German in one
    // row. Resetting it here works even when a check has ended that test early.
    TContentSettings::instance().languageCode = QStringLiteral("en_US");
}

// Takes values as words separated by spaces: "4" is a quarter note, "2r" a half rest, "8.r" a
// dotted eighth rest. An empty text gives a level without values. It has no effect on a question
// already generated, so call it before generateQuestion.
void TstZRhyNotDrill::useLevel(const QString &values)
{
    mLevel->duration.durations = durationsOf(values);
}

void TstZRhyNotDrill::generatedQuestions_data()
{
    QTest::addColumn<QString>("values");
    QTest::newRow("one note") << QStringLiteral("4");
    QTest::newRow("one rest") << QStringLiteral("2r");
    // Twenty values, so the expected number of choices becomes qMin(20, MaxChoices) rather than
    // simply the size of the level.
    QTest::newRow("every value") << QStringLiteral("1 2 4 8 16 32 1r 2r 4r 8r 16r 32r 2. 4. 8. 16. 2.r 4.r 8.r 16.r");
}

// Over many seeds: the question value is the choice at the answer index; a note stands on
// a natural between E5 and D6 (C and D in octave 6), every letter in turn; a rest has no
// pitch; the staff shows the question alone.
void TstZRhyNotDrill::generatedQuestions()
{
    QFETCH(QString, values);
    useLevel(values);
    const int valueCount = int(durationsOf(values).size());
    const QSet<QString> allowed{QStringLiteral("E5"), QStringLiteral("F5"), QStringLiteral("G5"), QStringLiteral("A5"),
                                QStringLiteral("B5"), QStringLiteral("C6"), QStringLiteral("D6")};
    QSet<QString> pitches;
    for (unsigned seed = 1; seed <= NoteValueSeeds; ++seed) {
        TRandom::seed(seed);
        // generateQuestion reports success with an empty text; anything else is an error message,
        // which the comparison would print.
        QCOMPARE(mDrill->generateQuestion(), QString());
        QCOMPARE(mDrill->choices.size(), qMin(valueCount, TZRhyNotDrill::MaxChoices));
        // This must come before the at() call below, which requires a valid index. A failed check
        // leaves the test function at once.
        QVERIFY(mDrill->answerIndex >= 0 && mDrill->answerIndex < mDrill->choices.size());
        const TDuration &asked = mDrill->choices.at(mDrill->answerIndex);
        const TMidiPlayNote &note = mDrill->questionNote;
        QCOMPARE(TDuration(note.duration, note.dotted, note.rest), asked);
        QCOMPARE(note.rest, asked.rest);
        if (note.rest) {
            QCOMPARE(int(note.noteName), int(nnNone));
        } else {
            const QString pitch = noteNameQString(note.noteName) + QString::number(note.octave);
            QVERIFY2(allowed.contains(pitch), qPrintable(pitch));
            pitches.insert(pitch);
        }
        // Without an assessor, fillQuestion still has to fill in the question and its notation.
        TDrill::Question question;
        QVERIFY(mDrill->fillQuestion(question, nullptr));
        const QString shown = noteValueStaffText(question.notation.get());
        // The expected staff text is the value alone for a rest, such as "2r", and value plus
        // pitch for a note, such as "4 E5".
        QCOMPARE(shown, note.rest ? durationWord(asked)
                                  : durationWord(asked) + u' ' + noteNameQString(note.noteName)
                                        + QString::number(note.octave));
        QVERIFY(!question.notation->timeSigDraw);
        QVERIFY(!question.notation->barRestsDraw);
        QCOMPARE(question.notation->Part(0)->clefType, int(TClefTypeNS::ctTreble));
    }
    // Skips only the row "2r", which has an r and no space: it never asks a note, so its set of
    // pitches stays empty. The row "4" has no r, and the long row has spaces, so both must have
    // met all seven pitches.
    if (!values.contains(u'r') || values.contains(u' '))
        QCOMPARE(pitches, allowed);
}

void TstZRhyNotDrill::namingStyle_data()
{
    QTest::addColumn<bool>("us");
    QTest::addColumn<bool>("uk");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("American") << true << false << QStringLiteral("en_US") << QStringList{QStringLiteral("quarter note")};
    QTest::newRow("British") << false << true << QStringLiteral("en_US") << QStringList{QStringLiteral("crotchet")};
    QTest::newRow("both") << true << true << QStringLiteral("en_US")
                          << QStringList{QStringLiteral("crotchet"), QStringLiteral("quarter note")};
    // American names are switched on here, yet the British one is expected, because the language
    // is not English.
    QTest::newRow("American in German") << true << false << QStringLiteral("de") << QStringList{QStringLiteral("crotchet")};
}

// The names follow the drill options' terminology; with both set it changes between
// questions; another language than English gets the British names.
void TstZRhyNotDrill::namingStyle()
{
    QFETCH(bool, us);
    QFETCH(bool, uk);
    QFETCH(QString, language);
    QFETCH(QStringList, names);
    TContentSettings::instance().languageCode = language;
    // With a single value in the level, choice 0 is the quarter note for every seed, so any
    // difference between the collected names comes from the terminology alone.
    useLevel(QStringLiteral("4"));
    mDrill->options.rhythmUS = us;
    mDrill->options.rhythmUK = uk;
    QSet<QString> seen;
    // Names are collected over 64 questions and compared as a set. That shows both that each
    // expected name turned up and that no other did; with one terminology on, the set must hold
    // exactly one name.
    for (unsigned seed = 1; seed <= 64; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        seen.insert(mDrill->durationName(0));
    }
    QCOMPARE(seen, QSet<QString>(names.cbegin(), names.cend()));
}

void TstZRhyNotDrill::durationNames_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("british");
    QTest::addColumn<QString>("american");
    QTest::newRow("whole") << QStringLiteral("1") << QStringLiteral("semibreve") << QStringLiteral("whole note");
    QTest::newRow("half rest") << QStringLiteral("2r") << QStringLiteral("minim rest") << QStringLiteral("half rest");
    QTest::newRow("dotted quarter") << QStringLiteral("4.") << QStringLiteral("dotted crotchet")
                                    << QStringLiteral("dotted quarter note");
    QTest::newRow("dotted eighth rest") << QStringLiteral("8.r") << QStringLiteral("dotted quaver rest")
                                        << QStringLiteral("dotted eighth rest");
    QTest::newRow("sixteenth") << QStringLiteral("16") << QStringLiteral("semiquaver") << QStringLiteral("sixteenth note");
    QTest::newRow("thirty-second rest") << QStringLiteral("32r") << QStringLiteral("demi-semiquaver rest")
                                        << QStringLiteral("thirty-second rest");
}

// Each row's level has one value, so choice 0 is also the correct answer and no seed is needed.
// The loop switches the terminology and generates again, first British, then American.
void TstZRhyNotDrill::durationNames()
{
    QFETCH(QString, value);
    QFETCH(QString, british);
    QFETCH(QString, american);
    useLevel(value);
    for (const bool us : {false, true}) {
        mDrill->options.rhythmUS = us;
        mDrill->options.rhythmUK = !us;
        QCOMPARE(mDrill->generateQuestion(), QString());
        QCOMPARE(mDrill->durationName(0), us ? american : british);
        // Index 1 is just past the only choice, for which durationName must return an empty text.
        QCOMPARE(mDrill->durationName(1), QString());
        QCOMPARE(mDrill->drillInfo(), QStringLiteral("correct answer = %1").arg(us ? american : british));
    }
}

// With nothing to ask, generateQuestion must return a message and leave no half-made question
// behind: the answer index is -1 and the list of choices is empty.
void TstZRhyNotDrill::emptyLevelFails()
{
    useLevel(QString());
    QVERIFY(!mDrill->generateQuestion().isEmpty());
    QCOMPARE(mDrill->answerIndex, -1);
    QVERIFY(mDrill->choices.isEmpty());
}

// The question record and the assessor's stored properties.
void TstZRhyNotDrill::questionRecord()
{
    // The order here differs on purpose from the expected one. The choices come out as "4 4r 2.",
    // the shorter value first and a note ahead of its rest, whatever the order of the words in the
    // level.
    useLevel(QStringLiteral("4r 4 2."));
    TRandom::seed(5);
    QCOMPARE(mDrill->generateQuestion(), QString());
    TDrill::Question question;
    TZRhyNotAssessor assessor;
    QVERIFY(mDrill->fillQuestion(question, &assessor));
    QCOMPARE(question.instructions, QStringLiteral("What type of note is this?"));
    QVERIFY(question.choices);
    QStringList texts;
    for (const TDrill::Choice &choice : question.choices->list)
        texts.append(choice.text);
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    QCOMPARE(texts, (QStringList{QStringLiteral("quarter note"), QStringLiteral("quarter rest"),
                                 QStringLiteral("dotted half note")}));
    QCOMPARE(assessor.choices(), question.choices);
    QCOMPARE(assessor.choice(), mDrill->answerIndex);
    QCOMPARE(assessor.notation(), question.notation);
    // The assessor keeps the choices' values as a rhythm string. Parsed back, it must list them in
    // the same order as the choice texts, because a chosen index is used for both.
    TMidiPlayList rhythm;
    rhythm.appendRhythmString(assessor.choicesRhythm());
    QCOMPARE(rhythm.size(), 3);
    QCOMPARE(durationsText({TDuration(rhythm.at(0).duration, rhythm.at(0).dotted, rhythm.at(0).rest),
                            TDuration(rhythm.at(1).duration, rhythm.at(1).dotted, rhythm.at(1).rest),
                            TDuration(rhythm.at(2).duration, rhythm.at(2).dotted, rhythm.at(2).rest)}),
             QStringLiteral("4 4r 2."));
    // The asked note is stored as a string as well and must parse back to exactly one note, with
    // the pitch and rest flag of the drill's question.
    TMidiPlayList asked;
    asked.setNoteString(assessor.questionMP(), true);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().pitch(), mDrill->questionNote.pitch());
    QCOMPARE(asked.first().rest, mDrill->questionNote.rest);
}

void TstZRhyNotDrill::drillMarking_data()
{
    QTest::addColumn<int>("offset"); // chosen index minus the answer index; 99 none chosen
    QTest::addColumn<QString>("expected");
    QTest::newRow("right") << 0 << QString();
    QTest::newRow("wrong") << 1 << QStringLiteral("The correct answer is %1.  You chose %2.");
    QTest::newRow("nothing chosen") << 99 << QStringLiteral("Answer not selected.");
}

void TstZRhyNotDrill::drillMarking()
{
    QFETCH(int, offset);
    QFETCH(QString, expected);
    useLevel(QStringLiteral("1 2 4 8"));
    TRandom::seed(3);
    QCOMPARE(mDrill->generateQuestion(), QString());
    const int answer = mDrill->answerIndex;
    // The remainder wraps the index round: with four choices and the answer at 3, offset 1 gives
    // 0. The wrong row therefore always picks an existing choice other than the answer. Offset 99
    // becomes -1, which is how the drill represents no choice.
    const int chosen = offset == 99 ? -1 : (answer + offset) % int(mDrill->choices.size());
    mDrill->chosenIndex = chosen;
    // Only the wrong-answer text has places to fill, the correct name first and the chosen one
    // second. The other two are compared as they stand.
    const QString text = expected.contains(u'%')
        ? expected.arg(mDrill->durationName(answer), mDrill->durationName(chosen))
        : expected;
    QCOMPARE(mDrill->isAnswerCorrect(), text);
}

void TstZRhyNotDrill::storedMarking_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("asked");  // the question value wanted
    QTest::addColumn<QString>("chosen"); // the value chosen
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("answerStaff"); // "" when right; "P" stands for the question's pitch
    QTest::newRow("right note") << QStringLiteral("2 4 8") << QStringLiteral("4") << QStringLiteral("4") << true
                                << QString();
    QTest::newRow("wrong note") << QStringLiteral("2 4 8") << QStringLiteral("4") << QStringLiteral("8") << false
                                << QStringLiteral("8 P");
    QTest::newRow("rest chosen for a note") << QStringLiteral("4 4r") << QStringLiteral("4") << QStringLiteral("4r")
                                            << false << QStringLiteral("4r");
    // E5 is written out here instead of P because a rest question has no pitch to put in its
    // place.
    QTest::newRow("note chosen for a rest") << QStringLiteral("2. 8r") << QStringLiteral("8r")
                                            << QStringLiteral("2.") << false << QStringLiteral("2. E5");
    QTest::newRow("right rest") << QStringLiteral("2r 16r") << QStringLiteral("16r") << QStringLiteral("16r") << true
                                << QString();
}

// A question stored as JSON and marked by a fresh assessor: the captions, the verdict,
// the question staff, and the answer staff with the chosen value (on the question's pitch,
// E5 under a rest question, a rest as it is).
void TstZRhyNotDrill::storedMarking()
{
    QFETCH(QString, values);
    QFETCH(QString, asked);
    QFETCH(QString, chosen);
    QFETCH(bool, correct);
    QFETCH(QString, answerStaff);
    useLevel(values);
    bool found = false;
    // Tries seeds until the wanted value is the one asked. The loop stops as soon as it is found,
    // so the drill still holds that question afterwards; the limit of 500 makes a value that never
    // comes up fail the test instead of looping forever.
    for (unsigned seed = 1; seed <= 500 && !found; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        found = durationWord(mDrill->choices.at(mDrill->answerIndex)) == asked;
    }
    QVERIFY(found);
    TZRhyNotAssessor assessor;
    QVERIFY(storedNoteValueAssessor(*mDrill, assessor));
    int chosenIndex = -1;
    // The index is looked up by value, since the position of a choice is decided by the drill and
    // not by the order in the row.
    for (int i = 0; i < mDrill->choices.size(); ++i) {
        if (durationWord(mDrill->choices.at(i)) == chosen)
            chosenIndex = i;
    }
    QVERIFY(chosenIndex >= 0);
    TDrill::UserAnswer answer;
    answer.choice = chosenIndex;
    TDrill::Feedback feedback;
    TTaskResult result;
    // The return value tells whether the answer could be marked, not whether it was right: a wrong
    // choice also returns true, with feedback.correct set to false.
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, correct);
    QCOMPARE(feedback.questionCaption, mDrill->durationName(mDrill->answerIndex));
    const QString pitch = mDrill->questionNote.rest
        ? QString()
        : noteNameQString(mDrill->questionNote.noteName) + QString::number(mDrill->questionNote.octave);
    // For a rest the pitch is empty, so "16r " is trimmed to "16r"; for a note the result is like
    // "4 E5".
    QCOMPARE(noteValueStaffText(feedback.questionNotation.get()), QString(asked + u' ' + pitch).trimmed());
    if (correct) {
        QVERIFY(feedback.answerCaption.isEmpty());
        QVERIFY(!feedback.answerNotation);
    } else {
        QCOMPARE(feedback.answerCaption, mDrill->durationName(chosenIndex));
        QVERIFY(feedback.answerNotation);
        // With the question on G5, "8 P" becomes "8 G5". Texts without a P, such as "4r" or "2.
        // E5", stay unchanged.
        QCOMPARE(noteValueStaffText(feedback.answerNotation.get()), QString(answerStaff).replace(u'P', pitch));
    }

    // The same choice now goes through the drill's own marking, which must agree with the stored
    // path.
    mDrill->chosenIndex = chosenIndex;
    QCOMPARE(mDrill->isAnswerCorrect().isEmpty(), correct);
}

// Over many seeded questions and every choice, the stored assessor's verdict is the
// drill's.
void TstZRhyNotDrill::assessorAgreesWithDrill()
{
    useLevel(QStringLiteral("1 2 4 8 16 32 1r 2r 4r 8r 2. 4."));
    // init has already switched on the American names, so both terminologies are active and the
    // naming may change between questions. The verdict must not depend on it.
    mDrill->options.rhythmUK = true;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        TZRhyNotAssessor assessor;
        QVERIFY(storedNoteValueAssessor(*mDrill, assessor));
        // One restored assessor marks all the choices of a question in turn, so a call must leave
        // nothing behind that alters the next verdict.
        for (int i = 0; i < mDrill->choices.size(); ++i) {
            mDrill->chosenIndex = i;
            TDrill::UserAnswer answer;
            answer.choice = i;
            TDrill::Feedback feedback;
            TTaskResult result;
            QVERIFY(assessor.assessAnswer(answer, feedback, result));
            QCOMPARE(feedback.correct, mDrill->isAnswerCorrect().isEmpty());
        }
    }
}

void TstZRhyNotDrill::invalidStoredData_data()
{
    QTest::addColumn<QString>("rhythm");
    QTest::addColumn<int>("choice");
    QTest::newRow("rhythm shorter than the choices") << QStringLiteral("drop") << 0;
    // The level in this test has three values, so the valid indexes are 0 to 2 and 3 is the first
    // one past the end.
    QTest::newRow("answer index past the choices") << QString() << 3;
    QTest::newRow("negative answer index") << QString() << -1;
}

// A stored row whose lists do not match its choices cannot be marked.
void TstZRhyNotDrill::invalidStoredData()
{
    QFETCH(QString, rhythm);
    QFETCH(int, choice);
    useLevel(QStringLiteral("2 4 8"));
    TRandom::seed(1);
    QCOMPARE(mDrill->generateQuestion(), QString());
    TZRhyNotAssessor assessor;
    QVERIFY(storedNoteValueAssessor(*mDrill, assessor));
    // "drop" is a marker, not a rhythm: the stored string is parsed, loses its last value and is
    // written back, leaving two values for three choices. The other rows keep the rhythm and
    // replace the answer index.
    if (rhythm == QStringLiteral("drop")) {
        TMidiPlayList values;
        values.appendRhythmString(assessor.choicesRhythm());
        values.removeLast();
        assessor.setChoicesRhythm(values.toRhythmString());
    } else {
        assessor.setChoice(choice);
    }
    TDrill::UserAnswer answer;
    // Choice 0 is a valid answer, so the failure can only come from the altered stored data. This
    // is why a general error is expected and not an invalid user answer.
    answer.choice = 0;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(result.message(), QStringLiteral("Invalid answer data"));
}

void TstZRhyNotDrill::invalidUserAnswer_data()
{
    QTest::addColumn<int>("choice");
    // The drill answers a missing choice with a text for the student, but the assessor treats -1
    // as an error and refuses to mark it.
    QTest::newRow("none") << -1;
    QTest::newRow("past the choices") << 3;
}

void TstZRhyNotDrill::invalidUserAnswer()
{
    QFETCH(int, choice);
    useLevel(QStringLiteral("2 4 8"));
    TRandom::seed(1);
    QCOMPARE(mDrill->generateQuestion(), QString());
    TZRhyNotAssessor assessor;
    QVERIFY(storedNoteValueAssessor(*mDrill, assessor));
    TDrill::UserAnswer answer;
    answer.choice = choice;
    TDrill::Feedback feedback;
    TTaskResult result;
    // Here the stored data is intact and only the user's index is out of range, so the error type
    // must be the one for user answers.
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(result.errorType(), TErrorTypeNS::etInvalidUserAnswer);
    QCOMPARE(result.message(), QStringLiteral("Invalid user answer"));
}

// This main function creates only a core application, so the tests need no display. The moc file
// is included below because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TstZRhyNotDrill)
#include "tst_z_rhynot_drill.moc"

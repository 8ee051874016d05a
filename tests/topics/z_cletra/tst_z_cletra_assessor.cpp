/*
 * Makes questions with the drill, stores the assessor as JSON, reads that into a new assessor and
 * lets it mark answers. The marking can therefore rely only on what the stored form holds, not on
 * the drill. Type 1 questions are answered by choosing one of three melodies, type 0 by writing
 * notes on the second staff. Fixed seeds make a question repeatable, which lets one test generate
 * it again and compare the drill's verdict with the assessor's. Refusals are tested separately for
 * damaged stored data and for unusable answers.
 */
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_cletra/z_cletra_assessor.h"
#include "z_cletra_drill_fixture.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

namespace {

using Group = TDrill::FeedbackSectionGroup;

// A question of the type made by the drill, with the stored form of its assessor.
struct Stored
{
    // Stays empty when the drill could not make a question, which is how a caller can tell.
    QJsonObject assessor;
    QSharedPointer<TNotationScore> shown; // the form's score of a written answer
    TMidiPlayList answer;
    int correctChoice = -1;
};

Stored storedQuestion(int type, unsigned seed)
{
    TZCleTraLevel level;
    // The question type counts from 0 here, but is "1" or "2" in the level's text.
    setUpLevel(level, type == 0 ? QStringLiteral("1") : QStringLiteral("2"), QStringLiteral("2 5o 9 11o"), 2,
               QStringLiteral("1:4:7"), QStringLiteral("0 1# 1b shown"));
    TZCleTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Seeded right before generating, so the same level settings and seed give the same question.
    // writtenAnswer() depends on this when it makes the question a second time.
    TRandom::seed(seed);
    Stored stored;
    const QString error = drill.generateQuestion();
    if (!error.isEmpty()) {
        qWarning() << error;
        return stored;
    }
    TDrill::Question question;
    TZCleTraAssessor assessor;
    // One call fills both the question, whose score is kept as the form would show it, and the
    // assessor, which is turned into JSON while it and the drill still exist.
    drill.fillQuestion(question, &assessor);
    stored.assessor = qobjectToJson(&assessor, jsonExcludedNames()).toObject();
    stored.shown = question.notation;
    stored.answer = drill.answer;
    stored.correctChoice = drill.correctChoice;
    return stored;
}

// The user answer as the runner keeps it: written to JSON and read back.
TDrill::UserAnswer roundTrip(const TDrill::UserAnswer &answer)
{
    const QJsonValue json = gadgetToJson(&answer, TDrill::UserAnswer::staticMetaObject, jsonExcludedNames());
    TDrill::UserAnswer back;
    // A failed read only warns. The answer is returned as far as it was filled, and it is left to
    // the caller's checks to notice.
    if (!gadgetFromJson(json, &back, TDrill::UserAnswer::staticMetaObject))
        qWarning() << "user answer not read back";
    return back;
}

// The form's two staffs with the written notes on the answer staff, and partCount staffs
// in all (surplus ones empty, missing ones dropped from the end).
QSharedPointer<TNotationScore> writtenScore(const Stored &stored, const TMidiPlayList &written, int partCount = 2)
{
    // Works on a clone, because the stored score is shared and writtenAnswer() builds two answers
    // from it.
    QSharedPointer<TNotationScore> score(stored.shown->Clone(true, false, true));
    // The notes go in before staffs are added or removed, since Part(1) has to exist for them.
    // With partCount 1 the first loop then deletes that staff and leaves Part(0); with 3 the
    // second loop adds one staff.
    score->Part(1)->PlayNotesLoad(written, score.get(), 0, TNotationStemDirectionNS::StemEither, true);
    while (score->PartCount() > partCount)
        score->PartDelete(score->PartCount() - 1);
    while (score->PartCount() < partCount)
        score->PartAdd(-1);
    return score;
}

// Gives one count per group in group order: {1, 1, 0} is a question and a correct answer with
// nothing in the third group.
QList<int> sectionCounts(const TDrill::Feedback &feedback)
{
    QList<int> counts;
    for (const Group &group : feedback.sectionGroups)
        counts.append(int(group.sections.size()));
    return counts;
}

QList<int> groupKinds(const TDrill::Feedback &feedback)
{
    QList<int> kinds;
    for (const Group &group : feedback.sectionGroups)
        kinds.append(group.kind);
    return kinds;
}

// Changes a copy, so the stored answer stays the reference. The list needs at least one note,
// because the index is used unchecked.
TMidiPlayList firstNoteUp(const TMidiPlayList &list)
{
    TMidiPlayList changed = list;
    TMidiPlayNote &note = changed[changed.firstNoteIndex()];
    note.setNoteNameOctave(note.noteName, note.octave + 1);
    // Brings the note number into line with the new octave; without this step name and number
    // would disagree.
    note.updateNoteNum();
    return changed;
}

// The tests index sectionGroups by this order: 0 is the question, 1 the correct answer and 2 the
// student's answer.
const QList<int> AllKinds{Group::QuestionKind, Group::CorrectAnswer, Group::YourAnswer};

} // namespace

class TstZCleTraAssessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void chosenAnswer_data();
    void chosenAnswer();
    void writtenAnswer_data();
    void writtenAnswer();
    void invalidData_data();
    void invalidData();
    void invalidAnswer_data();
    void invalidAnswer();

private:
    TPackagedTimeSignatures mSupplied;
};

void TstZCleTraAssessor::initTestCase()
{
    // Questions are built from this material, so a failure here keeps the tests from running.
    // mSupplied is a member and so lasts as long as they do.
    const QString error = loadMelodyMaterial(mSupplied);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstZCleTraAssessor::chosenAnswer_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("offset"); // from the correct index, modulo 3
    for (unsigned seed : {2u, 9u, 14u}) {
        QTest::addRow("seed %u, the correct melody", seed) << seed << 0;
        QTest::addRow("seed %u, the next one", seed) << seed << 1;
        QTest::addRow("seed %u, the one after", seed) << seed << 2;
    }
}

// The stored three staffs and the correct index, read back from JSON, mark the choice:
// the question and the correct staff always, the chosen staff only when it is wrong.
void TstZCleTraAssessor::chosenAnswer()
{
    QFETCH(unsigned, seed);
    QFETCH(int, offset);
    const Stored stored = storedQuestion(1, seed);
    QVERIFY(!stored.assessor.isEmpty());
    TZCleTraAssessor assessor;
    QVERIFY(qobjectFromJson(stored.assessor, &assessor));
    QCOMPARE(assessor.questionType(), 1);
    QCOMPARE(assessor.choice(), stored.correctChoice);
    QVERIFY(assessor.choices() && assessor.choices()->list.size() == 3);

    TDrill::UserAnswer answer;
    // Wraps round so that the index stays between 0 and 2: with the correct melody at 2, offset 1
    // chooses 0 and offset 2 chooses 1.
    answer.choice = (stored.correctChoice + offset) % 3;
    answer = roundTrip(answer);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, offset == 0);
    QVERIFY(feedback.useSectionGroups);
    QCOMPARE(groupKinds(feedback), AllKinds);
    // Has to come before the lines that index into the groups: a failed QCOMPARE leaves the
    // function before an absent section is used.
    QCOMPARE(sectionCounts(feedback), (QList<int>{1, 1, offset == 0 ? 0 : 1}));
    const TNotationPart *correctStaff = feedback.sectionGroups[1].sections[0]->notation->Part(0);
    QCOMPARE(numbersOf(notesOf(*correctStaff)), numbersOf(stored.answer));
    QCOMPARE(feedback.sectionGroups[0].sections[0]->notation->Part(0)->clefType,
             assessor.notation()->Part(0)->clefType);
    // The comparison is of pointers: the section shows the chosen melody's own score, not a copy
    // of it.
    if (offset != 0)
        QCOMPARE(feedback.sectionGroups[2].sections[0]->notation, assessor.choices()->list[answer.choice].notation);
}

void TstZCleTraAssessor::writtenAnswer_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<bool>("wrongNote");
    for (unsigned seed : {4u, 8u, 21u}) {
        QTest::addRow("seed %u, the answer", seed) << seed << false;
        QTest::addRow("seed %u, one note an octave off", seed) << seed << true;
    }
}

// The written staff of a two-staff answer, read back from JSON, is compared with the
// stored correct staff; the drill gives the same verdict and counts.
void TstZCleTraAssessor::writtenAnswer()
{
    QFETCH(unsigned, seed);
    QFETCH(bool, wrongNote);
    const Stored stored = storedQuestion(0, seed);
    QVERIFY(!stored.assessor.isEmpty() && stored.shown);
    TZCleTraAssessor assessor;
    QVERIFY(qobjectFromJson(stored.assessor, &assessor));
    QCOMPARE(assessor.questionType(), 0);
    // The wrong answer differs from the right one in a single note, which is why exactly one
    // incorrect entry is expected below.
    const TMidiPlayList written = wrongNote ? firstNoteUp(stored.answer) : stored.answer;

    TDrill::UserAnswer answer;
    answer.notation = writtenScore(stored, written);
    answer = roundTrip(answer);
    QVERIFY(answer.notation);
    QCOMPARE(answer.notation->PartCount(), 2);
    // For a written question the correct staff is the first choice, and the answer staff must
    // still have the same clef after its trip through JSON.
    QCOMPARE(answer.notation->Part(1)->clefType, assessor.choices()->list[0].notation->Part(0)->clefType);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, !wrongNote);
    QCOMPARE(groupKinds(feedback), AllKinds);
    QCOMPARE(sectionCounts(feedback), (QList<int>{1, 1, wrongNote ? 1 : 0}));
    // The expected count is the number of entries in the stored answer. With eight entries and one
    // note changed, the counts are 8 expected, 1 incorrect and 7 correct.
    QCOMPARE(feedback.complexExpected, int(stored.answer.size()));
    QCOMPARE(feedback.complexIncorrect, wrongNote ? 1 : 0);
    QCOMPARE(feedback.complexCorrect, feedback.complexExpected - feedback.complexIncorrect);
    if (wrongNote) {
        // The marked staff is the student's answer staff alone.
        const QSharedPointer<TNotationScore> marked = feedback.sectionGroups[2].sections[0]->notation;
        QCOMPARE(marked->PartCount(), 1);
        QCOMPARE(numbersOf(notesOf(*marked->Part(0))), numbersOf(written));
    }

    // The drill judges the same staff alike.
    TZCleTraLevel level;
    // These settings repeat those of storedQuestion() for type 0 and have to change with them;
    // otherwise the same seed could make another question.
    setUpLevel(level, QStringLiteral("1"), QStringLiteral("2 5o 9 11o"), 2, QStringLiteral("1:4:7"),
               QStringLiteral("0 1# 1b shown"));
    TZCleTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(seed);
    QCOMPARE(drill.generateQuestion(), QString());
    // The score made here is gone at the end of the statement, so the drill may keep no pointer to
    // its staff.
    drill.enteredAnswer.Assign(*writtenScore(stored, written)->Part(1), true, true, true);
    // isAnswerCorrect() returns an empty text for a right answer, so emptiness is compared with
    // the assessor's verdict. The counts are read after this call.
    QCOMPARE(drill.isAnswerCorrect().isEmpty(), feedback.correct);
    QCOMPARE(drill.complexExpected, feedback.complexExpected);
    QCOMPARE(drill.complexIncorrect, feedback.complexIncorrect);
}

void TstZCleTraAssessor::invalidData_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("change");

    QTest::newRow("written, no choices") << 0 << "no choices";
    QTest::newRow("written, the choice without notation") << 0 << "choice without notation";
    QTest::newRow("chosen, index past the choices") << 1 << "choice 3";
    QTest::newRow("chosen, negative index") << 1 << "choice -1";
    QTest::newRow("chosen, a choice without notation") << 1 << "choice without notation";
}

// Stored data that cannot be marked: the error, and the three groups left empty.
void TstZCleTraAssessor::invalidData()
{
    QFETCH(int, type);
    QFETCH(QString, change);
    Stored stored = storedQuestion(type, 5);
    QVERIFY(!stored.assessor.isEmpty());
    QJsonObject json = stored.assessor;
    if (change == u"no choices") {
        json.remove(QStringLiteral("choices"));
    } else if (change.startsWith(u"choice ") && change != u"choice without notation") {
        // The number starts after the seven characters of "choice ": "choice 3" gives 3, the first
        // index past the three melodies, and "choice -1" gives -1. The row "choice without
        // notation" begins alike, so the condition excludes it by name.
        json[QStringLiteral("choice")] = change.mid(7).toInt();
    } else {
        QJsonObject list = json.value(QStringLiteral("choices")).toObject();
        QJsonArray choices = list.value(QStringLiteral("list")).toArray();
        QVERIFY(!choices.isEmpty());
        // Qt's JSON objects and arrays are taken out as copies, so the changed choice has to be
        // put back step by step: into the array, the array into the list object, and that into the
        // whole. Without these steps the assessor would read unchanged data.
        QJsonObject last = choices.last().toObject();
        QVERIFY(last.contains(QStringLiteral("notation")));
        last.remove(QStringLiteral("notation"));
        choices.replace(choices.size() - 1, last);
        list[QStringLiteral("list")] = choices;
        json[QStringLiteral("choices")] = list;
    }
    TZCleTraAssessor assessor;
    // Reading the damaged data still succeeds; refusing it is left to assessAnswer().
    QVERIFY(qobjectFromJson(json, &assessor));
    TDrill::UserAnswer answer;
    // This index is valid, and a written question gets the right notes, so the refusal can only
    // come from the stored data.
    answer.choice = 0;
    if (type == 0)
        answer.notation = writtenScore(stored, stored.answer);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), QStringLiteral("Invalid answer data"));
    // The general error stands for trouble in the stored data; an unusable answer gives
    // etInvalidUserAnswer in invalidAnswer().
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(sectionCounts(feedback), (QList<int>{0, 0, 0}));
}

void TstZCleTraAssessor::invalidAnswer_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("parts"); // -1 no notation
    QTest::addColumn<QString>("error");

    const QString noChoice = QStringLiteral("assessAnswer: No answer selected, or invalid index.");
    const QString badNotation = QStringLiteral("assessAnswer: Answer notation is invalid.");
    QTest::newRow("nothing chosen") << 1 << -1 << -1 << noChoice;
    // The melodies have the indices 0 to 2, so 3 is the first one outside.
    QTest::newRow("a fourth melody chosen") << 1 << 3 << -1 << noChoice;
    QTest::newRow("no written notation") << 0 << 0 << -1 << badNotation;
    QTest::newRow("the answer staff alone") << 0 << 0 << 1 << badNotation;
    QTest::newRow("a third staff") << 0 << 0 << 3 << badNotation;
}

void TstZCleTraAssessor::invalidAnswer()
{
    QFETCH(int, type);
    QFETCH(int, choice);
    QFETCH(int, parts);
    QFETCH(QString, error);
    const Stored stored = storedQuestion(type, 6);
    TZCleTraAssessor assessor;
    QVERIFY(qobjectFromJson(stored.assessor, &assessor));
    TDrill::UserAnswer answer;
    answer.choice = choice;
    // With -1 the notation stays null, and the refusal is expected after the round trip through
    // JSON.
    if (parts > 0)
        answer.notation = writtenScore(stored, stored.answer, parts);
    answer = roundTrip(answer);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), error);
    QCOMPARE(result.errorType(), TErrorTypeNS::etInvalidUserAnswer);
    // A refused answer still gets the three groups in their usual order, only without sections, so
    // code that goes through the groups finds the same structure as after a marked answer.
    QCOMPARE(groupKinds(feedback), AllKinds);
    QCOMPARE(sectionCounts(feedback), (QList<int>{0, 0, 0}));
}

QTEST_MAIN(TstZCleTraAssessor)
#include "tst_z_cletra_assessor.moc"

/*
 * Generates a question with the drill, writes its assessor to JSON, reads that into a fresh
 * assessor and has it mark right, wrong and malformed answers. Next to the JSON, the helper keeps
 * the drill's own parts, caption and index, so restored data can be checked against its source.
 * User answers go through JSON too, except where the stored data itself is damaged on purpose. A
 * seed fixes the question, which lets one test generate it a second time and compare the drill's
 * marking with the assessor's.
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
#include "topics/z_instra/z_instra_assessor.h"
#include "z_instra_drill_fixture.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

namespace {

using Group = TDrill::FeedbackSectionGroup;

// A question of the type made by the drill, with the stored form of its assessor.
struct Stored
{
    // Stays empty when the question could not be generated or filled, which is how a test can tell
    // failure from a usable question.
    QJsonObject assessor;
    TDrill::Question question;
    TMidiPlayList correct;
    TMidiPlayList questionPart;
    // Position of the right part among the three offered ones; the tests read it only for types 0
    // and 1, where the user chooses.
    int correctIndex = -1;
    QString caption;
};

// Types count from 0 in these tests but from 1 in the level's text, so type 0 is passed as "1" and
// type 3 as "4". Exactly one type is enabled, so the seed cannot change which kind of question
// comes out.
void setUpTypeLevel(TZInsTraLevel &level, int type)
{
    setUpLevel(level, QString::number(type + 1), {Instrument::Horn, Instrument::Clarinet},
               QStringLiteral("0 1# 2b shown"), 2);
    level.keyReveal = true;
    level.answerKeySig = true;
}

// Runs the whole path from level to stored assessor. On failure it returns what it has so far,
// with the assessor object still empty, instead of failing the test itself, because the QVERIFY
// macros return without a value and cannot be used here.
Stored storedQuestion(int type, unsigned seed)
{
    // The drill is given the address of this level. Locals are destroyed in reverse order, so
    // declaring the level first keeps it alive for as long as the drill exists.
    TZInsTraLevel level;
    setUpTypeLevel(level, type);
    TZInsTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Seeded directly before generation, so the same type and seed give the same question.
    // writtenAnswer depends on this when it generates the question again in a drill of its own.
    TRandom::seed(seed);
    Stored stored;
    const QString error = drill.generateQuestion();
    if (!error.isEmpty()) {
        qWarning() << error;
        return stored;
    }
    TZInsTraAssessor assessor;
    if (!drill.fillQuestion(stored.question, &assessor))
        return stored;
    // The assessor is written out only after fillQuestion has given it its data; the values copied
    // below come from the drill, not from the assessor, and so serve as an independent reference.
    stored.assessor = qobjectToJson(&assessor, jsonExcludedNames()).toObject();
    stored.correct = drill.correctPart();
    stored.questionPart = drill.questionPart();
    stored.correctIndex = drill.correctIndex;
    stored.caption = drill.caption();
    return stored;
}

// The user answer as the runner keeps it: written to JSON and read back.
TDrill::UserAnswer roundTrip(const TDrill::UserAnswer &answer)
{
    // The excluded names matter on the writing side only; reading back takes whatever the JSON
    // holds. A failed read is logged and the partly read answer is still returned, so the caller's
    // own checks decide the test.
    const QJsonValue json = gadgetToJson(&answer, TDrill::UserAnswer::staticMetaObject, jsonExcludedNames());
    TDrill::UserAnswer back;
    if (!gadgetFromJson(json, &back, TDrill::UserAnswer::staticMetaObject))
        qWarning() << "user answer not read back";
    return back;
}

// The question's two parts with the notes on the answer part, and partCount parts in all.
QSharedPointer<TNotationScore> writtenScore(const Stored &stored, const TMidiPlayList &written, int partCount = 2)
{
    // Works on a clone, owned by the returned pointer, so the stored question keeps its empty
    // answer part and can be used for another answer.
    QSharedPointer<TNotationScore> score(stored.question.notation->Clone(true, false, true));
    // Needs a question score with a second part, which only types 2 and 3 have; calling this for a
    // choosing type would reach for a part that is not there.
    score->Part(1)->PlayNotesLoad(written, score.get(), 0, TNotationStemDirectionNS::StemEither, true);
    // Parts are deleted from the end, so the question part at index 0 goes last. With two parts
    // and partCount 1, index 1 is deleted and the loop stops, which leaves an answer without an
    // answer part. A score that is already short enough is left as it is.
    while (score->PartCount() > partCount)
        score->PartDelete(score->PartCount() - 1);
    return score;
}

// Number of sections in each group, in group order: {1, 1, 0} is a right answer, {1, 1, 1} a wrong
// one with the user's part shown, and {0, 0, 0} an answer that could not be marked.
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

// Reads the notes back out of the score, so parts are compared by what was really put on the
// staff. The list is expected to be empty for an answer part that holds only rests.
QList<int> partNumbers(const TNotationPart &part)
{
    TMidiPlayList list;
    part.PlayNotesGet(list, 0);
    return midiNumbers(list);
}

// The order counts as well as the content: the tests reach the groups by index, with the question
// at 0, the correct answer at 1 and the user's answer at 2.
const QList<int> AllKinds{Group::QuestionKind, Group::CorrectAnswer, Group::YourAnswer};

} // namespace

// Qt Test calls the private slots by name: initTestCase once at the start, and each test once per
// row of the table filled by the slot with the same name and the ending _data.
class TstZInsTraAssessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void storedQuestionData_data();
    void storedQuestionData();
    void chosenAnswer_data();
    void chosenAnswer();
    void writtenAnswer_data();
    void writtenAnswer();
    void invalidData_data();
    void invalidData();
    void invalidAnswer_data();
    void invalidAnswer();

private:
    // A member and not a local of initTestCase, so that it lives through all the tests.
    TPackagedTimeSignatures mSupplied;
};

void TstZInsTraAssessor::initTestCase()
{
    const QString error = loadInsTraMaterial(mSupplied);
    // A failure here makes Qt Test skip the test functions, so missing material shows up as one
    // clear error and not as a failure in every row.
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// concertShown tells which side the user is given. When it is true, the question is the concert
// part and the expected part is the instrument's; when false, the two change places. The %1 in the
// instructions stands for the instrument's caption.
void TstZInsTraAssessor::storedQuestionData_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("concertShown");
    QTest::addColumn<QString>("instructions");
    QTest::newRow("choose the written part") << 0 << true << "Which of these is correctly transposed for %1?";
    QTest::newRow("choose the concert part") << 1 << false << "Which of these shows the %1 part in concert pitch?";
    QTest::newRow("write the instrument's part") << 2 << true << "Transpose the concert pitch part for the %1.";
    QTest::newRow("write the concert part") << 3 << false << "Rewrite the %1 part in concert pitch.";
}

// The question record and the assessor's stored data of each type: captions, the question
// part, three offered parts or one answer part on rests in the question's rhythm, and the
// expected part.
void TstZInsTraAssessor::storedQuestionData()
{
    QFETCH(int, type);
    QFETCH(bool, concertShown);
    QFETCH(QString, instructions);
    const Stored stored = storedQuestion(type, 7);
    QVERIFY(!stored.assessor.isEmpty());
    TZInsTraAssessor assessor;
    QVERIFY(qobjectFromJson(stored.assessor, &assessor));
    QCOMPARE(assessor.questionType(), type);
    // The two captions always form a pair of "Concert Pitch" and the instrument's name. For type 0
    // with a horn, the question is headed "Concert Pitch" and the correct part carries the horn's
    // caption; for type 1 it is the reverse.
    QCOMPARE(assessor.questionCaption, concertShown ? QStringLiteral("Concert Pitch") : stored.caption);
    QCOMPARE(assessor.correctCaption, concertShown ? stored.caption : QStringLiteral("Concert Pitch"));
    QVERIFY(stored.caption.contains(QStringLiteral("Horn")) || stored.caption.contains(QStringLiteral("Clarinet")));
    QCOMPARE(stored.question.instructions, instructions.arg(stored.caption));
    QVERIFY(assessor.notation());
    QCOMPARE(assessor.notation()->PartCount(), 1);
    QCOMPARE(partNumbers(*assessor.notation()->Part(0)), midiNumbers(stored.questionPart));
    QVERIFY(assessor.choices());

    // The choosing types end inside this branch. They have three choices and a separate score to
    // show, while the writing types below have a single score that the user edits.
    if (type < 2) {
        QVERIFY(stored.question.choices);
        QCOMPARE(stored.question.choices->list.size(), 3);
        QCOMPARE(stored.question.choices->fixed, 1);
        QCOMPARE(assessor.choice(), stored.correctIndex);
        QCOMPARE(partNumbers(*assessor.choices()->list[stored.correctIndex].notation->Part(0)),
                 midiNumbers(stored.correct));
        QVERIFY(stored.question.notationShow);
        QCOMPARE(stored.question.notationShow->Part(0)->partName, assessor.questionCaption);
        return;
    }
    const QSharedPointer<TNotationScore> shown = stored.question.notation;
    QVERIFY(shown);
    QCOMPARE(shown->PartCount(), 2);
    QCOMPARE(shown->Part(0)->partName, assessor.questionCaption);
    QCOMPARE(shown->Part(1)->partName, assessor.correctCaption);
    // The answer part must be open to editing and free of notes, or the user would be shown part
    // of the solution.
    QVERIFY(shown->Part(1)->editable);
    QVERIFY(partNumbers(*shown->Part(1)).isEmpty());
    QVERIFY(stored.question.submitEnabled);
    QCOMPARE(stored.question.clearLabel, QStringLiteral("Clear My Answer"));
    // For the writing types the list of choices is reused to store the expected part: one entry,
    // with the solution in the first part of its score.
    QCOMPARE(assessor.choices()->list.size(), 1);
    QCOMPARE(partNumbers(*assessor.choices()->list[0].notation->Part(0)), midiNumbers(stored.correct));
}

void TstZInsTraAssessor::chosenAnswer_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("offset"); // from the correct index, modulo 3
    for (int type : {0, 1}) {
        // The seeds are unsigned literals because the type of a streamed value has to match the
        // column's type exactly; plain ints would abort the test run.
        for (unsigned seed : {2u, 9u}) {
            QTest::addRow("type %d, seed %u, the correct part", type, seed) << type << seed << 0;
            QTest::addRow("type %d, seed %u, the next one", type, seed) << type << seed << 1;
            QTest::addRow("type %d, seed %u, the one after", type, seed) << type << seed << 2;
        }
    }
}

// The stored three parts and the correct index, read back from JSON, mark the choice: the
// question and the correct part always, the chosen part only when it is wrong.
void TstZInsTraAssessor::chosenAnswer()
{
    QFETCH(int, type);
    QFETCH(unsigned, seed);
    QFETCH(int, offset);
    const Stored stored = storedQuestion(type, seed);
    QVERIFY(!stored.assessor.isEmpty());
    TZInsTraAssessor assessor;
    QVERIFY(qobjectFromJson(stored.assessor, &assessor));

    TDrill::UserAnswer answer;
    // Wraps round the three parts: with the correct index 2, offset 1 gives 0 and offset 2 gives
    // 1. Offsets 1 and 2 therefore hit both wrong parts wherever the right one stands.
    answer.choice = (stored.correctIndex + offset) % 3;
    answer = roundTrip(answer);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, offset == 0);
    QVERIFY(feedback.useSectionGroups);
    QCOMPARE(groupKinds(feedback), AllKinds);
    QCOMPARE(sectionCounts(feedback), (QList<int>{1, 1, offset == 0 ? 0 : 1}));
    const auto &question = feedback.sectionGroups[0].sections[0];
    QCOMPARE(question->caption, assessor.questionCaption);
    // The section has the caption already, so the part's name is not drawn a second time in the
    // score.
    QVERIFY(!question->notation->Part(0)->partNameDraw);
    QCOMPARE(feedback.sectionGroups[1].sections[0]->caption, assessor.correctCaption);
    QCOMPARE(partNumbers(*feedback.sectionGroups[1].sections[0]->notation->Part(0)), midiNumbers(stored.correct));
    // Shared pointers compare by address, so the section must hold the assessor's own score of the
    // chosen part and not merely an equal one.
    if (offset != 0)
        QCOMPARE(feedback.sectionGroups[2].sections[0]->notation, assessor.choices()->list[answer.choice].notation);
}

void TstZInsTraAssessor::writtenAnswer_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<bool>("wrongNote");
    for (int type : {2, 3}) {
        for (unsigned seed : {4u, 21u}) {
            QTest::addRow("type %d, seed %u, the answer", type, seed) << type << seed << false;
            QTest::addRow("type %d, seed %u, one note a semitone off", type, seed) << type << seed << true;
        }
    }
}

// The written part of a two-part answer, read back from JSON, is compared with the stored
// expected part; the drill gives the same verdict and counts.
void TstZInsTraAssessor::writtenAnswer()
{
    QFETCH(int, type);
    QFETCH(unsigned, seed);
    QFETCH(bool, wrongNote);
    const Stored stored = storedQuestion(type, seed);
    QVERIFY(!stored.assessor.isEmpty());
    TZInsTraAssessor assessor;
    QVERIFY(qobjectFromJson(stored.assessor, &assessor));
    TMidiPlayList written = stored.correct;
    // Changes a copy of the expected part, so stored.correct remains the reference. Starting from
    // the first note's index keeps the change away from a rest at the beginning.
    if (wrongNote) {
        TMidiPlayNote &note = written[written.firstNoteIndex()];
        note.setNoteNum(note.noteNum + 1, true);
    }
    TDrill::UserAnswer answer;
    answer.notation = writtenScore(stored, written);
    answer = roundTrip(answer);
    QVERIFY(answer.notation);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, !wrongNote);
    QCOMPARE(groupKinds(feedback), AllKinds);
    QCOMPARE(sectionCounts(feedback), (QList<int>{1, 1, wrongNote ? 1 : 0}));
    // Each entry of the expected list counts as one event. If the list has 8 entries, one wrong
    // note gives 8 expected, 1 incorrect and 7 correct.
    QCOMPARE(feedback.complexExpected, int(stored.correct.size()));
    QCOMPARE(feedback.complexIncorrect, wrongNote ? 1 : 0);
    QCOMPARE(feedback.complexCorrect, feedback.complexExpected - feedback.complexIncorrect);
    if (wrongNote) {
        // Only the user's part is shown as the wrong answer: the question part has been taken out
        // and the name cleared, but the notes, including the wrong one, are as written.
        const QSharedPointer<TNotationScore> marked = feedback.sectionGroups[2].sections[0]->notation;
        QCOMPARE(marked->PartCount(), 1);
        QCOMPARE(marked->Part(0)->partName, QString());
        QCOMPARE(partNumbers(*marked->Part(0)), midiNumbers(written));
    }

    // The same level, type and seed bring back the same question in a live drill, so its verdict
    // can be set against the one from the stored data.
    TZInsTraLevel level;
    setUpTypeLevel(level, type);
    TZInsTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(seed);
    QCOMPARE(drill.generateQuestion(), QString());
    // The temporary score lives until the end of this statement, long enough for Assign to take
    // over its second part.
    drill.answerPart.Assign(*writtenScore(stored, written)->Part(1), true, true, true);
    // isAnswerCorrect returns an empty text for a right answer. It has to run before the counts
    // below are read.
    QCOMPARE(drill.isAnswerCorrect().isEmpty(), feedback.correct);
    QCOMPARE(drill.complexExpected, feedback.complexExpected);
    QCOMPARE(drill.complexIncorrect, feedback.complexIncorrect);
}

void TstZInsTraAssessor::invalidData_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("change");
    QTest::newRow("written, no choices") << 2 << "no choices";
    QTest::newRow("written, the choice without notation") << 3 << "choice without notation";
    QTest::newRow("chosen, index past the choices") << 0 << "choice 3";
    QTest::newRow("chosen, a choice without notation") << 1 << "choice without notation";
    QTest::newRow("chosen, no question score") << 0 << "no notation";
}

// Stored data that cannot be marked: the error, and the three groups left empty.
void TstZInsTraAssessor::invalidData()
{
    QFETCH(int, type);
    QFETCH(QString, change);
    const Stored stored = storedQuestion(type, 5);
    QVERIFY(!stored.assessor.isEmpty());
    QJsonObject json = stored.assessor;
    if (change == u"no choices") {
        json.remove(QStringLiteral("choices"));
    } else if (change == u"no notation") {
        json.remove(QStringLiteral("notation"));
    } else if (change.startsWith(u"choice ") && change != u"choice without notation") {
        // mid(7) cuts off "choice ", so "choice 3" gives 3, the first index past three parts.
        // "choice without notation" has the same beginning and is kept out of this branch by the
        // condition.
        json[QStringLiteral("choice")] = change.mid(7).toInt();
    } else {
        // Values taken from a QJsonObject or QJsonArray are copies, so each changed level has to
        // be put back into the one around it; otherwise the assessor would read the data
        // unchanged.
        QJsonObject list = json.value(QStringLiteral("choices")).toObject();
        QJsonArray choices = list.value(QStringLiteral("list")).toArray();
        QVERIFY(!choices.isEmpty());
        QJsonObject last = choices.last().toObject();
        // Makes sure there is something to remove; without it a renamed key would leave the data
        // intact.
        QVERIFY(last.contains(QStringLiteral("notation")));
        last.remove(QStringLiteral("notation"));
        choices.replace(choices.size() - 1, last);
        list[QStringLiteral("list")] = choices;
        json[QStringLiteral("choices")] = list;
    }
    TZInsTraAssessor assessor;
    // Reading incomplete data succeeds; the fault is reported only when an answer is assessed.
    QVERIFY(qobjectFromJson(json, &assessor));
    TDrill::UserAnswer answer;
    // The answer itself is valid, so the error can come only from the stored data. In the type 1
    // row the damaged choice is the last of three while the user picks the first, so a broken
    // choice is refused even when it is not the chosen one.
    answer.choice = 0;
    if (type >= 2)
        answer.notation = writtenScore(stored, stored.correct);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), QStringLiteral("Invalid answer data"));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(sectionCounts(feedback), (QList<int>{0, 0, 0}));
}

void TstZInsTraAssessor::invalidAnswer_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("parts"); // -1 no notation
    QTest::addColumn<QString>("error");

    const QString noChoice = QStringLiteral("assessAnswer: No answer selected, or invalid index.");
    const QString badNotation = QStringLiteral("assessAnswer: Answer notation is invalid.");
    // -1 stands for no choice and 3 is just past the last index, so both ends of the valid range 0
    // to 2 are covered.
    QTest::newRow("nothing chosen") << 0 << -1 << -1 << noChoice;
    QTest::newRow("a fourth part chosen") << 1 << 3 << -1 << noChoice;
    // The choosing index is 0 in both writing rows, which shows that a valid index does not make
    // up for unusable notation.
    QTest::newRow("no written notation") << 2 << 0 << -1 << badNotation;
    QTest::newRow("the question part alone") << 3 << 0 << 1 << badNotation;
}

void TstZInsTraAssessor::invalidAnswer()
{
    QFETCH(int, type);
    QFETCH(int, choice);
    QFETCH(int, parts);
    QFETCH(QString, error);
    const Stored stored = storedQuestion(type, 6);
    TZInsTraAssessor assessor;
    QVERIFY(qobjectFromJson(stored.assessor, &assessor));
    TDrill::UserAnswer answer;
    answer.choice = choice;
    // With -1 the notation stays null, and the round trip has to keep it so.
    if (parts > 0)
        answer.notation = writtenScore(stored, stored.correct, parts);
    answer = roundTrip(answer);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), error);
    // A bad answer has its own error type, unlike damaged stored data, which gives etGeneralError.
    QCOMPARE(result.errorType(), TErrorTypeNS::etInvalidUserAnswer);
    QCOMPARE(groupKinds(feedback), AllKinds);
    QCOMPARE(sectionCounts(feedback), (QList<int>{0, 0, 0}));
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here,
// after the definition.
QTEST_MAIN(TstZInsTraAssessor)
#include "tst_z_instra_assessor.moc"

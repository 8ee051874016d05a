/*
 * Generates metre questions from fixed random seeds and marks right, wrong and unusable answers to
 * them, without opening a window. The rhythm fragments are loaded once before the first test; a
 * test then fills a level, gives it to a drill, seeds the random numbers and generates a question.
 * Answers that can be marked take two paths, through the drill itself and through an assessor
 * rebuilt from JSON, and both must give the same verdict. The last two tests compare the errors
 * for stored answers that cannot be marked and for levels that give no question.
 */
#include "content/music/time_sig_data.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "level_block_fixture.h"
#include "metre_level_text.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "packaged_test_database.h"
#include "packaged_time_signatures.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_metrec/z_metrec_assessor.h"
#include "topics/z_metrec/z_metrec_drill.h"
#include "topics/z_metrec/z_metrec_level.h"

#include <QtCore/QJsonObject>
#include <QtCore/QMetaType>
#include <QtTest/QtTest>

#include <memory>
#include <set>

namespace {

constexpr int TopicNum = 122;

// An assessor read back from the JSON that a stored question keeps of the drill's one.
std::unique_ptr<TZMetRecAssessor> storedAssessor(const TZMetRecAssessor &filled)
{
    // Properties named by jsonExcludedNames() are left out of the JSON, so the rebuilt assessor
    // has to manage without them.
    const QJsonObject json = qobjectToJson(&filled, jsonExcludedNames()).toObject();
    const QMetaType type = QMetaType::fromName("TZMetRecAssessor");
    // The assessor is created from its type name alone, which works only if that name is
    // registered with the meta-type system. An unregistered name or unreadable JSON gives null,
    // which the callers check before use.
    if (!type.isValid())
        return nullptr;
    // create() returns an untyped object that belongs to the caller, so it goes straight into a
    // smart pointer and is also deleted when the reading below fails.
    std::unique_ptr<TZMetRecAssessor> made(static_cast<TZMetRecAssessor *>(type.create()));
    if (!qobjectFromJson(json, made.get()))
        return nullptr;
    return made;
}

// A score as stored with an answer: JSON and back.
QSharedPointer<TNotationScore> storedScore(const QSharedPointer<TNotationScore> &score)
{
    // A score that cannot be read back comes out as null rather than as a partly read one, and the
    // caller's check then stops the test.
    bool ok = false;
    auto read = jsonToValue<QSharedPointer<TNotationScore>>(variantToJson(QVariant::fromValue(score)), &ok);
    return ok ? read : nullptr;
}

// The ways the student may bar the rhythm.
enum Barring { AllBarLines, FirstMissing, NoBarLines, ExtraBarLine };

} // namespace

// Holds what the tests share: the supplied time signatures, whose connection also feeds the rhythm
// fragments, and the database from which the supplied levels are read. Levels and drills are local
// to each test row, so no answer carries over to the next.
class TstZMetRecDrill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void suppliedLevels_data();
    void suppliedLevels();
    void choiceAnswers_data();
    void choiceAnswers();
    void barLineAnswers_data();
    void barLineAnswers();
    void storedDataErrors_data();
    void storedDataErrors();
    void generationFailures_data();
    void generationFailures();

private:
    TPackagedTimeSignatures mSupplied;
    TPackagedTestDatabase mDatabases{QStringLiteral("metrec")};
};

void TstZMetRecDrill::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QCOMPARE(mSupplied.load(), QString());
    TTaskResult result;
    // The fragment list is a single instance for the whole program, so one load here serves every
    // test. Rhythms are generated after it, and a failure in this function keeps the tests from
    // running.
    QVERIFY2(TRhy_DBFragmentList::instance().loadRhythmData(result, mSupplied.connection()),
             qPrintable(result.fullMessage()));
}

void TstZMetRecDrill::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    for (const int level : {122001, 122002, 122003, 122004, 122005})
        QTest::newRow(qPrintable(QString::number(level))) << level;
}

// Seeded questions from each supplied level: all three types asked in the level's metres,
// the rhythms in whole bars of the drawn count, the choices holding the right answer
// (never the time signature that sounds like it), and a filled question and assessor.
void TstZMetRecDrill::suppliedLevels()
{
    QFETCH(int, levelNum);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TZMetRecLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, TopicNum, QStringLiteral("Z_METREC"), result),
             qPrintable(result.fullMessage()));
    TZMetRecDrill drill(nullptr, nullptr);
    // The drill is given the address of the level, which is declared before it and so is destroyed
    // after it.
    drill.setSingleLevel(&level, {});
    std::set<int> types;
    std::set<int> metres;
    // A fixed seed makes each question repeatable. The seed is put into the failure text, so a
    // failing question can be generated again by itself.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        TRandom::seed(seed);
        const QString error = drill.generateQuestion();
        const QByteArray where = QByteArray::number(seed) + ": " + error.toUtf8();
        QVERIFY2(error.isEmpty(), where.constData());
        types.insert(drill.questionType);
        metres.insert(drill.timeSigNum);
        QVERIFY2(level.rhythm.indexOfTimeSig(drill.timeSigNum) >= 0, where.constData());
        const QString name = TTimeSigData::timeSigName(drill.timeSigNum);
        if (drill.questionType != TZMetRecDrill::MeterType) {
            QVERIFY2(drill.numBars >= 2 && drill.numBars <= 3, where.constData());
            QCOMPARE(drill.correctPart->MeasureCount(), drill.numBars);
            QCOMPARE(drill.barredScore()->Part(0)->MeasureCount(), drill.numBars);
            QVERIFY(!drill.questionSmf.events().isEmpty());
            // as_const keeps the loop from detaching the shared list, which would copy it.
            for (const TMidiPlayNote &note : std::as_const(drill.rhythmNotes)) {
                if (note.isNote())
                    QCOMPARE(note.noteNum, TZMetRecDrill::RhythmNote);
            }
        } else {
            QVERIFY(drill.rhythmNotes.isEmpty());
        }
        if (drill.questionType == TZMetRecDrill::TimeSigType) {
            QVERIFY2(drill.choiceTexts.size() >= 2 && drill.choiceTexts.size() <= 6, where.constData());
            QCOMPARE(drill.choiceTexts.value(drill.correctIndex), name);
            // Numbers 7 and 20 rule out each other's look-alike. For a metre outside these three
            // the string stays empty, and the check below passes without searching the choices.
            const QString lookAlike = drill.timeSigNum == 8    ? QStringLiteral("2/2")
                                      : drill.timeSigNum == 7  ? QStringLiteral("6/8")
                                      : drill.timeSigNum == 20 ? QStringLiteral("3/4")
                                                               : QString();
            QVERIFY2(lookAlike.isEmpty() || !drill.choiceTexts.contains(lookAlike), where.constData());
            QCOMPARE(drill.clefKind, 0);
        } else if (drill.questionType == TZMetRecDrill::MeterType) {
            QCOMPARE(drill.choiceTexts.value(drill.correctIndex), TTimeSigData::meterTypeName(drill.timeSigNum));
            // A set drops repeated texts, so equal sizes mean that no two choices read the same.
            QCOMPARE(int(QSet<QString>(drill.choiceTexts.begin(), drill.choiceTexts.end()).size()),
                     int(drill.choiceTexts.size()));
            QCOMPARE(drill.clefKind, 4);
        } else {
            QVERIFY(drill.choiceTexts.isEmpty());
        }

        // Both are made anew for each seed, so a value left from the previous question cannot make
        // a check pass.
        TDrill::Question question;
        TZMetRecAssessor assessor;
        QVERIFY(drill.fillQuestion(question, &assessor));
        QCOMPARE(question.instructions, drill.instructionText);
        QVERIFY(question.notation);
        QCOMPARE(assessor.questionType(), drill.questionType);
        QVERIFY(assessor.notation());
        // The student gets the rhythm in a single measure with bar-line editing switched on, while
        // the assessor keeps the score with all its bars as the answer to compare with.
        if (drill.questionType == TZMetRecDrill::BarLineType) {
            QCOMPARE(question.notation->Part(0)->MeasureCount(), 1);
            QCOMPARE(int(question.notation->mouseMode), int(TNotationMouseModeNS::EditingBarLines));
            QCOMPARE(assessor.notation()->Part(0)->MeasureCount(), drill.numBars);
            QVERIFY(!question.choices);
        } else {
            QVERIFY(question.choices);
            QCOMPARE(question.choices->list.size(), drill.choiceTexts.size());
            QCOMPARE(assessor.choice(), drill.correctIndex);
        }
        if (drill.questionType == TZMetRecDrill::TimeSigType) {
            // A visible time signature would give the answer away, so the question hides it and
            // the assessor's score shows it.
            QVERIFY(!question.notation->timeSigDraw);
            QVERIFY(assessor.notation()->timeSigDraw);
        }
        if (drill.questionType == TZMetRecDrill::MeterType)
            QCOMPARE(question.notation->BarCount(), TZMetRecDrill::EmptyBars);
    }
    // Sixty seeds must have brought up all three question types and as many different metres as
    // the level holds. Each drawn metre was found in the level above, so equal counts mean that
    // none was left out.
    QCOMPARE(int(types.size()), 3);
    QCOMPARE(int(metres.size()), int(level.rhythm.timeSigs.size()));
}

void TstZMetRecDrill::choiceAnswers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("chosen"); // 0 the right one, 1 another, -1 none
    QTest::addColumn<QString>("text");

    QTest::newRow("time signature, right") << 0 << 0 << "";
    // The markers stand for the right choice, the picked choice and, in the metre-type text, the
    // name of the time signature. An empty text means that the drill accepts the answer.
    QTest::newRow("time signature, wrong") << 0 << 1 << "The correct time signature was %1.  You chose %2.";
    QTest::newRow("time signature, none") << 0 << -1 << "Answer not selected.";
    QTest::newRow("metre type, right") << 1 << 0 << "";
    QTest::newRow("metre type, wrong") << 1 << 1
                                       << "The correct answer for time signature %3 is %1.  You chose %2.";
    QTest::newRow("metre type, none") << 1 << -1 << "Answer not selected.";
}

// A chosen answer is marked by the drill with the Part's texts and by the stored assessor
// alike.
void TstZMetRecDrill::choiceAnswers()
{
    QFETCH(int, type);
    QFETCH(int, chosen);
    QFETCH(QString, text);

    TZMetRecLevel level;
    // With one flag set the drill has a single type to draw, so the row decides the question type,
    // as the comparison after generating confirms.
    setLevel(level, type == 0 ? QStringLiteral("100") : QStringLiteral("010"),
             QStringLiteral("6:4,8 7:4,8 8:4,8 20:8,4."));
    QCOMPARE(level.check(), QString());
    TZMetRecDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(11);
    QCOMPARE(drill.generateQuestion(), QString());
    QCOMPARE(drill.questionType, type);
    TDrill::Question question;
    TZMetRecAssessor assessor;
    QVERIFY(drill.fillQuestion(question, &assessor));

    // The next choice serves as the wrong one, wrapping round at the end: with four choices and
    // the right one at 3, (3 + 1) % 4 gives 0. This differs from the right one as long as there
    // are at least two choices.
    const int other = (drill.correctIndex + 1) % int(drill.choiceTexts.size());
    const int index = chosen < 0 ? -1 : chosen == 0 ? drill.correctIndex : other;
    drill.chosenIndex = index;
    const QString right = drill.choiceTexts.at(drill.correctIndex);
    // value() gives an empty string for index -1, where at() would not accept it.
    const QString picked = drill.choiceTexts.value(index);
    // Replacing the markers by name leaves a text that has fewer markers, or none, as it is; arg()
    // warns when it finds no marker to fill.
    const QString expected = QString(text)
                                 .replace(QLatin1String("%1"), right)
                                 .replace(QLatin1String("%2"), picked)
                                 .replace(QLatin1String("%3"), TTimeSigData::timeSigName(drill.timeSigNum));
    QCOMPARE(drill.isAnswerCorrect(), expected);
    // An answer without a choice ends here, since the assessor refuses it with an error instead of
    // marking it. The "no choice" row of storedDataErrors covers that case.
    if (chosen < 0)
        return;

    std::unique_ptr<TZMetRecAssessor> stored = storedAssessor(assessor);
    QVERIFY(stored);
    TDrill::UserAnswer answer;
    answer.choice = index;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(stored->assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, chosen == 0);
    QCOMPARE(feedback.questionCaption, right);
    QCOMPARE(feedback.answerCaption, chosen == 0 ? QString() : picked);
    QVERIFY(feedback.questionNotation);
}

void TstZMetRecDrill::barLineAnswers_data()
{
    QTest::addColumn<int>("barring");
    QTest::addColumn<bool>("correct");
    // f = bars of the rhythm, h = matching bar ends, g = bars of the answer:
    // expected f - 1, correct h - 1, incorrect f + g - 2h.
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");

    QTest::newRow("every bar line") << int(AllBarLines) << true << 2 << 2 << 0;
    // The three bars end at three places and the answer's two bars at two of them, so f = 3, g = 2
    // and h = 2: one correct, and 3 + 2 - 4 = 1 incorrect.
    QTest::newRow("first bar line missing") << int(FirstMissing) << false << 2 << 1 << 1;
    // One long bar shares just the final end, so g = 1 and h = 1: none correct, and 3 + 1 - 2 = 2
    // incorrect.
    QTest::newRow("no bar lines") << int(NoBarLines) << false << 2 << 0 << 2;
    // Four bars include all three right ends, so g = 4 and h = 3: two correct, and 3 + 4 - 6 = 1
    // incorrect. The surplus line alone makes the answer wrong.
    QTest::newRow("a bar line too many") << int(ExtraBarLine) << false << 2 << 2 << 1;
}

// Bar lines entered into the rhythm are counted by the drill and, after the answer and the
// assessor went through their stored JSON, by the assessor alike.
void TstZMetRecDrill::barLineAnswers()
{
    QFETCH(int, barring);
    QFETCH(bool, correct);
    QFETCH(int, expected);
    QFETCH(int, right);
    QFETCH(int, wrong);

    TZMetRecLevel level;
    // The range 3-3 fixes the rhythm at three bars, on which the expected counts of every row
    // rest.
    setLevel(level, QStringLiteral("001"), QStringLiteral("8:4,2|3-3|90-90"));
    TZMetRecDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(5);
    QCOMPARE(drill.generateQuestion(), QString());
    QCOMPARE(drill.numBars, 3);
    TDrill::Question question;
    TZMetRecAssessor assessor;
    QVERIFY(drill.fillQuestion(question, &assessor));

    // The answer starts as the correctly barred score, and each case then changes it. AllBarLines
    // reaches the default branch and leaves it as it is.
    QSharedPointer<TNotationScore> answer = drill.barredScore();
    switch (barring) {
    case FirstMissing:
        answer->BarJoinPrevious(1);
        break;
    case NoBarLines:
        // Here the barred score is dropped and the rhythm is loaded into an empty one, instead of
        // joining the bars one after another.
        answer = drill.emptyScore();
        drill.loadUnbarred(*answer->Part(0));
        break;
    case ExtraBarLine: {
        // A bar line after the first note of the first bar, which holds at least two.
        const TNotationVoice *voice = answer->Part(0)->MeasureAt(0)->VoiceAt(0);
        // The second event's offset is the point where the bar is split, so a bar with a single
        // event could not be used.
        QVERIFY(voice->Count() >= 2);
        answer->BarSplit(0, voice->Event(1)->offset, false);
        break;
    }
    default:
        break;
    }
    answer->Relayout();
    // The drill takes ownership of a clone, so the answer score keeps its own part and can still
    // be stored as JSON below.
    drill.userPart.reset(answer->Part(0)->Clone(true, false, true));
    QCOMPARE(drill.isAnswerCorrect(), correct ? QString() : QStringLiteral("Incorrect."));
    QCOMPARE(drill.complexExpected, expected);
    QCOMPARE(drill.complexCorrect, right);
    QCOMPARE(drill.complexIncorrect, wrong);

    // From here on the assessor works without the drill: what it knows of the question comes from
    // its JSON, and the student's score has made the same trip.
    std::unique_ptr<TZMetRecAssessor> stored = storedAssessor(assessor);
    QVERIFY(stored);
    TDrill::UserAnswer userAnswer;
    userAnswer.notation = storedScore(answer);
    QVERIFY(userAnswer.notation);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(stored->assessAnswer(userAnswer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, correct);
    QCOMPARE(feedback.complexExpected, expected);
    QCOMPARE(feedback.complexCorrect, right);
    QCOMPARE(feedback.complexIncorrect, wrong);
    QVERIFY(feedback.useSectionGroups);
    QCOMPARE(feedback.sectionGroups.size(), 1);
    QCOMPARE(feedback.sectionGroups.at(0).kind, correct ? 2 : 4);
    // value(0) gives a null pointer when the group has no sections, and the check below then fails
    // without reading through it.
    const QSharedPointer<TDrill::FeedbackSection> section = feedback.sectionGroups.at(0).sections.value(0);
    QVERIFY(section && section->notation && section->notationSMF);
    QCOMPARE(section->notation->PartCount(), correct ? 1 : 2);
}

void TstZMetRecDrill::storedDataErrors_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("correctChoice");
    QTest::addColumn<int>("answerParts"); // -1: no answer score
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("message");

    const int invalidAnswer = TErrorTypeNS::etInvalidUserAnswer;
    const int general = TErrorTypeNS::etGeneralError;
    // The assessor gets three choices, so the valid indices are 0 to 2 and 3 is the first one past
    // the list. A bad index from the student is an invalid user answer, while a bad index stored
    // as the right choice is a general error.
    QTest::newRow("choice past the list") << 0 << 3 << 1 << -1 << invalidAnswer << "Invalid user answer";
    QTest::newRow("no choice") << 1 << -1 << 1 << -1 << invalidAnswer << "Invalid user answer";
    QTest::newRow("stored right choice past the list") << 0 << 1 << 3 << -1 << general << "Invalid answer data";
    QTest::newRow("no answer score") << 2 << 0 << 1 << -1 << invalidAnswer << "Missing user answer notation";
    QTest::newRow("answer score of two parts") << 2 << 0 << 1 << 2 << general << "Invalid answer data";
    QTest::newRow("unknown type") << 3 << 0 << 1 << -1 << general << "invalid question type";
}

// Stored answers that cannot be marked record their error and answer false.
void TstZMetRecDrill::storedDataErrors()
{
    QFETCH(int, type);
    QFETCH(int, choice);
    QFETCH(int, correctChoice);
    QFETCH(int, answerParts);
    QFETCH(int, errorType);
    QFETCH(QString, message);

    // The assessor is filled through its setters and not by a drill, which lets a row store an
    // index or a question type that does not exist.
    TZMetRecAssessor assessor;
    assessor.setQuestionType(type);
    auto choices = QSharedPointer<TDrill::Choices>::create();
    for (const char *text : {"2/4", "3/4", "4/4"})
        choices->list.append(TDrill::Choice(QString::fromLatin1(text)));
    assessor.setChoices(choices);
    assessor.setChoice(correctChoice);
    TDrill::UserAnswer answer;
    answer.choice = choice;
    // Only the bar-line rows need scores. The unknown type goes without them, because its expected
    // error is about the type alone.
    if (type == TZMetRecDrill::BarLineType) {
        TZMetRecLevel level;
        setLevel(level, QStringLiteral("001"), QStringLiteral("8:4,2|2-2|90-90"));
        TZMetRecDrill drill(nullptr, nullptr);
        drill.setSingleLevel(&level, {});
        TRandom::seed(2);
        QCOMPARE(drill.generateQuestion(), QString());
        assessor.setNotation(drill.barredScore());
        // With -1 the answer's notation stays null, which is what the missing-notation row needs.
        if (answerParts > 0) {
            answer.notation = drill.barredScore();
            // The barred score starts with one part, and clones of it are added until the row's
            // count is reached: one clone for two parts.
            while (answer.notation->PartCount() < answerParts)
                answer.notation->PartAppend(answer.notation->Part(0)->Clone(true, false, true));
        }
    }
    TDrill::Feedback feedback;
    TTaskResult result;
    // Returning false means that no verdict was reached. The cause is then in the result, whose
    // type and message are compared, and the feedback is not looked at.
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(int(result.errorType()), errorType);
    QCOMPARE(result.message(), message);
}

void TstZMetRecDrill::generationFailures_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("timeSigs");
    QTest::addColumn<QString>("error");

    // Each row takes away one thing that a question needs: the time signatures, the question
    // flags, or the notes from which a rhythm is built. With no flag set the drawn type is -1,
    // which the message reports.
    QTest::newRow("no time signature") << "100" << "" << "TZMetRecTopic.generateQuestion: No time sigs to choose from.";
    QTest::newRow("no question type") << "000" << "8:4"
                                      << "TZMetRecTopic.generateQuestion: Unhandled question type -1.";
    QTest::newRow("no notes to make a rhythm of")
        << "001" << "8:"
        << "TZMetRecTopic.generateQuestion: Unable to generate rhythm. ";
}

void TstZMetRecDrill::generationFailures()
{
    QFETCH(QString, questions);
    QFETCH(QString, timeSigs);
    QFETCH(QString, error);
    TZMetRecLevel level;
    setLevel(level, questions, timeSigs);
    TZMetRecDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(3);
    const QString text = drill.generateQuestion();
    // Only the start is compared. The rhythm message ends in a space here, so further detail after
    // it does not fail the row.
    QVERIFY2(text.startsWith(error), qPrintable(text));
}

// This main function creates no GUI application, so the tests here must stay free of widgets.
QTEST_GUILESS_MAIN(TstZMetRecDrill)

#include "tst_z_metrec_drill.moc"

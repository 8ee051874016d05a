/*
 * Tests when a user's answer counts as given, when two answers differ, and how storing an answer
 * changes the state and score text of a question. The tables name their answers by text, and
 * answerOf turns such a name into a fresh answer, so the rows stay readable and no two tests share
 * an object. Scores need objects of their own and are covered by separate tests without tables.
 * The storing test builds on the same notion of difference: its return value tells whether the
 * stored answer and the given one differ.
 */
#include "../../notation/notation_voice/voice_text.h"

#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_content_info.h"
#include "topics/drill/drill_user_answer.h"

#include <QtTest/QtTest>

using Answer = TDrill::UserAnswer;
using Info = TDrill::ContentInfo;

namespace {

// Each call makes a new score, so two calls with the same notes give separate objects with equal
// content. The comparison of scores depends on this. Only the first measure is filled.
QSharedPointer<TNotationScore> scoreOf(const QString &notes)
{
    auto score = QSharedPointer<TNotationScore>::create();
    voiceFromText(*score->PartAdd(-1)->Measure(0)->Voice(0), notes);
    score->Relayout();
    return score;
}

// Time, key and result are the parts the tests vary; the other fields stay fixed so that they
// can't cause a difference.
Tapping::TapItem tap(int time, Tapping::TapKey key = Tapping::tkLeft, Tapping::TapResult result = Tapping::Tap_Unknown)
{
    return Tapping::TapItem{time, key, false, result, 0, 0};
}

// Answers named for the table rows; each holds one kind of answer.
Answer answerOf(const QString &name)
{
    // Starts as an answer with nothing set, which is what the name "nothing" returns. A name that
    // fits no branch ends the program through qFatal, so a misspelt row can't pass as an empty
    // answer.
    Answer answer;
    // Index 0 is a real choice: hasAnswer must be true for it and false for an untouched answer,
    // so the unset value can't be 0.
    if (name == QLatin1String("choice 0"))
        answer.choice = 0;
    else if (name == QLatin1String("choice 1"))
        answer.choice = 1;
    else if (name == QLatin1String("second choice 0"))
        answer.choice2 = 0;
    else if (name == QLatin1String("text"))
        answer.text = QStringLiteral("dominant");
    else if (name == QLatin1String("other text"))
        answer.text = QStringLiteral("tonic");
    else if (name == QLatin1String("taps"))
        answer.tapping = {tap(0), tap(256)};
    else if (name == QLatin1String("taps judged"))
        answer.tapping = {tap(0, Tapping::tkLeft, Tapping::Tap_OnTime), tap(256, Tapping::tkLeft, Tapping::Tap_Late)};
    else if (name == QLatin1String("taps on the right"))
        answer.tapping = {tap(0), tap(256, Tapping::tkRight)};
    else if (name == QLatin1String("taps later"))
        answer.tapping = {tap(0), tap(300)};
    else if (name == QLatin1String("right-hand taps"))
        answer.tappingRight = {tap(128, Tapping::tkRight)};
    else if (name == QLatin1String("value 3"))
        answer.value = 3;
    else if (name == QLatin1String("value 4"))
        answer.value = 4;
    else if (name == QLatin1String("chosen 0 2"))
        answer.choiceIndexes = {0, 2};
    else if (name == QLatin1String("chosen 0 3"))
        answer.choiceIndexes = {0, 3};
    else if (name == QLatin1String("recording"))
        answer.recordingDuration = 1500;
    else if (name == QLatin1String("longer recording"))
        answer.recordingDuration = 2500;
    else if (name == QLatin1String("sung"))
        answer.singingNotes = {60, 62};
    else if (name == QLatin1String("sung other"))
        answer.singingNotes = {60, 64};
    else if (name != QLatin1String("nothing"))
        qFatal("unknown answer %s", qPrintable(name));
    return answer;
}

} // namespace

// Has no members, so the slots can run in any order or alone.
class tst_DrillUserAnswer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hasAnswer_data();
    void hasAnswer();
    void scoreAnswerIsItsModifiedFlag();
    void differsFrom_data();
    void differsFrom();
    void scoresDifferByTheirData();
    void setUserAnswer_data();
    void setUserAnswer();
    void scoreText_data();
    void scoreText();
};

void tst_DrillUserAnswer::hasAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("extra");
    QTest::addColumn<bool>("has");

    QTest::newRow("nothing") << "nothing" << false << false;
    // The extra flag is enough by itself, even when the answer holds nothing.
    QTest::newRow("nothing, extra") << "nothing" << true << true;
    QTest::newRow("first choice") << "choice 0" << false << true;
    QTest::newRow("second choice") << "second choice 0" << false << true;
    QTest::newRow("text") << "text" << false << true;
    QTest::newRow("taps") << "taps" << false << true;
    // Taps of the right hand are kept in a list of their own, which must count even when the main
    // list is empty.
    QTest::newRow("right-hand taps") << "right-hand taps" << false << true;
    QTest::newRow("chosen choices") << "chosen 0 2" << false << true;
    QTest::newRow("recording") << "recording" << false << true;
    QTest::newRow("sung notes") << "sung" << false << true;
    // A value does not count as an answer here, although differsFrom does compare values.
    QTest::newRow("a value alone") << "value 3" << false << false;
}

void tst_DrillUserAnswer::hasAnswer()
{
    QFETCH(QString, answer);
    QFETCH(bool, extra);
    QFETCH(bool, has);
    QCOMPARE(answerOf(answer).hasAnswer(extra), has);
}

// With a score, only whether it was changed counts, even beside a chosen choice.
void tst_DrillUserAnswer::scoreAnswerIsItsModifiedFlag()
{
    Answer answer;
    answer.choice = 1;
    answer.text = QStringLiteral("ignored");
    answer.notation = scoreOf(QStringLiteral("4=C 4=E 4=G 4=C"));
    // The flag is set explicitly, so the result doesn't depend on how building the score left it.
    answer.notation->ModifiedSet(false);
    // The unchanged score overrules the choice, the text and even the extra flag, which would be
    // enough without a score.
    QVERIFY(!answer.hasAnswer(true));
    answer.notation->ModifiedSet(true);
    QVERIFY(answer.hasAnswer());
}

void tst_DrillUserAnswer::differsFrom_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("differ");

    // Two answers without content count as different, since no kind of answer is there to be found
    // equal. A caller can't read true as proof that something was entered.
    QTest::newRow("two empty answers") << "nothing" << "nothing" << true;
    QTest::newRow("same choice") << "choice 0" << "choice 0" << false;
    QTest::newRow("other choice") << "choice 0" << "choice 1" << true;
    // A kind held by one side only is a difference, not a reason to go on to the next kind.
    QTest::newRow("choice and none") << "choice 0" << "nothing" << true;
    QTest::newRow("same second choice") << "second choice 0" << "second choice 0" << false;
    QTest::newRow("same text") << "text" << "text" << false;
    QTest::newRow("other text") << "text" << "other text" << true;
    QTest::newRow("same taps") << "taps" << "taps" << false;
    // Both have left-hand taps at 0 and 256; the judgement added to them later must not make the
    // answer look changed.
    QTest::newRow("taps differing only in result") << "taps" << "taps judged" << false;
    QTest::newRow("taps on another key") << "taps" << "taps on the right" << true;
    // The second tap moves from 256 to 300, and the times are compared without a tolerance that
    // would cover these 44.
    QTest::newRow("taps at other times") << "taps" << "taps later" << true;
    QTest::newRow("taps and none") << "right-hand taps" << "nothing" << true;
    QTest::newRow("same value") << "value 3" << "value 3" << false;
    // Values are compared when neither answer holds another kind, so 3 and 4 differ even though
    // hasAnswer is false for both.
    QTest::newRow("values only") << "value 3" << "value 4" << true;
    QTest::newRow("same chosen choices") << "chosen 0 2" << "chosen 0 2" << false;
    QTest::newRow("other chosen choices") << "chosen 0 2" << "chosen 0 3" << true;
    QTest::newRow("same recording") << "recording" << "recording" << false;
    // Recordings are told apart by their duration, here 1500 against 2500.
    QTest::newRow("longer recording") << "recording" << "longer recording" << true;
    QTest::newRow("same notes sung") << "sung" << "sung" << false;
    QTest::newRow("other notes sung") << "sung" << "sung other" << true;
}

void tst_DrillUserAnswer::differsFrom()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, differ);
    QCOMPARE(answerOf(first).differsFrom(answerOf(second)), differ);
    // The comparison must give the same result from either side, which matters most where just one
    // of the two holds an answer.
    QCOMPARE(answerOf(second).differsFrom(answerOf(first)), differ);
}

// Only the first kind of answer that either holds is compared.
void tst_DrillUserAnswer::scoresDifferByTheirData()
{
    Answer a;
    a.notation = scoreOf(QStringLiteral("4=C 4=E 4=G 4=C"));
    // The choices 0 and 1 would differ on their own. The equal scores come first and decide, so
    // the result is still false.
    a.choice = 0;
    Answer b;
    b.notation = scoreOf(QStringLiteral("4=C 4=E 4=G 4=C"));
    b.choice = 1;
    QVERIFY(!a.differsFrom(b));
    // Only the third note changes, from G to A, and that is enough.
    b.notation = scoreOf(QStringLiteral("4=C 4=E 4=A 4=C"));
    QVERIFY(a.differsFrom(b));
    Answer textOnly;
    textOnly.text = QStringLiteral("C");
    // A score against no score is a difference, whichever side has it.
    QVERIFY(a.differsFrom(textOnly));
    QVERIFY(textOnly.differsFrom(a));

    // Same text, different taps: the text decides.
    Answer t1 = answerOf(QStringLiteral("text"));
    Answer t2 = answerOf(QStringLiteral("text"));
    // Only the second answer gets a tap. Taps against none would differ, but the equal texts are
    // found first.
    t2.tapping = {tap(512)};
    QVERIFY(!t1.differsFrom(t2));
}

void tst_DrillUserAnswer::setUserAnswer_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("setState");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<int>("newState");
    QTest::addColumn<bool>("changed");

    // A null string, which the test turns into a null pointer. It is not the same as the name
    // "nothing", which would create an answer record without content.
    const QString none; // no answer record at all
    QTest::newRow("first answer, completed") << int(Info::qsNotAttempted) << none << "choice 0" << true << true
                                             << int(Info::qsCompleted) << true;
    // With setState true the completed flag picks the new state: completed if it is true,
    // attempted if it is false.
    QTest::newRow("first answer, incomplete") << int(Info::qsNotAttempted) << none << "choice 0" << true << false
                                              << int(Info::qsAttempted) << true;
    // The two answers are separate objects with equal content, so the return value false comes
    // from comparing what they hold, not the pointers.
    QTest::newRow("same answer again") << int(Info::qsCompleted) << "choice 0" << "choice 0" << true << true
                                       << int(Info::qsCompleted) << false;
    QTest::newRow("another answer") << int(Info::qsAttempted) << "choice 0" << "choice 1" << true << true
                                    << int(Info::qsCompleted) << true;
    // Taking the answer away counts as a change, but the question falls back to attempted only and
    // not to not attempted.
    QTest::newRow("answer taken away") << int(Info::qsCompleted) << "choice 0" << none << true << false
                                       << int(Info::qsAttempted) << true;
    // With setState false, the state can still drop from completed to attempted. The return value
    // stays false because it speaks of the answer, not of the state.
    QTest::newRow("kept state, completed drops") << int(Info::qsCompleted) << "text" << "text" << false << false
                                                 << int(Info::qsAttempted) << false;
    QTest::newRow("kept state, still completed") << int(Info::qsCompleted) << "text" << "other text" << false << true
                                                 << int(Info::qsCompleted) << true;
    // A new answer is stored and reported as a change, yet the state does not move from not
    // attempted.
    QTest::newRow("kept state, not attempted stays") << int(Info::qsNotAttempted) << none << "text" << false << false
                                                     << int(Info::qsNotAttempted) << true;
    // The completed flag can't raise the state while setState is false; it only lets a completed
    // question stay completed.
    QTest::newRow("kept state, attempted stays") << int(Info::qsAttempted) << "text" << "text" << false << true
                                                 << int(Info::qsAttempted) << false;
}

void tst_DrillUserAnswer::setUserAnswer()
{
    QFETCH(int, state);
    QFETCH(QString, stored);
    QFETCH(QString, given);
    QFETCH(bool, setState);
    QFETCH(bool, completed);
    QFETCH(int, newState);
    QFETCH(bool, changed);

    Info info;
    info.state = Info::QuestionState(state);
    // isNull and not isEmpty decides here, so an unset row leaves the info without an answer
    // record.
    if (!stored.isNull())
        info.answer = QSharedPointer<Answer>::create(answerOf(stored));
    const QSharedPointer<Answer> answer = given.isNull() ? QSharedPointer<Answer>() : QSharedPointer<Answer>::create(answerOf(given));

    // Returns whether the answer changed. The given pointer is stored even when the result is
    // false, so the older object with equal content is replaced, as the last comparison shows.
    QCOMPARE(info.setUserAnswer(answer, setState, completed), changed);
    QCOMPARE(int(info.state), newState);
    // Stored shared, not copied.
    QCOMPARE(info.answer, answer);
}

void tst_DrillUserAnswer::scoreText_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("incorrect");
    QTest::addColumn<QString>("text");

    // The total is the sum of both counts: 3 correct and 1 incorrect give "3/4".
    QTest::newRow("judged") << int(Info::qsAttempted) << 3 << 1 << "3/4";
    QTest::newRow("all wrong") << int(Info::qsCompleted) << 0 << 2 << "0/2";
    // Attempted with both counts at 0 means that nothing has been judged yet, so the text is
    // "later" and not "0/0".
    QTest::newRow("waiting for marking") << int(Info::qsAttempted) << 0 << 0 << "later";
    // The state is decisive: the counts 3 and 1 would give "3/4", but a question not attempted
    // shows no text.
    QTest::newRow("not attempted") << int(Info::qsNotAttempted) << 3 << 1 << "";
}

void tst_DrillUserAnswer::scoreText()
{
    QFETCH(int, state);
    QFETCH(int, correct);
    QFETCH(int, incorrect);
    QFETCH(QString, text);

    Info info;
    info.state = Info::QuestionState(state);
    info.correctItems = correct;
    info.incorrectItems = incorrect;
    // QString treats null and empty as equal, so either passes in the row that expects no text.
    QCOMPARE(info.scoreText(), text);
}

// Defines main(), so this test has to be built as a program of its own.
QTEST_MAIN(tst_DrillUserAnswer)
#include "tst_drill_user_answer.moc"

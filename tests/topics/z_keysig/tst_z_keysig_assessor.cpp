/*
 * Checks how a question is marked after it has been stored and read back. Each test has the drill
 * make a question from a level with one type and one key, turns it into JSON, restores that into a
 * fresh assessor and passes an answer to assessAnswer. Marking therefore works from the restored
 * fields, with neither the drill nor the level at hand. One table of rows covers chosen keys, one
 * covers entered signatures, and one covers damaged data and unusable answers, where the call has
 * to fail with a given message and error type.
 */
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "key_sig_entry_fixture.h"
#include "key_sig_question_fixture.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_keysig/z_keysig_assessor.h"
#include "topics/z_keysig/z_keysig_drill.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

namespace {

// The stored form of a question the drill made for a level of one type and one key.
QJsonObject storedQuestion(int type, const TKey &key, const QString &clefs = QStringLiteral("T"))
{
    // The level is declared before the drill that receives its address, so it is destroyed after
    // the drill.
    TZKeySigLevel level;
    setUpLevel(level, type, {key}, clefs);
    TZKeySigDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Seeding before generateQuestion makes the wrong keys and their order repeat from run to run.
    // The tests still read the correct index from the assessor and assume no position.
    TRandom::seed(11);
    const QString error = drill.generateQuestion();
    // A function that returns a value cannot use QVERIFY, so a failed generation is reported as an
    // empty object, which the callers check for.
    if (!error.isEmpty()) {
        qWarning() << error;
        return {};
    }
    TDrill::Question question;
    TZKeySigAssessor assessor;
    // The drill fills the question record and the assessor together; just the assessor goes into
    // the JSON.
    drill.fillQuestion(question, &assessor);
    return qobjectToJson(&assessor, jsonExcludedNames()).toObject();
}

void restore(const QJsonObject &object, TZKeySigAssessor &assessor)
{
    // QVERIFY returns from this helper and not from the calling test, which runs on with the
    // failure already recorded. The macro's bare return is also why the helper is void.
    QVERIFY(!object.isEmpty());
    QVERIFY(qobjectFromJson(object, &assessor));
}

// A signature without accidentals belongs to neither side.
bool sameSignature(const TKeySignature &a, const TKeySignature &b)
{
    // Two sharps and two flats differ, but no sharps and no flats are equal, so C major compares
    // the same whichever side its key was built on.
    return a.accidentals == b.accidentals && (a.accidentals == 0 || a.sharps == b.sharps);
}

// One part in the clef with one bar, its signature entered as the fixture's words.
QSharedPointer<TNotationScore> enteredScore(int clef, const QString &entry, int measures = 1)
{
    auto score = QSharedPointer<TNotationScore>::create();
    TNotationPart *part = score->PartAdd(0);
    part->ClefSet(clef);
    // Measures and bars are added in step, so the part has one measure for every bar. Two of them
    // make the answer that invalidData expects to be refused.
    for (int i = 0; i < measures; ++i) {
        part->MeasureAdd(i);
        score->BarAdd(i);
    }
    // The first measure alone gets the entry; further measures stay as MeasureAdd made them.
    fillKeySigEntry(part->MeasureAt(0)->keySig, clef, entry);
    return score;
}

} // namespace

class TstZKeySigAssessor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs each slot with the _data slot of the same name plus suffix and runs it once
    // per row.
    void choiceAnswer_data();
    void choiceAnswer();
    void enteredSignature_data();
    void enteredSignature();
    void invalidData_data();
    void invalidData();
};

void TstZKeySigAssessor::choiceAnswer_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("levelKey");   // signed count
    QTest::addColumn<bool>("minorLevelKey");
    QTest::addColumn<bool>("right");
    // The code of the key that must stand at the correct index: the level's own key for type 0,
    // its relative for types 1 and 2. B minor with two sharps thus expects D major.
    QTest::addColumn<int>("answerCode");
    QTest::addColumn<QString>("caption");

    const int dMajor = majorKey(2).toCode();
    const int bMinor = minorKey(2).toCode();
    QTest::newRow("which key, right") << 0 << 2 << false << true << dMajor << "The key was D Major.";
    QTest::newRow("which key, wrong") << 0 << 2 << false << false << dMajor << "The key was D Major.";
    QTest::newRow("relative major, right")
        << 1 << 2 << true << true << dMajor << "The relative major of B Minor is D Major.";
    QTest::newRow("relative major, wrong")
        << 1 << 2 << true << false << dMajor << "The relative major of B Minor is D Major.";
    QTest::newRow("relative minor, wrong")
        << 2 << 2 << false << false << bMinor << "The relative minor of D Major is B Minor.";
}

// Questions the drill stored, read back from JSON and marked.
void TstZKeySigAssessor::choiceAnswer()
{
    QFETCH(int, type);
    QFETCH(int, levelKey);
    QFETCH(bool, minorLevelKey);
    QFETCH(bool, right);
    QFETCH(int, answerCode);
    QFETCH(QString, caption);

    const TKey key = minorLevelKey ? minorKey(levelKey) : majorKey(levelKey);
    // A new assessor for each row means nothing can carry over from the row before.
    TZKeySigAssessor assessor;
    restore(storedQuestion(type, key), assessor);
    QCOMPARE(assessor.questionType(), type);
    QCOMPARE(assessor.questionValue(), key.toCode());
    QVERIFY(assessor.choices());
    QCOMPARE(assessor.choices()->list.size(), 4);
    QCOMPARE(assessor.values().size(), 4);
    // Values run parallel to the choices, so the correct index must lead to the expected key's
    // code.
    QCOMPARE(assessor.values().at(assessor.choice()), answerCode);

    TDrill::UserAnswer answer;
    // The next index, wrapping at four, is wrong for any correct index: 1 gives 2 and 3 gives 0.
    answer.choice = right ? assessor.choice() : (assessor.choice() + 1) % 4;
    const TKey chosen = TKey::fromCode(assessor.values().at(answer.choice));
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    QVERIFY(result.isOk());
    QCOMPARE(feedback.correct, right);
    QCOMPARE(feedback.questionCaption, caption);
    // The caption names the chosen key just for a wrong answer, because for a right one the
    // question caption already says it.
    QCOMPARE(feedback.answerCaption, right ? QString() : chosen.name());
    // Only type 0 shows a staff in its feedback, and a second staff with the chosen key's
    // signature appears when that choice was wrong.
    QCOMPARE(bool(feedback.questionNotation), type == 0);
    QCOMPARE(bool(feedback.answerNotation), type == 0 && !right);
    if (feedback.answerNotation) {
        const TNotationPart *part = feedback.answerNotation->Part(0);
        QVERIFY(sameSignature(part->KeySigGet(), chosen.keySignature));
        QVERIFY(sameSignature(feedback.questionNotation->Part(0)->KeySigGet(), key.keySignature));
    }
}

void TstZKeySigAssessor::enteredSignature_data()
{
    QTest::addColumn<int>("keyCount"); // signed
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("right");
    // In each row this is the larger of the key's accidental count and the entered count, but at
    // least 1, so that C major with nothing entered still scores 1 of 1.
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("incorrect");
    // The marker is 99 because 0 is a real value here: it stands for C major, the match for an
    // empty signature. Right answers carry 99 too, since they get no such caption.
    QTest::addColumn<int>("matched"); // signed count of the matched major key; 99 none
    // A missing accidental has no letter, so a row can count one incorrect and still show no R.
    QTest::addColumn<QString>("colours"); // B black, R red, per entered accidental

    QTest::newRow("C major, nothing entered") << 0 << "T" << "" << true << 1 << 0 << 99 << "";
    QTest::newRow("C major, a stray sharp") << 0 << "T" << "s0" << false << 1 << 1 << 1 << "R";
    QTest::newRow("D major, right") << 2 << "T" << "s0 s1" << true << 2 << 0 << 99 << "BB";
    QTest::newRow("D major, one sharp missing") << 2 << "T" << "s0" << false << 2 << 1 << 1 << "B";
    // Accidentals are compared place by place, so the right two sharps in swapped order are both
    // wrong, and the entry matches no key at all.
    QTest::newRow("D major, sharps in the wrong order") << 2 << "T" << "s1 s0" << false << 2 << 2 << 99 << "RR";
    QTest::newRow("D major, flats instead") << 2 << "T" << "f0 f1" << false << 2 << 2 << -2 << "RR";
    // The first two places agree with D major and the third is surplus: 3 expected, 1 incorrect, 2
    // correct. The three sharps together are the signature of A major.
    QTest::newRow("D major, one sharp too many") << 2 << "T" << "s0 s1 s2" << false << 3 << 1 << 3 << "BBR";
    // The octave counts as well as the note name: sharps an octave below their standard places are
    // wrong and match no key.
    QTest::newRow("D major in the bass clef, an octave low") << 2 << "B" << "s0- s1-" << false << 2 << 2 << 99 << "RR";
    QTest::newRow("E flat major in the alto clef, right") << -3 << "A" << "f0 f1 f2" << true << 3 << 0 << 99 << "BBB";
    QTest::newRow("F major, nothing entered") << -1 << "N" << "" << false << 1 << 1 << 0 << "";
}

void TstZKeySigAssessor::enteredSignature()
{
    QFETCH(int, keyCount);
    QFETCH(QString, clefs);
    QFETCH(QString, entry);
    QFETCH(bool, right);
    QFETCH(int, expected);
    QFETCH(int, incorrect);
    QFETCH(int, matched);
    QFETCH(QString, colours);

    const TKey key = majorKey(keyCount);
    TZKeySigAssessor assessor;
    restore(storedQuestion(3, key, clefs), assessor);
    QVERIFY(!assessor.choices());
    QVERIFY(assessor.notation());
    QVERIFY(sameSignature(assessor.notation()->Part(0)->KeySigGet(), key.keySignature));

    // The entry has to be built in the clef the drill chose, because the standard places of the
    // accidentals depend on it.
    const int clef = assessor.notation()->Part(0)->clefType;
    TDrill::UserAnswer answer;
    answer.notation = enteredScore(clef, entry);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(feedback.correct, right);
    QCOMPARE(feedback.complexExpected, expected);
    QCOMPARE(feedback.complexIncorrect, incorrect);
    QCOMPARE(feedback.complexCorrect, expected - incorrect);
    QCOMPARE(feedback.questionCaption, key.name());
    // This compares pointers: the feedback hands out the assessor's own score and not a copy.
    QCOMPARE(feedback.questionNotation, assessor.notation());
    QCOMPARE(bool(feedback.answerNotation), !right);
    QCOMPARE(feedback.message,
             right ? QString() : QStringLiteral("Your answer did not match the key signature of %1.").arg(key.name()));
    QCOMPARE(feedback.answerCaption, matched == 99 ? QString()
             : QStringLiteral("Your answer matched the key signature of %1.").arg(majorKey(matched).name()));

    // The marks are read from the answer's own score, since assessAnswer colours the accidentals
    // the student entered. Whatever is not exactly red is read as B.
    const TNotationKeySig &marked = answer.notation->Part(0)->MeasureAt(0)->keySig;
    QString seen;
    for (int i = 0; i < marked.Count(); ++i)
        seen += marked.Item(i)->color == QColor(Qt::red) ? u'R' : u'B';
    QCOMPARE(seen, colours);
}

void TstZKeySigAssessor::invalidData_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QJsonValue>("value"); // undefined: the field is removed
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("measures"); // of the entered answer; 0 none
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorType");

    const int general = TErrorTypeNS::etGeneralError;
    const int invalidAnswer = TErrorTypeNS::etInvalidUserAnswer;
    // QJsonValue's default is null, which could be a stored value, so removal needs Undefined.
    // Rows with an empty field name leave the stored question as it is and ignore this value.
    const QJsonValue removed(QJsonValue::Undefined);
    QTest::newRow("which key without choices") << 0 << "choices" << removed << 0 << 0 << "Invalid answer data" << general;
    QTest::newRow("relative major without choices") << 1 << "choices" << removed << 0 << 0 << "Invalid answer data" << general;
    QTest::newRow("three values for four choices")
        << 2 << "values" << QJsonValue(QJsonArray{263, 264, 265}) << 0 << 0 << "Invalid answer data" << general;
    // A key code is 256 times the tonality plus the signed accidental count plus 7. Here that
    // gives tonality 6 without accidentals; 256 - 1 below is 8 flats and 256 + 15 is 8 sharps, one
    // past either end of the range. These two type 3 rows also supply a one-measure entry, so that
    // a missing notation is not what gets reported.
    QTest::newRow("question key of tonality 6")
        << 3 << "questionValue" << QJsonValue(6 * 256 + 7) << 0 << 1 << "Invalid answer data" << general;
    QTest::newRow("question key of 8 flats")
        << 3 << "questionValue" << QJsonValue(256 - 1) << 0 << 1 << "Invalid answer data" << general;
    QTest::newRow("choice key of 8 sharps")
        << 0 << "values" << QJsonValue(QJsonArray{256 + 15, 263, 264, 265}) << 0 << 0 << "Invalid answer data" << general;
    QTest::newRow("correct choice out of range")
        << 0 << "choice" << QJsonValue(4) << 0 << 0 << "Invalid answer data" << general;
    QTest::newRow("question type 4") << 4 << "" << removed << 0 << 0 << "Invalid answer data" << general;
    // Four choices have the indexes 0 to 3, so 4 and -1 lie just outside. The stored question is
    // intact here, hence the other error type.
    QTest::newRow("answer choice 4") << 0 << "" << removed << 4 << 0 << "Invalid user answer" << invalidAnswer;
    QTest::newRow("no answer choice") << 1 << "" << removed << -1 << 0 << "Invalid user answer" << invalidAnswer;
    QTest::newRow("no entered notation") << 3 << "" << removed << 0 << 0 << "Invalid user answer notation" << invalidAnswer;
    QTest::newRow("entered notation of two measures")
        << 3 << "" << removed << 0 << 2 << "Invalid user answer notation" << invalidAnswer;
}

void TstZKeySigAssessor::invalidData()
{
    QFETCH(int, type);
    QFETCH(QString, field);
    QFETCH(QJsonValue, value);
    QFETCH(int, choice);
    QFETCH(int, measures);
    QFETCH(QString, message);
    QFETCH(int, errorType);

    // The drill makes types 0 to 3, so a question of type 3 is stored and its type overwritten
    // with 4 below. Type 1 needs a minor key, or the drill would make no question.
    QJsonObject stored = storedQuestion(type == 4 ? 3 : type, type == 1 ? minorKey(2) : majorKey(2));
    QVERIFY(!stored.isEmpty());
    if (type == 4)
        stored.insert(QStringLiteral("questionType"), 4);
    if (!field.isEmpty()) {
        if (value.isUndefined())
            stored.remove(field);
        else
            stored.insert(field, value);
    }
    TZKeySigAssessor assessor;
    // Restoring must succeed even with damaged fields; the error is expected later, from
    // assessAnswer.
    restore(stored, assessor);

    TDrill::UserAnswer answer;
    answer.choice = choice;
    if (measures > 0)
        answer.notation = enteredScore(0, QStringLiteral("s0 s1"), measures);
    TDrill::Feedback feedback;
    TTaskResult result;
    // A refused answer returns false and leaves its reason in result, which is different from a
    // wrong answer: that returns true with feedback.correct false.
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), message);
    QCOMPARE(int(result.errorType()), errorType);
}

// The class with Q_OBJECT is declared in a .cpp file, so the generated moc code has to be included
// after it.
QTEST_MAIN(TstZKeySigAssessor)

#include "tst_z_keysig_assessor.moc"

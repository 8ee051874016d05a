/*
 * Drives the drill object directly, from a level with one question type and its keys to the
 * generated question and the text returned for an answer. Where a question is needed, the order is
 * fixed: fill the level, seed the random numbers, run generateQuestion, then read the drill's
 * fields or put an answer into them and call isAnswerCorrect. Both calls report success as an
 * empty string, so the tests compare complete texts. Keys are written as short words, which lets
 * offered and expected keys be compared as sorted lists.
 */
#include "core/random/random.h"
#include "key_sig_entry_fixture.h"
#include "key_sig_question_fixture.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_keysig/z_keysig_assessor.h"
#include "topics/z_keysig/z_keysig_drill.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

namespace {

// Keys written as tonality and signed count: "M+2" D major, "m-1" D minor, "M+0" C major
// on the sharp side, "M-0" on the flat side.
TKey parseKey(const QString &text)
{
    // Nothing is validated: a first letter other than m means major and a sign other than + means
    // flats. "m-3" becomes harmonic minor with three flats, which is C minor. The side is passed
    // on even for a count of 0, so "M+0" and "M-0" stay different keys.
    const bool minor = text.at(0) == u'm';
    const bool sharps = text.at(1) == u'+';
    return TKey(minor ? TTonalityNS::tonHarmonicMinor : TTonalityNS::tonMajor, text.mid(2).toInt(), sharps);
}

QList<TKey> parseKeys(const QString &text)
{
    QList<TKey> keys;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
        keys.append(parseKey(word));
    return keys;
}

QString keyText(const TKey &key)
{
    // The reverse of parseKey, so a key survives the round trip: two sharps in major give "M+2".
    // The sign comes from the side and not from the count, which keeps "M-0" apart from "M+0".
    return QString(QChar(key.keyTonality == TTonalityNS::tonMajor ? u'M' : u'm'))
        + QChar(key.keySignature.sharps ? u'+' : u'-') + QString::number(key.keySignature.accidentals);
}

QStringList sortedTexts(const QSet<QString> &set)
{
    // A QSet has no dependable order, so its texts are sorted before they are compared with a
    // list.
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

} // namespace

class TstZKeySigDrill : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void offeredChoices_data();
    void offeredChoices();
    void questions_data();
    void questions();
    void generationErrors_data();
    void generationErrors();
    void chosenAnswer_data();
    void chosenAnswer();
    void enteredAnswer_data();
    void enteredAnswer();

private:
    // The level is one object for the whole run and keeps what earlier rows set. The fixture's
    // setUpLevel rewrites clefs, types and keys but not showBarLineFinal, which questions() sets
    // for itself. Declared before the drill, it also outlives it.
    TZKeySigLevel mLevel;
    std::unique_ptr<TZKeySigDrill> mDrill;
};

void TstZKeySigDrill::init()
{
    // Qt Test calls init before every row, so no question, choice or entered signature is left
    // from the row before.
    mDrill = std::make_unique<TZKeySigDrill>(nullptr, nullptr);
    // The drill gets the level's address while the level is not yet set up; each test fills that
    // same object before it calls generateQuestion.
    mDrill->setSingleLevel(&mLevel, {});
}

void TstZKeySigDrill::offeredChoices_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("levelKey");
    QTest::addColumn<QString>("answer");
    // The wrong keys have an accidental count within two of the answer's, cut off at 0 and 7, with
    // sharps and flats alike. For two sharps that is 0 to 4 on both sides, where 0 appears once,
    // on the answer's side. Keys with the answer's own signature are left out, so "m+7" is missing
    // for "M+7". Type 0 mixes major and minor, while the relative-key types stay in the answer's
    // mode.
    QTest::addColumn<QString>("others"); // every key offered besides the answer

    QTest::newRow("relative major D major")
        << 1 << "m+2" << "M+2" << "M+0 M+1 M+3 M+4 M-1 M-2 M-3 M-4";
    QTest::newRow("C major on the sharp side")
        << 0 << "M+0" << "M+0" << "M+1 m+1 M+2 m+2 M-1 m-1 M-2 m-2";
    QTest::newRow("seven sharps")
        << 0 << "M+7" << "M+7" << "M+5 m+5 M+6 m+6 M-5 m-5 M-6 m-6 M-7 m-7";
    QTest::newRow("relative minor of two flats")
        << 2 << "M-2" << "m-2" << "m-0 m-1 m-3 m-4 m+1 m+2 m+3 m+4";
}

// Over many seeds: four different keys, the answer at the correct index, and together
// exactly the keys near the answer's signature.
void TstZKeySigDrill::offeredChoices()
{
    QFETCH(int, type);
    QFETCH(QString, levelKey);
    QFETCH(QString, answer);
    QFETCH(QString, others);

    setUpLevel(mLevel, type, {parseKey(levelKey)});
    QSet<QString> seen;
    QSet<int> correctIndexes;
    // A question shows three wrong keys at a time, so many seeds are needed before each of the
    // eight to ten candidates has turned up. Fixed seeds keep the result the same on every run.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        QCOMPARE(keyText(mDrill->answerKey), answer);
        QCOMPARE(keyText(mDrill->choices[std::size_t(mDrill->correctChoice)]), answer);
        correctIndexes.insert(mDrill->correctChoice);
        QSet<QString> distinct;
        for (const TKey &key : mDrill->choices)
            distinct.insert(keyText(key));
        // A set drops duplicates, so a size of 4 proves that the four choices are different keys.
        QCOMPARE(distinct.size(), 4);
        // The answer has to go before the sets are united, since the expected list leaves it out.
        distinct.remove(answer);
        seen.unite(distinct);
    }
    QStringList expectedOthers = others.split(u' ');
    expectedOthers.sort();
    // Equality works both ways: a key too far from the answer fails the test, and so does a near
    // key that no seed brought up.
    QCOMPARE(sortedTexts(seen), expectedOthers);
    // The answer must have stood at each of the four positions at least once.
    QCOMPARE(correctIndexes.size(), 4);
}

void TstZKeySigDrill::questions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("levelKey");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<bool>("finalBarLine");
    QTest::addColumn<QString>("instructions");
    QTest::addColumn<QString>("answer");

    QTest::newRow("which key") << 0 << "M+2" << "B" << true << "Which key has this key signature?" << "M+2";
    // The level's key is the one asked about, so type 1 needs a minor key here. Its answer has the
    // same signature in the other mode: three flats, C minor to E flat major.
    QTest::newRow("relative major") << 1 << "m-3" << "T" << false << "What is the relative major of C Minor?" << "M-3";
    QTest::newRow("relative minor") << 2 << "M+1" << "A" << false << "What is the relative minor of G Major?" << "m+1";
    QTest::newRow("enter the signature") << 3 << "M+2" << "N" << true << "Enter the key signature of D Major" << "M+2";
}

// What the question record and the stored question hold for each type.
void TstZKeySigDrill::questions()
{
    QFETCH(int, type);
    QFETCH(QString, levelKey);
    QFETCH(QString, clefs);
    QFETCH(bool, finalBarLine);
    QFETCH(QString, instructions);
    QFETCH(QString, answer);

    setUpLevel(mLevel, type, {parseKey(levelKey)}, clefs);
    // This is set after setUpLevel, which does not touch it, and before generateQuestion.
    mLevel.showBarLineFinal = finalBarLine;
    TRandom::seed(5);
    QCOMPARE(mDrill->generateQuestion(), QString());
    QCOMPARE(mDrill->questionType, type);
    // One clef is enabled per row, so the drill's random choice of clef has a single possible
    // outcome.
    const int clef = clefs == u"B" ? TClefTypeNS::ctBass
        : clefs == u"A"            ? TClefTypeNS::ctAlto
        : clefs == u"N"            ? TClefTypeNS::ctTenor
                                   : TClefTypeNS::ctTreble;
    QCOMPARE(mDrill->clef, clef);
    QCOMPARE(mDrill->instructions, instructions);
    QCOMPARE(keyText(mDrill->answerKey), answer);
    QCOMPARE(mDrill->drillInfo(), mDrill->answerKey.name());

    TDrill::Question question;
    TZKeySigAssessor assessor;
    QVERIFY(mDrill->fillQuestion(question, &assessor));
    QCOMPARE(question.instructions, instructions);
    // The question record leaves its own type unset; the topic's type number is held by the
    // assessor.
    QCOMPARE(question.questionType, TDrill::Question::Unset);
    QCOMPARE(assessor.questionType(), type);
    // The assessor keeps the key asked about, not the answer. They differ for types 1 and 2: "m-3"
    // is stored while "M-3" is the answer.
    QCOMPARE(assessor.questionValue(), parseKey(levelKey).toCode());

    const bool withChoices = type != 3;
    QCOMPARE(bool(question.choices), withChoices);
    QCOMPARE(assessor.choices(), question.choices);
    if (withChoices) {
        QCOMPARE(question.choices->list.size(), 4);
        QCOMPARE(assessor.choice(), mDrill->correctChoice);
        for (int i = 0; i < 4; ++i) {
            // Texts, codes and the drill's keys share one order, so a single index identifies the
            // same key in all three.
            QCOMPARE(question.choices->list.at(i).text, mDrill->choices[std::size_t(i)].name());
            QCOMPARE(assessor.values().at(i), mDrill->choices[std::size_t(i)].toCode());
        }
    }

    // The stored staff: the question key's signature in the drill's clef, one bar.
    const QSharedPointer<TNotationScore> stored = assessor.notation();
    // All four types store a staff, even the relative-key types that show none in the question.
    QVERIFY(stored);
    QCOMPARE(stored->PartCount(), 1);
    QCOMPARE(stored->Part(0)->clefType, clef);
    QCOMPARE(stored->Part(0)->MeasureAt(0)->keySigCount, mDrill->questionKey.keySignature.accidentals);
    QCOMPARE(stored->BarCount(), 1);
    QCOMPARE(stored->BarAt(0)->barLineType,
             finalBarLine ? int(TBarLineTypeNS::blDoubleThickRight) : int(TBarLineTypeNS::blNone));
    QVERIFY(!stored->barRestsDraw);
    QVERIFY(!stored->timeSigDraw);

    QCOMPARE(bool(question.notation), type == 0 || type == 3);
    // The student's staff must be a separate score: for type 3 the stored one holds the solution
    // while the shown one starts with an empty signature.
    QVERIFY(question.notation != stored);
    QCOMPARE(question.submitEnabled, type == 3);
    if (type == 0) {
        // The literal 2 fits the single type 0 row, which asks D major; a row with another key
        // would need its own count.
        QCOMPARE(question.notation->Part(0)->MeasureAt(0)->keySigCount, 2);
        QCOMPARE(question.notation->mouseMode, int(TNotationMouseModeNS::Nothing));
    } else if (type == 3) {
        const TNotationPart *part = question.notation->Part(0);
        QVERIFY(part->editable);
        const TNotationMeasure *measure = part->MeasureAt(0);
        QCOMPARE(measure->keySig.Count(), 0);
        QCOMPARE(measure->keySig.editMode, int(TNotationKeySigEditModeNS::KeySigEditEditable));
        QCOMPARE(question.notation->mouseMode, int(TNotationMouseModeNS::EditingKeySig));
    }
}

void TstZKeySigDrill::generationErrors_data()
{
    QTest::addColumn<int>("type"); // -1 none
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("error");

    // A type of -1 makes setUpLevel leave all four question types off.
    QTest::newRow("no question type") << -1 << "M+1" << "T" << "TZKeySigTopic.generateQuestion: No question types selected.";
    QTest::newRow("no clef") << 0 << "M+1" << "" << "TZKeySigDrill.generateQuestion: Unable to choose clef type";
    QTest::newRow("which key without keys") << 0 << "" << "T" << "TZKeySigTopic.generateWhichKey: No keys selected.";
    // Having keys is not enough: a relative major is asked from a minor key, and this level has
    // majors alone. The relative minor row is the mirror case.
    QTest::newRow("relative major without minor keys")
        << 1 << "M+1 M-2" << "T" << "TZKeySigTopic.generateRelMajor: No minor keys selected.";
    QTest::newRow("relative minor without major keys")
        << 2 << "m+1" << "B" << "TZKeySigTopic.generateRelMinor: No major keys selected.";
    QTest::newRow("enter without keys") << 3 << "" << "T" << "TZKeySigTopic.generateEnterKey: No keys selected.";
}

void TstZKeySigDrill::generationErrors()
{
    QFETCH(int, type);
    QFETCH(QString, keys);
    QFETCH(QString, clefs);
    QFETCH(QString, error);

    setUpLevel(mLevel, type, parseKeys(keys), clefs);
    // No seed is set, so the expected error has to come out whatever the random numbers are.
    QCOMPARE(mDrill->generateQuestion(), error);
}

void TstZKeySigDrill::chosenAnswer_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("levelKey");
    QTest::addColumn<bool>("right");
    // The two spaces between the sentences belong to the compared text. Right answers have an
    // empty format, because isAnswerCorrect then returns an empty string.
    QTest::addColumn<QString>("format"); // %1 the chosen key

    QTest::newRow("which key, right") << 0 << "M+2" << true << "";
    QTest::newRow("which key, wrong") << 0 << "M+2" << false << "The key was D Major.  You chose %1.";
    QTest::newRow("relative major, wrong")
        << 1 << "m+2" << false << "The relative major of B Minor is D Major.  You chose %1.";
    QTest::newRow("relative minor, right") << 2 << "M+1" << true << "";
    QTest::newRow("relative minor, wrong")
        << 2 << "M+1" << false << "The relative minor of G Major is E Minor.  You chose %1.";
}

void TstZKeySigDrill::chosenAnswer()
{
    QFETCH(int, type);
    QFETCH(QString, levelKey);
    QFETCH(bool, right);
    QFETCH(QString, format);

    setUpLevel(mLevel, type, {parseKey(levelKey)});
    TRandom::seed(3);
    QCOMPARE(mDrill->generateQuestion(), QString());
    // Adding 3 and wrapping at four picks the index before the correct one: 2 gives 1 and 0 gives
    // 3, so the choice is wrong and still in range.
    mDrill->chosenChoice = right ? mDrill->correctChoice : (mDrill->correctChoice + 3) % 4;
    const TKey chosen = mDrill->choices[std::size_t(mDrill->chosenChoice)];
    // The format is filled in for wrong answers alone, as arg() warns about a string without a
    // place marker.
    QCOMPARE(mDrill->isAnswerCorrect(), right ? QString() : format.arg(chosen.name()));
    // The test sets just the index; the chosen key is compared after isAnswerCorrect has run.
    QCOMPARE(mDrill->chosenKey, chosen);
}

void TstZKeySigDrill::enteredAnswer_data()
{
    QTest::addColumn<QString>("levelKey");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("incorrect");

    QTest::newRow("C major, nothing entered") << "M+0" << "" << "" << 1 << 0;
    QTest::newRow("D major, right") << "M+2" << "s0 s1" << "" << 2 << 0;
    QTest::newRow("D major, F sharp only")
        << "M+2" << "s0"
        << "Your answer did not match the key signature of D Major.  Your answer matched the key signature of G Major."
        << 2 << 1;
    QTest::newRow("D major, wrong order")
        << "M+2" << "s1 s0" << "Your answer did not match the key signature of D Major." << 2 << 2;
    // An empty entry matches the key without accidentals in the mode that was asked, so B minor
    // gets A minor and not C major. Both missing sharps count as incorrect, 2 of 2.
    QTest::newRow("B minor, nothing entered")
        << "m+2" << ""
        << "Your answer did not match the key signature of B Minor.  Your answer matched the key signature of A Minor."
        << 2 << 2;
}

void TstZKeySigDrill::enteredAnswer()
{
    QFETCH(QString, levelKey);
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(int, expected);
    QFETCH(int, incorrect);

    setUpLevel(mLevel, 3, {parseKey(levelKey)});
    TRandom::seed(9);
    QCOMPARE(mDrill->generateQuestion(), QString());
    // The entry comes after generateQuestion because it is placed in the clef chosen there, and
    // before isAnswerCorrect, which marks it.
    fillKeySigEntry(mDrill->enteredSignature, mDrill->clef, entry);
    QCOMPARE(mDrill->isAnswerCorrect(), text);
    QCOMPARE(mDrill->complexExpected, expected);
    QCOMPARE(mDrill->complexIncorrect, incorrect);
    // The three counts must add up: with one of two sharps entered, 2 expected less 1 incorrect
    // leaves 1 correct.
    QCOMPARE(mDrill->complexCorrect, expected - incorrect);
}

QTEST_MAIN(TstZKeySigDrill)

#include "tst_z_keysig_drill.moc"

/*
 * Runs the chord-scale drill without a form, on levels built from short texts of chord and scale
 * numbers. The tests seed the shared random generator, generate a question and compare the drill's
 * public fields with what the fixtures allow. generateQuestion reports failure as a text and
 * success as an empty string, and isAnswerCorrect does the same for a wrong and a right answer.
 * The last test follows a question into the record and the assessor filled from the drill.
 */
#include "core/random/random.h"
#include "notation/model/notation_score.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_choscarel/z_choscarel_assessor.h"
#include "topics/z_choscarel/z_choscarel_drill.h"
#include "z_choscarel_fixture.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

namespace {

// Chords as "number:scale digits" separated by spaces.
QList<TFixtureChord> chordsOf(const QString &text)
{
    // "1:12 2:3" gives chord 1 with the digits "12" and chord 2 with "3". An empty text gives no
    // chords, since empty items are skipped, and "1:" gives a chord with no scales. The failure
    // rows rely on both.
    QList<TFixtureChord> chords;
    for (const QString &item : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u':');
        chords.append(fixtureChord(parts.at(0).toInt(), parts.value(1)));
    }
    return chords;
}

// The pointer leads into the caller's list, so it is valid only while that list lives and is not
// changed.
const TFixtureChord *findFixture(const QList<TFixtureChord> &chords, int chordNum)
{
    for (const TFixtureChord &chord : chords) {
        if (chord.chordNum == chordNum)
            return &chord;
    }
    return nullptr;
}

} // namespace

class TstZChoScaRelDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void questions_data();
    void questions();
    void sameSeedSameQuestion();
    void everySymbolShown();
    void generationFailures_data();
    void generationFailures();
    void answerCheck_data();
    void answerCheck();
    void questionRecord();
};

void TstZChoScaRelDrill::questions_data()
{
    QTest::addColumn<QString>("chords");
    // Per chord, "number:choices offered".
    QTest::addColumn<QString>("counts");

    // Chord 1 has scales 1 and 2, and the others add 3 and 4: the correct one plus two makes
    // three. Chord 2 can draw on 1 and 4, chord 3 on 1 and 3.
    QTest::newRow("two other scales give three choices") << "1:12 2:23 3:24" << "1:3 2:3 3:3";
    // Chord 1 has ten scales of others and is cut to six choices. Chord 2 shares 9 with chord 3,
    // which leaves 1, a and b, so four choices. Chord 3 has eight to draw from and is cut to six.
    QTest::newRow("many distractors, never more than six") << "1:1 2:23456789 3:9ab" << "1:6 2:4 3:6";
    // Chord 1 can draw only on 4 and 5, as 3 and 1 are its own too. Chord 2 can draw on 1, 2 and
    // 5, and chord 3 on 2, 3 and 4.
    QTest::newRow("scales shared with the chord are not offered") << "1:123 2:34 3:15" << "1:3 2:4 3:4";
    // Chord 1 gets scale 2 from both other chords but offers it once. Chord 2 owns both scales of
    // the level, so it has no distractor and its question has a single choice.
    QTest::newRow("a distractor offered by two chords counts once") << "1:1 2:12 3:2" << "1:2 2:1 3:2";
}

// Over many seeds: the chord is one of the level's, the correct scale one of its own, the
// others distinct scales of other chords only, as many as the chord's distractors allow up
// to six, and every chord and every answer position comes up.
void TstZChoScaRelDrill::questions()
{
    QFETCH(QString, chords);
    QFETCH(QString, counts);
    const QList<TFixtureChord> fixtures = chordsOf(chords);
    TZChoScaRelLevel level;
    setUpLevel(level, fixtures);
    QHash<int, int> expectedCounts;
    for (const QString &item : counts.split(u' '))
        expectedCounts.insert(item.section(u':', 0, 0).toInt(), item.section(u':', 1).toInt());

    TZChoScaRelDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    QSet<int> chordsAsked;
    QSet<int> positions;
    // Seeding anew for each question makes a failure repeatable from its seed alone.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        QVERIFY(drill.relation);
        const int chordNum = drill.relation->chord->chordNum;
        const TFixtureChord *fixture = findFixture(fixtures, chordNum);
        QVERIFY(fixture);
        chordsAsked.insert(chordNum);
        QCOMPARE(drill.choiceScales.size(), expectedCounts.value(chordNum));
        QCOMPARE(drill.choiceTexts.size(), drill.choiceScales.size());
        QVERIFY(drill.answerIndex >= 0 && drill.answerIndex < drill.choiceScales.size());
        positions.insert(drill.answerIndex);
        QSet<int> offered;
        for (int i = 0; i < drill.choiceScales.size(); ++i) {
            const int scaleNum = drill.choiceScales.at(i)->scaleNum;
            QVERIFY2(!offered.contains(scaleNum), "a scale is offered twice");
            offered.insert(scaleNum);
            // One comparison checks both directions: the choice at the answer index is a scale of
            // the asked chord, and no other choice is. A distractor that would also be right fails
            // here.
            QCOMPARE(fixture->scales.contains(scaleNum), i == drill.answerIndex);
            if (i != drill.answerIndex) {
                // Not being the chord's own is not enough; a distractor must also come from
                // another chord of this level.
                const bool ofOther = std::any_of(fixtures.begin(), fixtures.end(), [&](const TFixtureChord &c) {
                    return c.chordNum != chordNum && c.scales.contains(scaleNum);
                });
                QVERIFY(ofOther);
            }
            QCOMPARE(drill.choiceTexts.at(i),
                     drill.key.tonicText() + u' ' + drill.choiceScales.at(i)->displayName());
        }
        // QString(n, c) repeats the character n times, so chord 2 is expected as the tonic, a bar
        // and 7 with two apostrophes. The symbol thus tells which chord was asked.
        QCOMPARE(drill.chordText, drill.key.tonicText() + u'|' + QStringLiteral("7") + QString(chordNum, u'\''));
        QCOMPARE(drill.instructions,
                 QStringLiteral("Which scale would most commonly be used when improvising on the given chord?"));
        QCOMPARE(drill.userChoice, 0);
    }
    QCOMPARE(chordsAsked.size(), fixtures.size());
    int widest = 0;
    for (const int count : expectedCounts)
        widest = std::max(widest, count);
    // Answer indexes run from 0 to one less than the choices, so as many different positions as
    // the largest count means that none was left out. With counts 6, 4 and 6, all six must come
    // up.
    QCOMPARE(positions.size(), widest);
}

void TstZChoScaRelDrill::sameSeedSameQuestion()
{
    TZChoScaRelLevel level;
    setUpLevel(level, chordsOf(QStringLiteral("1:1 2:23456789 3:9ab")));
    TZChoScaRelDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    for (const unsigned seed : {5u, 77u, 1234u}) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        const QStringList first = drill.choiceTexts;
        const QString chord = drill.chordText;
        // Changed on purpose, so that the 0 expected below shows that generating a question resets
        // the choice.
        drill.userChoice = -1;
        // The first question has moved the generator on, so it must be seeded again to repeat the
        // draw.
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        QCOMPARE(drill.choiceTexts, first);
        QCOMPARE(drill.chordText, chord);
        QCOMPARE(drill.userChoice, 0);
    }
}

// Every symbol of the chord is shown now and then, its written root C replaced by the key's
// tonic; a symbol not written on C keeps all of its text.
void TstZChoScaRelDrill::everySymbolShown()
{
    // Only this chord has several symbols. The second one is there to supply a distractor, and
    // questions on it are skipped in the loop.
    TFixtureChord minor = fixtureChord(1, QStringLiteral("2"), {QStringLiteral("Cm7"), QStringLiteral("C-7"),
                                                                QStringLiteral("min7")});
    TZChoScaRelLevel level;
    setUpLevel(level, {minor, fixtureChord(2, QStringLiteral("3"))});
    TZChoScaRelDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    QSet<QString> qualities;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        if (drill.relation->chord->chordNum != 1)
            continue;
        const QString prefix = drill.key.tonicText() + u'|';
        QVERIFY2(drill.chordText.startsWith(prefix), qPrintable(drill.chordText));
        // What follows the bar is the symbol without its written root: "Cm7" leaves "m7" and "C-7"
        // leaves "-7", while "min7" stays whole.
        qualities.insert(drill.chordText.mid(prefix.size()));
    }
    // Comparing whole sets requires all three symbols to have been drawn and no other text to have
    // appeared.
    QCOMPARE(qualities, (QSet<QString>{QStringLiteral("m7"), QStringLiteral("-7"), QStringLiteral("min7")}));
}

void TstZChoScaRelDrill::generationFailures_data()
{
    QTest::addColumn<QString>("chords");
    QTest::addColumn<bool>("withSymbols");
    QTest::addColumn<QString>("error");

    QTest::newRow("no chords") << "" << true << "No chord scale relations selected in level.";
    QTest::newRow("chord without symbols") << "1:1" << false << "No chord symbols for chord Chord 1.";
    // The text after the colon is empty, so the chord has symbols but no scale that could be the
    // answer.
    QTest::newRow("chord without scales") << "1:" << true
                                          << "TZChoScaRelDrill.generateQuestion: No scales related to chord Chord 1.";
}

void TstZChoScaRelDrill::generationFailures()
{
    QFETCH(QString, chords);
    QFETCH(bool, withSymbols);
    QFETCH(QString, error);
    TZChoScaRelLevel level;
    setUpLevel(level, chordsOf(chords));
    // first() needs a level with at least one chord, so withSymbols may be false only in a row
    // that names one.
    if (!withSymbols)
        level.relations.first()->chord->symbols.clear();
    TZChoScaRelDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(3);
    QCOMPARE(drill.generateQuestion(), error);
    // A failed generation must not leave choices behind that a form could show.
    QVERIFY(drill.choiceTexts.isEmpty());
}

void TstZChoScaRelDrill::answerCheck_data()
{
    QTest::addColumn<int>("offset"); // from the answer; -100: nothing chosen
    QTest::addColumn<bool>("right");

    QTest::newRow("nothing chosen") << -100 << false;
    QTest::newRow("the correct scale") << 0 << true;
    QTest::newRow("another scale") << 1 << false;
}

// The feedback names the correct and the chosen scale, their names escaped for the rich
// text; nothing chosen is reported as such.
void TstZChoScaRelDrill::answerCheck()
{
    QFETCH(int, offset);
    QFETCH(bool, right);
    // Two chords with one scale each, so a question has exactly two choices: the asked chord's
    // scale and the other's.
    TZChoScaRelLevel level;
    // Chord 2's only scale has markup characters in its name.
    setUpLevel(level, chordsOf(QStringLiteral("1:1 2:9")));
    TZChoScaRelDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    unsigned seed = 1;
    // Tries seeds until chord 1 is asked. The correct scale is then the plain "Major" and the
    // wrong one has the markup characters, which the expected text depends on. A failed comparison
    // returns from the test and so ends the loop as well.
    do {
        TRandom::seed(seed++);
        QCOMPARE(drill.generateQuestion(), QString());
    } while (drill.relation->chord->chordNum != 1);
    QCOMPARE(drill.choiceTexts.size(), 2);
    // With two choices, offset 1 modulo 2 picks the other one from either position. The marker
    // -100 becomes -1, the drill's value for no choice.
    drill.userChoice = offset == -100 ? -1 : (drill.answerIndex + offset) % 2;
    const QString text = drill.isAnswerCorrect();
    if (right) {
        QCOMPARE(text, QString());
    } else if (offset == -100) {
        QCOMPARE(text, QStringLiteral("Answer not selected."));
    } else {
        const QString tonic = drill.key.tonicText();
        // A single arg call replaces both places of %1, so the tonic stands before both scale
        // names.
        QCOMPARE(text, QStringLiteral("The correct answer was <i>%1 Major</i>.  Your answer was <i>%1 Lydian "
                                      "&lt;dominant&gt; &amp; co</i>.")
                           .arg(tonic));
    }
}

// The question record carries the choices and the chord symbol; the assessor keeps the
// same choices and the correct index.
void TstZChoScaRelDrill::questionRecord()
{
    TZChoScaRelLevel level;
    setUpLevel(level, chordsOf(QStringLiteral("1:12 2:345 3:678")));
    TZChoScaRelDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(42);
    QCOMPARE(drill.generateQuestion(), QString());
    TDrill::Question question;
    TZChoScaRelAssessor assessor;
    QVERIFY(drill.fillQuestion(question, &assessor));
    QCOMPARE(question.instructions, drill.instructions);
    QVERIFY(question.choices);
    QStringList texts;
    for (const TDrill::Choice &choice : question.choices->list)
        texts.append(choice.text);
    QCOMPARE(texts, drill.choiceTexts);
    QVERIFY(question.notationShow);
    // The chord symbol travels in the notation part of the record, not in the instructions or the
    // choices.
    QCOMPARE(question.notationShow->jazzSymbolSingle, drill.chordText);
    QCOMPARE(assessor.choices(), question.choices);
    QCOMPARE(assessor.choice(), drill.answerIndex);
}

QTEST_GUILESS_MAIN(TstZChoScaRelDrill)
#include "tst_z_choscarel_drill.moc"

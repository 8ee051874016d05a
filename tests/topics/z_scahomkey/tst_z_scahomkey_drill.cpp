/*
 * Checks, without showing a widget, the drill that asks which scale a mode comes from. A slot
 * fills a TZScaHomKeyLevel, hands it to a TZScaHomKeyDrill through setSingleLevel, seeds TRandom
 * and calls generateQuestion; it then reads the drill's public fields, or writes an answer into
 * them and lets isAnswerCorrect mark it. An empty text means success from generateQuestion and a
 * right answer from isAnswerCorrect. The slots share the scale and home-key data that initTestCase
 * loads once, so a slot that changes this data has to put it back.
 */
#include "content/music/direction.h"
#include "content/music/interval.h"
#include "content/music/note_desc.h"
#include "core/random/random.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_scahomkey/z_scahomkey_assessor.h"
#include "topics/z_scahomkey/z_scahomkey_drill.h"
#include "topics/z_scahomkey/z_scahomkey_level.h"
#include "z_scahomkey_fixture.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

namespace {

// Semitones of a note name above C, within the octave.
int pitchClass(TNoteName noteName)
{
    // A name without a semitone counts as C. Adding 12 before taking the remainder brings a value
    // below C into 0 to 11: -1 becomes 11, where % alone would leave -1.
    return (noteNameSemitone(noteName).value_or(0) + 12) % 12;
}

// Names the seed in a failure message, so that the same draw can be repeated by seeding TRandom
// with it.
QString seedText(unsigned seed)
{
    return QStringLiteral("seed %1").arg(seed);
}

} // namespace

class TstZScaHomKeyDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // QtTest pairs a slot ending in _data with the slot of the same name, which then runs once for
    // each row.
    void homeScaleQuestions_data();
    void homeScaleQuestions();
    void doubleAccidentalTonicsDrawnAgain();
    void degreeQuestions();
    void statementArticle();
    void onlyTheSwitchedOnType_data();
    void onlyTheSwitchedOnType();
    void generationFailures_data();
    void generationFailures();
    void missingSourceScales();
    void answerCheck_data();
    void answerCheck();
    void sourceOutsideTheOfferedScales();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("scahomkey-drill")};
};

void TstZScaHomKeyDrill::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    // The data has to be in place before a slot builds a level or a drill. If this fails, QtTest
    // runs none of the other slots.
    QVERIFY(readScaleHomeKeys(mDatabases.open()));
}

void TstZScaHomKeyDrill::homeScaleQuestions_data()
{
    QTest::addColumn<QString>("modes");
    QTest::newRow("modes of major, Ionian included") << "1,5,6,7,8,2,9";
    QTest::newRow("modes of melodic minor") << "17,18,19,20,21,22";
    // Not in rising order, like the first row: the level has to hand the numbers back exactly as
    // listed here, which homeScaleQuestions compares as text before it asks anything.
    QTest::newRow("modes of harmonic minor") << "24,25,26,23,27";
}

// Over many seeds: the mode's tonic lies the record's distance below the source tonic,
// spelled on the interval's letter without a double accidental; the right answer names
// the source tonic and the source scale at a random place, and the five others are
// distinct scales 1 to 3 on key tonics, none of them the right answer.
void TstZScaHomKeyDrill::homeScaleQuestions()
{
    QFETCH(QString, modes);
    TZScaHomKeyLevel level;
    // The first flag switches on home scale questions (type 1), the second degree questions (type
    // 2).
    level.questionTypes = {true, false};
    level.setModeScaleNums(numbersOf(modes));
    QCOMPARE(numbersText(level.modeScaleNums()), modes);
    TZScaHomKeyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Gather the modes and answer positions drawn. Their sizes after the loop show that no mode of
    // the row and none of the six positions was left out.
    QSet<int> asked;
    QSet<int> positions;
    const QStringList sourceNames{QStringLiteral("Major"), QStringLiteral("Natural minor"),
                                  QStringLiteral("Melodic minor")};
    for (unsigned seed = 1; seed <= 400; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        QCOMPARE(drill.questionType, 1);
        QVERIFY(drill.mode);
        asked.insert(drill.mode->scale->scaleNum);
        const TNoteName source = drill.sourceKey.tonicNoteName();
        QVERIFY2(drill.modeTonic != TNoteNameNS::nnNone && !noteNameIsDoubleAccidental(drill.modeTonic),
                 qPrintable(seedText(seed)));
        // The interval settles the spelling as well as the pitch; the semitone check after it
        // could not tell C sharp from D flat.
        QCOMPARE(drill.modeTonic, NoteTransposeInterval(source, drill.mode->transposeInterval(), TDirectionNS::dirDown));
        // For Phrygian under C major the mode starts on E, and (0 - 4 + 12) % 12 = 8, the
        // semitones of a minor sixth. Without the 12 the difference would be -4.
        QCOMPARE((pitchClass(source) - pitchClass(drill.modeTonic) + 12) % 12, drill.mode->transpose);
        QCOMPARE(drill.questionText, QStringLiteral("What scale does the %1 %2 scale originate from?")
                                         .arg(TNoteDesc::name(drill.modeTonic), drill.mode->scale->displayName()));

        const int c = drill.correctIndex;
        positions.insert(c);
        QCOMPARE(drill.choiceTexts.at(c), TNoteDesc::name(source) + u' ' + drill.mode->sourceScale->displayName());
        QCOMPARE(drill.choiceTonics.at(c), source);
        // The scale entry of the right choice is the mode itself, although its text names the
        // source scale. The loop below therefore skips this position: the mode's number can lie
        // outside 1 to 3.
        QCOMPARE(drill.choiceScales.at(c), drill.mode->scale);
        // A set drops repeats, so six entries mean that no two choices read the same.
        QCOMPARE(QSet<QString>(drill.choiceTexts.begin(), drill.choiceTexts.end()).size(), 6);
        for (int k = 0; k < 6; ++k) {
            if (k == c)
                continue;
            const auto &scale = drill.choiceScales.at(k);
            QVERIFY(scale && scale->scaleNum >= 1 && scale->scaleNum <= 3);
            QCOMPARE(drill.choiceTexts.at(k), TNoteDesc::name(drill.choiceTonics.at(k)) + u' ' + scale->displayName());
            // A major scale on a major key's tonic, a minor scale on a minor key's.
            const TTonality tonality = scale->scaleNum == 1 ? TTonalityNS::tonMajor : TTonalityNS::tonHarmonicMinor;
            // Scales 2 and 3 are both looked up as harmonic minor, since what counts is only that
            // a minor key has this tonic. G sharp passes for a minor scale, but G sharp major
            // would need eight sharps.
            QVERIFY2(TKey::fromTonic(tonality, drill.choiceTonics.at(k)).isValid(), qPrintable(seedText(seed)));
            QVERIFY(sourceNames.contains(scale->displayName()));
        }
        // A new question starts with answer 0, which is the first position and not the -1 that
        // stands for no selection.
        QCOMPARE(drill.answer, 0);
    }
    QCOMPARE(asked.size(), level.modes.size());
    QCOMPARE(positions.size(), 6);
}

// A source tonic whose mode tonic would need a double accidental (A sharp minor down a
// minor sixth gives C double sharp) is drawn again: such tonics never stand, though every
// other key tonic comes up.
void TstZScaHomKeyDrill::doubleAccidentalTonicsDrawnAgain()
{
    TZScaHomKeyLevel level;
    level.questionTypes = {true, false};
    // Both numbers are the same, so the mode is fixed and only the source tonic changes from seed
    // to seed.
    level.setModeScaleNums({6, 6}); // Phrygian, a minor sixth below its source
    TZScaHomKeyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // The tonics to refuse are worked out here from the keys with up to seven flats or sharps, not
    // asked of the drill.
    QSet<TNoteName> refused;
    for (int key = -7; key <= 7; ++key) {
        for (const TTonality tonality : {TTonalityNS::tonMajor, TTonalityNS::tonHarmonicMinor}) {
            const TNoteName tonic = TKey::fromSignedAccidentals(key, tonality).tonicNoteName();
            // D sharp is refused along with A sharp, as a minor sixth down from it is F double
            // sharp. G sharp leads to B sharp, a single accidental, and stays.
            if (noteNameIsDoubleAccidental(NoteTransposeInterval(tonic, TIntervalNameNS::intMin6, TDirectionNS::dirDown)))
                refused.insert(tonic);
        }
    }
    // With an empty set the check in the loop below would pass whatever tonic was drawn.
    QVERIFY(refused.contains(TNoteNameNS::nnAsh));
    // The loop keeps seen and refused apart, so their sizes add up to 18 only when each tonic not
    // refused has come up: 16 seen and 2 refused.
    QSet<TNoteName> seen;
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        const TNoteName source = drill.sourceKey.tonicNoteName();
        QVERIFY2(!refused.contains(source), qPrintable(seedText(seed)));
        seen.insert(source);
    }
    // 15 major and 15 minor tonics share 18 spellings.
    QCOMPARE(seen.size() + refused.size(), 18);
}

// A degree question names the mode alone and offers the seven degrees and the scales 1, 2
// and 3; the stored question keeps the right degree and source scale.
void TstZScaHomKeyDrill::degreeQuestions()
{
    TZScaHomKeyLevel level;
    level.questionTypes = {false, true};
    // The two modes have different degrees and different source scales, so a position stored for
    // the wrong mode shows up in the checks below.
    level.setModeScaleNums({5, 21});
    TZScaHomKeyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    QSet<int> asked;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        QCOMPARE(drill.questionType, 2);
        asked.insert(drill.mode->scale->scaleNum);
        const bool dorian = drill.mode->scale->scaleNum == 5;
        QCOMPARE(drill.questionText, QStringLiteral("Which degree of which scale does the %1 scale originate from?")
                                         .arg(dorian ? QStringLiteral("Dorian") : QStringLiteral("Locrian natural two")));
        // A degree question is about the mode on no particular note, so modeTonic has to stay at
        // nnNone and cannot be used to build a text.
        QCOMPARE(drill.modeTonic, TNoteNameNS::nnNone);

        TDrill::Question question;
        TZScaHomKeyAssessor assessor;
        // One call fills both objects: the question gets the text and the two choice lists, the
        // assessor the right positions and the message.
        QVERIFY(drill.fillQuestion(question, &assessor));
        QCOMPARE(question.instructions, drill.questionText);
        QStringList degrees;
        for (const auto &choice : question.choices->list)
            degrees.append(choice.text);
        QCOMPARE(degrees, (QStringList{"1st Degree", "2nd Degree", "3rd Degree", "4th Degree", "5th Degree",
                                       "6th Degree", "7th Degree"}));
        QStringList scales;
        for (const auto &choice : question.choices2->list)
            scales.append(choice.text);
        QCOMPARE(scales, (QStringList{"Major", "Natural minor", "Melodic minor"}));
        QCOMPARE(assessor.questionType(), 2);
        // Positions count from 0: the 2nd degree of Major is stored as 1 and 0, the 6th degree of
        // Melodic minor as 5 and 2.
        QCOMPARE(assessor.choice(), dorian ? 1 : 5);
        QCOMPARE(assessor.choice2(), dorian ? 0 : 2);
        QCOMPARE(assessor.correctMessage(),
                 dorian ? QStringLiteral("The Dorian scale originates from the 2nd degree of the Major scale.")
                        : QStringLiteral("The Locrian natural two scale originates from the 6th degree of the "
                                         "Melodic minor scale."));
    }
    QCOMPARE(asked.size(), 2);
}

void TstZScaHomKeyDrill::onlyTheSwitchedOnType_data()
{
    QTest::addColumn<bool>("type1");
    QTest::addColumn<bool>("type2");
    QTest::addColumn<QString>("types");
    QTest::newRow("type 1 only") << true << false << "1";
    QTest::newRow("type 2 only") << false << true << "2";
    QTest::newRow("both") << true << true << "1,2";
}

void TstZScaHomKeyDrill::onlyTheSwitchedOnType()
{
    QFETCH(bool, type1);
    QFETCH(bool, type2);
    QFETCH(QString, types);
    TZScaHomKeyLevel level;
    level.questionTypes = {type1, type2};
    level.setModeScaleNums({7, 8});
    TZScaHomKeyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Holds each type once however often it is drawn. In the rows with one type on, a single draw
    // of the other type would add a second entry and fail the slot.
    QSet<int> seen;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        seen.insert(drill.questionType);
    }
    QList<int> sorted(seen.begin(), seen.end());
    // QSet has no fixed order, so the types are sorted before they are compared with a text such
    // as 1,2.
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(numbersText(sorted), types);
}

void TstZScaHomKeyDrill::generationFailures_data()
{
    QTest::addColumn<bool>("type1");
    QTest::addColumn<bool>("type2");
    QTest::addColumn<QString>("modes");
    QTest::addColumn<QString>("error");
    // Each row breaks one condition only: this one has modes but no type, the next both types but
    // no mode. The error text can then be tied to its cause.
    QTest::newRow("no question type") << false << false << "5,8"
                                      << "TZScaHomKeyDrill.generateQuestion: No question type selected.";
    QTest::newRow("no mode") << true << true << "" << "TZScaHomKeyDrill.generateQuestion: No scales selected.";
}

// A stored level without a question type or a mode ends with an error text and leaves no
// question behind.
void TstZScaHomKeyDrill::generationFailures()
{
    QFETCH(bool, type1);
    QFETCH(bool, type2);
    QFETCH(QString, modes);
    QFETCH(QString, error);
    TZScaHomKeyLevel level;
    level.questionTypes = {type1, type2};
    level.setModeScaleNums(numbersOf(modes));
    TZScaHomKeyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(3);
    QCOMPARE(drill.generateQuestion(), error);
    // Type 0 and a null mode are how a drill without a question looks; 1 and 2 are the types of a
    // question that was made.
    QCOMPARE(drill.questionType, 0);
    QVERIFY(!drill.mode);

    // setSingleLevel is left out here, so generateQuestion meets no level at all, not an empty
    // one.
    TZScaHomKeyDrill withoutLevel(nullptr, nullptr);
    QCOMPARE(withoutLevel.generateQuestion(), QStringLiteral("TZScaHomKeyDrill.generateQuestion: No level."));
}

// Without the scales 1 to 3 in the scale data no question of either type is made.
void TstZScaHomKeyDrill::missingSourceScales()
{
    TZScaHomKeyLevel level;
    level.questionTypes = {true, true};
    // Both modes come from the major scale, which stays in the data. The refusal therefore comes
    // from a missing scale among those offered, not from a mode that lost its source.
    level.setModeScaleNums({5, 8});
    const QSharedPointer<TScaleData> scales = TScaleData::instance();
    const qsizetype index = scales->indexOf(scales->findScale(2));
    QVERIFY(index >= 0);
    // takeAt removes the entry from the shared list, while this pointer keeps the scale alive
    // until it is put back.
    const QSharedPointer<TScale> naturalMinor = scales->takeAt(index);
    TZScaHomKeyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    QCOMPARE(drill.sourceScales.size(), 2);
    for (unsigned seed = 1; seed <= 10; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(),
                 QStringLiteral("TZScaHomKeyDrill.generateQuestion: The scales 1 to 3 are missing from the scale data."));
        QCOMPARE(drill.questionType, 0);
    }
    // Goes back to its old index, because the slots that follow read the same shared list. The
    // drill then makes a question without a second setSingleLevel, so it must not hold on to the
    // two scales it found before.
    scales->insert(index, naturalMinor);
    TRandom::seed(1);
    QCOMPARE(drill.generateQuestion(), QString());
}

void TstZScaHomKeyDrill::answerCheck_data()
{
    QTest::addColumn<int>("type");
    // Type 1: the answer as an offset from the correct index (-1 none); type 2: the
    // degree and scale positions.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("feedback");
    QTest::addColumn<QString>("statement");
    // The counts of parts expected, correct and incorrect, in this order. A degree question has
    // two parts, so the right degree with the wrong scale gives 2, 1, 1. Home scale questions and
    // unanswered ones keep zeros.
    QTest::addColumn<QList<int>>("complex");

    // %1 the scale with its article: "a D Dorian", "an E Dorian".
    const QString homeStatement = QStringLiteral("The home scale of %1 scale is %2.");
    const QString degreeStatement =
        QStringLiteral("The Mixolydian scale originates from the 5th degree of the Major scale.");
    QTest::newRow("type 1 right") << 1 << 0 << 0 << "" << homeStatement << QList<int>{0, 0, 0};
    // The word wrong is only a marker. The real feedback depends on the tonic and the choices
    // drawn, so answerCheck builds it once the question exists.
    QTest::newRow("type 1 wrong") << 1 << 1 << 0 << "wrong" << homeStatement << QList<int>{0, 0, 0};
    QTest::newRow("type 1 none") << 1 << -1 << 0 << "Answer not selected." << "" << QList<int>{0, 0, 0};
    QTest::newRow("type 2 right") << 2 << 4 << 0 << "" << degreeStatement << QList<int>{2, 2, 0};
    // Positions 4 and 2 stand for the 5th degree and Melodic minor; the feedback gives the right
    // statement first and then what was chosen.
    QTest::newRow("type 2 right degree, wrong scale")
        << 2 << 4 << 2 << degreeStatement + "\n\nYou chose the 5th degree of the Melodic minor scale."
        << degreeStatement << QList<int>{2, 1, 1};
    QTest::newRow("type 2 both wrong") << 2 << 0 << 1
                                       << degreeStatement + "\n\nYou chose the 1st degree of the Natural minor scale."
                                       << degreeStatement << QList<int>{2, 0, 2};
    QTest::newRow("type 2 no degree") << 2 << -1 << 0 << "Answer not selected." << "" << QList<int>{0, 0, 0};
    // The right degree earns nothing by itself: without a scale the answer counts as not selected
    // and no part is counted.
    QTest::newRow("type 2 degree but no scale") << 2 << 4 << -1 << "Answer not selected." << "" << QList<int>{0, 0, 0};
}

// The statement takes "an" before a scale on A, E or F ("an E Dorian scale"), "a" before the
// others, over seeded questions that start on both kinds.
void TstZScaHomKeyDrill::statementArticle()
{
    TZScaHomKeyLevel level;
    level.questionTypes = {true, false};
    level.setModeScaleNums({8, 8});
    TZScaHomKeyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    QSet<QString> articles;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        const QString tonic = TNoteDesc::name(drill.modeTonic);
        // Only the first character decides, so a tonic with an accidental takes the article of its
        // letter, E flat the same as E.
        const QString article = QStringLiteral("AEF").contains(tonic.at(0)) ? QStringLiteral("an") : QStringLiteral("a");
        articles.insert(article);
        QVERIFY2(drill.homeScaleStatement().startsWith(QStringLiteral("The home scale of %1 %2 ").arg(article, tonic)),
                 qPrintable(drill.homeScaleStatement()));
    }
    // The articles were worked out in this slot, so two of them show that the seeds reached both
    // kinds of tonic.
    QCOMPARE(articles.size(), 2);
}

// The statement of the right answer, the feedback of a wrong one with what was chosen,
// "Answer not selected." for a missing selection, and the counts of a degree question.
void TstZScaHomKeyDrill::answerCheck()
{
    QFETCH(int, type);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, feedback);
    QFETCH(QString, statement);
    QFETCH(QList<int>, complex);
    TZScaHomKeyLevel level;
    level.questionTypes = {type == 1, type == 2};
    level.setModeScaleNums({8, 8});
    TZScaHomKeyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(11);
    QCOMPARE(drill.generateQuestion(), QString());
    QCOMPARE(drill.questionType, type);
    if (type == 1) {
        const QString mode = TNoteDesc::name(drill.modeTonic) + QStringLiteral(" Mixolydian");
        const QString article = QStringLiteral("AEF").contains(mode.at(0)) ? QStringLiteral("an ") : QStringLiteral("a ");
        // An empty expectation stays empty, as it has no place markers for arg to fill.
        statement = statement.isEmpty() ? QString()
                                        : statement.arg(article + mode, drill.choiceTexts.at(drill.correctIndex));
        // The offset wraps round the six choices: with the right one at position 5, offset 1 picks
        // position 0. A negative offset becomes -1, no selection.
        drill.answer = first < 0 ? -1 : (drill.correctIndex + first) % 6;
        // Has to follow the filling in of statement, because the feedback begins with the finished
        // sentence.
        if (feedback == QLatin1String("wrong"))
            feedback = statement + QStringLiteral("\n\nYou chose %1.").arg(drill.choiceTexts.at(drill.answer));
    } else {
        drill.answerDegree = first;
        drill.answerScale = second;
    }
    // Marking comes first, since the statement and the counts compared below depend on the answer
    // just set; with nothing selected they are empty and zero.
    QCOMPARE(drill.isAnswerCorrect(), feedback);
    QCOMPARE(drill.correctStatement, statement);
    QCOMPARE((QList<int>{drill.complexExpected, drill.complexCorrect, drill.complexIncorrect}), complex);
}

// A degree question on a mode of harmonic minor, which the offered scales do not hold,
// stores no right scale and cannot be answered right.
void TstZScaHomKeyDrill::sourceOutsideTheOfferedScales()
{
    TZScaHomKeyLevel level;
    level.questionTypes = {false, true};
    level.setModeScaleNums({23, 23});
    TZScaHomKeyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(5);
    QCOMPARE(drill.generateQuestion(), QString());
    TDrill::Question question;
    TZScaHomKeyAssessor assessor;
    QVERIFY(drill.fillQuestion(question, &assessor));
    QCOMPARE(assessor.choice(), 4);
    // The degree is stored as usual, but harmonic minor has no position among the three scales,
    // and -1 matches none of the positions 0 to 2 tried below.
    QCOMPARE(assessor.choice2(), -1);
    for (int scale = 0; scale < 3; ++scale) {
        drill.answerDegree = 4;
        drill.answerScale = scale;
        QVERIFY(!drill.isAnswerCorrect().isEmpty());
        // The degree is right each time and counts as one part. That the count stays at 1 over
        // three calls shows that marking starts afresh and does not add up.
        QCOMPARE(drill.complexCorrect, 1);
    }
}

// Sets up a QCoreApplication only, so a slot added here cannot create widgets.
QTEST_GUILESS_MAIN(TstZScaHomKeyDrill)
#include "tst_z_scahomkey_drill.moc"

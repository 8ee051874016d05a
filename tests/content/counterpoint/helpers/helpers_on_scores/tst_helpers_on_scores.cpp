// The pair, triple and tone helpers over the lists that the analysis builds from laid-out
// two-part exercises.
#include "counterpoint_scores.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/analysis/question_type.h"
#include "content/counterpoint/helpers/pair_filters.h"
#include "content/counterpoint/rules/condition.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;
using namespace TIntervalNameNS;

namespace {

// The triple whose middle note stands at the bar and beat; null when there is none.
const NoteTriple *tripleAt(const QList<NoteTriple> &triples, int bar, int beat)
{
    for (const NoteTriple &triple : triples) {
        if (triple.middleNote().bar == bar && triple.middleNote().beat == beat)
            return &triple;
    }
    return nullptr;
}

bool analyse(Analysis &analysis, TNotationScore &score, const QString &species)
{
    CounterpointFixture::layOut(score);
    analysis.setQuestionType(QuestionType(&score, species));
    return analysis.analyse(&score);
}

} // namespace

class tst_HelpersOnScores : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void thirdSpecies_data();
    void thirdSpecies();
    void fourthSpeciesSuspension();
};

void tst_HelpersOnScores::thirdSpecies_data()
{
    QTest::addColumn<int>("meter");
    QTest::newRow("4/4") << int(TTimeSigNS::ts44);
    QTest::newRow("2/2") << int(TTimeSigNS::ts22);
}

void tst_HelpersOnScores::thirdSpecies()
{
    QFETCH(int, meter);
    TNotationScore score;
    CounterpointFixture::thirdSpeciesAbove(score, meter);
    Analysis analysis;
    QVERIFY2(analyse(analysis, score, QStringLiteral("third")), qPrintable(analysis.errorTexts.join(u'\n')));

    // Five bars of four quarters and the final whole note: one beat-3 quarter a bar leads
    // to the next downbeat, in 2/2 as in 4/4.
    QCOMPARE(analysis.events.size(), 21);
    QCOMPARE(analysis.beatPairs3to1.size(), 5);
    QCOMPARE(analysis.beatPairs4to1.size(), 5);
    QCOMPARE(analysis.beatPairs1to1.size(), 5);
    for (const NotePair &pair : analysis.beatPairs4to1)
        QCOMPARE(pair.first.beat, 4);

    // Within a bar the quarters sound over one cantus-firmus note; across the bar line not.
    QCOMPARE(analysis.notePairs.size(), 20);
    for (const NotePair &pair : analysis.notePairs)
        QCOMPARE(pair.sameCfNote, pair.first.bar == pair.second.bar);
    QCOMPARE(analysis.eventTriples.size(), 19);

    // Bar 1: G A B C over C, the seventh B a passing tone between the sixth and the octave.
    const NoteTriple *passing = tripleAt(analysis.eventTriples, 1, 3);
    QVERIFY(passing);
    QCOMPARE(passing->middleNote().vertical.interval, intMaj7);
    QVERIFY(passing->middleNote().vertical.isDissonance);
    QVERIFY(passing->passingToneCondition().value);
    QVERIFY(!passing->neighbourToneCondition().value);
    // Bar 2: D C B A over D, the seventh C passes downwards to the sixth.
    const NoteTriple *descending = tripleAt(analysis.eventTriples, 2, 2);
    QVERIFY(descending);
    QCOMPARE(descending->middleNote().vertical.interval, intMin7);
    QVERIFY(descending->passingToneCondition().value);
    // Bar 3: A G F A over F: the ninth G passes down to the unison; the F after it follows
    // a dissonance, so it passes nothing.
    const NoteTriple *ninth = tripleAt(analysis.eventTriples, 3, 2);
    QVERIFY(ninth);
    QVERIFY(ninth->passingToneCondition().value);
    const NoteTriple *afterDissonance = tripleAt(analysis.eventTriples, 3, 3);
    QVERIFY(afterDissonance);
    QVERIFY(!afterDissonance->passingToneCondition().value);

    // The downbeats hold no parallel fifths or octaves: the fifth of bar 1 moves to an octave.
    QCOMPARE(analysis.downbeatPairs.size(), 5);
    QVERIFY(parallelPairs(analysis.downbeatPairs, {intPer5, intPer8}).isEmpty());
    // Of the thirds, only minor to minor (bars 4 and 5) is the same interval twice.
    QCOMPARE(parallelPairs(analysis.downbeatPairs, {intMin3, intMaj3}).size(), 1);
}

void tst_HelpersOnScores::fourthSpeciesSuspension()
{
    TNotationScore score;
    CounterpointFixture::fourthSpeciesAbove(score);
    Analysis analysis;
    QVERIFY2(analyse(analysis, score, QStringLiteral("fourth")), qPrintable(analysis.errorTexts.join(u'\n')));

    // G over C (a fifth), tied over the bar line as a fourth above D, down to F, a third.
    const NoteTriple *suspension = tripleAt(analysis.eventTriples, 2, 1);
    QVERIFY(suspension);
    QVERIFY(suspension->middleNote().tiedFromPrevious);
    QCOMPARE(suspension->middleNote().vertical.interval, intPer4);
    const Condition condition = suspension->suspensionCondition();
    QVERIFY2(condition.value, qPrintable(condition.text()));
    QVERIFY(!suspension->passingToneCondition().value);
    // The tied note is a note of its own in notes but no attack.
    QCOMPARE(analysis.attacks.size() + 4, analysis.notes.size());
}

QTEST_MAIN(tst_HelpersOnScores)
#include "tst_helpers_on_scores.moc"

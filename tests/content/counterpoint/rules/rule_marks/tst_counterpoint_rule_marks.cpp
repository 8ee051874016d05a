#include "counterpoint_scores.h"
#include "packaged_time_signatures.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/rules/cp/r_cp30_01.h"
#include "content/counterpoint/rules/cp/r_cp40_01.h"
#include "content/counterpoint/rules/cp/r_cp60_01.h"
#include "content/counterpoint/rules/cp/r_cp60_11.h"
#include "content/counterpoint/rules/species_rule_sets.h"
#include "widget/skin/skinning.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;
using namespace CounterpointFixture;

// The marks a rule makes on an analysed exercise: where they point, how they look, where
// a finished step then stands, and which pairs also mark the cantus firmus.
class tst_CounterpointRuleMarks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void markTakesRuleLookAndNotePlaces();
    void finishedStepStandsAtItsMark_data();
    void finishedStepStandsAtItsMark();
    void pairMarksCantusFirmusOnlyAcrossItsNotes();
    void runReplacesEarlierResults();

private:
    // Analyses a stored exercise; false when it cannot be read or analysed.
    bool analyse(Analysis &analysis, const QString &file, const QString &species);

    TPackagedTimeSignatures mMetres;
    std::unique_ptr<TNotationScore> mScore;
};

void tst_CounterpointRuleMarks::initTestCase()
{
    const QString error = mMetres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

bool tst_CounterpointRuleMarks::analyse(Analysis &analysis, const QString &file, const QString &species)
{
    mScore = load(file);
    if (!mScore)
        return false;
    QuestionType question;
    question.reset();
    question.species = species;
    question.cpVoice = QStringLiteral("upper");
    analysis.setQuestionType(question);
    if (!analysis.analyse(mScore.get())) {
        qWarning("%s", qPrintable(analysis.errorTexts.join(QLatin1Char('\n'))));
        return false;
    }
    return true;
}

void tst_CounterpointRuleMarks::markTakesRuleLookAndNotePlaces()
{
    Analysis analysis;
    QVERIFY(analyse(analysis, QStringLiteral("second_above_44.kdml"), QStringLiteral("second")));
    const R_CP30_01 spacing;
    const NoteAnalysis &note = analysis.notes.at(2);
    const TNotationFeedbackItem mark = spacing.makeMark(note.cpPosition, analysis.notes.at(3).cpPosition,
                                                        QStringLiteral("5 (12)"));
    QCOMPARE(int(mark.itemType), spacing.markType);
    QCOMPARE(mark.color, TSkinning::color(56));
    QCOMPARE(int(mark.lineType), 1);
    QCOMPARE(int(mark.arrowsType), 3);
    QCOMPARE(mark.thickness, 2);
    QCOMPARE(mark.start, note.cpPosition.indexes);
    QCOMPARE(mark.end, analysis.notes.at(3).cpPosition.indexes);
    QCOMPARE(mark.startBar, note.bar);
    QCOMPARE(mark.startBeat, note.beat);
    QCOMPARE(mark.endBar, analysis.notes.at(3).bar);
    QCOMPARE(mark.endBeat, analysis.notes.at(3).beat);
    QCOMPARE(mark.text, QStringLiteral("5 (12)"));
    QVERIFY(mark.annotation.isEmpty());
    QVERIFY(mark.failureIds.isEmpty());

    // The vertical pair: counterpoint note to the cantus-firmus note under it.
    const RuleResult vertical = spacing.makeNoteResult(note);
    QCOMPARE(vertical.marks.size(), 1);
    QCOMPARE(vertical.marks.first().start, note.cpPosition.indexes);
    QCOMPARE(vertical.marks.first().end, note.cfPosition.indexes);
    QVERIFY(vertical.marks.first().text.isEmpty());

    // The stagnation rule marks every listed note the same way.
    const R_CP60_11 stagnation;
    const QList<TNotationFeedbackItem> marks = stagnation.noteMarks(analysis.notes.mid(1, 3), QStringLiteral("G5"));
    QCOMPARE(marks.size(), 3);
    for (int index = 0; index < 3; ++index) {
        QCOMPARE(marks.at(index).start, analysis.notes.at(index + 1).cpPosition.indexes);
        QCOMPARE(marks.at(index).end, analysis.notes.at(index + 1).cfPosition.indexes);
        QCOMPARE(marks.at(index).text, QStringLiteral("G5"));
        QCOMPARE(int(marks.at(index).itemType), int(RuleBase::NoteColor));
    }
}

void tst_CounterpointRuleMarks::finishedStepStandsAtItsMark_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("species");

    QTest::newRow("third species 4/4") << "third_above_44.kdml" << "third";
    QTest::newRow("third species 2/2") << "third_above_22.kdml" << "third";
    QTest::newRow("fifth species 2/2") << "fifth_above_22.kdml" << "fifth";
}

void tst_CounterpointRuleMarks::finishedStepStandsAtItsMark()
{
    QFETCH(QString, file);
    QFETCH(QString, species);

    Analysis analysis;
    QVERIFY(analyse(analysis, file, species));
    // A pair step of a rule placed at its end note stands at the second note; one placed
    // at its start note at the first, whatever the check had set.
    const R_CP40_01 atEnd;
    const R_CP60_01 atStart;
    QSet<QPair<int, int>> places;
    for (const NotePair &pair : std::as_const(analysis.notePairs)) {
        RuleResult end = atEnd.makePairResult(pair);
        end.bar = 99;
        end.setFail();
        QCOMPARE(end.bar, pair.second.bar);
        QCOMPARE(end.beat, pair.second.beat);
        RuleResult start = atStart.makePairResult(pair);
        start.setPass();
        QCOMPARE(start.bar, pair.first.bar);
        QCOMPARE(start.beat, pair.first.beat);
        QVERIFY(start.message().startsWith(QStringLiteral("CP60.01, Bar: %1, Beat: %2, pass")
                                             .arg(pair.first.bar)
                                             .arg(pair.first.beat)));
        places.insert({start.bar, start.beat});
    }
    // Distinct notes that do not share a beat stand apart (a 2/2 bar counts its quarters).
    QSet<QPair<int, int>> notePlaces;
    for (int index = 0; index + 1 < analysis.notes.size(); ++index)
        notePlaces.insert({analysis.notes.at(index).bar, analysis.notes.at(index).beat});
    QCOMPARE(places, notePlaces);
    if (species == QLatin1String("third")) {
        QCOMPARE(places.size(), analysis.notes.size() - 1);
    }
}

void tst_CounterpointRuleMarks::pairMarksCantusFirmusOnlyAcrossItsNotes()
{
    Analysis analysis;
    QVERIFY(analyse(analysis, QStringLiteral("second_above_44.kdml"), QStringLiteral("second")));
    const R_CP40_01 withCantus;
    const R_CP60_01 withoutCantus;
    int across = 0;
    int within = 0;
    for (const NotePair &pair : std::as_const(analysis.notePairs)) {
        const RuleResult both = withCantus.makePairResult(pair);
        QCOMPARE(both.marks.first().start, pair.first.cpPosition.indexes);
        QCOMPARE(both.marks.first().end, pair.second.cpPosition.indexes);
        if (pair.sameCfNote) {
            ++within;
            QCOMPARE(both.marks.size(), 1);
        } else {
            ++across;
            QCOMPARE(both.marks.size(), 2);
            QCOMPARE(both.marks.at(1).start, pair.first.cfPosition.indexes);
            QCOMPARE(both.marks.at(1).end, pair.second.cfPosition.indexes);
        }
        QCOMPARE(withoutCantus.makePairResult(pair).marks.size(), 1);
    }
    // The exercise has pairs of both kinds.
    QVERIFY(across > 0 && within > 0);
}

void tst_CounterpointRuleMarks::runReplacesEarlierResults()
{
    Analysis analysis;
    QVERIFY(analyse(analysis, QStringLiteral("fourth_above_44.kdml"), QStringLiteral("fourth")));
    RuleSet &set = analysis.speciesRuleSets.fourth;
    // A run replaces what an earlier run left, in the set and in every rule it runs.
    RuleResult earlier;
    earlier.ruleId = QStringLiteral("CP10.01");
    set.results = {earlier};
    set.rule(QStringLiteral("CP10.01"))->lastResults = {earlier};
    set.rule(QStringLiteral("CP60.07"))->lastResults = {earlier};
    set.check(analysis);
    // Every result of the run is a finished step of this run: none is the planted one.
    QVERIFY(!set.results.isEmpty());
    for (const RuleResult &result : std::as_const(set.results))
        QVERIFY(!result.message().isEmpty());
    QCOMPARE(set.rule(QStringLiteral("CP10.01"))->failures().size(),
             set.rule(QStringLiteral("CP10.01"))->check(analysis).size());
    // A rule that is off does not run, so its last results stay.
    QCOMPARE(set.rule(QStringLiteral("CP60.07"))->failures().size(), 1);

    analysis.speciesRuleSets.first.results = {earlier};
    set.results = {earlier};
    analysis.speciesRuleSets.clearResults();
    QVERIFY(set.results.isEmpty());
    QVERIFY(analysis.speciesRuleSets.first.results.isEmpty());
}

QTEST_MAIN(tst_CounterpointRuleMarks)
#include "tst_counterpoint_rule_marks.moc"

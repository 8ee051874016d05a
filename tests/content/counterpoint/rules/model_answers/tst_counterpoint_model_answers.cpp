#include "counterpoint_rule_check.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;
using namespace CounterpointRuleCheck;
using namespace CounterpointFixture;

// The stored model answers pass every rule of their species under the supplied settings,
// and a copy with one deliberate fault fails exactly the rules that fault breaks.
class tst_CounterpointModelAnswers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void modelAnswerPasses_data();
    void modelAnswerPasses();
    void faultyCopy_data();
    void faultyCopy();

private:
    TPackagedTimeSignatures mReference;
};

namespace {

// Every failure's trace, for the message of a failing comparison.
QString traces(const QList<RuleResult> &results)
{
    QStringList lines;
    for (const RuleResult &result : results)
        lines.append(result.message());
    return lines.join(QLatin1Char('\n'));
}

QuestionType questionFor(const ModelAnswer &answer)
{
    QuestionType question;
    question.reset();
    question.species = answer.species;
    question.cpVoice = answer.cpUpper ? QStringLiteral("upper") : QStringLiteral("lower");
    return question;
}

const ModelAnswer *answerNamed(const QString &name)
{
    for (const ModelAnswer &answer : modelAnswers()) {
        if (QLatin1String(answer.name) == name)
            return &answer;
    }
    return nullptr;
}

} // namespace

void tst_CounterpointModelAnswers::initTestCase()
{
    const QString error = loadReferenceData(mReference);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_CounterpointModelAnswers::modelAnswerPasses_data()
{
    QTest::addColumn<QString>("name");
    for (const ModelAnswer &answer : modelAnswers())
        QTest::newRow(answer.name) << QString::fromLatin1(answer.name);
}

void tst_CounterpointModelAnswers::modelAnswerPasses()
{
    QFETCH(QString, name);
    const ModelAnswer *answer = answerNamed(name);
    QVERIFY(answer);
    const auto score = load(name);
    QVERIFY2(score, "run make_counterpoint_fixtures to store the model answers");
    Analysis analysis;
    analysis.setQuestionType(questionFor(*answer));
    QVERIFY2(analysis.analyse(score.get()), qPrintable(analysis.errorTexts.join(QLatin1Char('\n'))));
    QCOMPARE(analysis.species, answer->species);
    QVERIFY2(analysis.results.isEmpty(), qPrintable(traces(analysis.results)));
}

void tst_CounterpointModelAnswers::faultyCopy_data()
{
    QTest::addColumn<QString>("name");
    // "bar=notes" for each bar the fault rewrites.
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("failures");

    QTest::newRow("first species: an unraised 7th before the final")
        << "model_d_first_above.kdml" << QStringList{"10=C6:1"} << QStringList{"CP10.01"};
    QTest::newRow("first species below: an unraised 7th before the final")
        << "model_d_first_below.kdml" << QStringList{"10=C4:1"} << QStringList{"CP10.01"};
    QTest::newRow("first species, minor: an unraised 7th before the final")
        << "model_a_first_below.kdml" << QStringList{"11=G4:1"} << QStringList{"CP10.01"};
    QTest::newRow("first species, mixolydian: an unraised 7th before the final")
        << "model_g_first_below.kdml" << QStringList{"13=F4:1"} << QStringList{"CP10.01"};
    QTest::newRow("second species above, minor: an unraised 7th before the final")
        << "model_a_second_above.kdml" << QStringList{"11=G5:1"} << QStringList{"CP10.01"};
    // The suspension at the cadence resolving to F4: still a valid 9-10, only the 7th is wrong.
    QTest::newRow("fourth species below, mixolydian: an unraised 7th at the cadence")
        << "model_g_fourth_below.kdml" << QStringList{"13=G4:2 F4:2"} << QStringList{"CP10.01"};
    QTest::newRow("first species: an interior unison on the downbeat")
        << "model_d_first_above.kdml" << QStringList{"5=G5:1"} << QStringList{"CP30.02"};
    // E6 over A5 to D6 over G5: both parts step down a fifth apart.
    QTest::newRow("first species: parallel fifths between downbeats")
        << "model_c_first_above.kdml" << QStringList{"7=D6:1"} << QStringList{"CP40.02"};
    // A rise by step to B6 over the cantus firmus' G, then down a 7th to C6 and back up by
    // step: the leap is recovered, so only the 7th itself is at fault.
    QTest::newRow("first species: a leap of a 7th, recovered by step")
        << "model_c_first_above.kdml" << QStringList{"6=A6:1", "7=B6:1"} << QStringList{"CP60.03"};
    // G6 to C6 over the cantus firmus' G: a fourth on beat 3 reached by a leap of a 5th and
    // left by step, neither a passing nor a neighbour tone.
    QTest::newRow("second species: a dissonance reached by leap on beat 3")
        << "model_d_second_above.kdml" << QStringList{"8=G6:2 C6:2"} << QStringList{"CP30.04"};
    // The F4 held into bar 5 struck again: the 9th over the cantus firmus' G is no longer a
    // suspension, and the F4 is repeated.
    QTest::newRow("fourth species: a broken tie at a suspension")
        << "model_d_fourth_below.kdml" << QStringList{"4=G4:2 F4:2"} << QStringList{"CP30.02", "CP60.01"};
    // Raised in the phrygian mode, the 7th before the final breaks more than CP10.01: D#6 over
    // the cantus firmus' F is an augmented 6th, a dissonance on the downbeat that takes the
    // place of a 6th and so the imperfect consonances' share below half, and it is reached
    // from C6 by an augmented 2nd.
    QTest::newRow("first species, phrygian: a raised 7th before the final")
        << "model_e_first_above.kdml" << QStringList{"9=D#6:1"}
        << QStringList{"CP10.01", "CP30.02", "CP50.02", "CP60.05"};
    QTest::newRow("fourth species above: a broken tie at a 7-6 suspension")
        << "model_c_fourth_above.kdml" << QStringList{"9=C6:2 D6:2"} << QStringList{"CP30.02", "CP60.01"};
}

void tst_CounterpointModelAnswers::faultyCopy()
{
    QFETCH(QString, name);
    QFETCH(QStringList, changes);
    QFETCH(QStringList, failures);

    const ModelAnswer *answer = answerNamed(name);
    QVERIFY(answer);
    QStringList counterpoint = answer->counterpoint;
    for (const QString &change : changes)
        counterpoint[change.section(QLatin1Char('='), 0, 0).toInt() - 1] = change.section(QLatin1Char('='), 1);
    const Checked checked = analyse(answer->cantusFirmus, counterpoint, answer->cpUpper, answer->species,
                                    TTimeSigNS::ts44, answer->key);
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    QVERIFY2(failedRuleIds(checked.analysis->results) == failures,
             qPrintable(failedRuleIds(checked.analysis->results).join(QLatin1Char(' ')) + QLatin1Char('\n')
                        + traces(checked.analysis->results)));
}

QTEST_MAIN(tst_CounterpointModelAnswers)
#include "tst_counterpoint_model_answers.moc"

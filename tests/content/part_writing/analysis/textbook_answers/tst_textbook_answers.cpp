#include "../../drill/textbook_answers.h"

#include "content/part_writing/analysis/four_part_analysis.h"
#include "content/part_writing/part_writing_rule_feedback_item.h"
#include "content/part_writing/part_writing_rule_feedback_table_model.h"
#include "content/part_writing/rules/blob.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// The failures every rule finds with its defaults, as "rule|position" rows in the model's order.
QStringList failureRows(const TextbookAnswer &answer)
{
    const CheckScore written = textbookScore(answer);
    Blob container;
    container.load(QJsonObject{{"rule_settings", QJsonObject{}}});
    FourPartAnalysis analysis;
    analysis.runRules(written.map.get(), &container, 1);
    container.marking.updateParams();
    analysis.computeMarks(container.marking.params);
    RuleFeedbackTableModel model;
    analysis.fillFeedbackModel(&model);
    QStringList rows;
    for (const RuleFeedbackItem &item : model.items())
        rows.append(item.ruleCode + QLatin1Char('|') + item.position);
    return rows;
}

} // namespace

class tst_TextbookAnswers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void failures_data();
    void failures();
    void pivotIsReadAsTwoKeys();

private:
    TPackagedTestDatabase databases{QStringLiteral("textbook_answers")};
};

void tst_TextbookAnswers::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_TextbookAnswers::failures_data()
{
    QTest::addColumn<TextbookAnswer>("answer");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("I - IV - I64 - V7 - I") << cadenceInMajor() << QStringList{};
    QTest::newRow("i - iv - i64 - V7 - i") << cadenceInMinor() << QStringList{};
    QTest::newRow("I - vi - viio7 - I") << leadingSeventhInMajor() << QStringList{};
    QTest::newRow("i - viio7 - i") << leadingSeventhInMinor() << QStringList{};
    QTest::newRow("pivot, C major to G major") << pivotToDominant() << QStringList{};
    QTest::newRow("pivot, A minor to C major") << pivotToRelativeMajor() << QStringList{};
    // The soprano's fall from B4 to G4 also meets the bass's C3 in a hidden twelfth by a leap.
    QTest::newRow("leading tone falls in the soprano")
        << leadingToneFallsInSoprano()
        << QStringList{"4P16.01|Chord 4, Soprano", "4P12.01|Chord 4-1 next bar, Soprano-Bass"};
    QTest::newRow("seventh leaps") << seventhLeaps() << QStringList{"4P17.01|Chord 2, Soprano"};
    // Rising together, the tenor passes the alto's E4; and the alto, leaving A4 for the
    // unison, no longer prepares the tonic of the six-four.
    QTest::newRow("parallel unisons") << parallelUnisons()
                                      << QStringList{"4P20.01|Chord 1-2, Alto-Tenor", "4P15.01|Chord 1-2, Alto-Tenor",
                                                     "4P17.03|Chord 3, Alto"};
}

void tst_TextbookAnswers::failures()
{
    QFETCH(TextbookAnswer, answer);
    QFETCH(QStringList, rows);
    QCOMPARE(failureRows(answer).join(QLatin1Char('\n')), rows.join(QLatin1Char('\n')));
}

void tst_TextbookAnswers::pivotIsReadAsTwoKeys()
{
    const CheckScore written = textbookScore(pivotToDominant());
    const Chord &pivot = written.chord(3);
    QVERIFY(pivot.slot->pair.isPair);
    // Approached as I in C, judged as IV in G.
    QCOMPARE(pivot.approachHarmony->chordNumber, 1);
    QCOMPARE(pivot.harmony->chordNumber, 10);
    QCOMPARE(pivot.harmony->key.signedAccidentals(), 1);
    QCOMPARE(written.chord(5).harmony->key.signedAccidentals(), 1);
}

QTEST_MAIN(tst_TextbookAnswers)
#include "tst_textbook_answers.moc"

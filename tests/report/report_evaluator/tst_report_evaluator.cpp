/*
 * Checks how TReportEvaluator turns script text into report text and how values get into its
 * scripts. A table of scripts covers plain expressions, functions that must be called, empty
 * results and errors. The other tests show that state persists within one evaluator but is not
 * shared with a second, and that objects set from C++ are read as properties.
 */
#include "report/report_evaluator.h"

#include <QtQml/QJSEngine>
#include <QtTest/QtTest>

class TstReportEvaluator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void evaluatesToText_data();
    void evaluatesToText();
    void makesOneEnginePerEvaluatorOnFirstUse();
    void valuesReachScriptsAsData();
};

void TstReportEvaluator::evaluatesToText_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");

    QTest::newRow("expression") << "6 * 7" << true << "42";
    QTest::newRow("text") << "'a' + 'b'" << true << "ab";
    QTest::newRow("function literal is wrapped and called") << "function() { return 'called'; }" << true << "called";
    QTest::newRow("any text with return is wrapped") << "(function() { return 3; })" << true << "3";
    QTest::newRow("a callable result is called") << "(() => 'x')" << true << "x";
    QTest::newRow("undefined is empty") << "undefined" << true << "";
    QTest::newRow("null is empty") << "null" << true << "";
    QTest::newRow("syntax error") << "6 *" << false << "";
    QTest::newRow("thrown error") << "function() { throw new Error('no'); }" << false << "";
    QTest::newRow("unknown name") << "noSuchHelper(1)" << false << "";
}

void TstReportEvaluator::evaluatesToText()
{
    QFETCH(QString, script);
    QFETCH(bool, ok);
    QFETCH(QString, text);

    TReportEvaluator evaluator;
    // The marker proves that evaluate() also writes the result on failure: the error rows expect
    // an empty text, not "unchanged".
    QString result = "unchanged";
    QCOMPARE(evaluator.evaluate(script, result), ok);
    QCOMPARE(result, text);
    QCOMPARE(evaluator.lastError().isEmpty(), ok);
}

void TstReportEvaluator::makesOneEnginePerEvaluatorOnFirstUse()
{
    TReportEvaluator first;
    TReportEvaluator second;
    QJSEngine *engine = first.engine();
    QCOMPARE(first.engine(), engine);
    QString result;
    // Assigning without a declaration creates a global in the engine. The next call can read it
    // only if the same engine is still in use.
    QVERIFY(first.evaluate("shared = 5", result));
    QVERIFY(first.evaluate("shared + 1", result));
    QCOMPARE(result, QStringLiteral("6"));
    // Another evaluator has its own engine.
    QVERIFY(!second.evaluate("shared", result));
    QVERIFY(second.engine() != engine);
}

void TstReportEvaluator::valuesReachScriptsAsData()
{
    TReportEvaluator evaluator;
    // Quotes, a backslash and a closing tag would break out of a string literal if the value were
    // pasted into script source.
    const QString hostile = QStringLiteral("x'); throw new Error('injected'); ('\\\"</script>");
    evaluator.setObject("row", {"NAME", "SCORE", "TAKEN"}, {hostile, 7.5, QDate(2026, 3, 2)});
    evaluator.setObject("param", QVariantHash{{"title", hostile}});
    QString result;
    QVERIFY2(evaluator.evaluate("row.NAME", result), qPrintable(evaluator.lastError()));
    QCOMPARE(result, hostile);
    QVERIFY(evaluator.evaluate("param.title.length", result));
    QCOMPARE(result, QString::number(hostile.size()));
    QVERIFY(evaluator.evaluate("row.SCORE * 2", result));
    QCOMPARE(result, QStringLiteral("15"));
    // The QDate has to arrive as a script Date, or getFullYear() would not exist and the call
    // would fail.
    QVERIFY(evaluator.evaluate("row.TAKEN.getFullYear()", result));
    QCOMPARE(result, QStringLiteral("2026"));
    QVariant value;
    QVERIFY(evaluator.evaluateValue("row.SCORE + 1", value));
    QCOMPARE(value.toDouble(), 8.5);
}

QTEST_GUILESS_MAIN(TstReportEvaluator)
#include "tst_report_evaluator.moc"

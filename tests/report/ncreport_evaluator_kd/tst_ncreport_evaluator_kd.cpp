/*
 * Checks the formatting helpers that an evaluator offers to report expressions, first by
 * evaluating single expressions and then through a whole report run. The data-driven test takes a
 * language, an expression and the expected text from each row. A small translator stands in for
 * translation files, either with a German table or by wrapping words in awkward characters. It is
 * installed only while an evaluator is constructed, so the tests also pin down that the words are
 * fetched at construction and kept afterwards.
 */
#include "report/ncreport_evaluator_kd.h"
#include "report/report.h"
#include "report/report_display_list_output.h"

#include <QtGui/QStandardItemModel>

#include <QtCore/QTranslator>
#include <QtTest/QtTest>

namespace {

// Answers the evaluator's context from a table, or by wrapping every word.
class TWordTranslator : public QTranslator
{
public:
    // With an empty wrap the table answers; a non-empty wrap takes over and the table is ignored.
    // The wrap needs a %1 where the source word goes.
    explicit TWordTranslator(QHash<QString, QString> words, QString wrap = QString())
        : mWords(std::move(words))
        , mWrap(std::move(wrap))
    {
    }
    // QTranslator reports itself empty until a file is loaded, and installTranslator returns false
    // for an empty translator, so without this override the QVERIFY around the installation would
    // fail.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string tells Qt that this translator has no answer, so texts of other contexts
        // keep their usual translation or source text.
        if (qstrcmp(context, "NCReportEvaluatorKD") != 0)
            return QString();
        const QString text = QString::fromUtf8(source);
        // A word absent from the table yields a null string too, and so falls back to its English
        // source.
        return mWrap.isEmpty() ? mWords.value(text) : mWrap.arg(text);
    }

private:
    QHash<QString, QString> mWords;
    QString mWrap;
};

const QHash<QString, QString> &germanWords()
{
    // Built on the first call and shared by all later rows. The keys must match the evaluator's
    // source texts exactly, including case.
    static const QHash<QString, QString> words = {
        {"time limit", "Zeitlimit"},
        {"minutes", "Minuten"},
        {"question", "Frage"},
        {"questions", "Fragen"},
        {"n/a", "k. A."},
        {"INCOMPLETE", "UNVOLLSTÄNDIG"},
        {"COMPLETED", "ABGESCHLOSSEN"},
        {"TIMED OUT", "ZEIT ABGELAUFEN"},
        {"NOT ATTEMPTED", "NICHT VERSUCHT"},
        {"WAIT SUBMIT", "WARTET AUF ABGABE"},
        {"SUBMITTED INCOMPLETE", "UNVOLLSTÄNDIG ABGEGEBEN"},
        {"SUBMITTED COMPLETE", "VOLLSTÄNDIG ABGEGEBEN"},
        {"AUTO", "AUTOMATISCH"},
        {"PENDING", "AUSSTEHEND"},
        {"IGNORE", "IGNORIERT"},
        {"APPEALED", "EINSPRUCH"},
        {"GRADED", "BENOTET"},
    };
    return words;
}

} // namespace

class TstNCReportEvaluatorKD : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this slot with the test of the same name through the _data suffix and runs
    // that test once per row.
    void helpersGiveTheirResults_data();
    void helpersGiveTheirResults();
    void wordsWithQuotesStayData();
    void helpersServeReportExpressions();
};

void TstNCReportEvaluatorKD::helpersGiveTheirResults_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");

    // The row's tag joins language and expression, as in "de formatTime(3661)", so a failure names
    // its case and the same expression can appear in both languages.
    const auto row = [](const char *language, const QString &expression, const QString &result) {
        QTest::addRow("%s %s", language, qPrintable(expression)) << QString(language) << expression << result;
    };
    // Zero gives an empty text unless the second argument is true; a negative time is empty as
    // well.
    row("en", "formatTime(0)", "");
    row("en", "formatTime(0, true)", "0:00");
    row("en", "formatTime(null, true)", "0:00");
    row("en", "formatTime(-5)", "");
    row("en", "formatTime(68)", "1:08");
    // Fractions of a second are dropped, so 59.7 stays below the minute.
    row("en", "formatTime(59.7)", "0:59");
    row("en", "formatTime(600)", "10:00");
    row("en", "formatTime(3661)", "1:01:01");
    // The last time that is still written out: 999 * 3600 + 59 * 60 + 59 = 3599999. One second
    // more gives asterisks.
    row("en", "formatTime(3599999)", "999:59:59");
    row("en", "formatTime(3600000, true)", "******");
    row("en", "koldar.formatTime(68)", "1:08");
    // The default separator is a line break, and a zero second time is left out together with its
    // separator.
    row("en", "formatTimes(75, 600)", "1:15\n10:00");
    row("en", "formatTimes(75, 600, ' / ')", "1:15 / 10:00");
    row("en", "formatTimes(75, 0)", "1:15");
    row("en", "formatLimitHeading(300)", "(time limit: 5:00 minutes) ");
    row("en", "formatLimitHeading(0)", "");
    row("en", "formatLimitHeading()", "");
    row("en", "formatQuestionsHeading(1)", "1 question");
    row("en", "formatQuestionsHeading(12)", "12 questions");
    row("en", "formatQuestionsHeading(0)", "");
    // The result is the second argument minus the first, 80 - 20 = 60 seconds for "1:00"; a
    // difference of zero or less gives "n/a". Null counts as zero.
    row("en", "formatTimeRemaining(30, 20)", "n/a");
    row("en", "formatTimeRemaining(30, 30)", "n/a");
    row("en", "formatTimeRemaining(20, 80)", "1:00");
    row("en", "formatTimeRemaining(null, 90)", "1:30");
    row("en", "formatAttemptResult(0)", "INCOMPLETE");
    row("en", "formatAttemptResult()", "INCOMPLETE");
    row("en", "formatAttemptResult(3)", "NOT ATTEMPTED");
    row("en", "formatAttemptResult(6)", "SUBMITTED COMPLETE");
    // Valid codes run from 0 to 6. A missing argument acts as 0, while a code outside the range
    // gives an empty text.
    row("en", "formatAttemptResult(7)", "");
    row("en", "formatAttemptResult(-1)", "");
    // Either a 6 in the second argument or a 2 in the third replaces the time; otherwise 100
    // seconds print as "1:40".
    row("en", "formatTimedOut(100, 6, 0)", "TIMED OUT");
    row("en", "formatTimedOut(100, 0, 2)", "TIMED OUT");
    row("en", "formatTimedOut(100, 1, 1)", "1:40");
    row("en", "formatTimedOut()", "");
    row("en", "null0(null)", "0");
    row("en", "null0('')", "0");
    row("en", "null0(5)", "5");
    // Truncated, not rounded, and truncated in decimal: 1.15 is not 1.14.
    row("en", "format2DecCond(2.999, true)", "2.99");
    // Negative values go down to the next lower hundredth, not towards zero.
    row("en", "format2DecCond(-2.556, true)", "-2.56");
    // In binary floating point 1.15 * 100 is slightly below 115, so cutting that product would
    // give 1.14. The same trap turns 0.29 into 0.28.
    row("en", "format2DecCond(1.15, true)", "1.15");
    row("en", "format2DecCond(0.29, 1)", "0.29");
    row("en", "format2DecCond(3, true)", "3.00");
    row("en", "format2DecCond(0.5, 'yes')", "0.50");
    row("en", "format2DecCond(null, true)", "0.00");
    row("en", "format2DecCond(1234.5678, true)", "1234.56");
    // The condition follows script truthiness: false, 0, NaN, an empty string and a missing
    // argument leave the number as it is, while 1 and 'yes' cut it to two decimals.
    row("en", "format2DecCond(2.999, false)", "2.999");
    row("en", "format2DecCond(2.999, 0)", "2.999");
    row("en", "format2DecCond(2.999, NaN)", "2.999");
    row("en", "format2DecCond(7, '')", "7");
    row("en", "format2DecCond(2.999)", "2.999");
    row("en", "formatGradingStatus(4)", "GRADED");
    row("en", "formatGradingStatus()", "AUTO");
    row("en", "formatGradingStatus(5)", "");
    row("de", "formatTime(3661)", "1:01:01");
    row("de", "formatLimitHeading(300)", "(Zeitlimit: 5:00 Minuten) ");
    row("de", "formatQuestionsHeading(1)", "1 Frage");
    row("de", "formatQuestionsHeading(2)", "2 Fragen");
    row("de", "formatTimeRemaining(30, 20)", "k. A.");
    row("de", "formatAttemptResult(0)", "UNVOLLSTÄNDIG");
    row("de", "formatAttemptResult(5)", "UNVOLLSTÄNDIG ABGEGEBEN");
    row("de", "formatTimedOut(100, 6, 0)", "ZEIT ABGELAUFEN");
    row("de", "formatGradingStatus(1)", "AUSSTEHEND");
    row("de", "format2DecCond(2.999, true)", "2.99");
}

void TstNCReportEvaluatorKD::helpersGiveTheirResults()
{
    QFETCH(QString, language);
    QFETCH(QString, expression);
    QFETCH(QString, result);

    TWordTranslator german(germanWords());
    if (language == "de")
        QVERIFY(QCoreApplication::installTranslator(&german));
    // The evaluator must be constructed while the translator is installed. The translator is gone
    // before evaluate runs, so a helper that looked up words later would return English in the
    // "de" rows.
    NCReportEvaluatorKD evaluator;
    QCoreApplication::removeTranslator(&german);

    // Many rows expect an empty result. The preset text makes them fail if evaluate reports
    // success without writing its output.
    QString text = "unchanged";
    QVERIFY2(evaluator.evaluate(expression, text), qPrintable(evaluator.lastError()));
    QCOMPARE(text, result);
}

void TstNCReportEvaluatorKD::wordsWithQuotesStayData()
{
    // A translation holding quotes, a backslash and a closing script tag is only data.
    const QString wrap = QStringLiteral("\"');}\\ %1 </script>");
    // The empty table is never consulted here, since a non-empty wrap answers for every word of
    // the context.
    TWordTranslator hostile({}, wrap);
    QVERIFY(QCoreApplication::installTranslator(&hostile));
    NCReportEvaluatorKD evaluator;
    QCoreApplication::removeTranslator(&hostile);

    QString text;
    QVERIFY2(evaluator.evaluate("formatLimitHeading(300)", text), qPrintable(evaluator.lastError()));
    // Both words must arrive with their wrapping intact, character for character; an unescaped
    // quote or backslash would break the script or change the text.
    QCOMPARE(text, "(" + wrap.arg("time limit") + ": 5:00 " + wrap.arg("minutes") + ") ");
    QVERIFY(evaluator.evaluate("formatTimedOut(1, 6)", text));
    QCOMPARE(text, wrap.arg("TIMED OUT"));
    QVERIFY(evaluator.evaluate("formatGradingStatus(3)", text));
    QCOMPARE(text, wrap.arg("APPEALED"));
    QVERIFY(evaluator.evaluate("formatTime(3661)", text));
    QCOMPARE(text, QStringLiteral("1:01:01"));
    // The script that installs the helpers holds no translated word.
    QVERIFY(!NCReportEvaluatorKD::helperScript().contains("TIMED OUT"));
    // The limit at which times turn into asterisks does appear in the script, which also shows
    // that the script checked above isn't empty.
    QVERIFY(NCReportEvaluatorKD::helperScript().contains("3600000"));
}

void TstNCReportEvaluatorKD::helpersServeReportExpressions()
{
    QStandardItemModel model(0, 2);
    // The header labels are the names by which the expressions reach the columns, as in
    // row.SECONDS.
    model.setHorizontalHeaderLabels({"SECONDS", "ATTEMPT_RESULT"});
    // The cells hold text, not numbers. The first field passes its value on as it comes, the
    // second converts it with Number.
    model.appendRow({new QStandardItem("3661"), new QStandardItem("2")});
    model.appendRow({new QStandardItem("68"), new QStandardItem("6")});
    TReport report;
    NCReportEvaluatorKD evaluator;
    report.setEvaluator(&evaluator);
    QVERIFY(report.loadFromXml(R"(<report version="1"><datasource id="rows" type="model"/>
        <body datasource="rows"><detail height="6">
          <field x="0" y="0" width="40" height="6" source="expression">formatTime(row.SECONDS)</field>
          <field x="40" y="0" width="80" height="6" source="expression">koldar.formatAttemptResult(Number(row.ATTEMPT_RESULT))</field>
        </detail></body></report>)"));
    // The name must equal the datasource id in the XML, which the body refers to as well.
    report.setItemModel("rows", &model);
    TReportDisplayListOutput output;
    report.setOutput(&output);
    QVERIFY2(report.run(), qPrintable(report.lastErrorText()));
    // Two model rows with two fields each give four texts, row by row and left to right. The
    // second field also covers the koldar prefix.
    QCOMPARE(output.texts(), QStringList({"1:01:01", "TIMED OUT", "1:08", "SUBMITTED COMPLETE"}));
    QCOMPARE(report.evaluator(), &evaluator);
}

// Supplies main with an application object, which installing a translator requires.
QTEST_MAIN(TstNCReportEvaluatorKD)
#include "tst_ncreport_evaluator_kd.moc"

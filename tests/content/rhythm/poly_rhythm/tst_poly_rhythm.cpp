/*
 * Reads the polyrhythm patterns from a packaged database and checks their order, their unpacked
 * notation, their names and the bars they describe. initTestCase loads the time signatures and
 * then fills the shared TPolyRhythmData instance, on which readsInSortOrder and
 * patternsFillOneBarInBothParts rely. The tests that change rows or install a translator read into
 * an object of their own, so the shared patterns stay as supplied.
 */
#include "content/rhythm/poly_rhythm.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/voice/notation_voice.h"
#include "packaged_test_database.h"
#include "packaged_time_signatures.h"
#include "stub_translator.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

class TstPolyRhythm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsInSortOrder();
    void compressedNotationIsUnpacked();
    void namesKeepTheLanguageOfTheirRead();
    void patternsFillOneBarInBothParts();

private:
    TPackagedTimeSignatures mTimeSignatures;
    TPackagedTestDatabase mDatabases;
};

void TstPolyRhythm::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    // Bars read their metres from the time signatures.
    const QString error = mTimeSignatures.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    TTaskResult result;
    const QSqlDatabase database = mDatabases.open();
    QVERIFY2(TPolyRhythmData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    // Read a second time on purpose: the rows must replace the first ones, and the count of 7
    // checked later would show 14 if they were added.
    QVERIFY2(TPolyRhythmData::instance().readDB(result, database), qPrintable(result.fullMessage()));
}

void TstPolyRhythm::readsInSortOrder()
{
    const TPolyRhythmData &patterns = TPolyRhythmData::instance();
    QCOMPARE(patterns.size(), 7);
    QCOMPARE(patterns.first()->name.text(), QStringLiteral("3 against 2"));
    QCOMPARE(patterns.first()->defaultTempoMin, 60);
    QCOMPARE(patterns.first()->defaultTempoMax, 100);
    for (const auto &pattern : patterns)
        QVERIFY(pattern->defaultTempoMin <= pattern->defaultTempoMax);
}

void TstPolyRhythm::compressedNotationIsUnpacked()
{
    const QByteArray xml("<notation version=\"2\"/>");
    // Pattern 2 is stored compressed and pattern 3 plain, with the same expected bytes. Sort key 0
    // also moves pattern 3 to the front.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("UPDATE C_POLRHY_PATTERN SET NOTATION_XML = x'%1' WHERE PATTERN_NUM = 2")
             .arg(QString::fromLatin1(qCompress(xml).toHex())),
         QStringLiteral("UPDATE C_POLRHY_PATTERN SET NOTATION_XML = x'%1', SORT_KEY = 0 WHERE PATTERN_NUM = 3")
             .arg(QString::fromLatin1(xml.toHex()))});
    TPolyRhythmData patterns;
    TTaskResult result;
    QVERIFY2(patterns.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(patterns.first()->number, 3);
    QCOMPARE(patterns.first()->notation, xml);
    // With pattern 3 in front, pattern 2 stands third, at position 2 counted from zero.
    QCOMPARE(patterns.at(2)->number, 2);
    QCOMPARE(patterns.at(2)->notation, xml);
}

void TstPolyRhythm::namesKeepTheLanguageOfTheirRead()
{
    TPolyRhythmData patterns;
    TTaskResult result;
    TStubTranslator german({{{"c_polrhy_pattern.pattern_name", "3 against 2"}, QStringLiteral("3 gegen 2")}});
    QCoreApplication::installTranslator(&german);
    // The outcome is kept and checked later, so that the translator is removed before a failing
    // check can leave the function.
    const bool read = patterns.readDB(result, mDatabases.open());
    QCoreApplication::removeTranslator(&german);
    QVERIFY(read);
    // The translator is gone by now, so the German text must have been fixed during the read.
    QCOMPARE(patterns.first()->name.text(), QStringLiteral("3 gegen 2"));
}

// The upper part plays the named count of notes in the bar in which the lower part plays the
// other count, and both fill the bar exactly.
void TstPolyRhythm::patternsFillOneBarInBothParts()
{
    static const QRegularExpression counts(QStringLiteral("^(\\d+) against (\\d+)$"));
    for (const auto &pattern : TPolyRhythmData::instance()) {
        // Matches the source text and not the translated one, so the expression holds in any
        // language.
        const QRegularExpressionMatch match = counts.match(pattern->name.source());
        QVERIFY2(match.hasMatch(), qPrintable(pattern->name.source()));
        TNotationScore score;
        // An empty string from LoadData means that the notation was loaded.
        QCOMPARE(score.LoadData(pattern->notation), QString());
        QCOMPARE(score.PartCount(), 2);
        for (int part = 0; part < 2; ++part) {
            QCOMPARE(score.Part(part)->MeasureCount(), 1);
            const TNotationMeasure *measure = score.Part(part)->MeasureAt(0);
            // Capture 0 is the whole match, hence part + 1: for "3 against 2" part 0 must have 3
            // notes and part 1 must have 2.
            QCOMPARE(measure->VoiceAt(0)->Count(), match.captured(part + 1).toInt());
            QCOMPARE(measure->FilledLength(), measure->LengthTicks());
        }
    }
}

QTEST_MAIN(TstPolyRhythm)
#include "tst_poly_rhythm.moc"

/*
 * Checks drumming, MIDI, solfege, song-form and guitar rows of the packaged test database with SQL
 * counts, then loads the drum sticking patterns through their reader and tests their content. Both
 * parts use the one connection opened at the start. A count query is paired with the number it
 * must return, usually zero offenders.
 */
#include "content/drumming/drum_sticking.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

class TstSuppliedRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void noRowOutsideItsTable_data();
    void noRowOutsideItsTable();
    void stickingPatternsAreRudiments();

private:
    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
};

void TstSuppliedRows::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mDatabase = mDatabases.open();
    QVERIFY(mDatabase.isOpen());
}

void TstSuppliedRows::noRowOutsideItsTable_data()
{
    QTest::addColumn<QString>("sql");
    // Some rows count what must be present rather than what must be absent, so the expected number
    // is a column of its own.
    QTest::addColumn<int>("expected");

    QTest::newRow("drum styles 0 to 13, parts 1 to 9")
        << "select count(*) from C_DRUMMING where STYLE not between 0 and 13 or PART not between 1 and 9" << 0;
    // Styles 0 to 13 are fourteen values, so the result is 0 when all occur and 1 when one is
    // missing. The row above rules out a style beyond 13 making up for a missing one.
    QTest::newRow("every drum style has files")
        << "select 14 - count(distinct STYLE) from C_DRUMMING" << 0;
    QTest::newRow("rhythm styles 0 to 16") << "select count(*) from C_RHYTHMSTYLE where STYLE_TYPE not between 0 and 16"
                                           << 0;
    QTest::newRow("sticking note values 1 to 4")
        << "select count(*) from C_DRUSTI_PATTERN where NV not between 1 and 4" << 0;
    // A pattern may leave its time signature null; only a number that C_TIME_SIG lacks is an
    // offender.
    QTest::newRow("sticking time signatures known")
        << "select count(*) from C_DRUSTI_PATTERN p where p.TIME_SIG_NUM is not null and not exists "
           "(select 1 from C_TIME_SIG t where t.TIME_SIG_NUM = p.TIME_SIG_NUM)"
        << 0;
    // Adds repeated degrees to degrees out of range. Degrees 1 to 7 once each give 7 - 7 + 0 = 0,
    // while 1, 2, 2, 8 give 4 - 3 + 1 = 2.
    QTest::newRow("hand signs on degrees 1 to 7, one each")
        << "select count(*) - count(distinct SCALE_DEGREE) + sum(iif(SCALE_DEGREE between 1 and 7, 0, 1)) "
           "from C_SOLFEGE"
        << 0;
    QTest::newRow("General MIDI programs 1 to 128")
        << "select count(*) from G_MIDI where MIDI_NUMBER between 1 and 128" << 128;
    QTest::newRow("no program outside 1 to 128")
        << "select count(*) from G_MIDI where MIDI_NUMBER not between 1 and 128" << 0;
    QTest::newRow("General MIDI percussion 35 to 81")
        << "select count(*) from G_MIDIDRUM where DRUM_NUMBER not between 35 and 81" << 0;
    QTest::newRow("modulations 1 to 9, files 1 to 24")
        << "select count(*) from C_MODULATION_MIDI where MODULATION_ID not between 1 and 9 "
           "or FILE_ID not between 1 and 24"
        << 0;
    // With modulations and files limited by the row above, 216 rows fill the whole grid of 9 by 24
    // as long as no pair repeats.
    QTest::newRow("24 files for every modulation")
        << "select count(*) from C_MODULATION_MIDI" << 9 * 24;
    QTest::newRow("song forms 1 to 6") << "select count(*) from C_SONG_FORM_MIDI where FORM_NUM not between 1 and 6 "
                                          "or IS_JAZZ not in (0, 1)"
                                       << 0;
    QTest::newRow("song-form time signatures known")
        << "select count(*) from C_SONG_FORM_MIDI s where not exists "
           "(select 1 from C_TIME_SIG t where t.TIME_SIG_NUM = s.TIME_SIG)"
        << 0;
    QTest::newRow("polyrhythm tempo ranges")
        << "select count(*) from C_POLRHY_PATTERN where DEFAULT_TEMPO_MIN > DEFAULT_TEMPO_MAX "
           "or DEFAULT_TEMPO_MIN < 20"
        << 0;
    // The flag is compared both ways: 1 without a string marked B is an offender, and so is 0 with
    // one.
    QTest::newRow("guitar barre flag matches a barre string")
        << "select count(*) from C_GUITAR_SYMBOL where BARRE <> iif(E_STRING_LOW starting with 'B' or "
           "A_STRING starting with 'B' or D_STRING starting with 'B' or G_STRING starting with 'B' or "
           "B_STRING starting with 'B' or E_STRING_HIGH starting with 'B', 1, 0)"
        << 0;
}

void TstSuppliedRows::noRowOutsideItsTable()
{
    QFETCH(QString, sql);
    QFETCH(int, expected);

    const QVariant value = TPackagedTestDatabase::value(mDatabase, sql);
    // An invalid QVariant converts to 0, which most rows expect, so a failed query has to be
    // caught before the comparison.
    QVERIFY2(value.isValid(), qPrintable(sql));
    QCOMPARE(value.toInt(), expected);
}

// Strokes of either hand only; triplet patterns in whole groups of three; eighth-note
// patterns that fit a bar of 4/4.
void TstSuppliedRows::stickingPatternsAreRudiments()
{
    TDrumStickingData patterns(true);
    TTaskResult result;
    QVERIFY2(patterns.readDB(result, mDatabase), qPrintable(result.fullMessage()));
    QVERIFY(patterns.size() >= 20);
    // The plus sign rejects an empty pattern too. The expression is static so that it is built
    // only once.
    static const QRegularExpression strokes(QStringLiteral("^[RL]+$"));
    for (const TDruStiPattern *pattern : patterns) {
        QVERIFY2(strokes.match(pattern->pattern).hasMatch(), qPrintable(pattern->pattern));
        // Note values 2 and 4 are the triplet ones: RLRLRL with six strokes passes, RLRLRLRL with
        // eight does not.
        if (pattern->noteValue == 2 || pattern->noteValue == 4)
            QVERIFY2(pattern->pattern.size() % 3 == 0, qPrintable(pattern->pattern));
    }
    QVERIFY(!patterns.hasOverlongEighthPattern());
    for (int value = 1; value <= 4; ++value) {
        for (const QChar hand : {QLatin1Char('R'), QLatin1Char('L')}) {
            // A new list on each pass keeps patterns found for one hand and note value from
            // satisfying the check for the next. All eight combinations need at least one pattern.
            TDrumStickingData led;
            patterns.patternsStartingWith(led, hand, value);
            QVERIFY2(!led.isEmpty(), qPrintable(QStringLiteral("%1 %2").arg(hand).arg(value)));
        }
    }
}

QTEST_GUILESS_MAIN(TstSuppliedRows)
#include "tst_supplied_rows.moc"

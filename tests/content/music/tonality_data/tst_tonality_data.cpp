/*
 * Checks the tonality table held by the TTonalityData singleton, and the free functions that turn
 * mode names into tonality numbers and back. initTestCase() opens a temporary copy of the packaged
 * database and reads it into the singleton once; the tests then look at that shared state. Tests
 * that load other rows or translate the names put the packaged, untranslated state back before
 * they end, since the tests after them depend on it. mDatabase stays open until cleanupTestCase()
 * for those rereads.
 */
#include "../packaged_tonalities.h"

#include "content/music/tonality.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/sql/sql_query.h"
#include "test_database.h"

#include <QtCore/QTranslator>
#include <QtTest/QtTest>

using namespace TTonalityNS;

class tst_TonalityData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void packagedRows_data();
    void packagedRows();
    void naturalMinorIsNeverCalledMelodic();
    void listsOfferOneMinor();
    void degreesListedInTheRow();
    void unknownNumberGivesMajor();
    void failedReadEmptiesTheTable();
    void translatedNames();
    void modeNames_data();
    void modeNames();

private:
    QTemporaryDir mTemp;
    QSqlDatabase mDatabase;
};

void tst_TonalityData::initTestCase()
{
    QVERIFY(mTemp.isValid());
    TTestDatabase::temporaryRoot();
    QString error;
    mDatabase = openPackagedCopy(mTemp, QStringLiteral("tonalities"), error);
    QVERIFY2(mDatabase.isOpen(), qPrintable(error));
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, mDatabase), qPrintable(result.fullMessage()));
}

void tst_TonalityData::cleanupTestCase()
{
    mDatabase.close();
    // Drops the handle this object still holds. QSqlDatabase::removeDatabase() expects no handle
    // to the connection to be left, and warns that it is still in use otherwise.
    mDatabase = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("tonalities"));
}

void tst_TonalityData::packagedRows_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("modeName");

    QTest::newRow("major") << int(tonMajor) << false << 7 << "major";
    QTest::newRow("harmonic minor") << int(tonHarmonicMinor) << true << 7 << "minor";
    // The constant says melodic, yet the row stands for the natural minor;
    // naturalMinorIsNeverCalledMelodic() checks that the word shows up in no name.
    QTest::newRow("natural minor") << int(tonMelodicMinor) << true << 7 << "minor";
    QTest::newRow("minor pentatonic") << int(tonMinorPentatonic) << true << 5 << "minor";
    QTest::newRow("major pentatonic") << int(tonMajorPentatonic) << false << 5 << "major";
    QTest::newRow("dorian") << int(tonDorian) << true << 7 << "dorian";
    QTest::newRow("phrygian") << int(tonPhrygian) << true << 7 << "phrygian";
    QTest::newRow("lydian") << int(tonLydian) << false << 7 << "lydian";
    QTest::newRow("mixolydian") << int(tonMixolydian) << false << 7 << "mixolydian";
    QTest::newRow("locrian") << int(tonLocrian) << true << 7 << "locrian";
    QTest::newRow("other") << int(tonOther) << false << 7 << "major";
    QTest::newRow("not applicable") << int(tonNotApplicable) << false << 7 << "none";
}

void tst_TonalityData::packagedRows()
{
    QFETCH(int, number);
    QFETCH(bool, minor);
    QFETCH(int, steps);
    QFETCH(QString, modeName);
    const TTonalityData &data = TTonalityData::instance();
    const TTonalityItem &item = data.item(number);
    QCOMPARE(item.number, number);
    QVERIFY(!item.name.text().isEmpty());
    QCOMPARE(item.isMinor, minor);
    QCOMPARE(data.isMinor(number), minor);
    QCOMPARE(data.majorOrMinor(number), minor ? 2 : 1);
    QCOMPARE(item.numSteps, steps);
    // Degrees are numbered within the scale itself, so a pentatonic row has five entries that
    // start at 1 and end at 5, not the degree numbers of a seven-note scale.
    QCOMPARE(item.validDegrees.size(), steps);
    QCOMPARE(item.validDegrees.first(), 1);
    QCOMPARE(item.validDegrees.last(), steps);
    QCOMPARE(item.modeName, modeName);
}

void tst_TonalityData::naturalMinorIsNeverCalledMelodic()
{
    const TTonalityData &data = TTonalityData::instance();
    // Has to come before the loop: with an empty table each lookup would answer the built-in Major
    // item, and the loop would pass without having seen a row.
    QCOMPARE(data.count(), 12);
    for (int number = 0; number < NUM_TONALITIES; ++number) {
        QVERIFY(!data.item(number).name.text().contains(QStringLiteral("Melodic"), Qt::CaseInsensitive));
        QVERIFY(!data.item(number).displayName().contains(QStringLiteral("Melodic"), Qt::CaseInsensitive));
    }
    QCOMPARE(data.item(tonMelodicMinor).displayName(), QStringLiteral("Minor"));
    QCOMPARE(data.item(tonHarmonicMinor).displayName(), QStringLiteral("Minor"));
    QCOMPARE(data.item(tonMajor).displayName(), QStringLiteral("Major"));
}

void tst_TonalityData::listsOfferOneMinor()
{
    const TIntTextList list = TTonalityData::instance().tonalityList();
    // Twelve rows less tonMelodicMinor. Both minors display as "Minor", so listing the two would
    // give a pair of entries that look the same.
    QCOMPARE(list.size(), 11);
    QCOMPARE(list.indexOfValue(tonMelodicMinor), -1);
    QCOMPARE(list.textOf(tonHarmonicMinor), QStringLiteral("Minor"));
    QCOMPARE(list.texts().count(QStringLiteral("Minor")), 1);
    // Table order: the sequence column, not the numbers.
    QCOMPARE(list.values().mid(0, 4), QList<int>({tonMajor, tonHarmonicMinor, tonMajorPentatonic, tonMinorPentatonic}));

    // The argument picks entries but does not order them: the result follows the table, so major
    // comes before the minor pentatonic. tonMelodicMinor stays out even when asked for, and 99,
    // which matches no row, is dropped.
    const TIntTextList filtered =
        TTonalityData::instance().tonalityListFiltered({tonMinorPentatonic, tonMelodicMinor, tonMajor, 99});
    QCOMPARE(filtered.values(), QList<int>({tonMajor, tonMinorPentatonic}));
}

void tst_TonalityData::degreesListedInTheRow()
{
    // A private copy, so that the packaged rows stay as they are for the other tests.
    QString error;
    QSqlDatabase copy = openPackagedCopy(mTemp, QStringLiteral("degrees"), error);
    QVERIFY2(copy.isOpen(), qPrintable(error));
    {
        // The block ends the query's life before the connection is removed below; a query left
        // alive would keep the connection in use.
        TTaskResult result;
        TSqlQuery query(copy);
        // The blank before 3 does no harm and x, not being a number, is skipped: '1, 3,x,5' gives
        // 1, 3, 5.
        QVERIFY(query.exec(result, QStringLiteral("UPDATE C_TONALITY SET VALID_DEGREES = '1, 3,x,5' "
                                                  "WHERE TONALITY_NUM = 1")));
        TTonalityData &data = TTonalityData::instance();
        QVERIFY2(data.readDB(result, copy), qPrintable(result.fullMessage()));
        QCOMPARE(data.item(tonMajor).validDegrees, QList<int>({1, 3, 5}));
        // Reads the packaged rows back into the shared singleton, or the later tests would find
        // major with three degrees.
        QVERIFY2(data.readDB(result, mDatabase), qPrintable(result.fullMessage()));
    }
    copy.close();
    copy = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("degrees"));
}

void tst_TonalityData::unknownNumberGivesMajor()
{
    const TTonalityItem &item = TTonalityData::instance().item(99);
    QCOMPARE(item.number, 1);
    QCOMPARE(item.name.text(), QStringLiteral("Major"));
    QVERIFY(!item.isMinor);
    QCOMPARE(item.numSteps, 7);
    QCOMPARE(item.validDegrees, QList<int>({1, 2, 3, 4, 5, 6, 7}));
    // The empty mode name tells the built-in item from the table's own major row, whose mode name
    // is "major".
    QVERIFY(item.modeName.isEmpty());
}

void tst_TonalityData::failedReadEmptiesTheTable()
{
    // Declared outside the block so that the database outlives the connection to it, which is
    // closed and removed first.
    TTestDatabase empty;
    QVERIFY2(empty.isValid(), qPrintable(empty.errorText()));
    {
        QSqlDatabase connection = TDatabase::addFirebirdConnection(
            QStringLiteral("empty"), QString(), empty.filePath(), empty.userName(), empty.password(), 3050);
        QVERIFY2(connection.open(), qPrintable(connection.lastError().text()));
        TTaskResult result;
        TTonalityData &data = TTonalityData::instance();
        QVERIFY(!data.readDB(result, connection));
        QVERIFY(!result.isOk());
        // A failed read does not keep the earlier rows: the count goes from 12 to 0.
        QCOMPARE(data.count(), 0);
        QVERIFY(data.tonalityList().isEmpty());
        // Every lookup now answers the built-in major item.
        QVERIFY(!data.isMinor(tonHarmonicMinor));
        // The table's minor pentatonic has 5 steps, so 7 shows that the answer is the built-in
        // item.
        QCOMPARE(data.item(tonMinorPentatonic).numSteps, 7);
        connection.close();
        QVERIFY2(data.readDB(result, mDatabase), qPrintable(result.fullMessage()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("empty"));
    QCOMPARE(TTonalityData::instance().count(), 12);
}

void tst_TonalityData::translatedNames()
{
    // Answers under two contexts: a name read from the database is translated under its table and
    // column, the display text "Minor" under the class name.
    class Translator : public QTranslator
    {
    public:
        // A QTranslator without a loaded file counts as empty; this one makes its texts in code,
        // so it has to say otherwise.
        bool isEmpty() const override { return false; }
        QString translate(const char *context, const char *sourceText, const char *, int) const override
        {
            if (qstrcmp(context, "c_tonality.tonality_name") == 0 && qstrcmp(sourceText, "Dorian") == 0)
                return QStringLiteral("Dorisch");
            if (qstrcmp(context, "TTonalityData") == 0 && qstrcmp(sourceText, "Minor") == 0)
                return QStringLiteral("Moll");
            return QString();
        }
    } translator;
    QCoreApplication::installTranslator(&translator);
    TTonalityData::instance().retranslate();
    QCOMPARE(TTonalityData::instance().item(tonDorian).name.text(), QStringLiteral("Dorisch"));
    QCOMPARE(TTonalityData::instance().tonalityList().textOf(tonHarmonicMinor), QStringLiteral("Moll"));
    QCoreApplication::removeTranslator(&translator);
    // Brings the untranslated names back into the singleton for the tests that follow.
    TTonalityData::instance().retranslate();
    QCOMPARE(TTonalityData::instance().item(tonDorian).name.text(), QStringLiteral("Dorian"));
}

void tst_TonalityData::modeNames_data()
{
    QTest::addColumn<QString>("modeName");
    QTest::addColumn<int>("tonality");

    QTest::newRow("major") << "major" << int(tonMajor);
    QTest::newRow("minor") << "minor" << int(tonHarmonicMinor);
    QTest::newRow("aeolian") << "aeolian" << int(tonHarmonicMinor);
    QTest::newRow("ionian") << "ionian" << int(tonMajor);
    QTest::newRow("mixolydian") << "mixolydian" << int(tonMixolydian);
    QTest::newRow("none") << "none" << int(tonNone);
    // Matching is case sensitive, so "Major" is as unknown as "blues".
    QTest::newRow("capital letter") << "Major" << int(tonNone);
    QTest::newRow("unknown") << "blues" << int(tonNone);
}

void tst_TonalityData::modeNames()
{
    QFETCH(QString, modeName);
    QFETCH(int, tonality);
    QCOMPARE(tonalityFromModeName(modeName), tonality);
    // aeolian and ionian work as input only: aeolian gives tonHarmonicMinor, whose name is
    // "minor", so the way back does not return the word that was put in.
    if (tonality != tonNone && modeName != QStringLiteral("aeolian") && modeName != QStringLiteral("ionian"))
        QCOMPARE(tonalityModeName(tonality), modeName);
    QCOMPARE(tonalityModeName(tonOther), QString());
    // Two numbers share the name "minor", and the way back picks tonHarmonicMinor; tonMelodicMinor
    // does not survive a round trip.
    QCOMPARE(tonalityModeName(tonMelodicMinor), QStringLiteral("minor"));
    QCOMPARE(tonalityFromMinorFlag(true), tonHarmonicMinor);
    QCOMPARE(tonalityFromMinorFlag(false), tonMajor);
}

QTEST_GUILESS_MAIN(tst_TonalityData)
#include "tst_tonality_data.moc"

/*
 * Checks how THarDataUpdatable loads, lists, searches, copies and saves chord presets. The saving
 * tests open a packaged test database, change presets in memory, call writeDB and then check the
 * result through the flags, a reload or direct queries on the tables. Where the number of writes
 * or a failure matters, the database gets triggers that count rows and refuse one chord number.
 * The listing and search tests use presets built in memory. The tonality table is a shared
 * instance that is read once before the tests.
 */
#include "content/harmony/har_data_updatable.h"
#include "content/music/tonality_data.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtCore/QTranslator>
#include <QtTest/QTest>

namespace {

// Counts the rows written: 1000 for a preset row, 1 for a chord row; refuses chord 999.
const QStringList watchedDatabase{
    QStringLiteral("CREATE TABLE KD_WRITES (N INTEGER NOT NULL)"),
    QStringLiteral("INSERT INTO KD_WRITES (N) VALUES (0)"),
    QStringLiteral("CREATE EXCEPTION KD_REFUSED 'refused'"),
    QStringLiteral("CREATE TRIGGER KD_COUNT_PRESET FOR C_CHOPRO_PRESET AFTER INSERT OR UPDATE OR DELETE AS "
                   "BEGIN UPDATE KD_WRITES SET N = N + 1000; END"),
    QStringLiteral("CREATE TRIGGER KD_COUNT_CHORDS FOR C_CHOPRO_PRESET_CHORD BEFORE INSERT OR DELETE AS "
                   "BEGIN IF (INSERTING AND NEW.CHORD_NUM = 999) THEN EXCEPTION KD_REFUSED; "
                   "UPDATE KD_WRITES SET N = N + 1; END")};

// Reads the rows straight from the table, so the result does not depend on the loading code. The
// inner query sorts them, giving text such as "1,10,13"; a preset without rows gives an empty
// string.
QString chordRows(const QSqlDatabase &database, int presetNum)
{
    return TPackagedTestDatabase::value(
               database, QStringLiteral("SELECT LIST(CHORD_NUM, ',') FROM (SELECT CHORD_NUM FROM C_CHOPRO_PRESET_CHORD "
                                        "WHERE PRESET_NUM = %1 ORDER BY CHORD_NUM)")
                             .arg(presetNum))
        .toString();
}

// The total tells the two kinds of row apart: 1003 means one preset row and three chord rows,
// counting deletes as well as inserts.
int writes(const QSqlDatabase &database)
{
    return TPackagedTestDatabase::value(database, QStringLiteral("SELECT N FROM KD_WRITES")).toInt();
}

} // namespace

// Several tests change the same presets, and one expects the original chords of preset 1 after
// another has deleted them. The tests therefore rely on each open() giving a database without the
// changes of the earlier ones.
class TstHarDataUpdatable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void suppliedPresetsLoad();
    void closedConnection();
    void presetList_data();
    void presetList();
    void presetListNamesTheTonalityInTheProgramLanguage();
    void findPresetByName();
    void savingNothingWritesNothing();
    void nameChangeWritesOnlyThePresetRow();
    void newPresetIsCreatedAndReadBackInOrder();
    void emptiedChordListDeletesTheRows();
    void copyMakesAnEditableCopy();
    void deletedPresetTakesItsChordsAlong();
    void failedSaveRollsBackAndRetryWrites();
    void failedSaveKeepsTheDeletedPreset();
    void unknownTonalityIsCorrected();
    void databaseWithoutEditableColumn();

private:
    TPackagedTestDatabase mDatabases;
};

// Fills the shared TTonalityData, from which the preset list takes its tonality names. If this
// fails, Qt Test skips the tests.
void TstHarDataUpdatable::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, database), qPrintable(result.fullMessage()));
}

void TstHarDataUpdatable::suppliedPresetsLoad()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    THarDataUpdatable data;
    TTaskResult result;
    QVERIFY2(data.loadHarmonyData(result, database), qPrintable(result.fullMessage()));
    // Keeps the loop from passing on an empty or nearly empty list.
    QVERIFY(data.presets.size() >= 2);
    for (qsizetype i = 0; i < data.presets.size(); ++i) {
        const auto preset = data.presetAt(i);
        // The supplied presets load as read-only and unmodified, with their chords in ascending
        // order.
        QVERIFY(!preset->editable);
        QVERIFY(!preset->modified());
        QVERIFY(std::is_sorted(preset->chordNums.cbegin(), preset->chordNums.cend()));
    }
    QCOMPARE(data.preset(1)->chordNums, (QList<int>{1, 10, 13}));
    // An unknown number gives a null pointer, which later tests use to show that a preset is gone.
    QVERIFY(!data.preset(12345));
    QCOMPARE(THar_DBPresetChords::nameMaxLength(database), 100);
}

// A default QSqlDatabase is not open. Loading must then return false and report a general error
// with this exact text.
void TstHarDataUpdatable::closedConnection()
{
    THarDataUpdatable data;
    TTaskResult result;
    QVERIFY(!data.loadHarmonyData(result, QSqlDatabase()));
    QCOMPARE(result.message(), QStringLiteral("loadHarmonyData: Database is not open."));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
}

// The tonality is added to the names only when both modes are asked for, since a list of one mode
// needs no distinction.
void TstHarDataUpdatable::presetList_data()
{
    QTest::addColumn<bool>("major");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<bool>("onlyWithChords");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("neither") << false << false << false << QStringList{};
    QTest::newRow("major") << true << false << false << QStringList{"Alpha", "Gamma"};
    QTest::newRow("minor with chords") << false << true << true << QStringList{"Beta"};
    QTest::newRow("both, named with the tonality")
        << true << true << false << QStringList{"Alpha (Major)", "Beta (Minor)", "Delta (Minor)", "Gamma (Major)"};
}

void TstHarDataUpdatable::presetList()
{
    QFETCH(bool, major);
    QFETCH(bool, minor);
    QFETCH(bool, onlyWithChords);
    QFETCH(QStringList, expected);

    THarDataUpdatable data;
    // Builds the presets in memory, so this test needs no database of its own.
    const auto add = [&data](int num, const char *name, int tonality, QList<int> chords) {
        auto preset = std::make_shared<THar_DBPresetChords>();
        preset->presetNum = num;
        preset->presetName.setSource(QString::fromLatin1(name), false);
        preset->tonality = tonality;
        preset->chordNums = chords;
        data.presets.append(preset);
    };
    // The presets go in out of alphabetical order, so the expected lists also prove the sorting by
    // name. Delta has no chords and drops out when only presets with chords are wanted. Epsilon
    // has a tonality that is neither major (1) nor minor (2), so no list may show it.
    add(1, "Gamma", 1, {1});
    add(2, "Delta", 2, {});
    add(3, "Alpha", 1, {1, 13});
    add(4, "Beta", 2, {1});
    add(5, "Epsilon", 3, {1});
    QCOMPARE(data.presetList(major, minor, onlyWithChords).texts(), expected);
}

// The tonality is named as the tonality table names it: major by its translated name, either
// minor as "Minor".
void TstHarDataUpdatable::presetListNamesTheTonalityInTheProgramLanguage()
{
    class Translator : public QTranslator
    {
    public:
        // The base class reports itself as empty until a translation file is loaded; this one
        // answers from code instead.
        bool isEmpty() const override { return false; }
        QString translate(const char *context, const char *sourceText, const char *, int) const override
        {
            // The context is compared as well as the text, so a name looked up under the wrong
            // context stays English and fails the test.
            if (qstrcmp(context, "c_tonality.tonality_name") == 0 && qstrcmp(sourceText, "Major") == 0)
                return QStringLiteral("Dur");
            if (qstrcmp(context, "TTonalityItem") == 0 && qstrcmp(sourceText, "Minor") == 0)
                return QStringLiteral("Moll");
            // A null string tells Qt that there is no translation here, and it goes on to the next
            // translator or the source text.
            return QString();
        }
    } translator;

    THarDataUpdatable data;
    // The number doubles as the tonality and the name is the same for both, so only the added
    // tonality tells the entries apart.
    for (int tonality : {1, 2}) {
        auto preset = std::make_shared<THar_DBPresetChords>();
        preset->presetNum = tonality;
        preset->presetName.setSource(QStringLiteral("Kadenz"), false);
        preset->tonality = tonality;
        data.presets.append(preset);
    }
    QCoreApplication::installTranslator(&translator);
    // Has the shared tonality table take its names again now that the translator is installed.
    TTonalityData::instance().retranslate();
    // The texts are kept and compared only after the clean-up. A failing QCOMPARE returns at once
    // and would otherwise leave the shared table with the German names for the later tests.
    const QStringList texts = data.presetList(true, true, false).texts();
    QCoreApplication::removeTranslator(&translator);
    TTonalityData::instance().retranslate();
    QCOMPARE(texts, (QStringList{"Kadenz (Dur)", "Kadenz (Moll)"}));
}

// The first argument is the number of a preset to pass over, so that a preset does not clash with
// itself; 0 passes over none. The result is a position in the list and not a preset number, with
// -1 for no match.
void TstHarDataUpdatable::findPresetByName()
{
    THarDataUpdatable data;
    const auto add = [&data](int num, const char *name, int tonality, bool deleted) {
        auto preset = std::make_shared<THar_DBPresetChords>();
        preset->presetNum = num;
        preset->presetName.setSource(QString::fromLatin1(name), false);
        preset->tonality = tonality;
        preset->setDeleted(deleted);
        data.presets.append(preset);
    };
    add(1, "Cadences", 1, false);
    add(2, "Cadences", 2, false);
    add(3, "Gone", 1, true);
    // The case of the letters does not matter. The match is the first preset, hence position 0.
    QCOMPARE(data.findPresetByName(0, QStringLiteral("CADENCES"), 1), 0);
    // The only preset with this name in tonality 1 is number 1 itself, which is passed over.
    QCOMPARE(data.findPresetByName(1, QStringLiteral("Cadences"), 1), -1);
    // The same name in the other tonality is a different preset: number 2, at position 1.
    QCOMPARE(data.findPresetByName(1, QStringLiteral("Cadences"), 2), 1);
    // A preset marked as deleted no longer blocks its name, although it is still in the list.
    QCOMPARE(data.findPresetByName(0, QStringLiteral("Gone"), 1), -1);
}

// Loading must not leave a supplied preset marked as modified, and a save without changes must not
// touch a row.
void TstHarDataUpdatable::savingNothingWritesNothing()
{
    const QSqlDatabase database = mDatabases.open(watchedDatabase);
    QVERIFY(database.isOpen());
    THarDataUpdatable data;
    TTaskResult result;
    QVERIFY(data.loadHarmonyData(result, database));
    QVERIFY(data.writeDB(result, database));
    QCOMPARE(writes(database), 0);
}

void TstHarDataUpdatable::nameChangeWritesOnlyThePresetRow()
{
    const QSqlDatabase database = mDatabases.open(watchedDatabase);
    QVERIFY(database.isOpen());
    THarDataUpdatable data;
    TTaskResult result;
    QVERIFY(data.loadHarmonyData(result, database));
    data.preset(1)->presetName.setSource(QStringLiteral("Renamed"), false);
    // A new name is marked by hand. A changed chord list needs no such call, as the tests further
    // down show.
    data.preset(1)->setModified();
    QVERIFY2(data.writeDB(result, database), qPrintable(result.fullMessage()));
    // Exactly one preset row. Rewriting the three chords of preset 1 would add three deletes and
    // three inserts and give 1006.
    QCOMPARE(writes(database), 1000);
    QCOMPARE(TPackagedTestDatabase::value(database, "SELECT PRESET_NAME FROM C_CHOPRO_PRESET WHERE PRESET_NUM = 1")
                 .toString(),
             QStringLiteral("Renamed"));
}

void TstHarDataUpdatable::newPresetIsCreatedAndReadBackInOrder()
{
    const QSqlDatabase database = mDatabases.open(watchedDatabase);
    QVERIFY(database.isOpen());
    THarDataUpdatable data;
    TTaskResult result;
    QVERIFY(data.loadHarmonyData(result, database));
    // Numbers for the user's own presets start at 1000000, well apart from the low numbers of the
    // supplied ones.
    const int num = THar_DBPresetChords::nextPresetNum(result, database);
    QVERIFY2(num >= 1000000, qPrintable(result.fullMessage()));
    auto preset = std::make_shared<THar_DBPresetChords>();
    preset->presetNum = num;
    preset->presetName.setSource(QStringLiteral("Mine"), true);
    preset->tonality = 2;
    // Deliberately out of order; the reload below must give 1, 10, 13.
    preset->chordNums = {13, 1, 10};
    preset->setInserted();
    preset->setModified();
    data.presets.append(preset);
    QVERIFY2(data.writeDB(result, database), qPrintable(result.fullMessage()));
    // The preset row, then one row per chord (the delete before them finds none).
    QCOMPARE(writes(database), 1000 + 3);
    // A successful save clears the mark, so the next one would not write the preset again.
    QVERIFY(!preset->modified());

    // A second object proves that the values come from the database and not from the preset still
    // held in memory.
    THarDataUpdatable reread;
    QVERIFY(reread.loadHarmonyData(result, database));
    const auto found = reread.preset(num);
    QVERIFY(found);
    QCOMPARE(found->chordNums, (QList<int>{1, 10, 13}));
    QCOMPARE(found->tonality, 2);
    QVERIFY(found->editable);
}

void TstHarDataUpdatable::emptiedChordListDeletesTheRows()
{
    const QSqlDatabase database = mDatabases.open(watchedDatabase);
    QVERIFY(database.isOpen());
    THarDataUpdatable data;
    TTaskResult result;
    QVERIFY(data.loadHarmonyData(result, database));
    // Only the list is changed, without setModified; the save has to notice the difference itself.
    data.preset(1)->chordNums.clear();
    QVERIFY(data.writeDB(result, database));
    // Its three rows deleted, none inserted, the preset row untouched.
    QCOMPARE(writes(database), 3);
    QCOMPARE(chordRows(database, 1), QString());
}

void TstHarDataUpdatable::copyMakesAnEditableCopy()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    THarDataUpdatable data;
    TTaskResult result;
    QVERIFY(data.loadHarmonyData(result, database));
    // The copy is made in the database, and the return value is the number of the new preset, from
    // the range of the user's own presets.
    const int copy = data.copyPreset(result, 5, database);
    QVERIFY2(copy >= 1000000, qPrintable(result.fullMessage()));
    QVERIFY(!data.preset(copy)); // the list shows the copy after a reload
    QVERIFY(data.loadHarmonyData(result, database));
    // Both presets are fetched after the reload, so the comparison uses what was just read.
    const auto original = data.preset(5);
    const auto copied = data.preset(copy);
    QVERIFY(copied);
    QCOMPARE(copied->chordNums, original->chordNums);
    QCOMPARE(copied->tonality, original->tonality);
    // The copy is editable even though the supplied original is not.
    QVERIFY(copied->editable);
    QCOMPARE(copied->presetName.source(), QStringLiteral("Copy of ") + original->presetName.source());
}

void TstHarDataUpdatable::deletedPresetTakesItsChordsAlong()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    THarDataUpdatable data;
    TTaskResult result;
    QVERIFY(data.loadHarmonyData(result, database));
    const qsizetype count = data.presets.size();
    // This only marks the preset. The rows and the entry in the list go when writeDB succeeds.
    data.preset(3)->setDeleted();
    QVERIFY2(data.writeDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(data.presets.size(), count - 1);
    QVERIFY(!data.preset(3));
    QCOMPARE(TPackagedTestDatabase::value(database, "SELECT COUNT(*) FROM C_CHOPRO_PRESET_CHORD WHERE PRESET_NUM = 3")
                 .toInt(),
             0);
}

void TstHarDataUpdatable::failedSaveRollsBackAndRetryWrites()
{
    const QSqlDatabase database = mDatabases.open(watchedDatabase);
    QVERIFY(database.isOpen());
    THarDataUpdatable data;
    TTaskResult result;
    QVERIFY(data.loadHarmonyData(result, database));
    // Preset 1 gets a valid list and preset 2 one that the trigger refuses. If the presets were
    // saved independently, the change to preset 1 could stay in the database.
    data.preset(1)->chordNums = {1, 4, 13};
    data.preset(2)->chordNums = {1, 999};
    QVERIFY(!data.writeDB(result, database));
    // The message must begin with the failed statement, including its two spaces at the end.
    QVERIFY2(result.message().startsWith(QLatin1String("insert into c_chopro_preset_chord  ")),
             qPrintable(result.message()));
    // Nothing of the attempt stays in the database, and both presets still need writing.
    QCOMPARE(chordRows(database, 1), QStringLiteral("1,10,13"));
    QVERIFY(data.preset(1)->modified());
    QVERIFY(data.preset(2)->modified());

    data.preset(2)->chordNums = {1, 13};
    // Removes the error of the first attempt, so that the result describes the retry alone.
    result.clear();
    QVERIFY2(data.writeDB(result, database), qPrintable(result.fullMessage()));
    // Preset 1 was not touched again after the failure, so this shows that its change was kept in
    // memory and written by the retry.
    QCOMPARE(chordRows(database, 1), QStringLiteral("1,4,13"));
    QCOMPARE(chordRows(database, 2), QStringLiteral("1,13"));
}

// The list may drop a deleted preset only once the whole save has succeeded. Here another preset
// makes the save fail.
void TstHarDataUpdatable::failedSaveKeepsTheDeletedPreset()
{
    const QSqlDatabase database = mDatabases.open(watchedDatabase);
    QVERIFY(database.isOpen());
    THarDataUpdatable data;
    TTaskResult result;
    QVERIFY(data.loadHarmonyData(result, database));
    const qsizetype count = data.presets.size();
    data.preset(4)->setDeleted();
    data.preset(2)->chordNums = {999};
    QVERIFY(!data.writeDB(result, database));
    QCOMPARE(data.presets.size(), count);
    // The mark must survive as well, because the retry depends on it to carry out the deletion.
    QVERIFY(data.preset(4) && data.preset(4)->deletedFlag());
    QCOMPARE(TPackagedTestDatabase::value(database, "SELECT COUNT(*) FROM C_CHOPRO_PRESET WHERE PRESET_NUM = 4").toInt(),
             1);

    data.preset(2)->chordNums = {1};
    result.clear();
    QVERIFY2(data.writeDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY(!data.preset(4));
    QCOMPARE(TPackagedTestDatabase::value(database, "SELECT COUNT(*) FROM C_CHOPRO_PRESET WHERE PRESET_NUM = 4").toInt(),
             0);
}

// A stored tonality of 0 is loaded as 1. The preset is marked as modified, so the correction
// reaches the database with the next save although the user changed nothing.
void TstHarDataUpdatable::unknownTonalityIsCorrected()
{
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("UPDATE C_CHOPRO_PRESET SET TONALITY = 0 WHERE PRESET_NUM = 2")});
    QVERIFY(database.isOpen());
    THarDataUpdatable data;
    TTaskResult result;
    QVERIFY(data.loadHarmonyData(result, database));
    QCOMPARE(data.preset(2)->tonality, 1);
    QVERIFY(data.preset(2)->modified());
    QVERIFY(data.writeDB(result, database));
    QCOMPARE(TPackagedTestDatabase::value(database, "SELECT TONALITY FROM C_CHOPRO_PRESET WHERE PRESET_NUM = 2").toInt(),
             1);
}

void TstHarDataUpdatable::databaseWithoutEditableColumn()
{
    // As an older database: the copy procedure came with the column.
    const QSqlDatabase database = mDatabases.open({QStringLiteral("DROP PROCEDURE PROC_HARMONY_PRESET_COPY"),
                                                   QStringLiteral("ALTER TABLE C_CHOPRO_PRESET DROP EDITABLE")});
    QVERIFY(database.isOpen());
    THarDataUpdatable data;
    TTaskResult result;
    QVERIFY(data.loadHarmonyData(result, database));
    // Without the column a preset counts as not editable, and loading does not fail.
    QVERIFY(!data.preset(1)->editable);
    data.preset(1)->presetName.setSource(QStringLiteral("Renamed"), false);
    data.preset(1)->setModified();
    // Saving must work without the column too, so the statement may not name it in this case.
    QVERIFY2(data.writeDB(result, database), qPrintable(result.fullMessage()));
}

// The core application it creates is also what the translator test installs its translator on.
QTEST_GUILESS_MAIN(TstHarDataUpdatable)
#include "tst_har_data_updatable.moc"

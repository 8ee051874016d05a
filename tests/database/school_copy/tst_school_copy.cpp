#include "database/database/school_copy.h"

#include "core/task_result.h"
#include "packaged_progression_levels.h"
#include "packaged_scoring_bands.h"
#include "packaged_test_database.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

using namespace TPackagedProgressionLevels;
using namespace TPackagedScoringBands;

namespace {

// A preset of the school's own (numbered as the editor numbers it) with four chords.
QStringList schoolPreset()
{
    QStringList statements{QStringLiteral("INSERT INTO C_CHOPRO_PRESET (PRESET_NUM, PRESET_NAME, TONALITY, EDITABLE) "
                                          "VALUES (1000000, 'School cadences', 1, 1)")};
    for (const int chord : {1, 4, 5, 10})
        statements << QStringLiteral("INSERT INTO C_CHOPRO_PRESET_CHORD (PRESET_NUM, CHORD_NUM) VALUES (1000000, %1)")
                          .arg(chord);
    return statements;
}

// A level of the school's own, in a syllabus of its own, with its keys.
QStringList schoolLevel()
{
    return {QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, EDITABLE, ENABLE_USERS, ENABLE_ADMIN, "
                           "DRILL_OPTIONS_NUM) VALUES (1000000, 'School syllabus', 1, 1, 1, 47)"),
            QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) "
                           "VALUES (1000000, 1000000, 111, 1, 'School keys')"),
            QStringLiteral("DELETE FROM L_KEY WHERE LEVEL_DEF_NUM = 1000000"),
            QStringLiteral("INSERT INTO L_KEY (LEVEL_DEF_NUM, TONALITY, ACCIDENTALS, SHARPS) VALUES (1000000, 1, 4, 1)"),
            QStringLiteral("INSERT INTO L_KEY (LEVEL_DEF_NUM, TONALITY, ACCIDENTALS, SHARPS) VALUES (1000000, 2, 4, 0)")};
}

const QString PresetChords =
    QStringLiteral("SELECT PRESET_NUM, CHORD_NUM FROM C_CHOPRO_PRESET_CHORD ORDER BY 1, 2");
const QString LevelKeys =
    QStringLiteral("SELECT LEVEL_DEF_NUM, TONALITY, ACCIDENTALS, SHARPS FROM L_KEY ORDER BY 1, 2, 3, 4");
const QString ClassNames = QStringLiteral("SELECT CLASS_NUM, CLASS_NAME FROM G_CLASS ORDER BY 1");
const QString SyllabusFlags = QStringLiteral("SELECT SYLLABUS_NUM, ADMIN_HIDDEN, SYLLABUS_NAME FROM G_SYLLABUS ORDER BY 1");

} // namespace

class TstSchoolCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void scoringBandsAreTheSchoolsOrTheBuilds_data();
    void scoringBandsAreTheSchoolsOrTheBuilds();
    void progressionLevelsMendedOrTheSchools_data();
    void progressionLevelsMendedOrTheSchools();
    void rowsOfItsOwn_data();
    void rowsOfItsOwn();
    void rowsFollowTheirOwner_data();
    void rowsFollowTheirOwner();
    void valuesWithoutPlaceAreNamed();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("school-copy")};
    QStringList mBuildBands;
};

void TstSchoolCopy::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mBuildBands = TPackagedTestDatabase::rows(mDatabases.open(), BandRows);
    QCOMPARE(mBuildBands.size(), 7);
}

void TstSchoolCopy::scoringBandsAreTheSchoolsOrTheBuilds_data()
{
    QTest::addColumn<QStringList>("bands");
    QTest::addColumn<bool>("becomeTheBuilds");

    QStringList ownText = EarlierBands;
    ownText[2] = QStringLiteral("60|74|Well done");
    QTest::newRow("the five an earlier build supplied") << EarlierBands << true;
    QTest::newRow("five with a text of the school's own") << ownText << false;
    QTest::newRow("three of the school's own ranges")
        << QStringList{QStringLiteral("0|49|Try again"), QStringLiteral("50|89|Good"), QStringLiteral("90|100|Excellent")}
        << false;
    QTest::newRow("nine of the school's own ranges")
        << QStringList{QStringLiteral("0|9|Start again"),   QStringLiteral("10|19|Keep going"),
                       QStringLiteral("20|39|Keep practising"), QStringLiteral("40|49|Nearly there"),
                       QStringLiteral("50|64|Pass"),        QStringLiteral("65|74|Fair"),
                       QStringLiteral("75|84|Good"),        QStringLiteral("85|99|Very good"),
                       QStringLiteral("100|100|Excellent")}
        << false;
}

// The bands make one whole: a school's own set comes over as it is, with none of the build's
// bands among it, and the set an earlier build supplied becomes the build's.
void TstSchoolCopy::scoringBandsAreTheSchoolsOrTheBuilds()
{
    QFETCH(QStringList, bands);
    QFETCH(bool, becomeTheBuilds);

    const QSqlDatabase school = mDatabases.open(bandStatements(bands));
    QVERIFY(school.isOpen());
    QCOMPARE(TPackagedTestDatabase::rows(school, BandRows), bands);
    const QSqlDatabase fresh = mDatabases.open();
    QVERIFY(fresh.isOpen());
    TTaskResult result;
    QStringList report;
    QStringList withoutPlace;
    QVERIFY2(TSchoolCopy::copy(result, school, fresh, report, withoutPlace), qPrintable(result.fullMessage()));
    QCOMPARE(TPackagedTestDatabase::rows(fresh, BandRows), becomeTheBuilds ? mBuildBands : bands);
}

void TstSchoolCopy::progressionLevelsMendedOrTheSchools_data()
{
    QTest::addColumn<QStringList>("statements"); // on the school's copy of the packaged database
    QTest::addColumn<QStringList>("v65Levels");  // levels of the basic topic with V65 after the copy
    QTest::addColumn<bool>("lengthsMended");

    const QStringList build = TPackagedTestDatabase::rows(mDatabases.open(), V65Levels);
    QVERIFY(build.contains(QStringLiteral("157002")));
    QStringList withoutOwn = build;
    withoutOwn.removeOne(QStringLiteral("157002"));
    QTest::newRow("the levels an earlier build supplied") << EarlierLevels << build << true;
    QTest::newRow("a copy of the level an earlier build supplied")
        << EarlierLevels + QStringList{copyOfAddingIiAndVi(1000001)} << build + QStringList{QStringLiteral("1000001")}
        << true;
    // A supplied level is the build's: a school edits a copy of it (the supplied syllabus is
    // not editable).
    QTest::newRow("chords and lengths changed in the supplied levels")
        << EarlierLevels
               + QStringList{QStringLiteral("INSERT INTO L_HARMONY_CHORD (LEVEL_DEF_NUM, TONALITY, CHORD_NUM) "
                                            "VALUES (157002, 1, 7)"),
                             QStringLiteral("UPDATE Z_ADVCHOPRO SET NUMBER_CHORD = 20")}
        << build << true;
}

// The school's level rows come over, and those still holding what an earlier build supplied
// are mended by the build: V65 in "Adding ii and vi" and its copies, 16 as the advanced levels'
// length in chords. Rows of the school's own stay as they are.
void TstSchoolCopy::progressionLevelsMendedOrTheSchools()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, v65Levels);
    QFETCH(bool, lengthsMended);

    const QSqlDatabase school = mDatabases.open(statements);
    QVERIFY(school.isOpen());
    const QStringList schoolLengths = TPackagedTestDatabase::rows(school, AdvancedLengths);
    const QSqlDatabase fresh = mDatabases.open();
    QVERIFY(fresh.isOpen());
    const QStringList buildLengths = TPackagedTestDatabase::rows(fresh, AdvancedLengths);
    QVERIFY(schoolLengths != buildLengths);
    TTaskResult result;
    QStringList report;
    QStringList withoutPlace;
    QVERIFY2(TSchoolCopy::copy(result, school, fresh, report, withoutPlace), qPrintable(result.fullMessage()));
    QCOMPARE(TPackagedTestDatabase::rows(fresh, V65Levels), v65Levels);
    QCOMPARE(TPackagedTestDatabase::rows(fresh, AdvancedLengths), lengthsMended ? buildLengths : schoolLengths);
}

void TstSchoolCopy::rowsOfItsOwn_data()
{
    QTest::addColumn<QStringList>("statements"); // on the school's copy of the packaged database
    QTest::addColumn<bool>("holds");

    QTest::newRow("the packaged database") << QStringList() << false;
    QTest::newRow("another version number") << QStringList{QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = 759")}
                                            << false;
    QTest::newRow("an empty table the build lacks")
        << QStringList{QStringLiteral("CREATE TABLE SCHOOL_NOTES (NOTE_NUM INTEGER)")} << false;
    QTest::newRow("a user") << QStringList{QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME) VALUES "
                                                          "(1100099, 0, 'kept')")}
                            << true;
    QTest::newRow("a supplied row changed")
        << QStringList{QStringLiteral("UPDATE G_SETTINGS SET REPORT_PAPER = 'A4'")} << true;
    QTest::newRow("a row in a table the build lacks")
        << QStringList{QStringLiteral("CREATE TABLE SCHOOL_NOTES (NOTE_NUM INTEGER)"),
                       QStringLiteral("INSERT INTO SCHOOL_NOTES (NOTE_NUM) VALUES (1)")}
        << true;
    QTest::newRow("a value in a column the build lacks")
        << QStringList{QStringLiteral("ALTER TABLE G_CLASS ADD SCHOOL_NOTE VARCHAR(20)"),
                       QStringLiteral("UPDATE G_CLASS SET SCHOOL_NOTE = 'Room 4'")}
        << true;
    QTest::newRow("a column the build lacks, empty")
        << QStringList{QStringLiteral("ALTER TABLE G_CLASS ADD SCHOOL_NOTE VARCHAR(20)")} << false;
    // What the engine stamps on the supplied rows differs from build to build.
    QTest::newRow("supplied rows stamped by another build")
        << QStringList{QStringLiteral("UPDATE G_CLASS SET CREATED = '2020-01-01 10:00:00'"),
                       QStringLiteral("UPDATE G_SYLLABUS SET CREATED = '2020-01-01 10:00:00'"),
                       QStringLiteral("UPDATE G_COURSE SET CREATED = '2020-01-01 10:00:00'")}
        << false;
    // The supplied content follows the build.
    QTest::newRow("a supplied level's rows of an earlier build")
        << QStringList{QStringLiteral("UPDATE L_KEY SET SHARPS = 1 - SHARPS WHERE LEVEL_DEF_NUM = 111003")} << false;
    QTest::newRow("a supplied preset's chords of an earlier build")
        << QStringList{QStringLiteral("UPDATE C_CHOPRO_PRESET_CHORD SET CHORD_NUM = 4 WHERE PRESET_NUM = 1 AND CHORD_NUM = 10")}
        << false;
    // A school's change to a supplied row that it may make is its own.
    QTest::newRow("a supplied syllabus hidden from the administration")
        << QStringList{QStringLiteral("UPDATE G_SYLLABUS SET ADMIN_HIDDEN = 1 WHERE SYLLABUS_NUM = 47")} << true;
}

// Whether replacing the school's database by the fresh one would lose anything.
void TstSchoolCopy::rowsOfItsOwn()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, holds);

    const QSqlDatabase school = mDatabases.open(statements);
    QVERIFY(school.isOpen());
    const QSqlDatabase fresh = mDatabases.open();
    QVERIFY(fresh.isOpen());
    TTaskResult result;
    bool found = !holds;
    QVERIFY2(TSchoolCopy::holdsRowsOfItsOwn(result, school, fresh, found), qPrintable(result.fullMessage()));
    QCOMPARE(found, holds);
}

void TstSchoolCopy::rowsFollowTheirOwner_data()
{
    QTest::addColumn<QStringList>("statements"); // on the school's copy of the packaged database
    QTest::addColumn<QStringList>("buildStatements"); // on the build's
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("schools"); // the school's rows after the copy, else the build's

    // The rows of tables without a primary key belong to a preset or a level: the school's
    // own stay, a supplied one's are the build's.
    QTest::newRow("a school's preset's chords") << schoolPreset() << QStringList() << PresetChords << true;
    QTest::newRow("a supplied preset's chords, of an earlier build")
        << schoolPreset() + QStringList{QStringLiteral("DELETE FROM C_CHOPRO_PRESET_CHORD WHERE PRESET_NUM = 1")}
        << QStringList() << PresetChords << false;
    QTest::newRow("a school's level's keys") << schoolLevel() << QStringList() << LevelKeys << true;
    QTest::newRow("a supplied level's keys, of an earlier build")
        << schoolLevel() + QStringList{QStringLiteral("DELETE FROM L_KEY WHERE LEVEL_DEF_NUM = 111003")} << QStringList() << LevelKeys
        << false;
    // A school's changes to supplied rows that it may make stay.
    QTest::newRow("a renamed supplied class")
        << QStringList{QStringLiteral("UPDATE G_CLASS SET CLASS_NAME = 'Year 7' WHERE CLASS_NUM = 1")} << QStringList() << ClassNames
        << true;
    QTest::newRow("a supplied syllabus hidden from the administration")
        << QStringList{QStringLiteral("UPDATE G_SYLLABUS SET ADMIN_HIDDEN = 1 WHERE SYLLABUS_NUM = 47")}
        << QStringList() << SyllabusFlags << true;
    QTest::newRow("a supplied syllabus renamed by an earlier build")
        << schoolPreset() + QStringList{QStringLiteral("UPDATE G_SYLLABUS SET SYLLABUS_NAME = 'Earlier' WHERE SYLLABUS_NUM = 47")}
        << QStringList() << SyllabusFlags << false;
    // A school's names of a chord are its own, for a supplied chord too.
    const QString chordNames = QStringLiteral("SELECT CHORD_NUM, CHORD_NAME_CLASSICAL, CHORD_NAME_JAZZ FROM C_CHORD_USER");
    QTest::newRow("a school's names of a supplied chord")
        << QStringList{QStringLiteral("INSERT INTO C_CHORD_USER (CHORD_NUM, CHORD_NAME_CLASSICAL, CHORD_NAME_JAZZ) "
                                      "VALUES (17, 'Tonic', 'Imaj')")}
        << QStringList{QStringLiteral("INSERT INTO C_CHORD_USER (CHORD_NUM, CHORD_NAME_CLASSICAL, CHORD_NAME_JAZZ) "
                                      "VALUES (17, 'I', 'I')")}
        << chordNames << true;
}

// What the school made comes over, in tables with and without a key; what the build supplies
// is the build's.
void TstSchoolCopy::rowsFollowTheirOwner()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, buildStatements);
    QFETCH(QString, query);
    QFETCH(bool, schools);

    const QSqlDatabase school = mDatabases.open(statements);
    QVERIFY(school.isOpen());
    const QStringList schoolRows = TPackagedTestDatabase::rows(school, query);
    const QSqlDatabase fresh = mDatabases.open(buildStatements);
    QVERIFY(fresh.isOpen());
    const QStringList buildRows = TPackagedTestDatabase::rows(fresh, query);
    QVERIFY(schoolRows != buildRows);
    TTaskResult result;
    QStringList report;
    QStringList withoutPlace;
    QVERIFY2(TSchoolCopy::copy(result, school, fresh, report, withoutPlace), qPrintable(result.fullMessage()));
    QCOMPARE(withoutPlace, QStringList());
    const QStringList after = TPackagedTestDatabase::rows(fresh, query);
    if (schools) {
        QCOMPARE(after, schoolRows);
        return;
    }
    // The build's rows, and beside them the school's own of the fixture.
    for (const QString &row : buildRows)
        QVERIFY2(after.contains(row), qPrintable(row));
    for (const QString &row : after)
        QVERIFY2(buildRows.contains(row) || row.startsWith(QLatin1String("1000000|")), qPrintable(row));
}

// Values in a column or a table the build no longer has are named, and told in a warning.
void TstSchoolCopy::valuesWithoutPlaceAreNamed()
{
    const QSqlDatabase school = mDatabases.open(
        {QStringLiteral("ALTER TABLE G_CLASS ADD SCHOOL_NOTE VARCHAR(20)"), QStringLiteral("UPDATE G_CLASS SET SCHOOL_NOTE = 'Room 4'"),
         QStringLiteral("ALTER TABLE G_CLASS ADD EMPTY_NOTE VARCHAR(20)"),
         QStringLiteral("CREATE TABLE SCHOOL_NOTES (NOTE_NUM INTEGER)"), QStringLiteral("INSERT INTO SCHOOL_NOTES VALUES (1)"),
         QStringLiteral("CREATE TABLE EMPTY_NOTES (NOTE_NUM INTEGER)")});
    QVERIFY(school.isOpen());
    const QSqlDatabase fresh = mDatabases.open();
    QVERIFY(fresh.isOpen());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No place .* \"G_CLASS.SCHOOL_NOTE\"")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No place .* \"SCHOOL_NOTES\"")));
    TTaskResult result;
    QStringList report;
    QStringList withoutPlace;
    QVERIFY2(TSchoolCopy::copy(result, school, fresh, report, withoutPlace), qPrintable(result.fullMessage()));
    QCOMPARE(withoutPlace, (QStringList{QStringLiteral("G_CLASS.SCHOOL_NOTE"), QStringLiteral("SCHOOL_NOTES")}));
}

QTEST_GUILESS_MAIN(TstSchoolCopy)
#include "tst_school_copy.moc"

#include "packaged_progression_levels.h"
#include "packaged_test_database.h"
#include "test_paths.h"

#include <QtTest/QTest>

using namespace TPackagedProgressionLevels;

class TstProgressionLevelMends : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void scriptMendsOnlyTheEarlierSuppliedRows_data();
    void scriptMendsOnlyTheEarlierSuppliedRows();
    void secondaryDominantsLeaveTheSuppliedLevels_data();
    void secondaryDominantsLeaveTheSuppliedLevels();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("progression-mends")};
    QStringList mBuildV65Levels;
    QStringList mBuildLengths;
    QStringList mBuildAdvancedLevels;
};

void TstProgressionLevelMends::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    mBuildV65Levels = TPackagedTestDatabase::rows(database, V65Levels);
    QVERIFY(mBuildV65Levels.contains(QStringLiteral("157002")));
    mBuildLengths = TPackagedTestDatabase::rows(database, AdvancedLengths);
    QVERIFY(!mBuildLengths.isEmpty());
    mBuildAdvancedLevels = TPackagedTestDatabase::rows(database, SecondaryDominantLevels);
}

void TstProgressionLevelMends::scriptMendsOnlyTheEarlierSuppliedRows_data()
{
    QTest::addColumn<QStringList>("statements");   // on a copy of the packaged database
    QTest::addColumn<QStringList>("v65Added");     // levels that gain V65, beside the build's
    QTest::addColumn<QStringList>("v65Missing");   // levels of the build's that stay without it
    QTest::addColumn<QStringList>("ownLengths");   // advanced length rows that stay as they are

    QTest::newRow("as supplied before") << EarlierLevels << QStringList() << QStringList() << QStringList();
    QTest::newRow("as the build supplies") << QStringList() << QStringList() << QStringList() << QStringList();
    QTest::newRow("a copy of the level as supplied before")
        << EarlierLevels + QStringList{copyOfAddingIiAndVi(1000001)} << QStringList{QStringLiteral("1000001")}
        << QStringList() << QStringList();
    QTest::newRow("a chord of the school's own beside those supplied")
        << EarlierLevels
               + QStringList{QStringLiteral("INSERT INTO L_HARMONY_CHORD (LEVEL_DEF_NUM, TONALITY, CHORD_NUM) "
                                            "VALUES (157002, 1, 7)")}
        << QStringList() << QStringList{QStringLiteral("157002")} << QStringList();
    QTest::newRow("a supplied chord taken out by the school")
        << EarlierLevels
               + QStringList{QStringLiteral("DELETE FROM L_HARMONY_CHORD WHERE LEVEL_DEF_NUM = 157002 AND TONALITY = 1 "
                                            "AND CHORD_NUM = 20")}
        << QStringList() << QStringList{QStringLiteral("157002")} << QStringList();
    QTest::newRow("a vocabulary of the school's own")
        << EarlierLevels
               + QStringList{QStringLiteral("UPDATE L_HARMONY_VOCAB SET VOCAB_NUM = 10003 WHERE LEVEL_DEF_NUM = 157002")}
        << QStringList() << QStringList{QStringLiteral("157002")} << QStringList();
    QTest::newRow("a second vocabulary beside the supplied one")
        << EarlierLevels
               + QStringList{QStringLiteral("INSERT INTO L_HARMONY_VOCAB (LEVEL_DEF_NUM, TONALITY, VOCAB_NUM) "
                                            "VALUES (157002, 1, 10038)")}
        << QStringList() << QStringList{QStringLiteral("157002")} << QStringList();
    QTest::newRow("an advanced level counted in chords")
        << EarlierLevels
               + QStringList{QStringLiteral("UPDATE Z_ADVCHOPRO SET LENGTH_BAR = 0 WHERE LEVEL_DEF_NUM = 158002")}
        << QStringList() << QStringList() << QStringList{QStringLiteral("158002|0|4")};
    QTest::newRow("a length in chords of the school's own")
        << EarlierLevels
               + QStringList{QStringLiteral("UPDATE Z_ADVCHOPRO SET NUMBER_CHORD = 20 WHERE LEVEL_DEF_NUM = 158003")}
        << QStringList() << QStringList() << QStringList{QStringLiteral("158003|1|20")};
}

// A level still holding the rows an earlier build supplied, or a copy of it, gets the build's;
// a level the school changed stays as it is, and a level already mended is not mended twice.
void TstProgressionLevelMends::scriptMendsOnlyTheEarlierSuppliedRows()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, v65Added);
    QFETCH(QStringList, v65Missing);
    QFETCH(QStringList, ownLengths);

    QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isOpen());
    QString error;
    QVERIFY2(TPackagedTestDatabase::runScript(database, kdTestPath(KD_PROGRESSION_MENDS_SCRIPT), &error), qPrintable(error));

    QStringList v65 = mBuildV65Levels;
    for (const QString &level : v65Missing)
        v65.removeOne(level);
    v65 += v65Added;
    std::sort(v65.begin(), v65.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    QCOMPARE(TPackagedTestDatabase::rows(database, V65Levels), v65);

    QStringList lengths = mBuildLengths;
    for (const QString &own : ownLengths) {
        for (QString &row : lengths) {
            if (row.section(u'|', 0, 0) == own.section(u'|', 0, 0))
                row = own;
        }
    }
    QCOMPARE(TPackagedTestDatabase::rows(database, AdvancedLengths), lengths);
}

void TstProgressionLevelMends::secondaryDominantsLeaveTheSuppliedLevels_data()
{
    QTest::addColumn<QStringList>("statements"); // on a copy of the packaged database
    QTest::addColumn<QStringList>("own");        // levels of the school's own beside the build's

    const QString copy = QStringLiteral("EXECUTE PROCEDURE PROC_LEVEL_COPY_TO_SYLLABUS(%1, 1, %2, 1000, 'Own')");
    QTest::newRow("as supplied before") << EarlierSecondaryDominantLevels << QStringList();
    QTest::newRow("as the build supplies") << QStringList() << QStringList();
    QTest::newRow("copies in a syllabus of the school's own")
        << EarlierSecondaryDominantLevels + QStringList{copy.arg(158001).arg(1000001), copy.arg(158005).arg(1000002)}
        << QStringList{QStringLiteral("1000001|1000|1|3|Progressions with V/V, V7/V and V65/V leading to the dominant, "
                                      "in major keys."),
                       QStringLiteral("1000002|1000|1|3|Secondary dominants and leading-note sevenths in major keys, the "
                                      "Neapolitan sixth and diminished sevenths in minor keys.")};
}

// "Secondary dominants", whose chords the advanced editor cannot hold, leaves the supplied
// syllabus with its rows kept; "Chromatic chords together" drops those chords and says what it
// holds. Levels of a syllabus of the school's own stay as they are.
void TstProgressionLevelMends::secondaryDominantsLeaveTheSuppliedLevels()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, own);

    QVERIFY(mBuildAdvancedLevels.contains(QStringLiteral(
        "158001|0|1|3|Progressions with V/V, V7/V and V65/V leading to the dominant, in major keys.")));
    QVERIFY(mBuildAdvancedLevels.contains(
        QStringLiteral("158005|47|4|0|The half-diminished leading-note seventh in major keys, the Neapolitan sixth and "
                       "the diminished leading-note seventh in minor keys.")));
    QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isOpen());
    QString error;
    QVERIFY2(TPackagedTestDatabase::runScript(database, kdTestPath(KD_SECONDARY_DOMINANT_MENDS_SCRIPT), &error),
             qPrintable(error));
    QCOMPARE(TPackagedTestDatabase::rows(database, SecondaryDominantLevels), mBuildAdvancedLevels + own);
}

QTEST_GUILESS_MAIN(TstProgressionLevelMends)
#include "tst_progression_level_mends.moc"

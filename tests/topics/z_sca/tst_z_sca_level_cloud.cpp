#include "topics/z_sca/z_sca_level.h"

#include "cloud_peer_fixture.h"
#include "content/theory_reference/scale.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int JazzScaleTopicNum = 115;
constexpr int LevelNum = 1000001;
const QString JazzScaleTable = QStringLiteral("Z_JAZSCA");

// The values mostly differ from those of a new level, so defaults cannot pass for a successful
// read. Scales go in as 19 then 5 but are expected as 5,19, and scale 7 belongs to level 1000002
// and must not appear. The level number is written out here, so it has to match LevelNum.
QStringList rowStatements()
{
    return {QStringLiteral("INSERT INTO Z_JAZSCA (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2, QUESTION_3, "
                           "IDENTIFY_HIDE_NOTATION, QUESTION_2_NOTES, CLEF_TREBLE, CLEF_BASS, SCALE_UP, SCALE_DOWN, "
                           "KEY_SHARP_2, KEY_FLAT_0, SHOW_KEY_SIGNATURE) VALUES (1000001, 1, 1, 0, 1, 4, 0, 1, 0, 1, "
                           "1, 0, 0)"),
            QStringLiteral("INSERT INTO L_SCALE (LEVEL_DEF_NUM, SCALE_NUM) VALUES (1000001, 19)"),
            QStringLiteral("INSERT INTO L_SCALE (LEVEL_DEF_NUM, SCALE_NUM) VALUES (1000001, 5)"),
            QStringLiteral("INSERT INTO L_SCALE (LEVEL_DEF_NUM, SCALE_NUM) VALUES (1000002, 7)"),
            QStringLiteral("INSERT INTO L_CONTROLLER (LEVEL_DEF_NUM, PIANO_CONTROLLER, SOLFEGE_CONTROLLER, "
                           "DISABLE_OTHER_ENTRY) VALUES (1000001, 1, 1, 1)")};
}

// The level as one text: question flags, hide flag, wrong notes, clefs, directions, key
// signatures, scales, controllers and validation.
QString readLevel(const QSqlDatabase &database)
{
    TZScaLevel level;
    TTaskResult result;
    // This helper returns a string, where the QVERIFY macros cannot be used, so a failed read
    // becomes a text that no expected level equals.
    if (!readTestLevel(database, level, LevelNum, JazzScaleTopicNum, JazzScaleTable, result))
        return QStringLiteral("error: ") + result.fullMessage();
    QString questions;
    for (const bool on : level.questionTypes)
        questions.append(on ? u'1' : u'0');
    QString sharps;
    QString flats;
    // The bound is inclusive because index 0 is the key without accidentals. The expected texts
    // therefore have eight digits for sharps and eight for flats.
    for (int i = 0; i <= TLevelKeySigs::MaxAccidentals; ++i) {
        sharps.append(level.keySigs.sharps[i] ? u'1' : u'0');
        flats.append(level.keySigs.flats[i] ? u'1' : u'0');
    }
    QString controllers;
    for (const bool on : level.controllers.controllers)
        controllers.append(on ? u'1' : u'0');
    QStringList scales;
    for (const int num : level.scales.scales.nums())
        scales.append(QString::number(num));
    return QStringLiteral("questions %1; hide %2; wrong %3; clefs %4%5%6%7; dirs %8%9%10; sharps %11; flats %12; "
                          "show %13; scales %14; controllers %15 disable %16; check '%17'")
        .arg(questions)
        .arg(level.identifyHideNotation)
        .arg(level.wrongNoteCount)
        .arg(level.clefs.treble)
        .arg(level.clefs.alto)
        .arg(level.clefs.tenor)
        .arg(level.clefs.bass)
        .arg(level.scales.scaleUp)
        .arg(level.scales.scaleDown)
        .arg(level.scales.scaleUpDown)
        .arg(sharps, flats)
        .arg(level.keySigs.showKeySignature)
        .arg(scales.join(u','), controllers)
        .arg(level.controllers.disableOtherEntry)
        .arg(level.check());
}

} // namespace

// Members are destroyed in reverse order of declaration, so the process goes before the transport
// settings, the authority and the folder its database file was placed in.
class TstZScaLevelCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sameLevelThroughTheService();

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-sca-local")};
};

void TstZScaLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    const QSqlDatabase local = mDatabases.open();
    QVERIFY(local.isOpen());
    TTaskResult result;
    QVERIFY2(TScaleData::instance()->readDB(result, local), qPrintable(result.fullMessage()));
    QString error;
    // An empty pointer means the start failed, with the reason left in error. Later code
    // dereferences mStandIn without asking again.
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZScaLevelCloud::cleanupTestCase()
{
    // Runs after the last test, while the temporary folder still exists.
    mStandIn.reset();
}

// A jazz-scale level read from the embedded database and through the cloud stand-in's
// answer to a batch request gives the same level.
void TstZScaLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("dev-sca-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local);
    // Compared with a literal first, since two reads failing alike would otherwise agree.
    // KEY_SHARP_2 gives the third digit of 10100000; the first comes from KEY_SHARP_0, which the
    // insert leaves to its default. Piano and solfege are the first and third controllers, hence
    // 10100.
    QCOMPARE(embedded, QStringLiteral("questions 110; hide 1; wrong 4; clefs 0001; dirs 010; sharps 10100000; flats "
                                      "00000000; show 0; scales 5,19; controllers 10100 disable 1; check ''"));
    QCOMPARE(readLevel(cloud), embedded);
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZScaLevelCloud)
#include "tst_z_sca_level_cloud.moc"

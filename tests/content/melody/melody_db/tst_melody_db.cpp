#include "../../schema_script.h"

#include "content/melody/mel_rhythm_frag_list.h"
#include "content/melody/melody_db.h"
#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "test_database.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlError>
#include <QtTest/QTest>

#include <memory>

class TstMelodyDb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void suppliedFragments();
    void unknownTimeSignatureIsNone();
    void failedReadGivesItsReason();

private:
    QSqlDatabase open(TTestDatabase &database, const QString &name);

    std::unique_ptr<TTestDatabase> mSupplied;
    QSqlDatabase mConnection;
};

QSqlDatabase TstMelodyDb::open(TTestDatabase &database, const QString &name)
{
    QSqlDatabase connection = TDatabase::addFirebirdConnection(name, database.hostName(), database.filePath(),
                                                               database.userName(), database.password(), 3050);
    connection.open();
    return connection;
}

void TstMelodyDb::initTestCase()
{
    QString error;
    mSupplied = std::make_unique<TTestDatabase>(TTestDatabase::Embedded, QStringLiteral("melody"));
    QVERIFY2(mSupplied->isValid(), qPrintable(mSupplied->errorText()));
    for (const char *script : {"/0310_time_signatures.sql", "/0312_melody_rhythms.sql"})
        QVERIFY2(runSchemaScript(*mSupplied, QStringLiteral(KD_SCHEMA_DIR) + QLatin1String(script), &error),
                 qPrintable(error));
    mConnection = open(*mSupplied, QStringLiteral("melody"));
    QVERIFY2(mConnection.isOpen(), qPrintable(mConnection.lastError().text()));
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, mConnection), qPrintable(result.fullMessage()));
}

void TstMelodyDb::cleanupTestCase()
{
    mConnection = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    mSupplied.reset();
}

void TstMelodyDb::suppliedFragments()
{
    TMel_RhythmFragList list;
    qint64 count = 5;
    QVERIFY(getMasterDB_rhythm(mConnection, list, count).isEmpty());
    QCOMPARE(count, qint64(5 + list.size()));
    QVERIFY(!list.empty());

    const QSet<int> metres{TTimeSigNS::ts24, TTimeSigNS::ts34, TTimeSigNS::ts44, TTimeSigNS::ts68};
    QHash<QString, QSet<int>> typesFor;
    int previous = 0;
    for (const auto &fragment : list) {
        const QString what = QString::number(fragment->melodyRhythmNum) + QLatin1Char(' ') + fragment->rhythm;
        QVERIFY2(fragment->melodyRhythmNum > previous, qPrintable(what));
        previous = fragment->melodyRhythmNum;
        QVERIFY2(metres.contains(fragment->timeSig), qPrintable(what));
        // The flags say what the rhythm holds: lower-case letters are rests, TTT a triplet.
        QCOMPARE(fragment->rest, fragment->rhythm.contains(QRegularExpression(QStringLiteral("[wmcqsdb]"))));
        QCOMPARE(fragment->tripletQuaver, fragment->rhythm.contains(QLatin1String("TTT")));
        if (fragment->rhythmType == TMel_RhythmFrag::AnacrusisStart) {
            // An anacrusis is one to three notes.
            const qsizetype notes = fragment->rhythm.count(QRegularExpression(QStringLiteral("[WMCQSDB]")));
            QVERIFY2(notes >= 1 && notes <= 3 && !fragment->rest && !fragment->tripletQuaver, qPrintable(what));
        }
        typesFor[QStringLiteral("%1/%2").arg(fragment->timeSig).arg(fragment->rhythmLevel)].insert(fragment->rhythmType);
    }
    // Every metre and level can make melodies with and without an anacrusis.
    QCOMPARE(typesFor.size(), 12);
    for (auto it = typesFor.cbegin(); it != typesFor.cend(); ++it)
        QVERIFY2(it.value() == (QSet<int>{1, 2, 3, 4}), qPrintable(it.key()));
}

void TstMelodyDb::unknownTimeSignatureIsNone()
{
    QString error;
    QVERIFY2(mSupplied->execute(QStringLiteral("INSERT INTO C_MELODY_RHYTHM (MELODY_RHYTHM_NUM, RHYTHM_TYPE, "
                                               "RHYTHM_LEVEL, RHYTHM, TIME_SIGNATURE) VALUES (9999, 4, 3, 'CCCC', 77)"),
                                &error),
             qPrintable(error));
    TMel_RhythmFragList list;
    qint64 count = 0;
    QVERIFY(getMasterDB_rhythm(mConnection, list, count).isEmpty());
    QCOMPARE(list.back()->melodyRhythmNum, 9999);
    QCOMPARE(list.back()->timeSig, int(TTimeSigNS::tsNone));
    QVERIFY(mSupplied->execute(QStringLiteral("DELETE FROM C_MELODY_RHYTHM WHERE MELODY_RHYTHM_NUM = 9999"), &error));
}

void TstMelodyDb::failedReadGivesItsReason()
{
    TTestDatabase empty(TTestDatabase::Embedded, QStringLiteral("no-melody"));
    QVERIFY2(empty.isValid(), qPrintable(empty.errorText()));
    QStringList texts;
    TMel_RhythmFragList list;
    qint64 count = 3;
    {
        QSqlDatabase connection = open(empty, QStringLiteral("no-melody"));
        QVERIFY(connection.isOpen());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("(?i)c_melody_rhythm")));
        texts = getMasterDB_rhythm(connection, list, count);
        connection.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("no-melody"));
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts[0].contains(QLatin1String("C_MELODY_RHYTHM"), Qt::CaseInsensitive));
    QVERIFY(list.empty());
    QCOMPARE(count, qint64(3));
}

QTEST_GUILESS_MAIN(TstMelodyDb)
#include "tst_melody_db.moc"

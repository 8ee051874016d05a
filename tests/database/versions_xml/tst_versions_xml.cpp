/*
 * Checks the reading of the versions file: parsing, the content range for a database version, the
 * download addresses for a content version, and the path of the file itself. All lookups work on
 * one sample document whose entries are partly incomplete, so the failure cases come from the same
 * text as the good ones.
 */
#include "database/dbupgrade/versions_xml.h"

#include <QtTest/QTest>

namespace {

// Holds a repeated version 760, a content that is no number at 761, no maximum at 762, and a
// content 5 that lacks url_win.
const QByteArray versions = R"(<program_info>
    <version db_version="760" content="3" content_upg_max="5"/>
    <version db_version="761" content="x" content_upg_max="5"/>
    <version db_version="762" content="4"/>
    <version db_version="760" content="9" content_upg_max="9"/>
    <content content_version="4"><url_win>https://u.invalid/4</url_win><url_win_db>https://u.invalid/db4</url_win_db></content>
    <content content_version="5"><url_win_db>https://u.invalid/db5</url_win_db></content>
</program_info>)";

} // namespace

class TstVersionsXml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsing_data();
    void parsing();
    void contentRange_data();
    void contentRange();
    void downloadUrls();
    void pathFollowsTheSupportAddress();
};

void TstVersionsXml::parsing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("parsed");

    QTest::newRow("versions file") << versions << true;
    QTest::newRow("other root") << QByteArray("<versions/>") << false;
    // The root has the right name but is never closed, so the XML parser rejects it.
    QTest::newRow("not XML") << QByteArray("<program_info>") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TstVersionsXml::parsing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, parsed);

    QDomDocument document;
    QCOMPARE(parseVersionsXml(document, content), parsed);
    // After a failed parse the document must not pass as a versions file either.
    QCOMPARE(versionsProgramInfo(document), parsed);
}

void TstVersionsXml::contentRange_data()
{
    QTest::addColumn<int>("dbVersion");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("content");
    QTest::addColumn<int>("contentMax");

    // The later 760 element with 9 and 9 must not win over the first one with 3 and 5.
    QTest::newRow("first element of the version") << 760 << true << 3 << 5;
    // An unreadable content voids the whole element: the maximum is reported as 0 although the
    // file gives 5.
    QTest::newRow("content not a number") << 761 << false << 0 << 0;
    QTest::newRow("no maximum") << 762 << true << 4 << 0;
    QTest::newRow("unknown version") << 759 << false << 0 << 0;
}

void TstVersionsXml::contentRange()
{
    QFETCH(int, dbVersion);
    QFETCH(bool, found);
    QFETCH(int, content);
    QFETCH(int, contentMax);

    QDomDocument document;
    QVERIFY(parseVersionsXml(document, versions));
    // A start value that no row expects, which proves that both outputs are written, to 0 when
    // nothing is found.
    int lowest = -7;
    int highest = -7;
    QCOMPARE(versionsContentRange(document, dbVersion, lowest, highest), found);
    QCOMPARE(lowest, content);
    QCOMPARE(highest, contentMax);
}

void TstVersionsXml::downloadUrls()
{
    QDomDocument document;
    QVERIFY(parseVersionsXml(document, versions));
    QCOMPARE(versionsDownloadUrl(document, 4, false), QStringLiteral("https://u.invalid/4"));
    QCOMPARE(versionsDownloadUrl(document, 4, true), QStringLiteral("https://u.invalid/db4"));
    // Without the update's address the entry counts as missing, whole database included.
    QCOMPARE(versionsDownloadUrl(document, 5, true), QString());
    QCOMPARE(versionsDownloadUrl(document, 6, false), QString());
}

void TstVersionsXml::pathFollowsTheSupportAddress()
{
    setSupportDownloadBase(QStringLiteral("https://support.example.org/downloads/"));
    QCOMPARE(versionsXmlPath(), QStringLiteral("https://support.example.org/downloads/versions.xml"));
    // The base address outlives the call that set it, so it is reset here; without one the path is
    // the bare file name.
    setSupportDownloadBase(QString());
    QCOMPARE(versionsXmlPath(), QStringLiteral("versions.xml"));
}

QTEST_GUILESS_MAIN(TstVersionsXml)
#include "tst_versions_xml.moc"

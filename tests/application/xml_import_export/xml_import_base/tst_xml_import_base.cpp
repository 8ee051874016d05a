// Reading an import file: an archive made by Info-ZIP's zip with the configured password, a
// plain document, and every failure with its text; the record kinds as the connected
// database sizes their names; and the titles of the kinds.

#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "application/xml_import_export/xml_export_archive.h"
#include "application/xml_import_export/xml_import_base.h"
#include "database/sql/sql_schema.h"
#include "packaged_database/packaged_test_database.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// Long enough that its archive is smaller than itself.
QByteArray document()
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KoldarCourse DBVersion=\"754\" "
                      "ContentVersion=\"3\">\n <G_COURSE COURSE_NUM=\"1000010\" COURSE_NAME=\"Zoë\">\n";
    for (int entry = 1; entry <= 100; ++entry)
        text += "  <G_COURSE_ENTRY COURSE_NUM=\"1000010\" ENTRY_NUM=\"" + QByteArray::number(entry) + "\"/>\n";
    return text + " </G_COURSE>\n</KoldarCourse>\n";
}

const QByteArray Document = document();

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An archive made by Info-ZIP's zip from files of the folder, with the password. The password
// is bytes, not text, so python3 hands it to zip as it is (read from stdin, never on a line
// of the test).
bool zipWith(const QString &folder, const QString &archive, const QByteArray &password, const QStringList &files)
{
    QProcess zip;
    zip.setWorkingDirectory(folder);
    const QString script = QStringLiteral("import subprocess, sys\n"
                                          "password = sys.stdin.buffer.read()\n"
                                          "sys.exit(subprocess.run(['zip', '-q', '-P', password] + sys.argv[1:]).returncode)\n");
    zip.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script, archive} + files);
    zip.write(password);
    zip.closeWriteChannel();
    return zip.waitForFinished(30000) && zip.exitStatus() == QProcess::NormalExit && zip.exitCode() == 0;
}

} // namespace

class TstXmlImportBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void loadFileReadsInfoZipArchivesAndPlainDocuments_data();
    void loadFileReadsInfoZipArchivesAndPlainDocuments();
    void loadFileFailures_data();
    void loadFileFailures();
    void documentsPastTheBoundsAreRefused_data();
    void documentsPastTheBoundsAreRefused();
    void archivesPastTheBoundsOnValuesAndMemoryAreRefused_data();
    void archivesPastTheBoundsOnValuesAndMemoryAreRefused();
    void everyWrongPasswordIsRefused();
    void recordKindsTakeTheirNameLengthsFromTheDatabase();
    void titles_data();
    void titles();

private:
    // The password as the settings hold it: never a literal of the tests either.
    QByteArray password() const { return TProgramBuildSettings::builtIn().exportArchivePasswordBytes(); }

    QTemporaryDir mFolder;
    TPackagedTestDatabase mPackaged{QStringLiteral("xml-import-base")};
    QSqlDatabase mDatabase;
};

void TstXmlImportBase::initTestCase()
{
    QVERIFY(mFolder.isValid());
    for (const char *tool : {"zip", "python3"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 is not installed (tools/packages.txt)").arg(QLatin1String(tool))));
    }
    QCOMPARE(password().size(), 40);
    QVERIFY(!password().contains('\0'));
    mDatabase = mPackaged.open();
    QVERIFY(mDatabase.isOpen());
    QVERIFY(writeFile(mFolder.filePath(QStringLiteral("KoldarExport.xml")), Document));
    QVERIFY(writeFile(mFolder.filePath(QStringLiteral("other.xml")), Document));
}

void TstXmlImportBase::init()
{
    const TProgramSettings defaults;
    TProgramSettings::instance()->mImportFileMaxBytes = defaults.mImportFileMaxBytes;
    TProgramSettings::instance()->mImportElementsMax = defaults.mImportElementsMax;
    TProgramSettings::instance()->mImportDepthMax = defaults.mImportDepthMax;
    TProgramSettings::instance()->mImportValueMaxBytes = defaults.mImportValueMaxBytes;
    TProgramSettings::instance()->mImportElementAttributesMax = defaults.mImportElementAttributesMax;
    TProgramSettings::instance()->mImportMemoryMaxBytes = defaults.mImportMemoryMaxBytes;
}

void TstXmlImportBase::loadFileReadsInfoZipArchivesAndPlainDocuments_data()
{
    QTest::addColumn<bool>("archive");
    QTest::newRow("archive") << true;
    QTest::newRow("plain document") << false;
}

void TstXmlImportBase::loadFileReadsInfoZipArchivesAndPlainDocuments()
{
    QFETCH(bool, archive);
    QString path = mFolder.filePath(QStringLiteral("KoldarExport.xml"));
    if (archive) {
        path = mFolder.filePath(QStringLiteral("made-by-zip.zentoria"));
        QFile::remove(path);
        QVERIFY(zipWith(mFolder.path(), path, password(), {QStringLiteral("KoldarExport.xml")}));
    }
    TXmlImportBase base(mDatabase, 754, 3);
    QSignalSpy messages(&base, &TXmlImportBase::message);
    QCOMPARE(base.loadFile(path), QString());
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.constFirst().constFirst().toString(), QStringLiteral("Loading file..."));
    const QDomElement root = base.document().documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("KoldarCourse"));
    QCOMPARE(root.attribute(QStringLiteral("DBVersion")), QStringLiteral("754"));
    QCOMPARE(root.firstChildElement().attribute(QStringLiteral("COURSE_NAME")), QStringLiteral("Zoë"));
}

void TstXmlImportBase::loadFileFailures_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("zipEntry");     // an archive of this file, else the content as it is
    QTest::addColumn<QByteArray>("zipPassword"); // empty: the configured one
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("expected");       // the start of the text

    const qint64 big = 256 * 1024 * 1024;
    QTest::newRow("missing file") << QStringLiteral("missing.zentoria") << QByteArray() << QString() << QByteArray()
                                  << big << QStringLiteral("Unable to open file");
    QTest::newRow("empty file") << QStringLiteral("empty.zentoria") << QByteArray("") << QString() << QByteArray()
                                << big << QStringLiteral("Unable to parse XML");
    QTest::newRow("not XML") << QStringLiteral("text.zentoria") << QByteArray("<KoldarCourse><unclosed>")
                             << QString() << QByteArray() << big << QStringLiteral("Unable to parse XML");
    QTest::newRow("document type") << QStringLiteral("doctype.zentoria")
                                   << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaa\">]>"
                                                 "<KoldarCourse x=\"&a;\"/>")
                                   << QString() << QByteArray() << big << QStringLiteral("Unable to parse XML");
    // The export writes UTF-8 only; in other encodings the bounds could not find the markup.
    const QString utf16 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><KoldarCourse DBVersion=\"754\"/>");
    QTest::newRow("UTF-16 document")
        << QStringLiteral("utf16.zentoria")
        << (QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2))
        << QString() << QByteArray() << big << QStringLiteral("Unable to parse XML");
    // <KoldarCourse DBVersion="754"/> in EBCDIC, which the parser reads.
    QTest::newRow("declared in EBCDIC")
        << QStringLiteral("ebcdic.zentoria")
        << QByteArray("<?xml version=\"1.0\" encoding=\"IBM037\"?>\x4c\xd2\x96\x93\x84\x81\x99\xc3\x96\xa4\x99\xa2\x85"
                      "\x40\xc4\xc2\xe5\x85\x99\xa2\x89\x96\x95\x7e\x7f\xf7\xf5\xf4\x7f\x61\x6e")
        << QString() << QByteArray() << big << QStringLiteral("Unable to parse XML");
    QTest::newRow("declared in Latin-1")
        << QStringLiteral("latin1.zentoria")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><KoldarCourse DBVersion=\"754\"/>") << QString()
        << QByteArray() << big << QStringLiteral("Unable to parse XML");
    QTest::newRow("not a zip") << QStringLiteral("pk.zentoria") << QByteArray("PK not really a zip") << QString()
                               << QByteArray() << big << QStringLiteral("Unable to open zip file. Zip error ");
    QTest::newRow("no export entry") << QStringLiteral("other.zentoria") << QByteArray() << QStringLiteral("other.xml")
                                     << QByteArray() << big
                                     << QStringLiteral("Unable to set current file in zip. Zip error ");
    QTest::newRow("wrong password") << QStringLiteral("wrong.zentoria") << QByteArray()
                                    << QStringLiteral("KoldarExport.xml") << QByteArray("not the password") << big
                                    << QStringLiteral("Unable to open compressed export file. Zip error ");
    QTest::newRow("file over the limit") << QStringLiteral("large.zentoria") << Document << QString() << QByteArray()
                                         << qint64(Document.size() - 1)
                                         << QStringLiteral("The file is larger than %1 bytes, the most the import reads "
                                                           "(the setting import_file_max_bytes).")
                                                .arg(Document.size() - 1);
    QTest::newRow("entry over the limit") << QStringLiteral("unpacked.zentoria") << QByteArray()
                                          << QStringLiteral("KoldarExport.xml") << QByteArray() << qint64(Document.size() - 1)
                                          << QStringLiteral("The export document is larger than %1 bytes, the most "
                                                            "the import reads (the setting import_file_max_bytes).")
                                                 .arg(Document.size() - 1);
}

void TstXmlImportBase::loadFileFailures()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, zipEntry);
    QFETCH(QByteArray, zipPassword);
    QFETCH(qint64, limit);
    QFETCH(QString, expected);

    const QString path = mFolder.filePath(fileName);
    QFile::remove(path);
    if (!zipEntry.isEmpty())
        QVERIFY(zipWith(mFolder.path(), path, zipPassword.isEmpty() ? password() : zipPassword, {zipEntry}));
    else if (!content.isNull())
        QVERIFY(writeFile(path, content));
    TProgramSettings::instance()->mImportFileMaxBytes = limit;

    TXmlImportBase base(mDatabase, 754, 3);
    // A failure leaves the document as it was.
    QVERIFY(base.document().setContent(QByteArray("<Before/>")));
    const QString error = base.loadFile(path);
    QVERIFY2(error.startsWith(expected), qPrintable(error));
    QCOMPARE(base.document().documentElement().tagName(), QStringLiteral("Before"));
}

void TstXmlImportBase::documentsPastTheBoundsAreRefused_data()
{
    QTest::addColumn<bool>("archive");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("elements"); // the limits; 0: the settings' own
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("expected"); // the start of the text; empty: loaded

    // The document holds 102 elements, nested 3 deep.
    for (const bool archive : {false, true}) {
        const char *kind = archive ? "archive" : "plain document";
        QTest::addRow("%s within the limits", kind) << archive << Document << qint64(102) << 3 << QString();
        QTest::addRow("%s with more elements than allowed", kind)
            << archive << Document << qint64(101) << 3
            << QStringLiteral("The document has more than 101 elements, the most the import reads");
        QTest::addRow("%s nested deeper than allowed", kind)
            << archive << Document << qint64(102) << 2
            << QStringLiteral("The document nests elements deeper than 2 levels, the most the import reads");
    }
    // Empty elements, each a few bytes that parse to some hundred: past the settings' own
    // limit long before the size limit.
    QByteArray empty = "<?xml version=\"1.0\"?>\n<KoldarCourse DBVersion=\"754\" ContentVersion=\"3\">";
    empty += QByteArray("<a/>").repeated(2500000);
    empty += "</KoldarCourse>";
    QTest::newRow("archive of 10 MB of empty elements") << true << empty << qint64(0) << 0
                                                        << QStringLiteral("The document has more than 1000000 elements");
    QTest::newRow("nested elements") << false << QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300)
                                     << qint64(0) << 0
                                     << QStringLiteral("The document nests elements deeper than 256 levels");
}

// A document past a bound on what it builds once parsed is refused with the limit named,
// before it is parsed (an archive's before the rest of it is unpacked).
void TstXmlImportBase::documentsPastTheBoundsAreRefused()
{
    QFETCH(bool, archive);
    QFETCH(QByteArray, content);
    QFETCH(qint64, elements);
    QFETCH(int, depth);
    QFETCH(QString, expected);

    if (elements > 0)
        TProgramSettings::instance()->mImportElementsMax = elements;
    if (depth > 0)
        TProgramSettings::instance()->mImportDepthMax = depth;
    QByteArray bytes = content;
    if (archive)
        QCOMPARE(TXmlExportArchive::write(content, bytes), QString());
    const QString path = mFolder.filePath(QStringLiteral("bounded.zentoria"));
    QVERIFY(writeFile(path, bytes));
    TXmlImportBase base(mDatabase, 754, 3);
    QVERIFY(base.document().setContent(QByteArray("<Before/>")));
    const QString error = base.loadFile(path);
    if (expected.isEmpty()) {
        QCOMPARE(error, QString());
        QCOMPARE(base.document().documentElement().tagName(), QStringLiteral("KoldarCourse"));
    } else {
        QVERIFY2(error.startsWith(expected), qPrintable(error));
        QCOMPARE(base.document().documentElement().tagName(), QStringLiteral("Before"));
    }
}

void TstXmlImportBase::archivesPastTheBoundsOnValuesAndMemoryAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected"); // the whole text; empty: loaded

    // Archives as another school's could be, of a few hundred kilobytes to a few megabytes,
    // each under the settings' own limit on the document's bytes and elements.
    QTest::newRow("one text of 250 MiB")
        << QStringLiteral("text")
        << QStringLiteral("The document holds a value or text of more than 16777216 bytes, the most the import reads "
                          "(the setting import_value_max_bytes).");
    QTest::newRow("one attribute of 250 MiB")
        << QStringLiteral("attribute")
        << QStringLiteral("The document holds a value or text of more than 16777216 bytes, the most the import reads "
                          "(the setting import_value_max_bytes).");
    QTest::newRow("900,000 elements with attributes of 250 characters")
        << QStringLiteral("elements")
        << QStringLiteral("The document would take more than 1073741824 bytes of memory once read, the most the "
                          "import uses (the setting import_memory_max_bytes).");
    QTest::newRow("one element with 2,000,000 attributes")
        << QStringLiteral("attributes")
        << QStringLiteral("An element of the document has more than 1000 attributes, the most the import reads (the "
                          "setting import_element_attributes_max).");
    // Archives the tokeniser reads otherwise than a scan of their bytes would: text of blanks
    // only between the elements, a document type declaration inside the root element, and a
    // comment opened as "<!--->", which does not close it, holding instructions.
    QTest::newRow("240 MiB of blanks in runs of 15 MiB between elements")
        << QStringLiteral("blanks")
        << QStringLiteral("The document would take more than 1073741824 bytes of memory once read, the most the "
                          "import uses (the setting import_memory_max_bytes).");
    QTest::newRow("a document type declaration inside the root element, then 250 MiB")
        << QStringLiteral("doctype") << QStringLiteral("Unable to parse XML");
    for (const int mebibytes : {144, 32}) {
        QTest::addRow("a comment of %d MiB opened as <!---> holding instructions", mebibytes)
            << QStringLiteral("comment %1").arg(mebibytes)
            << QStringLiteral("The document holds a value or text of more than 16777216 bytes, the most the import "
                              "reads (the setting import_value_max_bytes).");
    }
    // What is within the bounds still loads: a value of the largest media item in Base64 and an
    // element of every column of a wide table.
    QTest::newRow("media item of 10 MiB in Base64") << QStringLiteral("media") << QString();
    QTest::newRow("element of 1000 attributes") << QStringLiteral("wide") << QString();
}

// What the parsed document of an archive would build is bounded before it is built: a value
// past its bound is refused before it is held whole, an element of too many attributes
// before the parser compares them, and a document whose parsed form would take too much
// memory before it is parsed.
void TstXmlImportBase::archivesPastTheBoundsOnValuesAndMemoryAreRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);

    QByteArray document = "<?xml version=\"1.0\"?>\n<KoldarCourse DBVersion=\"754\" ContentVersion=\"3\">";
    if (kind == QLatin1String("text")) {
        document += "<G_COURSE>" + QByteArray(250 * 1024 * 1024, 'x') + "</G_COURSE>";
    } else if (kind == QLatin1String("attribute")) {
        document += "<G_COURSE COURSE_DESC=\"" + QByteArray(250 * 1024 * 1024, 'x') + "\"/>";
    } else if (kind == QLatin1String("elements")) {
        const QByteArray element = "<G_COURSE COURSE_DESC=\"" + QByteArray(250, 'x') + "\"/>\n";
        document += element.repeated(900000);
    } else if (kind == QLatin1String("attributes")) {
        document += "<G_COURSE";
        for (int attribute = 0; attribute < 2000000; ++attribute)
            document += " A" + QByteArray::number(attribute) + "=\"\"";
        document += "/>";
    } else if (kind == QLatin1String("blanks")) {
        for (int run = 0; run < 16; ++run)
            document += "<G_COURSE/>" + QByteArray(15 * 1024 * 1024, ' ');
    } else if (kind == QLatin1String("doctype")) {
        document += "<!DOCTYPE x>" + QByteArray(250 * 1024 * 1024, 'x');
    } else if (kind.startsWith(QLatin1String("comment"))) {
        // Instructions every 8 MiB, so that no stretch between them is past the bound on a value.
        document += "<!--->";
        for (int mebibytes = 0; mebibytes < kind.section(QLatin1Char(' '), 1).toInt(); mebibytes += 8)
            document += QByteArray(8 * 1024 * 1024, 'x') + "<?p?>";
        document += "-->";
    } else if (kind == QLatin1String("media")) {
        QByteArray media(10 * 1024 * 1024, '\0');
        for (qsizetype i = 0; i < media.size(); ++i)
            media[i] = char((i * 7919) >> 3);
        document += "<FILE_BLOBS><C_CONTENT_FILE_DATA UUID=\"x\" FILE_BLOB=\"" + media.toBase64()
            + "\"/></FILE_BLOBS>";
    } else {
        document += "<G_COURSE";
        for (int attribute = 0; attribute < 1000; ++attribute)
            document += " A" + QByteArray::number(attribute) + "=\"" + QByteArray::number(attribute) + "\"";
        document += "/>";
    }
    document += "</KoldarCourse>";
    QVERIFY(document.size() < TProgramSettings::instance()->mImportFileMaxBytes);
    QByteArray archive;
    QCOMPARE(TXmlExportArchive::write(document, archive), QString());
    document.clear();
    // A document type is refused at once: before the rest of the archive is unpacked, where
    // a damaged byte near its end would show.
    if (kind == QLatin1String("doctype"))
        archive[archive.size() - 200] = char(archive.at(archive.size() - 200) ^ 0x55);
    const QString path = mFolder.filePath(QStringLiteral("other school.zentoria"));
    QVERIFY(writeFile(path, archive));

    TXmlImportBase base(mDatabase, 754, 3);
    QVERIFY(base.document().setContent(QByteArray("<Before/>")));
    const QString error = base.loadFile(path);
    QCOMPARE(error, expected);
    QCOMPARE(base.document().documentElement().tagName(),
             expected.isEmpty() ? QStringLiteral("KoldarCourse") : QStringLiteral("Before"));
}

// Archives of the document under many wrong passwords: the archive format checks no
// password, so each one decrypts to other bytes, which now and then inflate without error to
// a short document. Every one is refused as an archive that cannot be opened, and none is
// handed on as a document.
void TstXmlImportBase::everyWrongPasswordIsRefused()
{
    const TProgramBuildSettings program = TProgramBuildSettings::current();
    const auto restore = qScopeGuard([program] { TProgramBuildSettings::setCurrent(program); });
    QList<QByteArray> archives;
    for (int attempt = 0; attempt < 3000; ++attempt) {
        TProgramBuildSettings other = program;
        other.exportArchivePassword = QString::fromLatin1(QByteArray("not the password ").append(QByteArray::number(attempt)).toBase64());
        TProgramBuildSettings::setCurrent(other);
        QByteArray archive;
        QCOMPARE(TXmlExportArchive::write(Document, archive), QString());
        archives.append(archive);
    }
    TProgramBuildSettings::setCurrent(program);
    for (const QByteArray &archive : std::as_const(archives)) {
        QByteArray document;
        const QString error = TXmlExportArchive::read(archive, 0, document);
        QVERIFY2(error.startsWith(QLatin1String("Unable to open compressed export file. Zip error ")),
                 qPrintable(error + QStringLiteral(" / ") + QString::fromLatin1(document.left(40).toHex())));
        QVERIFY(document.isEmpty());
    }
    // The right password still reads the document back.
    QByteArray archive;
    QCOMPARE(TXmlExportArchive::write(Document, archive), QString());
    QByteArray document;
    QCOMPARE(TXmlExportArchive::read(archive, 0, document), QString());
    QCOMPARE(document, Document);
}

void TstXmlImportBase::recordKindsTakeTheirNameLengthsFromTheDatabase()
{
    TXmlImportBase base(mDatabase, 754, 3);
    const TXmlImportBase::TableInfo course = base.tableInfo(QStringLiteral("G_COURSE"));
    QCOMPARE(course.keyColumn, QStringLiteral("COURSE_NUM"));
    QCOMPARE(course.nameColumn, QStringLiteral("COURSE_NAME"));
    QCOMPARE(course.nameLength,
             TSqlSchema::fieldLength(mDatabase, QStringLiteral("G_COURSE"), QStringLiteral("COURSE_NAME"), true));
    QVERIFY(course.nameLength > 0);
    // Kinds without a name column have no length; an unknown tag has an empty kind.
    QCOMPARE(base.tableInfo(QStringLiteral("EXTRACT_TAGS")).nameLength, 0);
    const TXmlImportBase::TableInfo unknown = base.tableInfo(QStringLiteral("Z_INT"));
    QVERIFY(unknown.table.isEmpty() && unknown.keyColumn.isEmpty() && unknown.displayName.isEmpty());
    QCOMPARE(base.tableDisplayName(QStringLiteral("C_CONTENT_FILE")), QStringLiteral("Library item"));
}

void TstXmlImportBase::titles_data()
{
    QTest::addColumn<QString>("rootName");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::newRow("course") << QStringLiteral("KoldarCourse") << 0 << QStringLiteral("Course");
    QTest::newRow("library file") << QStringLiteral("KoldarLibraryFile") << 1 << QStringLiteral("Library item");
    QTest::newRow("test") << QStringLiteral("KoldarTest") << 4 << QStringLiteral("Test");
    QTest::newRow("other") << QStringLiteral("KoldarOther") << 5 << QStringLiteral("Other");
    QTest::newRow("unknown") << QStringLiteral("KoldarLesson") << 6 << QStringLiteral("Unknown");
    QTest::newRow("below the kinds") << QStringLiteral("G_COURSE") << -1 << QStringLiteral("Unknown");
}

void TstXmlImportBase::titles()
{
    QFETCH(QString, rootName);
    QFETCH(int, type);
    QFETCH(QString, title);
    QCOMPARE(TXmlImportBase::groupTitle(rootName), title);
    QCOMPARE(TXmlImportBase::typeTitle(type), title);
}

QTEST_GUILESS_MAIN(TstXmlImportBase)
#include "tst_xml_import_base.moc"

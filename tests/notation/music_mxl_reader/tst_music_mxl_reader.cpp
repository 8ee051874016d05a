/*
 * Feeds zipped MusicXML to TNotationScore and compares the returned string, which is empty on
 * success and an error text otherwise. The archives are mostly built in memory by zipped(), with
 * container() supplying the entry whose first rootfile names the score document. Loading therefore
 * goes from the zip directory to container.xml and on to the document, and the tests break that
 * path at each stage. The same data is also sent through LoadData() and through a file, which must
 * behave like the load from a device.
 */
#include "../music_xml_reader/music_xml_test_file.h"
#include "../zip_archive.h"

#include "notation/model/notation_score.h"
#include "notation/music_xml/music_mxl_reader.h"
#include "notation/part/notation_part.h"
#include "test_paths.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>


namespace {

const TKey kNoKey(TTonalityNS::tonNone, 0, true);

// Two named parts let a test tell from the count and from the second name that the document was
// read to its end.
const QByteArray kScore = "<?xml version=\"1.0\"?>\n<score-partwise version=\"3.0\"><part-list>"
                          "<score-part id=\"P1\"><part-name>Flute</part-name></score-part>"
                          "<score-part id=\"P2\"><part-name>Cello</part-name></score-part>"
                          "</part-list><part id=\"P1\"><measure number=\"1\"/></part>"
                          "<part id=\"P2\"><measure number=\"1\"/></part></score-partwise>\n";

// The argument is inserted as it stands, so it may hold no rootfile element, one or several.
QByteArray container(const QByteArray &rootfile)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<container><rootfiles>" + rootfile
        + "</rootfiles></container>\n";
}

using Entries = TZipEntries;

// A zip archive of the entries, in memory.
QByteArray zipped(const Entries &entries)
{
    return zipArchive(entries);
}

// The archive with the first byte of the named entry's compressed data replaced: 0xff opens
// a deflate block of the reserved type, which the inflater refuses at once.
QByteArray damagedEntry(const QByteArray &archive, const QByteArray &name)
{
    QByteArray damaged = archive;
    qsizetype header = 0;
    // Looks for the signature that starts each local file header. The same four bytes may turn up
    // inside compressed data, and the name comparison below sorts such hits out.
    while ((header = damaged.indexOf("PK\x03\x04", header)) >= 0) {
        // Reads a 16-bit little-endian number from the header: the bytes 09 00 give 9. The quint8
        // casts keep bytes of 0x80 and above from turning negative.
        const auto field = [&](int offset) {
            return int(quint8(damaged.at(header + offset))) | int(quint8(damaged.at(header + offset + 1))) << 8;
        };
        const int nameLength = field(26);
        if (damaged.mid(header + 30, nameLength) == name) {
            // The fixed header is 30 bytes long, followed by the name (length at offset 26) and
            // the extra field (length at offset 28). For score.xml without an extra field the data
            // starts at 30 + 9 = 39. The central directory stays as it was, so the entry is still
            // found.
            damaged[header + 30 + nameLength + field(28)] = char(0xff);
            return damaged;
        }
        // Steps past this signature, otherwise the search would find the same header again.
        header += 4;
    }
    // Empty when no entry has that name, which the calling test catches with its isEmpty() check.
    return QByteArray();
}

// A file that cannot be opened gives an empty array, so a missing test file shows up in the same
// isEmpty() check.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString mxlLoad(TNotationScore &score, const QByteArray &archive)
{
    QBuffer buffer;
    buffer.setData(archive);
    // The buffer is handed over unopened; opening it is left to the loader.
    return score.MusicXmlMxlLoad(&buffer, kNoKey);
}

} // namespace

class tst_MusicMxlReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void containerLeadsToTheDocument_data();
    void containerLeadsToTheDocument();
    void failures_data();
    void failures();
    void documentErrorsPassThrough();
    void damagedDocumentData_data();
    void damagedDocumentData();
    void tooManyEntries();
    void oversizedDocument();
    void fileAndLoadDataRoads();
};

void tst_MusicMxlReader::containerLeadsToTheDocument_data()
{
    QTest::addColumn<QByteArray>("archive");

    QTest::newRow("MusicXML media type")
        << zipped({{"META-INF/container.xml",
                    container("<rootfile full-path=\"score.xml\" media-type=\"application/vnd.recordare.musicxml+xml\"/>")},
                   {"score.xml", kScore}});
    // full-path counts from the root of the archive, so the document may lie in a folder.
    QTest::newRow("no media type")
        << zipped({{"META-INF/container.xml", container("<rootfile full-path=\"music/piece.musicxml\"/>")},
                   {"music/piece.musicxml", kScore}});
    // Only the first rootfile counts; a PDF rendering may follow it.
    QTest::newRow("second rootfile ignored")
        << zipped({{"score.xml", kScore},
                   {"META-INF/container.xml",
                    container("<rootfile full-path=\"score.xml\"/>"
                              "<rootfile full-path=\"score.pdf\" media-type=\"application/pdf\"/>")}});
}

void tst_MusicMxlReader::containerLeadsToTheDocument()
{
    QFETCH(QByteArray, archive);
    QVERIFY(!archive.isEmpty());
    TNotationScore score;
    // The third row names a score.pdf that the archive does not contain, so following the second
    // rootfile could not succeed.
    QCOMPARE(mxlLoad(score, archive), QString());
    QCOMPARE(score.PartCount(), 2);
    QCOMPARE(score.Part(1)->partName, QStringLiteral("Cello"));
}

void tst_MusicMxlReader::failures_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("error");

    // QuaZip's open error, UNZ_OPENERROR.
    QTest::newRow("no archive") << QByteArray("PK\x03\x04 but nothing more") << "Unable to open compressed MusicXml. Zip error -1000.";
    // A missing file is no zip error: the code stays 0.
    QTest::newRow("no container")
        << zipped({{"score.xml", kScore}})
        << "Unable to find or open compressed MusicXml file container.xml. Zip error 0.";
    // The document itself is present and intact here: the wrong root element alone must stop the
    // load.
    QTest::newRow("rootfiles as root")
        << zipped({{"META-INF/container.xml", "<rootfiles><rootfile full-path=\"score.xml\"/></rootfiles>"},
                   {"score.xml", kScore}})
        << "container.xml invalid structure, name is 'rootfiles'.";
    // The reader stops at the end tag of rootfiles, looking for its first child.
    QTest::newRow("no rootfile") << zipped({{"META-INF/container.xml", container("")}})
                                 << "container.xml invalid structure, name is 'rootfiles'.";
    // The text contains no element at all, so the name in the message is empty.
    QTest::newRow("container not XML") << zipped({{"META-INF/container.xml", "container"}})
                                       << "container.xml invalid structure, name is ''.";
    QTest::newRow("full-path missing") << zipped({{"META-INF/container.xml", container("<rootfile/>")}})
                                       << "container.xml first rootfile full-path is missing or empty.";
    // The archive has no score.pdf either, yet the media type is what gets reported: it is checked
    // before the document is looked up.
    QTest::newRow("media type PDF")
        << zipped({{"META-INF/container.xml",
                    container("<rootfile full-path=\"score.pdf\" media-type=\"application/pdf\"/>")}})
        << "container.xml first rootfile 'score.pdf' unexpected media-type 'application/pdf'.";
    QTest::newRow("document missing")
        << zipped({{"META-INF/container.xml", container("<rootfile full-path=\"score.xml\"/>")}})
        << "Unable to find or open compressed MusicXml file score.xml. Zip error 0.";
}

void tst_MusicMxlReader::failures()
{
    QFETCH(QByteArray, archive);
    QVERIFY(!archive.isEmpty());
    TNotationScore score;
    // Puts a part into the score so that the count of 0 after the failed load proves the reset.
    score.PartAdd(-1);
    QTEST(mxlLoad(score, archive), "error");
    // The score was reset before the archive was opened.
    QCOMPARE(score.PartCount(), 0);
}

void tst_MusicMxlReader::documentErrorsPassThrough()
{
    const QByteArray document = "<score-partwise><part-list><score-part id=\"P1\"/><score-part id=\"P1\"/>"
                                "</part-list></score-partwise>";
    TNotationScore score;
    const QString error = mxlLoad(
        score, zipped({{"META-INF/container.xml", container("<rootfile full-path=\"s.xml\"/>")}, {"s.xml", document}}));
    QVERIFY2(error.startsWith(QStringLiteral("Duplicate score-part id 'P1'.\nLine 1, ")), qPrintable(error));
    // The first P1 stays in the score: an error inside the document keeps what was read before it,
    // unlike the container failures, which leave no part.
    QCOMPARE(score.PartCount(), 1);
}

void tst_MusicMxlReader::damagedDocumentData_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("error");

    // Z_DATA_ERROR from the inflater, before the first byte of the document.
    QTest::newRow("refused at the first block")
        << damagedEntry(zipped({{"META-INF/container.xml", container("<rootfile full-path=\"score.xml\"/>")},
                                {"score.xml", kScore}}),
                        "score.xml")
        << "Unable to read compressed MusicXml file score.xml. Zip error -3.";
    // A few changed bytes in the compressed data of a longer document, which kept the load
    // reading for ever.
    QTest::newRow("damaged inside the document")
        << fileBytes(kdTestPath(KD_DAMAGED_DEFLATE_MXL))
        << "Unable to read compressed MusicXml file score.xml. Zip error -3.";
}

void tst_MusicMxlReader::damagedDocumentData()
{
    QFETCH(QByteArray, archive);
    // Covers both sources of the rows: an entry name that was not found and a test file that could
    // not be read.
    QVERIFY(!archive.isEmpty());
    TNotationScore score;
    QTEST(mxlLoad(score, archive), "error");
}

void tst_MusicMxlReader::tooManyEntries()
{
    // These two entries count towards the limit as well, so the loop adds 998 more, named
    // extra/2.txt to extra/999.txt.
    Entries entries{{"META-INF/container.xml", container("<rootfile full-path=\"score.xml\"/>")}, {"score.xml", kScore}};
    // Exactly at the limit the archive still opens.
    while (entries.size() < TMusicMxlReader::kMaxEntries)
        entries.append({QStringLiteral("extra/%1.txt").arg(entries.size()), "x"});
    TNotationScore score;
    QCOMPARE(mxlLoad(score, zipped(entries)), QString());
    QCOMPARE(score.PartCount(), 2);

    entries.append({QStringLiteral("extra/one-too-many.txt"), "x"});
    QCOMPARE(mxlLoad(score, zipped(entries)),
             QStringLiteral("Compressed MusicXml holds too many files: 1001, at most 1000."));
    // The score still held two parts from the load before, so 0 shows that it was emptied although
    // the archive was refused.
    QCOMPARE(score.PartCount(), 0);
}

void tst_MusicMxlReader::oversizedDocument()
{
    // Zeros compress about a thousandfold: a small archive that would inflate beyond the
    // limit is refused from its directory, before anything is inflated.
    QByteArray document = kScore;
    // Fills up with spaces to one byte over the limit, 67108864 + 1. White space after the root
    // element is valid XML, so size is the only reason to refuse the document.
    document.append(TMusicMxlReader::kMaxDocumentSize + 1 - document.size(), ' ');
    const QByteArray archive = zipped(
        {{"META-INF/container.xml", container("<rootfile full-path=\"score.xml\"/>")}, {"score.xml", document}});
    // Frees the 64 MiB before loading; the archive holds its own compressed copy.
    document.clear();
    QVERIFY(archive.size() < 1024 * 1024);
    TNotationScore score;
    QCOMPARE(mxlLoad(score, archive),
             QStringLiteral("Compressed MusicXml file score.xml is too large: 67108865 bytes, at most 67108864."));

    // The padding alone is as large as the limit, so the container exceeds it by the length of its
    // XML text. The expected message takes the size from the array for that reason.
    const QByteArray bigContainer = container("<rootfile full-path=\"score.xml\"/>")
        + QByteArray(TMusicMxlReader::kMaxContainerSize, ' ');
    QCOMPARE(mxlLoad(score, zipped({{"META-INF/container.xml", bigContainer}, {"score.xml", kScore}})),
             QStringLiteral("Compressed MusicXml file META-INF/container.xml is too large: %1 bytes, at most 1048576.")
                 .arg(bigContainer.size()));
}

void tst_MusicMxlReader::fileAndLoadDataRoads()
{
    const QByteArray archive = zipped(
        {{"META-INF/container.xml", container("<rootfile full-path=\"score.xml\"/>")}, {"score.xml", kScore}});

    TNotationScore fromData;
    QString top;
    // LoadData() gets neither a file name nor a format, so it has to recognise the archive from
    // its bytes. The name it reports is the root element of the document inside, not of
    // container.xml.
    QCOMPARE(fromData.LoadData(archive, &top), QString());
    QCOMPARE(top, QStringLiteral("score-partwise"));
    QCOMPARE(fromData.PartCount(), 2);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("score.mxl"));
    QVERIFY(testFileWrite(path, archive));
    TNotationScore fromFile;
    QCOMPARE(fromFile.MusicXmlMxlLoadFile(path, kNoKey), QString());
    QCOMPARE(fromFile.PartCount(), 2);
    // A missing file gives the same error as data that is no archive.
    QCOMPARE(fromFile.MusicXmlMxlLoadFile(dir.filePath(QStringLiteral("missing.mxl")), kNoKey),
             QStringLiteral("Unable to open compressed MusicXml. Zip error -1000."));
}

QTEST_MAIN(tst_MusicMxlReader)
#include "tst_music_mxl_reader.moc"

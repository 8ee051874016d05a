/*
 * Checks file reading, suffix changes and folder creation against real files in a temporary
 * folder. initTestCase() runs first and makes a subfolder of m_dir the home folder, which the
 * folder tests then use through m_home. The reading tests put exact bytes on disk with writeFile()
 * and read them back, taking their rows from the _data() slot of the same name.
 */
#include "core/file/file_helpers.h"

#include <QtTest/QtTest>

// The slots share their names with the functions they test, so the calls need the leading ::;
// without it, readFileBytes(path) would find the slot, which takes no argument.
class TFileHelpersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readFileBytes();
    void readUtf8File_data();
    void readUtf8File();
    void readUtf8FileInvalid_data();
    void readUtf8FileInvalid();
    void readUtf8FileMissing();
    void withFileSuffix_data();
    void withFileSuffix();
    void makeFileDir();
    void documentsPath();

private:
    QString writeFile(const QString &name, const QByteArray &data);

    QTemporaryDir m_dir;
    QString m_home;
};

void TFileHelpersTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A home of our own, so that relative folders and the documents folder stay inside.
    m_home = m_dir.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(m_home));
    qputenv("HOME", QFile::encodeName(m_home));
    // On Linux, QStandardPaths looks for user-dirs.dirs in this folder. None is written here, so a
    // documents folder set up by the real user cannot redirect the result.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home + QStringLiteral("/.config")));
    // If Qt takes the home folder from something other than HOME, this fails and Qt Test skips the
    // tests that would otherwise work in the real home.
    QCOMPARE(QDir::homePath(), m_home);
}

// Gives the full path, or an empty string on failure for the caller to check, since QVERIFY cannot
// be used in a function that returns a value. The QFile is flushed and closed on return, before
// the caller reads the file.
QString TFileHelpersTest::writeFile(const QString &name, const QByteArray &data)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return {};
    return path;
}

void TFileHelpersTest::readFileBytes()
{
    // The length is given because of the zero byte, at which the array would otherwise end: 5 + 1
    // + 9 + 2 = 17.
    const QByteArray data("bytes\0with zero\r\n", 17);
    const QString path = writeFile(QStringLiteral("bytes.bin"), data);
    QVERIFY(!path.isEmpty());
    QCOMPARE(::readFileBytes(path), data);
    QCOMPARE(::readFileBytes(m_dir.filePath(QStringLiteral("missing.bin"))), QByteArray());
}

void TFileHelpersTest::readUtf8File_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("normalise");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty") << QByteArray() << false << QStringList();
    QTest::newRow("line feeds") << QByteArray("a\nb\n") << false << QStringList{"a", "b"};
    QTest::newRow("no final line end") << QByteArray("a\nb") << false << QStringList{"a", "b"};
    QTest::newRow("empty line kept") << QByteArray("a\n\nb") << false << QStringList{"a", "", "b"};
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << false << QStringList{"a", "b"};
    // A carriage return that ends the data goes even with normalising off; the next row shows that
    // one inside a line stays.
    QTest::newRow("final bare cr dropped") << QByteArray("a\r") << false << QStringList{"a"};
    QTest::newRow("bare cr kept without normalising")
        << QByteArray("a\rb\n") << false << QStringList{"a\rb"};
    QTest::newRow("bare cr normalised") << QByteArray("a\rb\rc\r") << true << QStringList{"a", "b", "c"};
    QTest::newRow("mixed normalised") << QByteArray("a\r\nb\rc\n") << true << QStringList{"a", "b", "c"};
    QTest::newRow("utf-8") << QByteArray("Grüße\n♯") << false << QStringList{"Grüße", "♯"};
    // The literal is split after \xbf because a hex escape swallows the hex digits that follow it,
    // here the letter a.
    QTest::newRow("utf-8 bom") << QByteArray("\xef\xbb\xbf" "a\nb") << false << QStringList{"a", "b"};
    QTest::newRow("bom later is text")
        << QByteArray("a\n\xef\xbb\xbf" "b") << false << QStringList{"a", QStringLiteral("\ufeffb")};
    // Lines are split at code units: the line feed of UTF-16 is two bytes.
    QTest::newRow("utf-16le bom") << QByteArray("\xff\xfe" "a\0\r\0\n\0\x0a\x01\n\0", 12) << false
                                  << QStringList{"a", QStringLiteral("\u010a")};
    // In byte pairs: fe ff gives the order, 00 61 is "a", 00 0d a bare carriage return that
    // normalising turns into a line end. d8 34 dd 1e is a surrogate pair: 0x10000 + (0x34 << 10) +
    // 0x11e = 0x1d11e.
    QTest::newRow("utf-16be bom normalised")
        << QByteArray("\xfe\xff\0a\0\r\xd8\x34\xdd\x1e", 10) << true
        << QStringList{"a", QStringLiteral("\U0001d11e")};
    // This mark begins with ff fe, the whole UTF-16LE mark, so the longer one has to be recognised
    // first.
    QTest::newRow("utf-32le bom") << QByteArray("\xff\xfe\0\0" "a\0\0\0\n\0\0\0b\0\0\0", 16) << false
                                  << QStringList{"a", "b"};
}

void TFileHelpersTest::readUtf8File()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, normalise);
    QFETCH(QStringList, lines);
    const QString path = writeFile(QStringLiteral("text.txt"), data);
    QVERIFY(!path.isEmpty());
    // Starts filled, to show that the content is replaced and not appended to.
    QStringList read{"left over"};
    QCOMPARE(::readUtf8File(path, read, normalise), QString());
    QCOMPARE(read, lines);
}

void TFileHelpersTest::readUtf8FileInvalid_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("badLine");
    QTest::addColumn<QString>("badText");
    QTest::addColumn<QString>("badHex");

    QTest::newRow("invalid byte on line 3")
        << QByteArray("one\ntwo\nthr\xff" "ee\nfour\n") << 3 << QStringLiteral("thr\ufffdee")
        << QStringLiteral("746872ff6565");
    // c3 opens a two-byte character, but the line ends there. The hex covers the line without its
    // \r\n.
    QTest::newRow("character cut at end of line")
        << QByteArray("one\n\xc3\r\nthree") << 2 << QStringLiteral("\ufffd")
        << QStringLiteral("c3");
    QTest::newRow("character cut at end of file")
        << QByteArray("one\ntwo\xe2") << 2 << QStringLiteral("two\ufffd")
        << QStringLiteral("74776fe2");
}

void TFileHelpersTest::readUtf8FileInvalid()
{
    QFETCH(QByteArray, data);
    QFETCH(int, badLine);
    QFETCH(QString, badText);
    QFETCH(QString, badHex);
    const QString path = writeFile(QStringLiteral("invalid.txt"), data);
    QVERIFY(!path.isEmpty());
    QStringList lines;
    const QString error = ::readUtf8File(path, lines, false);
    // One arg() call with four strings fills the markers in a single pass, so a percent sign in
    // the path is not taken for a marker.
    QCOMPARE(error, QStringLiteral("File %1 contains invalid utf-8 on line %2\n%3\nhex %4")
                        .arg(path, QString::number(badLine), badText, badHex));
    QCOMPARE(lines.size(), badLine - 1);
    QCOMPARE(lines.first(), QStringLiteral("one"));

    // Asked to keep the content to itself, the text names the line alone.
    const QString withoutText = ::readUtf8File(path, lines, false, false);
    QCOMPARE(withoutText, QStringLiteral("File %1 contains invalid utf-8 on line %2").arg(path, QString::number(badLine)));
    QCOMPARE(lines.size(), badLine - 1);
}

void TFileHelpersTest::readUtf8FileMissing()
{
    const QString path = m_dir.filePath(QStringLiteral("missing.txt"));
    QStringList lines{"left over"};
    QCOMPARE(::readUtf8File(path, lines, true), QStringLiteral("Cannot open file %1").arg(path));
    QVERIFY(lines.isEmpty());
}

void TFileHelpersTest::withFileSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("result");

    QTest::newRow("same suffix in other case") << "/data/Song.XML" << "xml" << "/data/Song.XML";
    QTest::newRow("last suffix replaced") << "/data/song.v2.xml" << "kdml" << "/data/song.v2.kdml";
    QTest::newRow("no suffix") << "/data/song" << "xml" << "/data/song.xml";
    // A bare name has "." as its folder, so the result is the same place but not the same text.
    QTest::newRow("bare file name") << "song.txt" << "csv" << "./song.csv";
    QTest::newRow("dot in folder only") << "/data.d/song" << "xml" << "/data.d/song.xml";
}

void TFileHelpersTest::withFileSuffix()
{
    QFETCH(QString, path);
    QFETCH(QString, suffix);
    QFETCH(QString, result);
    QCOMPARE(::withFileSuffix(path, suffix), result);
}

void TFileHelpersTest::makeFileDir()
{
    const QString nested = m_dir.filePath(QStringLiteral("a/b/c/file.txt"));
    QVERIFY(::makeFileDir(nested));
    QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("a/b/c"))).isDir());
    // A folder that already exists counts as success.
    QVERIFY(::makeFileDir(nested));

    QVERIFY(::makeFileDir(QStringLiteral("relative/folder/file.txt")));
    QVERIFY(QFileInfo(m_home + QStringLiteral("/relative/folder")).isDir());

    // A file where a folder should be cannot be made into one.
    const QString blocker = writeFile(QStringLiteral("blocker"), "x");
    QVERIFY(!blocker.isEmpty());
    QVERIFY(!::makeFileDir(blocker + QStringLiteral("/sub/file.txt")));
}

void TFileHelpersTest::documentsPath()
{
    const QString documents = m_home + QStringLiteral("/Documents");
    // The order matters: with no Documents folder the home folder is expected, and once the folder
    // has been made, the folder itself.
    QDir(documents).removeRecursively();
    QCOMPARE(::documentsPath(), m_home);
    QCOMPARE(::documentsFilePath(QStringLiteral("x.csv")), m_home + QStringLiteral("/x.csv"));

    QVERIFY(QDir().mkpath(documents));
    QCOMPARE(::documentsPath(), documents);
    QCOMPARE(::documentsFilePath(QStringLiteral("x.csv")), documents + QStringLiteral("/x.csv"));
    QCOMPARE(::documentsFilePath(QStringLiteral("/abs/x.csv")), QStringLiteral("/abs/x.csv"));
}

QTEST_GUILESS_MAIN(TFileHelpersTest)
#include "tst_file_helpers.moc"

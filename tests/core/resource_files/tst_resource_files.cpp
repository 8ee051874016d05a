/*
 * Registers packed Qt resource files and in-memory packs, then checks that their content appears
 * under :/ and is gone again once the owner lets go. initTestCase sets up the search paths once,
 * and later cases depend on it because they name packs by prefixes such as lessons: and database:.
 * The resource tree and the search paths are shared by the whole process, so a case that changes
 * them has to put them back before it ends. After each case cleanup probes one known path per pack
 * to see that nothing stayed registered.
 */
#include "core/resources/memory_resource.h"
#include "core/resources/resource_file_mapping.h"
#include "core/resources/resource_file_record.h"
#include "core/resources/search_paths.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontDatabase>
#include <QtTest/QTest>

namespace {

// The part before the colon is resolved through QDir's search paths, so these names lead nowhere
// until setupSearchPaths() has run.
const QString englishPack = QStringLiteral("lessons:lessons-en-US.rcc");
const QString germanPack = QStringLiteral("lessons:lessons-de-DE.rcc");
// Paths inside the packs. They exist only while the pack is registered, so testing for them shows
// whether a registration is in force.
const QString englishText = QStringLiteral(":/kd_test_lessons_en/pack.txt");
const QString germanText = QStringLiteral(":/kd_test_lessons_de/pack.txt");
const QString databaseText = QStringLiteral(":/kd_test_database/pack.txt");

// The content of a file, or a null array when it cannot be read.
QByteArray contentOf(const QString &path)
{
    // Cases that need real data test the result with isEmpty(), which catches an unreadable file
    // and a zero-length one alike.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A function rather than a constant like those above, because the path is known only once the
// application object exists, and namespace constants are built before main().
QString programDir()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace

class TestResourceFiles : public QObject
{
    Q_OBJECT

private:
    // Removes the directory and the files in it when the test object is destroyed.
    QTemporaryDir m_dir;

    // Writes a file into the temporary directory and returns its full path, or a null string when
    // it could not be opened or took fewer bytes than given.
    QString writeFile(const QString &name, const QByteArray &content);

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void searchPaths_data();
    void searchPaths();
    void searchPathsAreSetOnce();
    void fontsPrefixNamesCompiledFonts();
    void resourceFileRecord();
    void resourceFileRecordEndsWithOwner();
    void resourceFileRecordMissingFile();
    void memoryResource();
    void memoryResourceRejects_data();
    void memoryResourceRejects();
    void mappingEmpty();
    void mappingOneFileAtATime();
    void mappingEndsWithOwner();
    void mappingRejects_data();
    void mappingRejects();
};

QString TestResourceFiles::writeFile(const QString &name, const QByteArray &content)
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    // The local QFile closes on return, so the content is flushed before the caller hands the path
    // to a loader.
    return file.fileName();
}

void TestResourceFiles::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the test functions, so a missing directory or
    // fixture is reported once, here.
    QVERIFY(m_dir.isValid());
    setupSearchPaths();
    // Fixtures are looked up by plain path, without the prefixes, so a pack that was not built is
    // told apart from a wrong search path.
    for (const QString &fixture : {QStringLiteral("/lessons/lessons-en-US.rcc"),
                                   QStringLiteral("/lessons/lessons-de-DE.rcc"),
                                   QStringLiteral("/kd_test_database.rcc")})
        QVERIFY2(QFile::exists(programDir() + fixture), qPrintable(fixture + " not built beside the test"));
}

void TestResourceFiles::cleanup()
{
    // Every case must leave the resource tree as it found it.
    QVERIFY(!QFile::exists(englishText));
    QVERIFY(!QFile::exists(germanText));
    QVERIFY(!QFile::exists(databaseText));
}

void TestResourceFiles::searchPaths_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("directories");

    // The lists are compared as strings, so the expected directories must be spelled just as
    // setupSearchPaths() spells them.
    const QString dir = QDir(programDir()).absolutePath();
    QTest::newRow("i18n") << "i18n" << QStringList{dir + "/i18n"};
    QTest::newRow("database") << "database" << QStringList{dir};
    QTest::newRow("instruments") << "instruments" << QStringList{dir};
    QTest::newRow("lessons") << "lessons" << QStringList{dir + "/lessons"};
    QTest::newRow("help") << "help" << QStringList{dir};
    // Sound fonts beside the program first, then the system's General MIDI fonts.
    QTest::newRow("soundfonts") << "soundfonts" << QStringList{dir, "/usr/share/sounds/sf3"};
    QTest::newRow("images") << "images" << QStringList{dir + "/images"};
    // Points into the compiled-in resources, with no slash after the colon; the comparison is on
    // this exact spelling.
    QTest::newRow("fonts") << "fonts" << QStringList{":fonts"};
}

void TestResourceFiles::searchPaths()
{
    QFETCH(QString, prefix);
    QFETCH(QStringList, directories);
    // Comparing the lists checks their order as well, which is the order in which Qt tries the
    // directories.
    QCOMPARE(QDir::searchPaths(prefix), directories);
}

void TestResourceFiles::searchPathsAreSetOnce()
{
    const QStringList original = QDir::searchPaths(QStringLiteral("help"));
    // A directory that setupSearchPaths() would not choose: if the second call set the paths
    // again, this value would be overwritten.
    QDir::setSearchPaths(QStringLiteral("help"), {m_dir.path()});
    setupSearchPaths();
    const QStringList after = QDir::searchPaths(QStringLiteral("help"));
    // Put back before the comparison, because a failing QCOMPARE leaves the function at once and
    // later cases would then see the temporary directory.
    QDir::setSearchPaths(QStringLiteral("help"), original);
    QCOMPARE(after, QStringList{m_dir.path()});
}

void TestResourceFiles::fontsPrefixNamesCompiledFonts()
{
    const QByteArray font = contentOf(QStringLiteral("fonts:LiberationSans-Regular.ttf"));
    QVERIFY(!font.isEmpty());
    QCOMPARE(font, contentOf(QStringLiteral(":/fonts/LiberationSans-Regular.ttf")));
    // Byte for byte the same as the installed system font, so the case needs that file on the
    // machine it runs on.
    QCOMPARE(font, contentOf(QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf")));

    // Gives -1 when the font cannot be loaded, so this shows that the font database accepts the
    // prefixed name too.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("fonts:LiberationSans-Regular.ttf"));
    QVERIFY(id >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{QStringLiteral("Liberation Sans")});
    QFontDatabase::removeApplicationFont(id);
}

void TestResourceFiles::resourceFileRecord()
{
    const QString name = QStringLiteral("database:kd_test_database.rcc");
    // A record comes back even when registering fails, so the pointer and isRegistered() are
    // checked separately.
    std::unique_ptr<TResourceFileRecord> record = registerResourceFile(name);
    QVERIFY(record);
    QVERIFY(record->isRegistered());
    // The name is kept as it was given, prefix included, not as the resolved path.
    QCOMPARE(record->path(), name);
    QCOMPARE(contentOf(databaseText), QByteArray("Packaged database\n"));

    // Takes the caller's pointer itself and leaves it null, so the record cannot be used after
    // this.
    unregisterResourceFile(record);
    QVERIFY(!record);
    QVERIFY(!QFile::exists(databaseText));
}

void TestResourceFiles::resourceFileRecordEndsWithOwner()
{
    {
        // Named by its full path this time; no unregister call follows, so the closing brace alone
        // must remove the content.
        auto record = registerResourceFile(programDir() + QStringLiteral("/kd_test_database.rcc"));
        QVERIFY(record->isRegistered());
        QVERIFY(QFile::exists(databaseText));
    }
    QVERIFY(!QFile::exists(databaseText));
}

void TestResourceFiles::resourceFileRecordMissingFile()
{
    // A missing file yields a record that is not registered and has an empty path, and
    // unregisterResourceFile() still accepts it.
    std::unique_ptr<TResourceFileRecord> record = registerResourceFile(m_dir.filePath(QStringLiteral("none.rcc")));
    QVERIFY(record);
    QVERIFY(!record->isRegistered());
    QVERIFY(record->path().isEmpty());
    unregisterResourceFile(record);
    QVERIFY(!record);
}

void TestResourceFiles::memoryResource()
{
    const QByteArray data = contentOf(programDir() + QStringLiteral("/lessons/lessons-de-DE.rcc"));
    QVERIFY(!data.isEmpty());
    {
        // The bytes are declared outside the block and so outlive the resource that was built on
        // them.
        TMemoryResource resource(data);
        QVERIFY(resource.isRegistered());
        QCOMPARE(contentOf(germanText), QByteArray("German lesson pack\n"));
    }
    QVERIFY(!QFile::exists(germanText));
}

void TestResourceFiles::memoryResourceRejects_data()
{
    const QByteArray pack = contentOf(programDir() + QStringLiteral("/lessons/lessons-de-DE.rcc"));
    QTest::addColumn<QByteArray>("data");

    QByteArray futureVersion = pack;
    // The format version follows the four-byte magic with its high byte first, so byte 7 is its
    // lowest byte. Writing through the index detaches this copy and leaves pack as it was.
    futureVersion[7] = 9;
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not resource data") << QByteArray("German lesson pack, but as plain text\n");
    QTest::newRow("magic only") << QByteArray("qres");
    // Magic and version are intact here, but the content the header refers to is cut off.
    QTest::newRow("cut after the header") << pack.left(24);
    QTest::newRow("unknown version") << futureVersion;
}

void TestResourceFiles::memoryResourceRejects()
{
    QFETCH(QByteArray, data);
    TMemoryResource resource(data);
    QVERIFY(!resource.isRegistered());
}

void TestResourceFiles::mappingEmpty()
{
    TResourceFileMapping mapping;
    QVERIFY(!mapping.isLoaded());
    // Unloading with nothing loaded counts as success, so callers need not ask isLoaded() first.
    QVERIFY(mapping.unload());
    QVERIFY(!mapping.isLoaded());
}

void TestResourceFiles::mappingOneFileAtATime()
{
    TResourceFileMapping mapping;
    QVERIFY(mapping.load(englishPack));
    QVERIFY(mapping.isLoaded());
    QCOMPARE(contentOf(englishText), QByteArray("English lesson pack\n"));

    // Loading the file that is already loaded succeeds, while a different file is refused and the
    // first one stays in place.
    QVERIFY(mapping.load(englishPack));
    QVERIFY2(!mapping.load(germanPack), "a second file needs an unload first");
    QVERIFY(mapping.isLoaded());
    QVERIFY(QFile::exists(englishText));
    QVERIFY(!QFile::exists(germanText));

    // One unload suffices: the repeated load registered nothing more.
    QVERIFY(mapping.unload());
    QVERIFY(!mapping.isLoaded());
    QVERIFY(!QFile::exists(englishText));

    // After the unload the same object takes the file it refused before.
    QVERIFY(mapping.load(germanPack));
    QCOMPARE(contentOf(germanText), QByteArray("German lesson pack\n"));
    QVERIFY(mapping.unload());
}

void TestResourceFiles::mappingEndsWithOwner()
{
    {
        TResourceFileMapping mapping;
        QVERIFY(mapping.load(englishPack));
        QVERIFY(QFile::exists(englishText));
    }
    QVERIFY(!QFile::exists(englishText));
}

void TestResourceFiles::mappingRejects_data()
{
    const QByteArray pack = contentOf(programDir() + QStringLiteral("/lessons/lessons-en-US.rcc"));
    QTest::addColumn<QString>("fileName");

    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("missing.rcc"));
    // The files are written while the rows are built, before the first row runs.
    QTest::newRow("empty") << writeFile(QStringLiteral("empty.rcc"), QByteArray());
    QTest::newRow("not resource data") << writeFile(QStringLiteral("text.rcc"), "English lesson pack\n");
    QTest::newRow("cut after the header") << writeFile(QStringLiteral("cut.rcc"), pack.left(24));
}

void TestResourceFiles::mappingRejects()
{
    QFETCH(QString, fileName);
    // writeFile() returns a null string on failure; without this check load() would fail for want
    // of a name and the row would pass for the wrong reason.
    QVERIFY(!fileName.isEmpty());
    TResourceFileMapping mapping;
    QVERIFY(!mapping.load(fileName));
    QVERIFY(!mapping.isLoaded());
    // A failed load leaves the mapping free for another file.
    QVERIFY(mapping.load(englishPack));
    QVERIFY(mapping.unload());
}

// The font database needs a GUI application object, which the guiless variant of this macro would
// not create.
QTEST_MAIN(TestResourceFiles)
#include "tst_resource_files.moc"

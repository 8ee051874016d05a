/*
 * Runs Qt Test checks over compiled resource packs, one for each configured language, and over a
 * packaged database. Setup registers the packs under ":/lessons/", opens the database, clones it
 * as the connection "koldar5" and loads the time signatures, and the later steps depend on all of
 * these. The data functions walk the registered files and emit rows holding plain strings and
 * numbers. A test function then reads its page again and checks what its row points at. Page
 * objects are found by the program's own HtmlObjectHandler, and file references follow one shared
 * lookup with an English fallback.
 */
#include "content/music/duration.h"
#include "content/music/time_sig_data.h"
#include "core/file/file_helpers.h"
#include "core/task_result.h"
#include "notation/io/notation_native_container.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "test_paths.h"
#include "widget/lesson/html_object.h"
#include "widget/lesson/html_object_handler.h"
#include "widget/lesson/lesson_object_factory.h"
#include "widget/lesson/objects/html_play_blob.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QResource>
#include <QtCore/QSet>
#include <QtCore/QStringDecoder>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QTextEdit>

// The lesson packs the build lays out beside the programs: every page of every language
// parses and names only objects of the page vocabulary, whose files, images and database
// rows exist; the German pack falls back to the English files it lacks.

namespace {

// Language names are spelled with a hyphen here because they double as folder names inside the
// packs and as part of the pack file names.
const QString english = QStringLiteral("en-US");
const QString german = QStringLiteral("de-DE");

// The list is fixed when the test is built. Empty parts are dropped, so "en-US,de-DE," gives two
// languages and not a third with an empty name.
QStringList languages()
{
    return QStringLiteral(KD_LESSONS_LANGUAGES).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The path lies in Qt's resource system and holds files only once initTestCase has registered the
// pack. The closing slash matters, since packFiles cuts off exactly this many characters to get a
// relative name.
QString packFolder(const QString &language)
{
    return QStringLiteral(":/lessons/") + language + QLatin1Char('/');
}

// Every file of a language's pack, relative to its folder ("html/triads.html").
QStringList packFiles(const QString &language)
{
    const QString folder = packFolder(language);
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    // The iterator returns full paths. For English the folder is 16 characters long, so
    // ":/lessons/en-US/html/triads.html" becomes "html/triads.html".
    while (it.hasNext())
        files.append(it.next().mid(folder.size()));
    // Directory iteration promises no order. The German test compares whole lists element by
    // element, so both languages must come out sorted alike.
    files.sort();
    return files;
}

QStringList packPages(const QString &language)
{
    // Only the ending decides, so pages of every folder are included, those under html-display as
    // well as those under html. The filter keeps the sorted order.
    return packFiles(language).filter(QRegularExpression(QStringLiteral("\\.html$")));
}

// An empty result stands for a file that can't be opened, for invalid UTF-8 and for a file with no
// content. Callers can't tell these apart and simply fail on an empty page.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The variable must be a QString: decode returns a proxy that does its work on conversion, so
    // with auto the hasError call below would ask before a single byte was decoded.
    const QString text = decoder.decode(file.readAll());
    return decoder.hasError() ? QString() : text;
}

// What the lesson widget makes of a page's object elements.
struct TPageObject
{
    QString type;
    QString data;
    int width = 0;
    int height = 0;
    // Names and values run in parallel: the value at position i belongs to the name at position i.
    QStringList names;
    QStringList values;

    // A name that isn't there gives index -1, for which QList::value returns an empty string, so a
    // missing parameter and an empty one look the same. Of a repeated name only the first value is
    // found.
    QString value(const QString &name) const { return values.value(names.indexOf(name)); }
};

// Runs the handler on a throwaway text edit and copies out the fields the tests need, as the
// handler ends with this function. The position in the returned list is the index that objectRows
// stores, so the same page must be parsed the same way again in the test function.
QList<TPageObject> pageObjects(const QString &html, QString *replaced = nullptr)
{
    QTextEdit edit;
    HtmlObjectHandler handler(&edit);
    const QString text = handler.replaceObjects(html);
    if (replaced)
        *replaced = text;
    QList<TPageObject> objects;
    for (const HtmlObject &object : handler.objects())
        objects.append({object.type, object.data, object.width, object.height, object.names, object.values});
    return objects;
}

// A file a page names as "../<folder>/<file>", resolved the way the lesson widget resolves it:
// against the page's own URL, then in the English folder when the page's language lacks it.
QString resolvedPath(const QString &language, const QString &page, const QString &reference)
{
    // For page "html/triads.html" of de-DE, "../images/x.png" resolves to
    // "/lessons/de-DE/images/x.png". The colon put in front turns the URL path into a resource
    // path that QFile can open.
    const QUrl pageUrl(QStringLiteral("qrc:/lessons/%1/%2").arg(language, page));
    QString path = QLatin1Char(':') + pageUrl.resolved(QUrl(reference)).path();
    // The fallback drops the leading "../" and climbs one folder further: "../images/x.png"
    // becomes "../../en-US/images/x.png", which leaves both the page's folder and the language
    // folder. This fits pages that lie exactly one folder deep.
    if (!QFile::exists(path) && reference.startsWith(QLatin1String("../")) && language != english)
        path = QLatin1Char(':') + pageUrl.resolved(QUrl(QStringLiteral("../../en-US/") + reference.mid(3))).path();
    // The path may still name no file, as the English candidate isn't tested here. Callers check
    // that it exists.
    return path;
}

QStringList imageSources(const QString &html)
{
    // Stays inside one tag by refusing ">" and accepts only lower-case tags with a double-quoted
    // src. An image written in another way is not returned, but pagesParse notices it because its
    // own count of references then comes out higher.
    static const QRegularExpression source(QStringLiteral("<img\\s[^>]*src=\"([^\"]*)\""));
    QStringList sources;
    for (const QRegularExpressionMatch &match : source.globalMatch(html))
        sources.append(match.captured(1));
    return sources;
}

// The record tables the number properties of the information panels name.
const QHash<QString, QPair<QString, QString>> &numberTables()
{
    // Maps a property name to the table and the key column its numbers refer to. The vocabulary
    // test uses the keys to decide which values must be number lists, and the record test builds
    // its query from the pair.
    static const QHash<QString, QPair<QString, QString>> tables{
        {QStringLiteral("chordNumbers"), {QStringLiteral("C_CHORD"), QStringLiteral("CHORD_NUM")}},
        {QStringLiteral("conceptNumbers"), {QStringLiteral("C_CONCEPT"), QStringLiteral("CONCEPT_NUM")}},
        {QStringLiteral("insNumbers"), {QStringLiteral("C_INSTRUMENT"), QStringLiteral("INSTRUMENT_NUM")}},
        {QStringLiteral("scaleNumbers"), {QStringLiteral("C_SCALE"), QStringLiteral("SCALE_NUM")}},
        {QStringLiteral("symbolNumbers"), {QStringLiteral("C_SYMBOL"), QStringLiteral("SYMBOL_NUM")}},
        {QStringLiteral("termNumbers"), {QStringLiteral("C_TERM"), QStringLiteral("TERM_NUM")}}};
    return tables;
}

// Properties whose value must be exactly "true" or "false" in lower case.
const QStringList &boolProperties()
{
    static const QStringList names{QStringLiteral("showVoiced"), QStringLiteral("showJazzSymbols"),
                                   QStringLiteral("onlyJazzSymbols"), QStringLiteral("onlyChoRec"),
                                   QStringLiteral("showRange")};
    return names;
}

} // namespace

// Qt Test calls initTestCase first and runs each _data function just before the test it feeds, so
// the data functions can already read the registered packs.
class TstLessonPacks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void pagesParse_data();
    void pagesParse();
    void objectsUseThePageVocabulary_data();
    void objectsUseThePageVocabulary();
    void notationFilesLoadAsScores_data();
    void notationFilesLoadAsScores();
    void imagesResolve_data();
    void imagesResolve();
    void playBlobsNamePackagedRows_data();
    void playBlobsNamePackagedRows();
    void panelNumbersNamePackagedRecords_data();
    void panelNumbersNamePackagedRecords();
    void everySuppliedLessonInEveryPack();
    void welcomePagesInEveryPack_data();
    void welcomePagesInEveryPack();
    void germanPackLacksOneImageAndOneNotationFile();
    void germanPagesUseGermanNoteNames();

private:
    // One row for each object of the types given (all types when empty) on every page of
    // every pack: the language, the page and the object.
    void objectRows(const QStringList &types);

    // Declared before mDatabase, so on destruction the connection handle goes before the object
    // that opened it.
    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
    // Filled one by one as packs are registered, so cleanup unregisters exactly those that
    // succeeded, even if setup stopped halfway.
    QStringList mPacks;
};

void TstLessonPacks::initTestCase()
{
    // Most tests loop over whatever languages are configured, but the fallback and the German
    // tests name these two outright.
    QVERIFY(languages().contains(english));
    QVERIFY(languages().contains(german));
    for (const QString &language : languages()) {
        const QString pack = kdTestPath(KD_LESSONS_PACK_DIR "/lessons-%1.rcc").arg(language);
        QVERIFY2(QResource::registerResource(pack), qPrintable(pack));
        mPacks.append(pack);
        // Registration can succeed for a pack whose files lie under another root. The page loops
        // would then find nothing to check, so an empty pack already fails here.
        QVERIFY2(!packPages(language).isEmpty(), qPrintable(language));
    }
    QVERIFY(mDatabases.isValid());
    mDatabase = mDatabases.open();
    QVERIFY(mDatabase.isOpen());
    // Play blobs look their rows up on the program's main connection.
    QSqlDatabase main = QSqlDatabase::cloneDatabase(mDatabase, QStringLiteral("koldar5"));
    // A clone takes over the connection's settings but starts out closed, so it needs an open call
    // of its own.
    QVERIFY2(main.open(), qPrintable(main.lastError().text()));
    // Scores read their metres from the time signatures the program reads at its start.
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, mDatabase), qPrintable(result.fullMessage()));
}

void TstLessonPacks::cleanupTestCase()
{
    for (const QString &pack : std::as_const(mPacks))
        QResource::unregisterResource(pack);
    // The false keeps the lookup from opening the connection just to close it. The handle is a
    // temporary that is gone at the end of this statement, so removeDatabase finds no copy still
    // in use.
    QSqlDatabase::database(QStringLiteral("koldar5"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("koldar5"));
    mDatabase.close();
}

void TstLessonPacks::pagesParse_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    for (const QString &language : languages()) {
        for (const QString &page : packPages(language))
            QTest::addRow("%s/%s", qPrintable(language), qPrintable(page)) << language << page;
    }
}

void TstLessonPacks::pagesParse()
{
    QFETCH(QString, language);
    QFETCH(QString, page);
    const QString html = readText(packFolder(language) + page);
    QVERIFY2(!html.isEmpty(), "not readable as UTF-8");
    QVERIFY(html.startsWith(QLatin1String("<!DOCTYPE html>")));
    QVERIFY(html.trimmed().endsWith(QLatin1String("</html>")));
    // The page carries only the two-letter code: "de-DE" must appear as lang="de".
    QVERIFY(html.contains(QStringLiteral("<html lang=\"%1\">").arg(language.left(2))));
    QVERIFY(html.contains(QLatin1String("<meta charset=\"utf-8\">")));
    QCOMPARE(html.count(QLatin1String("<h1>")), 1);

    // Every element is cut out whole, each leaving its numbered placeholder.
    QString replaced;
    const QList<TPageObject> objects = pageObjects(html, &replaced);
    // Compares with a count in the raw text, so an element the handler passes over shows up as a
    // difference instead of going unseen.
    QCOMPARE(objects.size(), html.count(QLatin1String("<object ")));
    QCOMPARE(html.count(QLatin1String("</object>")), objects.size());
    // This text is part of a left-over "</object>" as well as of a bare "<object>", so one search
    // finds both.
    QVERIFY(!replaced.contains(QLatin1String("object>")));
    // Placeholders count from zero: a page with three objects must hold [[object0]] to
    // [[object2]].
    for (qsizetype i = 0; i < objects.size(); ++i)
        QVERIFY(replaced.contains(QStringLiteral("[[object%1]]").arg(i)));

    // Duration tags expand under both terminologies.
    for (const int terminology : {int(TDuration::British), int(TDuration::American)})
        QVERIFY(!TDuration::expandTags(html, terminology).contains(QLatin1String("[[duration")));

    QTextDocument document;
    document.setHtml(replaced);
    QVERIFY(!document.metaInformation(QTextDocument::DocumentTitle).trimmed().isEmpty());
    // The document was loaded from the replaced text, so the placeholders count towards the 100
    // characters too.
    QVERIFY(document.toPlainText().trimmed().size() > 100);

    // Nothing is fetched but the pack's own images, and no page links anywhere.
    static const QRegularExpression reference(QStringLiteral("\\b(src|href|url)\\s*[=(]"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Every src, href or url followed by "=" or "(" has to be the src of an image. A page with two
    // images and one link gives 3 against 2 and fails.
    QCOMPARE(int(html.count(reference)), int(imageSources(html).size()));
    for (const QString &source : imageSources(html))
        QVERIFY2(source.startsWith(QLatin1String("../images/")), qPrintable(source));
    for (const char *text : {"<script", "file:", "http:", "https:", "javascript:"})
        QVERIFY2(!html.contains(QLatin1String(text), Qt::CaseInsensitive), text);
}

// Must be called from a _data function, as it adds the columns as well as the rows.
void TstLessonPacks::objectRows(const QStringList &types)
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("index");
    int rows = 0;
    for (const QString &language : languages()) {
        for (const QString &page : packPages(language)) {
            const QList<TPageObject> objects = pageObjects(readText(packFolder(language) + page));
            for (int i = 0; i < objects.size(); ++i) {
                // Skipped objects still use up an index. On a page with a play_blob, a notation
                // and another play_blob, asking for "play_blob" gives rows 0 and 2, which is what
                // lets the tests call at(index) on the unfiltered list.
                if (!types.isEmpty() && !types.contains(objects.at(i).type))
                    continue;
                QTest::addRow("%s/%s #%d %s", qPrintable(language), qPrintable(page), i,
                              qPrintable(objects.at(i).type))
                    << language << page << i;
                ++rows;
            }
        }
    }
    // The packs show every kind of object these tests look at.
    QVERIFY(rows > 0);
}

void TstLessonPacks::objectsUseThePageVocabulary_data()
{
    objectRows({});
}

void TstLessonPacks::objectsUseThePageVocabulary()
{
    QFETCH(QString, language);
    QFETCH(QString, page);
    QFETCH(int, index);
    // The row holds only the index, so the page is read and parsed again here.
    const TPageObject object = pageObjects(readText(packFolder(language) + page)).at(index);

    QVERIFY2(TLessonObjectFactory::objectTypes().contains(object.type), qPrintable(object.type));
    // A size in both directions, or the object shows as its placeholder text.
    QVERIFY(object.width > 0);
    QVERIFY(object.height > 0);
    // Only notation objects point to a file through their data attribute. For the other types it
    // must stay empty.
    if (object.type == QLatin1String("notation")) {
        QVERIFY2(object.data.startsWith(QLatin1String("../notation/")) && object.data.endsWith(QLatin1String(".kdml")),
                 qPrintable(object.data));
    } else {
        QVERIFY2(object.data.isEmpty(), qPrintable(object.data));
    }

    // Whole numbers above zero, separated by single commas, without spaces or leading zeros:
    // "12,7" passes, while "0", "07", "1, 2" and "12," fail.
    static const QRegularExpression numbers(QStringLiteral("^[1-9][0-9]*(,[1-9][0-9]*)*$"));
    // Accepts "O", "U", "P" with one digit, or "B" with one digit and then a digit from 1 to 6:
    // "B24" passes, "B27" and "B124" fail.
    static const QRegularExpression tabString(QStringLiteral("^(O|U|P[0-9]|B[0-9][1-6])$"));
    const QStringList settable = TLessonObjectFactory::settableProperties(object.type);
    QVERIFY(!object.names.contains(QLatin1String("class")));
    for (qsizetype i = 0; i < object.names.size(); ++i) {
        const QString &name = object.names.at(i);
        const QString &value = object.values.at(i);
        // Spelled as the property is, so the page reads as it works.
        QVERIFY2(settable.contains(name), qPrintable(name));
        // TPageObject::value returns only the first match, so a repeated name would hide its
        // second value from the other tests.
        QCOMPARE(object.names.count(name), 1);
        // The first matching rule decides. Number lists and flags are recognised by property name,
        // guitar_tab by object type, and everything left over need only have some value.
        if (numberTables().contains(name))
            QVERIFY2(numbers.match(value).hasMatch(), qPrintable(name + QLatin1Char('=') + value));
        else if (boolProperties().contains(name))
            QVERIFY2(value == QLatin1String("true") || value == QLatin1String("false"), qPrintable(value));
        else if (object.type == QLatin1String("guitar_tab"))
            QVERIFY2(tabString.match(value).hasMatch(), qPrintable(name + QLatin1Char('=') + value));
        else
            QVERIFY2(!value.isEmpty(), qPrintable(name));
    }
    // The loop above sees only the names a page has written, so a left-out one passes it. Here
    // value() gives an empty string for a missing name, which fails.
    if (object.type == QLatin1String("play_blob")) {
        QVERIFY(!object.value(QStringLiteral("blobtype")).isEmpty());
        QVERIFY(!object.value(QStringLiteral("blobname")).isEmpty());
    }
    // The loop has shown that the names are settable and not repeated, so equal counts mean that
    // no property of the tab is left out.
    if (object.type == QLatin1String("guitar_tab"))
        QCOMPARE(object.names.size(), settable.size());
}

void TstLessonPacks::notationFilesLoadAsScores_data()
{
    objectRows({QStringLiteral("notation")});
}

void TstLessonPacks::notationFilesLoadAsScores()
{
    QFETCH(QString, language);
    QFETCH(QString, page);
    QFETCH(int, index);
    const TPageObject object = pageObjects(readText(packFolder(language) + page)).at(index);

    // The data attribute may point to a file the page's language lacks, in which case this path
    // leads into the English folder.
    const QString path = resolvedPath(language, page, object.data);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    // The file is unpacked before parsing. An empty result is caught on the next line, before it
    // reaches the loader.
    const QByteArray xml = nativeUncompress(readFileBytes(path));
    QVERIFY(!xml.isEmpty());

    TNotation notation;
    // LoadData reports through its return value: empty text means success. Duration tags are
    // expanded first, so the loader gets the finished wording.
    const QString error = notation.LoadData(TDuration::expandTagsInHtml(xml, TDuration::British));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(notation.PartCount() > 0);
    // A file can load without error and still hold nothing to show. The count starts afresh for
    // each part, so a full part can't cover for an empty one, and entries whose name is nnNone
    // don't count as notes.
    for (int p = 0; p < notation.PartCount(); ++p) {
        TNotationPart *part = notation.Part(p);
        int notes = 0;
        for (int m = 0; m < part->MeasureCount(); ++m) {
            const TNotationMeasure *measure = part->Measure(m);
            for (int v = 0; v < measure->VoiceCount(); ++v) {
                const TNotationVoice *voice = measure->VoiceAt(v);
                for (int e = 0; e < voice->Count(); ++e) {
                    const TNotationEvent *event = voice->Event(e);
                    for (int n = 0; n < event->NoteCount(); ++n)
                        notes += event->NoteAt(n)->noteName != TNoteNameNS::nnNone ? 1 : 0;
                }
            }
        }
        QVERIFY2(notes > 0, qPrintable(QStringLiteral("part %1 has no notes").arg(p)));
    }
}

void TstLessonPacks::imagesResolve_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("source");
    for (const QString &language : languages()) {
        for (const QString &page : packPages(language)) {
            for (const QString &source : imageSources(readText(packFolder(language) + page)))
                QTest::addRow("%s/%s %s", qPrintable(language), qPrintable(page), qPrintable(source))
                    << language << page << source;
        }
    }
}

void TstLessonPacks::imagesResolve()
{
    QFETCH(QString, language);
    QFETCH(QString, page);
    QFETCH(QString, source);
    const QString path = resolvedPath(language, page, source);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    // A file that exists may still not be a picture. QImage is null when the data can't be
    // decoded.
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
}

void TstLessonPacks::playBlobsNamePackagedRows_data()
{
    objectRows({QStringLiteral("play_blob")});
}

void TstLessonPacks::playBlobsNamePackagedRows()
{
    QFETCH(QString, language);
    QFETCH(QString, page);
    QFETCH(int, index);
    const TPageObject object = pageObjects(readText(packFolder(language) + page)).at(index);
    const QString kind = object.value(QStringLiteral("blobtype"));
    const QString name = object.value(QStringLiteral("blobname"));

    // The blob's own lookup, on the program's main connection.
    HtmlPlayBlob blob;
    // Type and name together select the row, so both are set before the blob is read.
    blob.setBlobType(kind);
    blob.setBlobName(name);
    const std::optional<QByteArray> bytes = blob.readTableBlob();
    QVERIFY2(bytes, qPrintable(QStringLiteral("no row for %1 %2").arg(kind, name)));
    // Cadences are stored as MusicXML, whose root element may follow a declaration and is
    // therefore searched for anywhere. The other kinds must be MIDI data, which opens with the
    // bytes "MThd".
    const bool playable = kind == QLatin1String("cadence") ? bytes->contains("<score-partwise") : bytes->startsWith("MThd");
    QVERIFY2(playable, qPrintable(QStringLiteral("nothing to play for %1 %2").arg(kind, name)));
}

void TstLessonPacks::panelNumbersNamePackagedRecords_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("number");
    for (const QString &language : languages()) {
        for (const QString &page : packPages(language)) {
            for (const TPageObject &object : pageObjects(readText(packFolder(language) + page))) {
                for (qsizetype i = 0; i < object.names.size(); ++i) {
                    if (!numberTables().contains(object.names.at(i)))
                        continue;
                    // Each number gets its own row, so a failure names the exact record: "3,17"
                    // gives one row for 3 and one for 17. The spelling of the list is checked
                    // separately in objectsUseThePageVocabulary.
                    for (const QString &number : object.values.at(i).split(QLatin1Char(',')))
                        QTest::addRow("%s/%s %s %s", qPrintable(language), qPrintable(page),
                                      qPrintable(object.names.at(i)), qPrintable(number))
                            << language << page << object.names.at(i) << number.toInt();
                }
            }
        }
    }
}

void TstLessonPacks::panelNumbersNamePackagedRecords()
{
    // Language and page are not fetched, since they serve only to name the row in the test output.
    QFETCH(QString, property);
    QFETCH(int, number);
    const auto [table, column] = numberTables().value(property);
    QSqlQuery query(mDatabase);
    // Table and column names can't be bound as SQL parameters, so they are put into the text from
    // the fixed map. The number is bound.
    QVERIFY(query.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column)));
    query.addBindValue(number);
    QVERIFY2(query.exec() && query.next(), qPrintable(query.lastError().text()));
    // Exactly one: 0 means the page names a record that isn't there, and 2 would mean the number
    // isn't unique.
    QCOMPARE(query.value(0).toInt(), 1);
}

void TstLessonPacks::everySuppliedLessonInEveryPack()
{
    const QStringList fileNames = TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT LESSON_FILENAME FROM G_LESSON"));
    // Comes before the next check so that first() is never called on an empty list.
    QVERIFY(fileNames.size() >= 10);
    QVERIFY(!fileNames.first().startsWith(QLatin1String("error:")));
    for (const QString &language : languages()) {
        // Looks only in the language's own folder. Lesson pages get no English fallback here,
        // unlike images and notation files.
        for (const QString &fileName : fileNames)
            QVERIFY2(QFile::exists(packFolder(language) + QStringLiteral("html/") + fileName),
                     qPrintable(language + QLatin1Char(' ') + fileName));
    }
}

void TstLessonPacks::welcomePagesInEveryPack_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    for (const QString &language : languages()) {
        for (const char *page : {"welcome_yarvela_stu.html", "welcome_zentoria_stu.html", "welcome_staff.html"})
            QTest::addRow("%s %s", qPrintable(language), page) << language << QString::fromLatin1(page);
    }
}

void TstLessonPacks::welcomePagesInEveryPack()
{
    QFETCH(QString, language);
    QFETCH(QString, page);
    // The URL the welcome dialog opens, read as the lesson widget reads "qrc:/" pages.
    const QString url = QStringLiteral("qrc:/lessons/%1/html-display/%2").arg(language, page);
    // Dropping "qrc" leaves the resource path: "qrc:/lessons/de-DE/..." becomes
    // ":/lessons/de-DE/...". A missing page reads as empty text and fails on the heading below.
    const QString html = readText(url.mid(3));
    QVERIFY2(html.contains(QLatin1String("<h1>")), qPrintable(url));
    // A product's own page names it; the staff's serves both.
    if (page.contains(QLatin1String("_stu"))) {
        const QString product =
            page.contains(QLatin1String("yarvela")) ? QStringLiteral("Yarvela") : QStringLiteral("Zentoria");
        QVERIFY(html.contains(product));
    }
    // Welcome pages consist of plain HTML with no embedded objects.
    QVERIFY(pageObjects(html).isEmpty());
}

void TstLessonPacks::germanPackLacksOneImageAndOneNotationFile()
{
    const QStringList englishFiles = packFiles(english);
    const QStringList germanFiles = packFiles(german);
    // Both lists are sorted, so this demands the same page names in both languages, not just the
    // same number.
    QCOMPARE(packPages(german), packPages(english));

    QStringList missing;
    // The two lists are compared in both directions: first the files German lacks, then the files
    // only German has, for which the fallback would find nothing.
    for (const QString &file : englishFiles) {
        if (!germanFiles.contains(file))
            missing.append(file);
    }
    for (const QString &file : germanFiles)
        QVERIFY2(englishFiles.contains(file), qPrintable(file + QStringLiteral(" has no English fallback")));
    // The expected list is in sorted order, as "images/" comes before "notation/", and must match
    // exactly. Another file missing from the German pack fails here until it is added to this
    // list.
    QCOMPARE(missing, QStringList({QStringLiteral("images/guitar_neck.png"),
                                   QStringLiteral("notation/a_harmonic_minor_scale.kdml")}));

    // German pages name both, and reach the English files.
    QSet<QString> named;
    // A set, because several pages may name the same file. Comparing it with both paths at the end
    // proves that each is named by at least one German page and resolves to the English copy.
    for (const QString &page : packPages(german)) {
        const QString html = readText(packFolder(german) + page);
        for (const QString &source : imageSources(html)) {
            if (source == QLatin1String("../images/guitar_neck.png"))
                named.insert(resolvedPath(german, page, source));
        }
        for (const TPageObject &object : pageObjects(html)) {
            if (object.data == QLatin1String("../notation/a_harmonic_minor_scale.kdml"))
                named.insert(resolvedPath(german, page, object.data));
        }
    }
    QCOMPARE(named, QSet<QString>({QStringLiteral(":/lessons/en-US/images/guitar_neck.png"),
                                   QStringLiteral(":/lessons/en-US/notation/a_harmonic_minor_scale.kdml")}));
}

void TstLessonPacks::germanPagesUseGermanNoteNames()
{
    // German names the note a semitone below C "H", and the one a semitone lower "B".
    static const QSet<QString> major{
        QStringLiteral("C"),   QStringLiteral("Cis"), QStringLiteral("Des"), QStringLiteral("D"),   QStringLiteral("Es"),
        QStringLiteral("E"),   QStringLiteral("F"),   QStringLiteral("Fis"), QStringLiteral("Ges"), QStringLiteral("G"),
        QStringLiteral("As"),  QStringLiteral("A"),   QStringLiteral("B"),   QStringLiteral("H"),   QStringLiteral("Ces")};
    // Case carries the mode in German: "A-Dur" is written with a capital and "a-Moll" without. The
    // two sets are therefore kept apart, and "a-Dur" or "A-Moll" fails.
    static const QSet<QString> minor{
        QStringLiteral("c"),  QStringLiteral("cis"), QStringLiteral("d"), QStringLiteral("dis"), QStringLiteral("es"),
        QStringLiteral("e"),  QStringLiteral("f"),   QStringLiteral("fis"), QStringLiteral("g"), QStringLiteral("gis"),
        QStringLiteral("as"), QStringLiteral("a"),   QStringLiteral("ais"), QStringLiteral("b"), QStringLiteral("h")};
    // The "#" belongs to the captured note so that English spelling is caught: "F#-Dur" yields
    // "F#", which is in neither set and fails. Without it the expression wouldn't match there at
    // all and the key would slip by. The Unicode option lets \w cover letters such as umlauts.
    static const QRegularExpression key(QStringLiteral("(?<![\\w#])([\\w#]+)-(Dur|Moll)"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    // Matches whole words only. An underscore counts as a word character, so a reference to
    // a_harmonic_minor_scale.kdml doesn't trip it.
    static const QRegularExpression englishWords(QStringLiteral("\\b(sharp|flat|major|minor)\\b"));
    int keys = 0;
    for (const QString &page : packPages(german)) {
        const QString html = readText(packFolder(german) + page);
        QVERIFY2(!html.contains(englishWords), qPrintable(page));
        for (const QRegularExpressionMatch &match : key.globalMatch(html)) {
            const QString note = match.captured(1);
            const bool isMajor = match.captured(2) == QLatin1String("Dur");
            // "h-Moll" is looked up as "h" in the minor set, "Es-Dur" as "Es" in the major set.
            QVERIFY2((isMajor ? major : minor).contains(note), qPrintable(page + QLatin1Char(' ') + match.captured(0)));
            ++keys;
        }
    }
    // The pages name keys at all, so the check above looked at something.
    QVERIFY(keys > 0);
}

// In a widgets build this macro creates a QApplication, which the QTextEdit in pageObjects needs.
QTEST_MAIN(TstLessonPacks)
#include "tst_lesson_packs.moc"

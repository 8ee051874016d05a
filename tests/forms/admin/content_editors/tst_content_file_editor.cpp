// The content file editor on library items of every content type read from a copy of the
// packaged database: what each type shows, the read-only and in-use notices, what a close
// copies into the records (and what the library's save then stores), the length checks that
// keep the dialog open, and the composer list rebuilt after the composer editor.

#include "application/session/app_session.h"
#include "content/country.h"
#include "content/files/content_file_data.h"
#include "content/music/duration.h"
#include "content/music/note_name.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "content/reference/composer.h"
#include "content/reference/instrument_data.h"
#include "core/task_result.h"
#include "forms/admin/admin_form_koldar.h"
#include "forms/admin/content_editors/content_file_editor.h"
#include "forms/admin/content_musical/content_musical_widget.h"
#include "forms/admin/frm_editor_composers.h"
#include "packaged_test_database.h"
#include "widget/controls/text_edit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

// Opens the content file editor on library items and compares its widgets, the in-memory records
// and the stored rows. The rows in Fixture are added to a new database copy before each test, and
// init() reads the reference lists and the library from it into shared objects. A test then calls
// open() to show one item, changes widgets by object name, and calls close(), which is when the
// editor checks its texts and copies them into the records. Storing is a separate step of the
// library. Message boxes are answered with Ok by a script and recorded, so a test can also require
// that none appeared.
constexpr int Bach = 4;
// File numbers of the fixture items. extractRow() adds 1000 for the default extract, so the audio
// file 101 owns extract 1101.
constexpr int Audio = 101;
constexpr int Image = 102;
constexpr int Notation = 103;
constexpr int Midi = 104;
constexpr int Video = 105;
constexpr int Unknown = 106;
constexpr int ReadOnly = 107;
constexpr int Unlisted = 108;

// Holds a duration tag in its stored form. The editor shows it expanded, while the record has to
// keep this raw text.
const QString ReadOnlyDescription = QStringLiteral("Count the [[duration=4 plural]] here");

// Builds the meta information XML from type and value pairs. Values are inserted without escaping,
// so they have to be plain text without markup characters.
QString meta(const QList<std::pair<int, QString>> &items)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\"?><ContentExtractMetaInfo version=\"1\">");
    for (const auto &[type, value] : items)
        xml += QStringLiteral("<MetaItem type=\"%1\">%2</MetaItem>").arg(type).arg(value);
    return xml + QStringLiteral("</ContentExtractMetaInfo>");
}

QString fileRow(int number, int type, const QString &extra = QString())
{
    return QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, UUID, URL, COMPOSER_NUM, "
                          "COPYRIGHT, EDITABLE) VALUES (%1, 'file%1', %2, '{6f1c2a40-9d1e-4c57-8e0b-3a2f5d7c%1}', %3)")
        .arg(number)
        .arg(type)
        .arg(extra.isEmpty() ? QStringLiteral("'', NULL, '', 1") : extra);
}

// The tempo term and featured instrument that the musical content shows are stored, so
// that an unchanged close has nothing to write.
const QList<std::pair<int, QString>> MusicalMeta = {{13, QStringLiteral("5")}, {14, QStringLiteral("0")}};

// Makes the default extract of a file. The meaning of the two positions depends on the content
// type: milliseconds for audio, MIDI and video, width and height for an image, and an end position
// shown as the bar count for notation. Texts are pasted between quotes as they are, so they must
// not contain an apostrophe or a marker such as %7, which a later arg() would fill.
QString extractRow(int file, const QString &name, int startPos, int endPos, const QString &metaInfo = meta(MusicalMeta),
                   const QString &description = QString(), int editable = 1)
{
    return QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT, EXTRACT_NAME, START_POS, "
                          "END_POS, META_INFO, EXTRACT_DESC, EDITABLE, START_TIME_SIG_NUM) VALUES (%1, %2, 1, '%3', %4, "
                          "%5, %6, '%7', %8, 8)")
        .arg(file + 1000)
        .arg(file)
        .arg(name)
        .arg(startPos)
        .arg(endPos)
        .arg(metaInfo.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + metaInfo + QLatin1Char('\''))
        .arg(description)
        .arg(editable);
}

// Must stay below MusicalMeta and ReadOnlyDescription, because constants in one source file are
// initialised from top to bottom. In the audio row, meta types 0, 1 and 2 are genre, period and
// ensemble; types 3, 4 and 10 are alternative name, catalog and album. The unlisted item uses
// composer 999999 and numbers 97 to 99, which the editor's boxes do not offer.
const QStringList Fixture = {
    fileRow(Audio, 1, QStringLiteral("'', 4, 'Public domain', 1")),
    extractRow(Audio, QStringLiteral("Air"), 0, 281000,
               meta(QList<std::pair<int, QString>>{{0, QStringLiteral("1")}, {1, QStringLiteral("2")}, {2, QStringLiteral("3")},
                     {3, QStringLiteral("Aria")}, {4, QStringLiteral("BWV 1068")}, {10, QStringLiteral("Suites")}}
                    + MusicalMeta),
               QStringLiteral("A slow movement")),
    fileRow(Image, 2),
    extractRow(Image, QStringLiteral("Portrait"), 640, 300),
    fileRow(Notation, 3),
    extractRow(Notation, QStringLiteral("Chorale"), 0, 24),
    fileRow(Midi, 4),
    extractRow(Midi, QStringLiteral("Dance"), 0, 65000),
    fileRow(Video, 5, QStringLiteral("'youtube:dQw4w9WgXcQ', NULL, '', 1")),
    extractRow(Video, QStringLiteral("Clip"), 0, 281000),
    fileRow(Unknown, 0),
    extractRow(Unknown, QStringLiteral("Something"), 0, 0),
    fileRow(ReadOnly, 1, QStringLiteral("'', 4, 'Supplied', 0")),
    extractRow(ReadOnly, QStringLiteral("Supplied air"), 0, 60000, meta(MusicalMeta), ReadOnlyDescription, 0),
    fileRow(Unlisted, 1, QStringLiteral("'', 999999, '', 1")),
    extractRow(Unlisted, QStringLiteral("Odd numbers"), 0, 1000,
               meta(QList<std::pair<int, QString>>{{0, QStringLiteral("97")}, {1, QStringLiteral("98")}, {2, QStringLiteral("99")}}
                    + MusicalMeta)),
};

// Reads a file together with its default extract. The meta information may sit in either of two
// columns, hence the COALESCE, and it is selected last so that a separator inside the XML cannot
// shift the other values.
const QString StoredFile = QStringLiteral(
    "SELECT f.COMPOSER_NUM, f.COPYRIGHT, e.EXTRACT_NAME, e.EXTRACT_DESC, e.TAGS, e.START_TONALITY, e.START_KEY_SIG, "
    "e.START_TEMPO, COALESCE(e.META_INFO, e.META_INFO_BLOB) FROM C_CONTENT_FILE f JOIN C_CONTENT_EXTRACT e ON "
    "e.FILE_NUM = f.FILE_NUM AND e.IS_DEFAULT = 1 WHERE f.FILE_NUM = %1");

} // namespace

// The fixture is rebuilt around every test, so edits made by one do not reach the next. Helpers
// find widgets by object name in the current editor and use the result unchecked, so the names
// given must exist there.
class TstContentFileEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void shownByType_data();
    void shownByType();
    void notices_data();
    void notices();
    void closeCopiesTheEditsAndTheLibraryStoresThem();
    void editableMusicalContentIsCopied();
    void unchangedCloseMarksNothing();
    void numbersNotInTheListsAreKept();
    void readOnlyItemShowsExpandedTagsAndCopiesNothing();
    void lengthChecks_data();
    void lengthChecks();
    void editComposersReloadsTheList();
    void eyeButtonHandsOverTheDefaultExtract();
    void languageChangeKeepsTheValues();

private:
    void open(int fileNum, bool editable, bool inUse);
    template<class T = QWidget>
    T *child(const char *name) const
    {
        return mEditor->findChild<T *>(QString::fromLatin1(name));
    }
    TComboBox *combo(const char *name) const { return child<TComboBox>(name); }
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }
    TTextEdit *text(const char *name) const { return child<TTextEdit>(name); }
    QString label(const char *name) const { return child<QLabel>(name)->text(); }
    // Asks for the widget's own hidden flag. isVisible() would also be false for a widget on a tab
    // that is not current, or in a window that is not shown.
    bool shown(const char *name) const { return !child(name)->isHidden(); }
    // Delivers a close event straight to the editor and returns whether it was accepted. An event
    // starts out accepted, so false means the editor refused it. The editor object stays alive,
    // which lets a test close it a second time.
    bool close() const
    {
        QCloseEvent event;
        QCoreApplication::sendEvent(mEditor.get(), &event);
        return event.isAccepted();
    }
    // Looks the item up again in the shared library, so the tests see the record that the editor
    // writes to.
    TContentFilePtr file(int fileNum) const { return TContentFileData::instance()->findFile(fileNum); }
    QStringList stored(int fileNum) const
    {
        return TPackagedTestDatabase::rows(mDatabase, StoredFile.arg(fileNum));
    }

    // Owns the database copy. The handle, session and editor below depend on it and are declared
    // after it, so they would also be destroyed before it.
    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TContentFileEditor> mEditor;
    // One entry for each message box, as kind and text, for example "warning: Tags text is 7
    // characters too long."
    QStringList mBoxes;
};

void TstContentFileEditor::initTestCase()
{
    // Fixes the default locale so that texts formatted with it do not vary with the machine's
    // settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TstContentFileEditor::init()
{
    mBoxes.clear();
    // The callback captures this object and stays installed until cleanup() clears it. Answering
    // Ok keeps a box from blocking the run.
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        mBoxes.append(asked.kind + QStringLiteral(": ") + asked.text);
        return QMessageBox::Ok;
    });
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("content-file-editor"));
    mDatabase = mDatabases->open(Fixture);
    QVERIFY(mDatabase.isOpen());
    TTaskResult result;
    // The chain stops at the first list that fails to load, so the message belongs to that step.
    // The content files are read last, with all content types requested.
    QVERIFY2(TTimeSigData::readDB(result, mDatabase) && TTonalityData::instance().readDB(result, mDatabase)
                 && TInstrumentData::instance().readDB(result, mDatabase)
                 && TComposerData::instance()->readDB(result, mDatabase)
                 && TCountryList::instance().readDB(result, mDatabase)
                 && TContentFileData::instance()->readDB(result, mDatabase, std::nullopt, kctAll),
             qPrintable(result.fullMessage()));
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
}

// Goes from user to provider: the editor holds a pointer to the session, the session holds the
// database, and the handle has to be dropped before the owner of the copy is destroyed.
void TstContentFileEditor::cleanup()
{
    TScriptedAnswers::clear();
    mEditor.reset();
    mSession.reset();
    TContentFileData::instance()->clear();
    mDatabase = QSqlDatabase();
    mDatabases.reset();
}

// Replaces any earlier editor, so a test can call it in a loop. The editable and inUse flags are
// passed by the test and are not worked out from the fixture.
void TstContentFileEditor::open(int fileNum, bool editable, bool inUse)
{
    mEditor = std::make_unique<TContentFileEditor>(mSession.get(), nullptr);
    const TContentFilePtr item = file(fileNum);
    QVERIFY(item);
    mEditor->showItem(item, editable, inUse);
}

// An empty string in a column means that the widgets for it must be hidden, so each row also
// checks what its type does not show.
void TstContentFileEditor::shownByType_data()
{
    QTest::addColumn<int>("fileNum");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("duration"); // empty: the row is hidden
    QTest::addColumn<QString>("bars");
    QTest::addColumn<QString>("size");     // "width x height"
    QTest::addColumn<QString>("videoId");  // the link's visible text
    QTest::addColumn<bool>("advanced");    // the Advanced tab and the ensemble, period and genre boxes

    // The end position 281000 is in milliseconds: 281 seconds, shown as 4:41.
    QTest::newRow("audio") << Audio << "Audio Properties" << "4:41" << "" << "" << "" << true;
    QTest::newRow("image") << Image << "Image Properties" << "" << "" << "640 x 300" << "" << false;
    QTest::newRow("notation") << Notation << "Notation Properties" << "" << "24" << "" << "" << true;
    // 65000 milliseconds are 65 seconds; the seconds are shown as 05, padded to two digits.
    QTest::newRow("MIDI") << Midi << "MIDI Properties" << "1:05" << "" << "" << "" << true;
    // The stored address is "youtube:" followed by the video id. The prefix selects the source
    // label, and the rest becomes the link text.
    QTest::newRow("web video") << Video << "Video Properties" << "4:41" << "" << "" << "dQw4w9WgXcQ" << true;
    QTest::newRow("unknown type") << Unknown << "Properties" << "" << "" << "" << "" << true;
}

void TstContentFileEditor::shownByType()
{
    QFETCH(int, fileNum);
    QFETCH(QString, duration);
    QFETCH(QString, bars);
    QFETCH(QString, size);
    QFETCH(QString, videoId);
    QFETCH(bool, advanced);
    open(fileNum, true, false);

    // QTEST compares with the column of that name in the current row, which is why the caption is
    // not fetched above.
    QTEST(label("windowCaption"), "caption");
    QCOMPARE(mEditor->windowTitle(), QStringLiteral(" "));
    QCOMPARE(label("fileType"), TContentFile::mediaTypeName(file(fileNum)->mediaType));
    QCOMPARE(label("uuid"), QStringLiteral("ID:\n") + file(fileNum)->uuidText());
    // The fixture stores the UUID in braces, and the text for display must come without them.
    QVERIFY(!file(fileNum)->uuidText().startsWith(QLatin1Char('{')));
    QCOMPARE(edit("workName")->text(), file(fileNum)->defaultExtract()->name.text());

    QCOMPARE(shown("duration"), !duration.isEmpty());
    QCOMPARE(shown("lblDuration"), !duration.isEmpty());
    if (!duration.isEmpty())
        QCOMPARE(label("duration"), duration);
    QCOMPARE(shown("barCount"), !bars.isEmpty());
    if (!bars.isEmpty())
        QCOMPARE(label("barCount"), bars);
    QCOMPARE(shown("imageWidth"), !size.isEmpty());
    QCOMPARE(shown("imageHeight"), !size.isEmpty());
    QCOMPARE(shown("btnEyeImageProperties"), !size.isEmpty());
    if (!size.isEmpty())
        QCOMPARE(label("imageWidth") + QStringLiteral(" x ") + label("imageHeight"), size);
    QCOMPARE(shown("videoSource"), !videoId.isEmpty());
    QCOMPARE(shown("videoId"), !videoId.isEmpty());
    if (!videoId.isEmpty()) {
        QCOMPARE(label("videoSource"), QStringLiteral("YouTube"));
        // The label must treat its text as rich text and open external links itself, otherwise the
        // anchor would appear as markup or do nothing when clicked.
        QCOMPARE(child<QLabel>("videoId")->textFormat(), Qt::RichText);
        QVERIFY(child<QLabel>("videoId")->openExternalLinks());
        QCOMPARE(label("videoId"), QStringLiteral("<a href=\"https://youtu.be/%1\">%1</a>").arg(videoId));
    }
    // Stays hidden for all the types, including the video, whose record does have a URL.
    QVERIFY(!shown("fileUrl"));

    auto *tabs = child<QTabWidget>("tabWidget");
    QCOMPARE(tabs->currentWidget(), child("pageGeneral"));
    // indexOf() gives -1 for a page that is not in the tab widget, so for images this checks that
    // the tab is gone and not merely disabled.
    QCOMPARE(tabs->indexOf(child("pageAdvanced")) >= 0, advanced);
    for (const char *name : {"ensemble", "lblEnsemble", "period", "genre"})
        QCOMPARE(shown(name), advanced);
}

void TstContentFileEditor::notices_data()
{
    QTest::addColumn<int>("fileNum");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<QString>("notice"); // empty: hidden
    QTest::addColumn<bool>("groups");

    // Editable wins over in use: both are true here, and no notice appears.
    QTest::newRow("editable") << Audio << true << true << "" << true;
    QTest::newRow("in use") << Audio << false << true
                            << "You cannot edit all fields because this item is used by one or more questions." << true;
    QTest::newRow("locked, not in use") << Audio << false << false << "This file is locked for an unknown reason."
                                        << true;
    // An image in use gets no notice although it is opened as not editable, unlike the audio item
    // with the same flags.
    QTest::newRow("image in use") << Image << false << true << "" << true;
    // The record's own read-only state decides here: the notice is the same whether or not the
    // item is in use, and both groups are disabled.
    QTest::newRow("read-only") << ReadOnly << false << true << "You cannot edit this read-only item." << false;
    QTest::newRow("read-only, not in use") << ReadOnly << false << false << "You cannot edit this read-only item."
                                           << false;
}

void TstContentFileEditor::notices()
{
    QFETCH(int, fileNum);
    QFETCH(bool, editable);
    QFETCH(bool, inUse);
    QFETCH(QString, notice);
    QFETCH(bool, groups);
    open(fileNum, editable, inUse);
    QCOMPARE(shown("labelLocked"), !notice.isEmpty());
    if (!notice.isEmpty())
        QCOMPARE(label("labelLocked"), notice);
    QCOMPARE(child("generalGroup")->isEnabled(), groups);
    QCOMPARE(child("advancedGroup")->isEnabled(), groups);
    // The musical content follows the editable flag alone. The two groups above follow the
    // read-only state, so an item in use keeps them enabled while this part is locked.
    QCOMPARE(child("musicalContent")->isEnabled(), editable);
}

void TstContentFileEditor::closeCopiesTheEditsAndTheLibraryStoresThem()
{
    // In use: name, composer, texts and the Advanced tab stay editable; the musical content not.
    open(Audio, false, true);
    QVERIFY(child("generalGroup")->isEnabled());
    QVERIFY(!child("musicalContent")->isEnabled());
    QCOMPARE(edit("workName")->text(), QStringLiteral("Air"));
    QCOMPARE(combo("composer")->currentValue(), Bach);
    QCOMPARE(combo("genre")->currentValue(), 1);
    QCOMPARE(combo("period")->currentValue(), 2);
    QCOMPARE(combo("ensemble")->currentValue(), 3);
    QCOMPARE(edit("alternativeName")->text(), QStringLiteral("Aria"));
    QCOMPARE(edit("catalog")->text(), QStringLiteral("BWV 1068"));
    QCOMPARE(edit("album")->text(), QStringLiteral("Suites"));
    QCOMPARE(text("description")->toPlainText(), QStringLiteral("A slow movement"));

    // Takes a composer from the loaded list instead of a fixed number, then makes sure it is a
    // real entry and not the current one.
    const int otherComposer = combo("composer")->valueAt(3);
    QVERIFY(otherComposer > 0 && otherComposer != Bach);
    edit("workName")->setText(QStringLiteral("Air on the G string"));
    combo("composer")->setCurrentValue(otherComposer);
    combo("genre")->setCurrentValue(2);
    // Zero is a real choice and must be stored as "0". The checks below tell it apart from a
    // missing value by using -1 as the fallback.
    combo("ensemble")->setCurrentValue(0);
    text("description")->setPlainText(QStringLiteral("Slow"));
    text("tags")->setPlainText(QStringLiteral("strings, suite"));
    text("copyright")->setPlainText(QStringLiteral("CC0"));
    edit("performer")->setText(QStringLiteral("Orchestra"));
    edit("catalog")->clear();
    // Setting the value in code works although the group is disabled. That makes it possible to
    // check that the close leaves the record's key signature at 0.
    combo("keySignature")->setCurrentValue(1);
    QVERIFY(close());
    QVERIFY(mBoxes.isEmpty());

    const TContentFilePtr item = file(Audio);
    const TContentExtractPtr extract = item->defaultExtract();
    QVERIFY(item->modifiedFlag());
    QVERIFY(extract->modifiedFlag());
    QCOMPARE(item->title(), QStringLiteral("Air on the G string"));
    QCOMPARE(extract->name.text(), QStringLiteral("Air on the G string"));
    QCOMPARE(extract->name.source(), QStringLiteral("Air on the G string"));
    QCOMPARE(extract->metaInfo(TContentExtract::mtPerformer), QStringLiteral("Orchestra"));
    QCOMPARE(extract->metaInfo(TContentExtract::mtCatalog), QString());
    QCOMPARE(extract->metaInfo(TContentExtract::mtEnsemble), QStringLiteral("0"));
    // The musical content may not be edited: what its controls hold is not written back.
    QCOMPARE(extract->startKeySig, 0);

    TTaskResult result;
    // The close changed just the records in memory; this call writes them to the database, and the
    // row is read after it.
    QVERIFY2(TContentFileData::instance()->checkFileSave(result, mDatabase, false), qPrintable(result.fullMessage()));
    const QStringList row = stored(Audio);
    QCOMPARE(row.size(), 1);
    const QStringList values = row.first().split(QLatin1Char('|'));
    QCOMPARE(values.mid(0, 5), (QStringList{QString::number(otherComposer), "CC0", "Air on the G string", "Slow",
                                           "strings, suite"}));
    // Values 0 to 4 are the plain columns and 5 to 7 the tonality, key signature and tempo, so the
    // XML starts at 8. Joining from there restores any separator that the split removed from it. A
    // fresh extract then parses it, which checks the stored text and not the object that was
    // edited.
    TContentExtract reread;
    QVERIFY(reread.readMetaInfo(result, values.mid(8).join(QLatin1Char('|'))));
    QCOMPARE(reread.metaInfoInt(TContentExtract::mtGenre, -1), 2);
    // Period and alternative name were not touched, so they must come through the save unchanged
    // beside the edited entries.
    QCOMPARE(reread.metaInfoInt(TContentExtract::mtPeriod, -1), 2);
    QCOMPARE(reread.metaInfoInt(TContentExtract::mtEnsemble, -1), 0);
    QCOMPARE(reread.metaInfo(TContentExtract::mtAlternativeName), QStringLiteral("Aria"));
    QCOMPARE(reread.metaInfo(TContentExtract::mtPerformer), QStringLiteral("Orchestra"));
    QCOMPARE(reread.metaInfo(TContentExtract::mtAlbum), QStringLiteral("Suites"));
}

// Counterpart of the locked case: with the item editable, the key signature reaches the record and
// the tonic follows from it. -2 stands for two flats, which gives B flat.
void TstContentFileEditor::editableMusicalContentIsCopied()
{
    open(Notation, true, false);
    combo("keySignature")->setCurrentValue(-2);
    QVERIFY(close());
    const TContentExtractPtr extract = file(Notation)->defaultExtract();
    QCOMPARE(extract->startKeySig, -2);
    QCOMPARE(extract->startTonicNote, int(TNoteNameNS::nnBfl));
    QVERIFY(extract->modifiedFlag());
}

// Guards against a close that marks records as changed merely because values passed through the
// widgets. Both the file with its extract and the separate meta flag are checked, for each
// editable content type.
void TstContentFileEditor::unchangedCloseMarksNothing()
{
    for (int fileNum : {Audio, Image, Notation, Midi, Video, Unknown}) {
        open(fileNum, true, false);
        QVERIFY(close());
        QVERIFY2(!file(fileNum)->modified(), qPrintable(QString::number(fileNum)));
        QVERIFY(!file(fileNum)->defaultExtract()->metaChanged);
    }
    QVERIFY(mBoxes.isEmpty());
}

void TstContentFileEditor::numbersNotInTheListsAreKept()
{
    // Read before the editor opens, so a change made while showing the item would be noticed as
    // well.
    QStringList before;
    for (int type : {TContentExtract::mtGenre, TContentExtract::mtPeriod, TContentExtract::mtEnsemble})
        before << file(Unlisted)->defaultExtract()->metaInfo(type);
    QCOMPARE(before.size(), 3);
    // Confirms that the fixture numbers were really loaded; three empty texts would otherwise
    // compare equal at the end and prove nothing.
    for (const QString &number : std::as_const(before))
        QVERIFY2(number.toInt() >= 97, qPrintable(number));
    open(Unlisted, true, false);
    // A box without a matching entry has no selection. Copying that state back would replace the
    // stored number, so the close has to tell an untouched box from a changed one.
    for (const char *name : {"composer", "genre", "period", "ensemble"})
        QVERIFY2(combo(name)->currentIndex() < 0, name);
    // An untouched close keeps the numbers that no box offers, and changes nothing.
    QVERIFY(close());
    const TContentFilePtr item = file(Unlisted);
    QCOMPARE(item->composerNum, 999999);
    QVERIFY(!item->modifiedFlag());
    QStringList after;
    for (int type : {TContentExtract::mtGenre, TContentExtract::mtPeriod, TContentExtract::mtEnsemble})
        after << item->defaultExtract()->metaInfo(type);
    QCOMPARE(after, before);
}

void TstContentFileEditor::readOnlyItemShowsExpandedTagsAndCopiesNothing()
{
    open(ReadOnly, false, false);
    const QString expanded = TDuration::expandTags(ReadOnlyDescription, 0);
    // Without a real difference between raw and expanded text, the checks on the widget and on the
    // record could not tell which form each of them holds.
    QVERIFY(expanded != ReadOnlyDescription);
    QCOMPARE(text("description")->toPlainText(), expanded);
    edit("workName")->setText(QStringLiteral("Renamed"));
    text("copyright")->setPlainText(QString(5000, QLatin1Char('x')));
    QVERIFY(close());
    QVERIFY(mBoxes.isEmpty());
    const TContentFilePtr item = file(ReadOnly);
    QVERIFY(!item->modified());
    QCOMPARE(item->title(), QStringLiteral("Supplied air"));
    // The record keeps the tag in its raw form; writing back the displayed text would have
    // replaced it with the expansion.
    QCOMPARE(item->defaultExtract()->description.text(), ReadOnlyDescription);
    QCOMPARE(item->copyright.text(), QStringLiteral("Supplied"));
}

void TstContentFileEditor::lengthChecks_data()
{
    QTest::addColumn<int>("copyrightExcess"); // beyond the column's length; below 0 a short text
    QTest::addColumn<int>("descriptionExcess");
    QTest::addColumn<int>("tagsExcess");
    QTest::addColumn<QString>("message");

    QTest::newRow("copyright first") << 3 << 10 << 2 << "Copyright message is 3 characters too long.";
    QTest::newRow("description") << -1 << 1 << 5 << "Description is 1 characters too long.";
    QTest::newRow("tags") << -1 << 0 << 7 << "Tags text is 7 characters too long.";
    QTest::newRow("all at their limits") << 0 << 0 << 0 << "";
}

void TstContentFileEditor::lengthChecks()
{
    QFETCH(int, copyrightExcess);
    QFETCH(int, descriptionExcess);
    QFETCH(int, tagsExcess);
    QFETCH(QString, message);
    const int copyrightMax = TContentFile::copyrightMaxLength(mDatabase);
    const int descMax = TContentExtract::descMaxLength(mDatabase);
    const int tagsMax = TContentExtract::tagsMaxLength(mDatabase);
    // Pins the limits read from the database, so a change of column size is noticed here and not
    // as an odd character count further down.
    QCOMPARE(copyrightMax, 1020);
    QCOMPARE(descMax, 4000);
    QCOMPARE(tagsMax, 1020);
    // With a limit of 1020, an excess of 3 gives 1023 characters and an excess of 0 gives 1020;
    // any negative excess gives a short text of 5.
    const auto sized = [](int max, int excess) { return QString(excess < 0 ? 5 : max + excess, QLatin1Char('a')); };

    open(Audio, true, false);
    // The name edits take no more than the extract's name column holds.
    QCOMPARE(edit("workName")->maxLength(), TContentExtract::nameMaxLength(mDatabase));
    QCOMPARE(edit("alternativeName")->maxLength(), TContentExtract::nameMaxLength(mDatabase));
    // 32767 is the limit a QLineEdit has by default, so a smaller value shows that the editor set
    // its own.
    QVERIFY(edit("workName")->maxLength() < 32767);
    text("copyright")->setPlainText(sized(copyrightMax, copyrightExcess));
    text("description")->setPlainText(sized(descMax, descriptionExcess));
    text("tags")->setPlainText(sized(tagsMax, tagsExcess));
    // The editor must refuse the close exactly when the row expects a message.
    QCOMPARE(close(), message.isEmpty());
    QCOMPARE(mBoxes, message.isEmpty() ? QStringList() : QStringList{QStringLiteral("warning: ") + message});
    if (message.isEmpty())
        return;
    // The refused close kept the texts in the records; shortened, the next close passes.
    QCOMPARE(file(Audio)->defaultExtract()->tags.length(), sized(tagsMax, tagsExcess).length());
    text("copyright")->setPlainText(QStringLiteral("c"));
    text("description")->setPlainText(QStringLiteral("d"));
    text("tags")->setPlainText(QStringLiteral("t"));
    // Forgets the warning of the refused close, so the check below concerns the second close
    // alone.
    mBoxes.clear();
    QVERIFY(close());
    QVERIFY(mBoxes.isEmpty());
    QCOMPARE(file(Audio)->copyright.text(), QStringLiteral("c"));
}

void TstContentFileEditor::editComposersReloadsTheList()
{
    open(Audio, true, false);
    const int otherComposer = combo("composer")->valueAt(2);
    // This choice is not saved yet. It has to survive the rebuilding of the list, although a new
    // entry shifts its position.
    combo("composer")->setCurrentValue(otherComposer);
    const int before = combo("composer")->count();
    QVERIFY(combo("composer")->indexOfValue(0) == 0);

    // Set once the names have been typed. Without it, the test could pass although the composer
    // editor never appeared.
    bool ran = false;
    // Queued before the menu action is triggered, because trigger() does not return until the
    // composer dialog closes. The timer fires inside the dialog's own event loop, so the locals
    // captured by reference are still alive.
    QTimer::singleShot(0, mEditor.get(), [&] {
        TAdminFormKoldar *dialog = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *host = qobject_cast<TAdminFormKoldar *>(widget); host && host->isVisible())
                dialog = host;
        }
        if (!dialog)
            return;
        auto *composers = qobject_cast<TfrmEditorComposers *>(dialog->content());
        if (composers) {
            composers->findChild<QToolButton *>(QStringLiteral("btnInsertComposer"))->click();
            auto *first = composers->findChild<QLineEdit *>(QStringLiteral("leNameFirst"));
            auto *last = composers->findChild<QLineEdit *>(QStringLiteral("leNameLast"));
            // Selecting everything first makes the typed name replace whatever text the new
            // composer starts with.
            first->selectAll();
            QTest::keyClicks(first, QStringLiteral("Nadia"));
            last->selectAll();
            QTest::keyClicks(last, QStringLiteral("Aaaboulanger"));
            ran = true;
        }
        // Closes the dialog even when its content is not the expected form; otherwise trigger()
        // would keep waiting. In that case ran stays false and the test fails.
        dialog->close();
    });
    // "Edit Composers..." of the details button's menu.
    QMenu *menu = child<QToolButton>("btnMiscMenu")->menu();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Edit Composers..."));
    menu->actions().first()->trigger();
    QVERIFY(ran);
    QVERIFY(mBoxes.isEmpty());
    TComboBox *composer = combo("composer");
    QCOMPARE(composer->count(), before + 1);
    // The selection is kept by composer number and not by row, since the new entry now sits above
    // it.
    QCOMPARE(composer->currentValue(), otherComposer);
    QCOMPARE(composer->itemText(0), QStringLiteral("Not applicable"));
    // Sorted by the family name: the new composer comes right after "Not applicable".
    QCOMPARE(composer->itemText(1), QStringLiteral("Aaaboulanger, Nadia"));
    const int newComposer = composer->valueAt(1);
    // Reads the name from the database, which shows that the composer editor stored the entry and
    // did not only add it to the list.
    QCOMPARE(TPackagedTestDatabase::value(
                 mDatabase, QStringLiteral("SELECT NAME_LAST FROM C_COMPOSER WHERE COMPOSER_NUM = %1").arg(newComposer))
                 .toString(),
             QStringLiteral("Aaaboulanger"));
    // A composer added while the editor is open must be usable at once: it is selected here and
    // ends up in the file record on close.
    composer->setCurrentValue(newComposer);
    QVERIFY(close());
    QCOMPARE(file(Audio)->composerNum, newComposer);
}

void TstContentFileEditor::eyeButtonHandsOverTheDefaultExtract()
{
    // The item is both editable and in use here, and the button works in that state.
    open(Image, true, true);
    QSharedPointer<TContentExtract> handed;
    connect(mEditor.get(), &TContentFileEditor::imagePropertiesClicked, this,
            [&handed](QSharedPointer<TContentExtract> extract) { handed = extract; });
    child<QToolButton>("btnEyeImageProperties")->click();
    // Compares shared pointers, so the signal has to carry the library's own extract; a copy with
    // equal contents would fail.
    QCOMPARE(handed, file(Image)->defaultExtract());
}

// Sends the event directly, without installing a translator. The typed name and the chosen
// composer are not in the record yet, so filling the widgets from the record again would lose
// them.
void TstContentFileEditor::languageChangeKeepsTheValues()
{
    open(Midi, true, false);
    edit("workName")->setText(QStringLiteral("Typed"));
    combo("composer")->setCurrentValue(Bach);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(mEditor.get(), &change);
    // After a language change the first entry reads "Not allocated", whereas the list rebuilt
    // after the composer editor starts with "Not applicable".
    QCOMPARE(combo("composer")->itemText(0), QStringLiteral("Not allocated"));
    QCOMPARE(edit("workName")->text(), QStringLiteral("Typed"));
    QCOMPARE(combo("composer")->currentValue(), Bach);
    // Caption and duration depend on the item's type and length, so they must be worked out again
    // for the shown item and not fall back to general texts.
    QCOMPARE(label("windowCaption"), QStringLiteral("MIDI Properties"));
    QCOMPARE(label("duration"), QStringLiteral("1:05"));
}

QTEST_MAIN(TstContentFileEditor)
#include "tst_content_file_editor.moc"

// Save to Library from the notation editor page into a copy of the packaged database
// through the local content-file store: a new library item "notation editor.kolml" of the
// notation content type whose stored bytes read back as the score, added to the library's
// files; and a save that cannot store the bytes, which reports it, adds nothing and leaves
// the score marked as changed.

#include "notation_editor_fixture.h"

#include "application/session/app_session.h"
#include "content/files/content_file_data.h"
#include "content/library/content_question_data.h"
#include "content/files/content_file_store.h"
#include "content/files/local_content_file_store.h"
#include "core/task_result.h"
#include "forms/admin/content_editors/content_file_editor.h"
#include "forms/admin/notation_editor/notation_editor_user.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "notation/model/chord_symbol_map.h"
#include "notation/io/notation_source.h"
#include "packaged_test_database.h"
#include "sound/audio/audio_system.h"
#include "widget/admin/admin_ids.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <memory>

using namespace NotationEditorFixture;

// Qt Test runs init() and cleanup() around each test function and each data row, so each run gets
// its own database copy, session, recorded answers and parent widget. The test object itself lives
// through all of them, which is why both functions reset the members. A save opens a modal details
// editor that would hold up the test, so a timer closes it from inside the dialog's own event
// loop.
class TstNotationEditorUserLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void savesANewLibraryItem_data();
    void savesANewLibraryItem();
    void libraryItemOpensInTheEditorWindow();

private:
    // Gives one string per result row with the columns joined by '|': a name and type query yields
    // "notation editor.kolml|3".
    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(mDatabase, sql); }

    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TTeacherAnswers> mAnswers;
    std::unique_ptr<QWidget> mParent;
    std::unique_ptr<QTimer> mCloser;
    int mEditorsClosed = 0;
};

void TstNotationEditorUserLibrary::init()
{
    TAudioSystem::setNotationSourceFactory(
        [](QIODevice *device, QObject *parent) { return new TNotationSource(device, parent); });
    // One test object serves all runs, so a count left from an earlier save would break the check
    // for exactly one closed editor.
    mEditorsClosed = 0;
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("notation-editor-library"));
    mDatabase = mDatabases->open();
    QVERIFY(mDatabase.isOpen());
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    // Each test has a database of its own: the library is read from it again.
    TContentQuestionData::instance()->clear();
    TContentFileData::instance()->clear();
    mAnswers = std::make_unique<TTeacherAnswers>();
    mParent = std::make_unique<QWidget>();
    // The new item's details editor is closed as soon as it shows.
    mCloser = std::make_unique<QTimer>();
    // The timer keeps firing while a modal dialog runs its nested event loop. The cast gives null
    // when no modal widget is up or when it is of another type, so other dialogs are left alone
    // and not counted.
    connect(mCloser.get(), &QTimer::timeout, this, [this] {
        if (auto *editor = qobject_cast<TContentFileEditor *>(QApplication::activeModalWidget())) {
            editor->close();
            ++mEditorsClosed;
        }
    });
    mCloser->start(10);
}

void TstNotationEditorUserLibrary::cleanup()
{
    // The timer goes first so that it cannot fire during teardown. The parent widget goes before
    // the session because the pages were handed a raw pointer to that session.
    mCloser.reset();
    mParent.reset();
    mAnswers.reset();
    // The store is global and built on this run's database. Clearing it here also gives the "no
    // store" row its starting condition, since that row sets nothing itself.
    TContentFileStore::setGlobal(nullptr);
    // Objects released with deleteLater() are destroyed now, while the session and database still
    // exist, instead of waiting for an event loop to run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mSession.reset();
    // Drops this handle before the object that opened the database goes; Qt warns if a connection
    // is removed while handles to it remain.
    mDatabase = QSqlDatabase();
    mDatabases.reset();
}

void TstNotationEditorUserLibrary::savesANewLibraryItem_data()
{
    QTest::addColumn<bool>("withStore");

    QTest::newRow("local store") << true;
    QTest::newRow("no store") << false;
}

void TstNotationEditorUserLibrary::savesANewLibraryItem()
{
    QFETCH(bool, withStore);

    if (withStore)
        TContentFileStore::setGlobal(new TLocalContentFileStore(mDatabase));
    const QString fileCount = QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_FILE");
    const QStringList countBefore = rows(fileCount);
    const QString lastFile = QStringLiteral("SELECT MAX(FILE_NUM) FROM C_CONTENT_FILE");
    const QStringList lastBefore = rows(lastFile);

    auto *page = new TNotationEditorUser(ADMIN_NOTATION_EDITOR, mSession.get(), mParent.get());
    TNotation *score = page->notation();
    // LoadData() returns an error text, so an empty string means the score loaded.
    QCOMPARE(score->LoadData(twoPartScore()), QString());
    score->Relayout();
    // Marking the score as changed gives both outcomes a known start: a successful save must clear
    // the mark and a failed one must keep it.
    score->ModifiedSet(true);
    const QStringList shown = summary(*score);
    // The spy has to be connected before the save, or the signal would be missed.
    QSignalSpy changed(mSession.get(), &TAppSession::contentFilesChanged);

    page->findChild<QAction *>(QStringLiteral("actionSaveXMLLibrary"))->trigger();

    const QStringList errors = mAnswers->of(QStringLiteral("error"));
    if (!withStore) {
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(QStringLiteral("Unable to save notation to library")), qPrintable(errors.first()));
        QVERIFY(score->modified);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(rows(fileCount), countBefore);
        QCOMPARE(score->playMode, 15);
        return;
    }
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QVERIFY(!score->modified);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(mEditorsClosed, 1);
    // A successful save must raise the highest file number, and that number then identifies the
    // new item in the queries below.
    const QStringList last = rows(lastFile);
    QVERIFY(last != lastBefore);
    const QString number = last.first();
    QCOMPARE(rows(QStringLiteral("SELECT FILE_NAME, CONTENT_TYPE FROM C_CONTENT_FILE WHERE FILE_NUM = ") + number),
             QStringList{QStringLiteral("notation editor.kolml|3")});
    // COUNT always returns one row, so comparing with "1" rejects both a missing default extract
    // and a duplicate one.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_EXTRACT WHERE IS_DEFAULT = 1 AND FILE_NUM = ") + number),
             QStringList{QStringLiteral("1")});
    const TContentFilePtr file = TContentFileData::instance()->findFile(number.toInt());
    QVERIFY(file);
    TTaskResult result;
    // A separate store object reads the bytes through the database, and they are loaded into a
    // fresh score, so the match cannot come from the page's own copy.
    TLocalContentFileStore reader(mDatabase);
    QByteArray stored;
    QVERIFY2(reader.getBlob(file->uuid, stored, result), qPrintable(result.fullMessage()));
    TNotationScore readBack;
    QCOMPARE(readBack.LoadData(stored), QString());
    QCOMPARE(summary(readBack), shown);
}

// The item saved from a main page opens from its extract in the library's editor window, as
// the library page opens it; an item with nothing stored reports why.
void TstNotationEditorUserLibrary::libraryItemOpensInTheEditorWindow()
{
    TContentFileStore::setGlobal(new TLocalContentFileStore(mDatabase));
    auto *page = new TNotationEditorUser(ADMIN_NOTATION_EDITOR, mSession.get(), mParent.get());
    QCOMPARE(page->notation()->LoadData(twoPartScore()), QString());
    page->notation()->Relayout();
    const QStringList shown = summary(*page->notation());
    page->findChild<QAction *>(QStringLiteral("actionSaveXMLLibrary"))->trigger();
    QVERIFY(!page->notation()->modified);
    const int savedNum = rows(QStringLiteral("SELECT MAX(FILE_NUM) FROM C_CONTENT_FILE")).first().toInt();
    const TContentFilePtr saved = TContentFileData::instance()->findFile(savedNum);
    QVERIFY(saved && saved->defaultExtract());

    TNotationEditorUser *editor = TNotationEditorUser::createEditorForm(mSession.get(), mParent.get());
    // Chord symbols are read with the chord-symbol names a signed-in session holds.
    editor->notation()->jazzSymbolMap = TChordSymbolMap{{1, QStringLiteral("maj7")}};
    // The byte array is empty, so the score has to come from the extract.
    editor->openNotation(QByteArray(), 0, QStringLiteral("Two parts"), saved->defaultExtract());
    QCOMPARE(editor->loadError(), QString());
    QCOMPARE(summary(*editor->notation()), shown);
    QVERIFY(editor->hostForm()->isVisible());

    TTaskResult result;
    const TContentFilePtr empty = TContentFile::createNew(result, mDatabase);
    QVERIFY2(empty, qPrintable(result.fullMessage()));
    // The same editor has just opened an item with no error, so a non-empty message must come from
    // this second call.
    editor->openNotation(QByteArray(), 0, QString(), empty->defaultExtract());
    QVERIFY(!editor->loadError().isEmpty());
}

// Creates the QApplication that the widgets and the modal dialog lookup need.
QTEST_MAIN(TstNotationEditorUserLibrary)
#include "tst_notation_editor_user_library.moc"

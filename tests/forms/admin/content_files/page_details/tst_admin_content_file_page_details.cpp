// The Library page's work on items already in the library, over the fixture library in a copy
// of the packaged database: deletion with its refusals (locked and used items, default
// extracts, mixed selections, a user below the administrator's level), new extracts and
// the access the details need. What is deleted or added is read back from the database.

#include "../support/library_page_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_store.h"
#include "content/files/local_content_file_store.h"
#include "content/users/user.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "message_box_catcher.h"
#include "packaged_database/packaged_test_database.h"
#include "widget/value/tree_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <memory>

using namespace LibraryPageFixture;

namespace {

using Key = QPair<int, int>; // item type, value

constexpr int File = TAdminContentFilePage::FileItem;
constexpr int Extract = TAdminContentFilePage::ExtractItem;
constexpr int Group = TAdminContentFilePage::GroupItem;

// What deletion may change: the school's files and extracts.
const QString LibraryRows = QStringLiteral(
    "SELECT 'F' || FILE_NUM FROM C_CONTENT_FILE WHERE FILE_NUM >= 500 UNION ALL "
    "SELECT 'E' || EXTRACT_NUM || ':' || EXTRACT_NAME FROM C_CONTENT_EXTRACT WHERE EXTRACT_NUM >= 500");

} // namespace

class TstAdminContentFilePageDetails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void deleteRefusals_data();
    void deleteRefusals();
    void deleteRemoves_data();
    void deleteRemoves();
    void deleteNeedsTheAdministrator();
    void newExtract_data();
    void newExtract();
    void detailsNeedTheTeacher_data();
    void detailsNeedTheTeacher();

private:
    // Opens the page for a user of the access level, with user logins, once its tree is filled.
    void openPage(TUserAccessLevel access);
    // Selects the rows of the keys in the page's tree, the first one current.
    bool select(const QList<Key> &keys);
    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(mDatabase, sql); }

    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TAdminContentFilePage> mPage;
    TTreeWidget *mTree = nullptr;
};

void TstAdminContentFilePageDetails::initTestCase()
{
    // Outside a cloud session media that questions use stay as they are.
    QVERIFY(!TProgramSettings::instance()->editUsedMedia());
    // The questions read are those of the first application.
    TProgramSettings::instance()->mAppNum = 1;
}

void TstAdminContentFilePageDetails::init()
{
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("library-details"));
    // The questions show or play the media they link.
    QStringList statements = LibraryPageFixture::rows();
    for (const int question : {OpeningDictation, MinuetTrio, DeprecatedDictation})
        statements << QStringLiteral("UPDATE C_CONTENT_QUESTION SET PROMPT_PLAY_TYPE = 20 WHERE QUESTION_NUM = %1")
                          .arg(question);
    statements << QStringLiteral("UPDATE C_CONTENT_QUESTION SET PROMPT_SHOW_TYPE = 21 WHERE QUESTION_NUM = %1")
                      .arg(PortraitQuestion);
    for (const int question : {ChoraleAnalysis, PhraseSinging})
        statements << QStringLiteral("UPDATE C_CONTENT_QUESTION SET PROMPT_SHOW_TYPE = 22 WHERE QUESTION_NUM = %1")
                          .arg(question);
    mDatabase = mDatabases->open(statements);
    QVERIFY(mDatabase.isOpen());
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    TContentFileStore::setGlobal(new TLocalContentFileStore(mDatabase));
}

void TstAdminContentFilePageDetails::cleanup()
{
    mPage.reset();
    mTree = nullptr;
    TProgramSettings::instance()->mSecurityLevel = 0;
    TContentFileStore::setGlobal(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mSession.reset();
    mDatabase = QSqlDatabase();
    mDatabases.reset();
}

void TstAdminContentFilePageDetails::openPage(TUserAccessLevel access)
{
    TProgramSettings::instance()->mSecurityLevel = 2;
    mSession->currentUser()->userNum = TeacherUserNum;
    mSession->currentUser()->access = access;
    mPage = std::make_unique<TAdminContentFilePage>(30, mSession.get(), nullptr);
    mPage->show();
    mTree = mPage->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
    QVERIFY(mTree);
    // The library is read once the event loop runs.
    QTRY_VERIFY(mTree->findItem(Prelude, File));
}

bool TstAdminContentFilePageDetails::select(const QList<Key> &keys)
{
    mTree->clearSelection();
    bool first = true;
    for (const Key &key : keys) {
        // A group is named by a file in it.
        QTreeWidgetItem *item = key.first == Group ? mTree->findItem(key.second, File)
                                                   : mTree->findItem(key.second, key.first);
        if (item && key.first == Group)
            item = item->parent();
        if (!item)
            return false;
        if (first)
            mTree->setCurrentItem(item);
        item->setSelected(true);
        first = false;
    }
    return mPage->selectedItems().size() == keys.size();
}

void TstAdminContentFilePageDetails::deleteRefusals_data()
{
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<QString>("box");

    const QString deselectExtract = QStringLiteral("\n\nYou can deselect that extract, and try again.");
    QTest::newRow("a file that is not editable")
        << QList<Key>{{File, SuppliedMinuet}} << "Delete item: You may not delete an item used by questions.";
    QTest::newRow("a file questions use")
        << QList<Key>{{File, Chorale}} << "Delete item: You may not delete an item used by questions.";
    QTest::newRow("an extract that is not editable")
        << QList<Key>{{Extract, SuppliedTrio}} << "Delete extract: You may not delete an extract used by questions.";
    QTest::newRow("an extract questions use")
        << QList<Key>{{Extract, PreludeOpening}}
        << "Delete extract: You may not delete an extract used by questions.";
    QTest::newRow("extracts, one of them used")
        << QList<Key>{{Extract, PreludeSameName}, {Extract, PreludeOpening}}
        << "Delete multiple extracts: You have selected multiple extracts to delete, but you may not delete an "
           "extract used by questions."
               + deselectExtract;
    QTest::newRow("files, one of them not editable")
        << QList<Key>{{File, Sketch}, {File, SuppliedMinuet}}
        << "Delete multiple items: You have selected multiple items to delete, but you may not delete an item "
           "used by questions.\n\nYou can deselect that item, and try again.";
    QTest::newRow("a file and an extract")
        << QList<Key>{{File, Sketch}, {Extract, NocturneStart}}
        << "Remove multiple items: You may only select files OR extracts, but not both at the same time.";
    QTest::newRow("a file and a group")
        << QList<Key>{{File, Sketch}, {Group, Nocturne}} << "Remove multiple items: You may only select files OR extracts.";
}

// Each refusal shows its one box and leaves the library as it was, in memory and stored.
void TstAdminContentFilePageDetails::deleteRefusals()
{
    QFETCH(QList<Key>, keys);
    QFETCH(QString, box);
    openPage(TUserAccessLevel::Admin);
    const QStringList before = rows(LibraryRows);
    QVERIFY(select(keys));
    TMessageBoxCatcher catcher(QMessageBox::Yes);
    mPage->on_btnDelete_clicked();
    QCOMPARE(catcher.seen, QStringList{box});
    QCOMPARE(rows(LibraryRows), before);
    for (const Key &key : keys) {
        if (key.first == File)
            QVERIFY(!TContentFileData::instance()->findFile(key.second)->deletedFlag());
    }
}

void TstAdminContentFilePageDetails::deleteRemoves_data()
{
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("removed");

    QTest::newRow("one file") << QList<Key>{{File, Sketch}}
                              << "Are you sure you wish to delete this item?\n\nSketch"
                              << QStringList{"F1000150", "E1000150:Sketch"};
    QTest::newRow("two files") << QList<Key>{{File, Sketch}, {File, Nocturne}}
                               << "Delete multiple items: Are you sure you wish to delete 2 items from the library?"
                               << QStringList{"F1000130", "F1000150", "E1000130:Nocturne", "E1000131:Start",
                                              "E1000150:Sketch"};
    QTest::newRow("one extract") << QList<Key>{{Extract, NocturneStart}}
                                 << "Delete extract: Are you sure you wish to delete this extract?"
                                 << QStringList{"E1000131:Start"};
    QTest::newRow("two extracts")
        << QList<Key>{{Extract, NocturneStart}, {Extract, MasterclassIntro}}
        << "Delete multiple extracts: Are you sure you wish to delete 2 extracts?"
        << QStringList{"E1000131:Start", "E1000141:Introduction"};
}

// After Yes the rows are gone from the database and the rest stays; after No nothing changes.
void TstAdminContentFilePageDetails::deleteRemoves()
{
    QFETCH(QList<Key>, keys);
    QFETCH(QString, question);
    QFETCH(QStringList, removed);
    openPage(TUserAccessLevel::Admin);
    const QStringList before = rows(LibraryRows);
    QVERIFY(select(keys));
    {
        TMessageBoxCatcher no(QMessageBox::No);
        mPage->on_btnDelete_clicked();
        QCOMPARE(no.seen.size(), 1);
        QVERIFY2(no.seen.constFirst().endsWith(question), qPrintable(no.seen.constFirst()));
    }
    QCOMPARE(rows(LibraryRows), before);
    QVERIFY(select(keys));
    TMessageBoxCatcher yes(QMessageBox::Yes);
    mPage->on_btnDelete_clicked();
    QCOMPARE(yes.seen.size(), 1);
    QStringList expected = before;
    for (const QString &row : removed)
        QVERIFY2(expected.removeOne(row), qPrintable(row));
    QStringList after = rows(LibraryRows);
    after.sort();
    expected.sort();
    QCOMPARE(after, expected);
    for (const Key &key : keys)
        QVERIFY(!mTree->findItem(key.second, key.first));
}

// A teacher's delete does nothing, even with the button pressed by other means.
void TstAdminContentFilePageDetails::deleteNeedsTheAdministrator()
{
    openPage(TUserAccessLevel::Teacher);
    const QStringList before = rows(LibraryRows);
    QVERIFY(select({{File, Sketch}}));
    QVERIFY(!mPage->findChild<QWidget *>(QStringLiteral("btnDelete"))->isEnabled());
    TMessageBoxCatcher catcher(QMessageBox::Yes);
    mPage->on_btnDelete_clicked();
    QCOMPARE(catcher.seen, QStringList());
    QCOMPARE(rows(LibraryRows), before);
    QVERIFY(mTree->findItem(Sketch, File));
}

void TstAdminContentFilePageDetails::newExtract_data()
{
    QTest::addColumn<Key>("shown");
    // The new extract's name, start and end; empty when none is made.
    QTest::addColumn<QString>("made");

    QTest::newRow("on an audio file with four extracts") << Key{File, Prelude} << "Extract 4|0|9000";
    QTest::newRow("on an extract") << Key{Extract, PreludeOpening} << "Extract 4|0|3000";
    QTest::newRow("on a web video") << Key{File, Masterclass} << "Extract 2|0|120000";
    QTest::newRow("on a notation extract") << Key{Extract, ChoralePhrase} << "Extract 2|1|2";
    QTest::newRow("on an image") << Key{File, Portrait} << QString();
    QTest::newRow("on a MIDI file") << Key{File, Nocturne} << QString();
}

// A copy of the shown extract (or the file's default extract) under a new number, written at
// once and shown; images and MIDI files get none.
void TstAdminContentFilePageDetails::newExtract()
{
    QFETCH(Key, shown);
    QFETCH(QString, made);
    openPage(TUserAccessLevel::Teacher);
    QVERIFY(select({shown}));
    const QString fileNum = QString::number(shown.first == File ? shown.second
                                                                : TContentFileData::instance()
                                                                      ->findExtract(shown.second)
                                                                      ->fileNum);
    const QString newRows = QStringLiteral("SELECT EXTRACT_NAME || '|' || START_POS || '|' || END_POS FROM "
                                           "C_CONTENT_EXTRACT WHERE FILE_NUM = %1 AND EXTRACT_NAME LIKE 'Extract %%'")
                                .arg(fileNum);
    // The extract editor that follows is closed at once (it cannot load the fixture's media).
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(20);
    TMessageBoxCatcher catcher;
    mPage->on_actionNewExtract_triggered();
    QCOMPARE(rows(newRows), made.isEmpty() ? QStringList() : QStringList{made});
    if (made.isEmpty())
        return;
    QCOMPARE(mPage->shownItem().type, Extract);
    QVERIFY(mTree->findItem(mPage->shownItem().value, Extract));
    QVERIFY(mTree->currentItem() == mTree->findItem(mPage->shownItem().value, Extract));
}

void TstAdminContentFilePageDetails::detailsNeedTheTeacher_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("opens");
    QTest::newRow("assistant") << int(TUserAccessLevel::Assistant) << false;
    QTest::newRow("teacher") << int(TUserAccessLevel::Teacher) << true;
}

// The details editor of the shown file opens from the teacher's level up; below it nothing
// opens and no extract is made.
void TstAdminContentFilePageDetails::detailsNeedTheTeacher()
{
    QFETCH(int, access);
    QFETCH(bool, opens);
    openPage(TUserAccessLevel(access));
    QVERIFY(select({{File, Prelude}}));
    QStringList opened;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened.append(QString::fromLatin1(modal->metaObject()->className()));
            modal->close();
        }
    });
    watcher.start(20);
    mPage->on_btnEdit_clicked();
    QCOMPARE(opened, opens ? QStringList{"TContentFileEditor"} : QStringList());
    if (opens)
        return;
    const QStringList before = rows(LibraryRows);
    mPage->on_actionNewExtract_triggered();
    QCOMPARE(opened, QStringList());
    QCOMPARE(rows(LibraryRows), before);
}

QTEST_MAIN(TstAdminContentFilePageDetails)
#include "tst_admin_content_file_page_details.moc"

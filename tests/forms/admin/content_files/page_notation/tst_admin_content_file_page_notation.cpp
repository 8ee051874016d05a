// The Library page's notation items over the fixture library in a copy of the packaged
// database: the mode the notation editor opens in (edit, locked, view), what accepting it
// stores (nothing for a view, the score back into the item otherwise, a new item named
// "notation editor.kolml" for a new score) and copies of a notation item. Stored rows are
// read back from the database.

#include "../support/library_page_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_store.h"
#include "content/files/local_content_file_store.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "forms/admin/notation_editor/notation_editor_user.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "message_box_catcher.h"
#include "notation/io/notation_source.h"
#include "packaged_database/packaged_test_database.h"
#include "sound/audio/audio_system.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <memory>

using namespace LibraryPageFixture;

namespace {

constexpr int File = TAdminContentFilePage::FileItem;
constexpr int Extract = TAdminContentFilePage::ExtractItem;

const QString NotationRows = QStringLiteral(
    "SELECT FILE_NUM || '|' || FILE_NAME || '|' || SIZE_KB || '|' || UUID FROM C_CONTENT_FILE WHERE CONTENT_TYPE = 3 "
    "ORDER BY FILE_NUM");

} // namespace

class TstAdminContentFilePageNotation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void editorModes_data();
    void editorModes();
    void itemLockedWhileEditing();
    void newScoreBecomesAnItem();
    void copyOfANotationItem();

private:
    void openPage(TUserAccessLevel access);
    // Stores an empty score of the editor's as the bytes of the fixture's notation items.
    void storeScores();
    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(mDatabase, sql); }

    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TAdminContentFilePage> mPage;
    TTreeWidget *mTree = nullptr;
    QPointer<TAdminForm> mEditorForm;
    QTimer mCloser;
    QStringList mDialogs;
    QByteArray mScore;
};

void TstAdminContentFilePageNotation::initTestCase()
{
    TProgramSettings::instance()->mAppNum = 1;
    TProgramSettings::instance()->mDatabaseCloud = false;
    TAudioSystem::setNotationSourceFactory(
        [](QIODevice *device, QObject *parent) { return new TNotationSource(device, parent); });
    // Dialogs the editor and the page open (the score settings, the item details) are
    // closed as they open.
    connect(&mCloser, &QTimer::timeout, this, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || qobject_cast<QMessageBox *>(modal) || modal->property("closed").toBool()
            || modal->inherits("TProgressForm"))
            return;
        modal->setProperty("closed", true);
        mDialogs.append(QString::fromLatin1(modal->metaObject()->className()));
        modal->close();
    });
}

void TstAdminContentFilePageNotation::init()
{
    mDialogs.clear();
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("library-notation"));
    QStringList statements = LibraryPageFixture::rows();
    statements << QStringLiteral("UPDATE C_CONTENT_QUESTION SET PROMPT_SHOW_TYPE = 22 WHERE QUESTION_NUM = %1")
                      .arg(ChoraleAnalysis);
    mDatabase = mDatabases->open(statements);
    QVERIFY(mDatabase.isOpen());
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, mDatabase) && TTonalityData::instance().readDB(result, mDatabase),
             qPrintable(result.fullMessage()));
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    TContentFileStore::setGlobal(new TLocalContentFileStore(mDatabase));
    mCloser.start(20);
}

void TstAdminContentFilePageNotation::cleanup()
{
    mCloser.stop();
    if (mEditorForm)
        delete mEditorForm.data();
    mPage.reset();
    TContentFileStore::setGlobal(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mSession.reset();
    mDatabase = QSqlDatabase();
    mDatabases.reset();
}

void TstAdminContentFilePageNotation::storeScores()
{
    TNotationEditorUser *maker = TNotationEditorUser::createEditorForm(mSession.get(), nullptr);
    const std::unique_ptr<TAdminFormGeneric> form(maker->hostForm());
    maker->newNotation();
    mScore = maker->notationBytes();
    QVERIFY(!mScore.isEmpty());
    for (const int fileNum : {Sketch, Chorale}) {
        QByteArray bytes = mScore;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        TTaskResult result;
        QUuid uuid(QStringLiteral("{00000000-0000-4000-8000-%1}").arg(fileNum, 12, 10, QLatin1Char('0')));
        QVERIFY2(TContentFileStore::global()->loadBlobFromFile(uuid, buffer, QStringLiteral("score.kolml"), result),
                 qPrintable(result.fullMessage()));
    }
    mDialogs.clear();
}

void TstAdminContentFilePageNotation::openPage(TUserAccessLevel access)
{
    storeScores();
    TProgramSettings::instance()->mSecurityLevel = 2;
    mSession->currentUser()->userNum = TeacherUserNum;
    mSession->currentUser()->access = access;
    mPage = std::make_unique<TAdminContentFilePage>(30, mSession.get(), nullptr);
    connect(mPage.get(), &TAdminPage::showAdminForm, this, [this](TAdminForm *form, bool) { mEditorForm = form; });
    mPage->show();
    mTree = mPage->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
    QVERIFY(mTree);
    QTRY_VERIFY(mTree->findItem(Prelude, File));
}

void TstAdminContentFilePageNotation::editorModes_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("stores");
    QTest::addColumn<bool>("notEditable");

    const int teacher = int(TUserAccessLevel::Teacher);
    QTest::newRow("a teacher's item") << teacher << File << Sketch << 0 << true << false;
    // Locked items open locked, and accepting the editor leaves them as they are.
    QTest::newRow("an item questions use") << teacher << File << Chorale << 1 << false << false;
    QTest::newRow("an item not editable") << teacher << File << Sketch << 1 << false << true;
    QTest::newRow("an extract") << teacher << Extract << ChoralePhrase << 2 << false << false;
    QTest::newRow("an assistant's view") << int(TUserAccessLevel::Assistant) << File << Sketch << 2 << false
                                         << false;
}

// The editor opens in the mode the item and the user allow; accepting it stores the score
// back into the item unless it only showed it.
void TstAdminContentFilePageNotation::editorModes()
{
    QFETCH(int, access);
    QFETCH(int, type);
    QFETCH(int, value);
    QFETCH(int, mode);
    QFETCH(bool, stores);
    QFETCH(bool, notEditable);
    if (notEditable)
        QVERIFY(TPackagedTestDatabase::run(
            mDatabase, QStringLiteral("UPDATE C_CONTENT_FILE SET EDITABLE = 0 WHERE FILE_NUM = %1").arg(value)));
    openPage(TUserAccessLevel(access));
    mTree->setCurrentItem(mTree->findItem(value, type));
    QCOMPARE(mPage->shownItem().value, value);
    const QStringList before = rows(NotationRows);
    TMessageBoxCatcher catcher(QMessageBox::Yes);
    mPage->on_actionEditNotation_triggered();
    QVERIFY(mEditorForm);
    auto *editor = qobject_cast<TNotationEditorUser *>(qobject_cast<TAdminFormGeneric *>(mEditorForm.data())->page());
    QVERIFY(editor);
    QCOMPARE(editor->viewMode(), mode);
    mEditorForm->accept();
    const QStringList after = rows(NotationRows);
    if (!stores) {
        QCOMPARE(after, before);
        return;
    }
    // The item keeps its number and name and takes the score's bytes under a new UUID.
    QCOMPARE(after.size(), before.size());
    const QString number = QString::number(value);
    const auto row = [&number](const QStringList &list) {
        for (const QString &line : list) {
            if (line.startsWith(number + QLatin1Char('|')))
                return line;
        }
        return QString();
    };
    QVERIFY(row(after) != row(before));
    QCOMPARE(row(after).section(QLatin1Char('|'), 0, 1), row(before).section(QLatin1Char('|'), 0, 1));
    QVERIFY(!mDialogs.contains(QStringLiteral("TContentFileEditor")));
}

// An item locked after the editor opened on it (here: the library read again with it no
// longer editable) is not stored into when the editor is accepted; the user is told.
void TstAdminContentFilePageNotation::itemLockedWhileEditing()
{
    openPage(TUserAccessLevel::Teacher);
    mTree->setCurrentItem(mTree->findItem(Sketch, File));
    const QStringList before = rows(NotationRows);
    TMessageBoxCatcher catcher(QMessageBox::Yes);
    mPage->on_actionEditNotation_triggered();
    QVERIFY(mEditorForm);
    auto *editor = qobject_cast<TNotationEditorUser *>(qobject_cast<TAdminFormGeneric *>(mEditorForm.data())->page());
    QVERIFY(editor);
    QCOMPARE(editor->viewMode(), 0);
    const QSharedPointer<TContentFile> file = TContentFileData::instance()->findFile(Sketch);
    QVERIFY(file);
    file->editable = false;
    mEditorForm->accept();
    QTRY_COMPARE(catcher.texts, QStringList{QStringLiteral("Unable to save notation.")});
    QCOMPARE(rows(NotationRows), before);
}

// A new score accepted from the editor becomes a new notation item, opened in the details
// editor, named "notation editor.kolml", its bytes stored under its UUID.
void TstAdminContentFilePageNotation::newScoreBecomesAnItem()
{
    openPage(TUserAccessLevel::Teacher);
    const QStringList before = rows(NotationRows);
    TMessageBoxCatcher catcher(QMessageBox::Yes);
    mPage->on_actionNewNotation_triggered();
    QVERIFY(mEditorForm);
    mEditorForm->accept();
    const QStringList after = rows(NotationRows);
    QCOMPARE(after.size(), before.size() + 1);
    QStringList added = after;
    for (const QString &line : before)
        added.removeOne(line);
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.constFirst().section(QLatin1Char('|'), 1, 1), QStringLiteral("notation editor.kolml"));
    const QString uuid = added.constFirst().section(QLatin1Char('|'), 3, 3);
    const QByteArray blob =
        TPackagedTestDatabase::value(mDatabase,
                                     QStringLiteral("SELECT FILE_BLOB FROM C_CONTENT_FILE_DATA WHERE UUID = '%1'").arg(uuid))
            .toByteArray();
    QVERIFY(!blob.isEmpty());
    QCOMPARE(added.constFirst().section(QLatin1Char('|'), 2, 2).toInt(), int((blob.size() + 1023) / 1024));
    QVERIFY(mDialogs.contains(QStringLiteral("TContentFileEditor")));
    QCOMPARE(mPage->shownItem().value, added.constFirst().section(QLatin1Char('|'), 0, 0).toInt());
}

// Copy makes a new item of the same bytes named "Copy of" the old name, with copies of
// its extracts keeping their ranges (the default one named as a copy too); the original stays.
void TstAdminContentFilePageNotation::copyOfANotationItem()
{
    openPage(TUserAccessLevel::Teacher);
    mTree->setCurrentItem(mTree->findItem(Chorale, File));
    QCOMPARE(mPage->shownItem().value, Chorale);
    TMessageBoxCatcher catcher(QMessageBox::Yes);
    mPage->on_btnCopy_clicked();
    QCOMPARE(catcher.texts, QStringList());
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_FILE WHERE FILE_NUM = %1").arg(Chorale)),
             QStringList{"1"});
    const QStringList copies = rows(QStringLiteral(
        "SELECT E.EXTRACT_NAME || '|' || E.START_POS || '|' || E.END_POS FROM C_CONTENT_FILE F JOIN C_CONTENT_EXTRACT "
        "E ON E.FILE_NUM = F.FILE_NUM WHERE F.FILE_NAME = 'Copy of chorale.kolml' ORDER BY E.IS_DEFAULT DESC"));
    QCOMPARE(copies, (QStringList{"Copy of Chorale|1|4", "First phrase|1|2"}));
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT D.FILE_BLOB FROM C_CONTENT_FILE_DATA D JOIN "
                                                                    "C_CONTENT_FILE F ON F.UUID = D.UUID WHERE "
                                                                    "F.FILE_NAME = 'Copy of chorale.kolml'"))
                 .toByteArray(),
             mScore);
}

QTEST_MAIN(TstAdminContentFilePageNotation)
#include "tst_admin_content_file_page_notation.moc"

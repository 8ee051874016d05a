// The demo school's teacher in the main window: signed in through the real login dialog to
// the local service, the teacher presses Library and the page's tree shows the school's
// library, an item of which was written through the service as the teacher beforehand, and
// the media the library supplies, locked. The student's tool bar has no Library button. The teacher makes a notation item from the page's
// New notation: the editor opens beside the page, notes clicked onto its staff, and closing
// it stores the score as a new item, given its details, shown in the tree and read back
// through the service. Each sign-in runs in a process of its own.

#include "notation/io/notation_source.h"
#include "sound/audio/audio_system.h"
#include "library_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"
#include "../../../forms/admin/notation_editor/notation_editor_fixture.h"

#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "content/files/content_file.h"
#include "content/music/note_name.h"
#include "content/music/tonality.h"
#include "content/files/content_file_data.h"
#include "content/library/content_question_data.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "forms/admin/notation_editor/notation_editor_user.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_LIBRARY");

// The item the teacher writes before signing in: a notation file of the school's own.
constexpr int ItemNum = 1900001;
const QString ItemName = QStringLiteral("Road chorale");
// The item written before the teacher makes a notation item, so that the tree has a row to
// show once the library is read.
constexpr int OtherItemNum = 1900002;

using TSignIn::TAccount;

using TLibraryRoad::TLibrarian;

} // namespace

class TstKoldarMainLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherOpensTheLibrary();
    void teacherMakesANotationItem();
    void studentHasNoLibraryButton();

private:
    // A library item, written through the service as the account.
    QString writeItem(const TAccount &account, int itemNum = ItemNum);
    void openLibrary(TKoldarMain &window, TSignIn::TUser &teacher);
    void makeNotationItem(TKoldarMain &window, TLibrarian &teacher);
    // The rows of the library's unnamed notation items, read through the service.
    QStringList newNotationItems(const TAccount &account, QString *error);
    void lookForLibrary(TKoldarMain &window, TSignIn::TUser &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainLibrary::initTestCase()
{
    // Scores play and are read through the notation layer, as in the program.
    TAudioSystem::setNotationSourceFactory(
        [](QIODevice *device, QObject *parent) { return new TNotationSource(device, parent); });
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainLibrary::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainLibrary::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

QString TstKoldarMainLibrary::writeItem(const TAccount &account, int itemNum)
{
    QString error;
    TLibraryRoad::throughService(
        mDemo, account,
        {QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, EDITABLE) VALUES (%1, "
                        "'road.kolml', 3, 1)")
             .arg(itemNum),
         QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT, EXTRACT_NAME, "
                        "EXTRACT_DESC) VALUES (%1, %1, 1, '%2', 'Written through the service')")
             .arg(itemNum)
             .arg(ItemName)},
        &error);
    return error;
}

void TstKoldarMainLibrary::teacherOpensTheLibrary()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainLibrary::openLibrary, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    const QString error = writeItem(teacher);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherOpensTheLibrary"), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainLibrary::openLibrary(TKoldarMain &window, TSignIn::TUser &teacher)
{
    Q_UNUSED(teacher)
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *library = pages->toolBarAction(ADMIN_CONTENT_FILE);
    QVERIFY(library && library->isVisible());
    QCOMPARE(library->text(), QStringLiteral("Library"));
    library->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == ADMIN_CONTENT_FILE, 30000);
    auto *page = qobject_cast<TAdminContentFilePage *>(pages->currentPage());
    QVERIFY(page);
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
    QTRY_VERIFY_WITH_TIMEOUT(tree->findItem(ItemNum, TAdminContentFilePage::FileItem), 60000);
    QTreeWidgetItem *item = tree->findItem(ItemNum, TAdminContentFilePage::FileItem);
    QCOMPARE(item->text(TAdminContentFilePage::MediaColumn), ItemName);
    QCOMPARE(item->text(TAdminContentFilePage::DescriptionColumn), QStringLiteral("Written through the service"));
    QCOMPARE(item->parent()->text(TAdminContentFilePage::MediaColumn), QStringLiteral("No composer set"));

    // Selecting the item shows it, with the teacher's actions: edit but no delete.
    tree->setCurrentItem(item);
    QCOMPARE(page->shownItem(), (TTypeValue{TAdminContentFilePage::FileItem, ItemNum}));
    QVERIFY(page->findChild<QAction *>(QStringLiteral("actionEditDetails"))->isEnabled());
    QVERIFY(!page->findChild<QToolButton *>(QStringLiteral("btnDelete"))->isEnabled());

    // The media the library supplies are shown too, locked, each kind while its filter
    // is on; this program starts with recordings filtered out, and the filter brings them in.
    const QHash<int, QString> filters{{cmtAudio, QStringLiteral("actionShowAudio")},
                                      {cmtImage, QStringLiteral("actionShowImage")},
                                      {cmtNotation, QStringLiteral("actionShowNotation")},
                                      {cmtMidi, QStringLiteral("actionShowMidi")},
                                      {cmtVideo, QStringLiteral("actionShowWebVideo")}};
    auto *showAudio = page->findChild<QAction *>(filters.value(cmtAudio));
    QVERIFY(showAudio && !showAudio->isChecked());
    const auto wrongSupplied = [&] {
        QStringList wrong;
        for (const TContentFilePtr &file : TContentFileData::instance()->files()) {
            // Hidden files (the instruments' recordings) are not listed.
            if (file->fileNum >= 1000000 || file->hidden)
                continue;
            const auto *filter = page->findChild<QAction *>(filters.value(file->mediaType));
            const QTreeWidgetItem *row = tree->findItem(file->fileNum, TAdminContentFilePage::FileItem);
            if (!filter || bool(row) != filter->isChecked()
                || (row && row->toolTip(TAdminContentFilePage::LockColumn)
                               != QStringLiteral("This item cannot be edited or deleted.")))
                wrong.append(file->fileName);
        }
        return wrong;
    };
    QCOMPARE(wrongSupplied(), QStringList());
    showAudio->trigger();
    QVERIFY(showAudio->isChecked());
    QCOMPARE(wrongSupplied(), QStringList());
    // The filter had a supplied recording to bring in.
    int recordings = 0;
    for (const TContentFilePtr &file : TContentFileData::instance()->files())
        recordings += file->fileNum < 1000000 && !file->hidden && file->mediaType == cmtAudio ? 1 : 0;
    QVERIFY(recordings > 0);

    // The road goes on from the shown item: importing, the questions of the list beside the
    // tree and deleting, as those actions land; notation items have a step of their own.
}

QStringList TstKoldarMainLibrary::newNotationItems(const TAccount &account, QString *error)
{
    return TLibraryRoad::throughService(mDemo, account,
                                        {QStringLiteral("SELECT FILE_NUM, FILE_NAME, CONTENT_TYPE, URL FROM "
                                                        "C_CONTENT_FILE WHERE FILE_NAME = 'notation editor.kolml' "
                                                        "ORDER BY FILE_NUM")},
                                        error);
}

void TstKoldarMainLibrary::teacherMakesANotationItem()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainLibrary::makeNotationItem, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString error = writeItem(teacher, OtherItemNum);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList before = newNotationItems(teacher, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherMakesANotationItem"), &output, teacher.loginName),
             "the teacher's window failed");
    const QStringList after = newNotationItems(teacher, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(after.size(), before.size() + 1);
    QVERIFY(!before.contains(after.constLast()));
    QVERIFY2(after.constLast().endsWith(QStringLiteral("|notation editor.kolml|3|notation editor.kolml")),
             qPrintable(after.constLast()));
}

void TstKoldarMainLibrary::makeNotationItem(TKoldarMain &window, TLibrarian &teacher)
{
    using namespace NotationEditorFixture;
    TAdminContentFilePage *page = TLibraryRoad::openLibrary(window);
    QVERIFY2(page, "no Library page");
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
    QTRY_VERIFY_WITH_TIMEOUT(tree->findItem(OtherItemNum, TAdminContentFilePage::FileItem), 60000);

    // New notation opens the editor beside the page on an empty score.
    QAction *newNotation = page->findChild<QAction *>(QStringLiteral("actionNewNotation"));
    QVERIFY(newNotation && newNotation->isEnabled());
    newNotation->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(TLibraryRoad::notationEditorForm(), 30000);
    QCOMPARE(teacher.settingsAccepted, 1);
    TAdminFormGeneric *form = TLibraryRoad::notationEditorForm();
    QVERIFY(!form->isModal());
    QVERIFY(QTest::qWaitForWindowExposed(form));
    auto *editor = qobject_cast<TNotationEditorUser *>(form->page());
    TNotation *score = editor->notation();
    clickNote(*score, 0, TNoteNameNS::nnD, 5);
    clickNote(*score, 1, TNoteNameNS::nnF, 5);
    const QStringList notes{QStringLiteral("%1/5").arg(int(TNoteNameNS::nnD)),
                            QStringLiteral("%1/5").arg(int(TNoteNameNS::nnF))};
    QCOMPARE(enteredNotes(*score), notes);

    // Closing the editor stores the score as a new item, which the details editor opens on
    // and the tree then shows.
    form->close();
    QTRY_COMPARE_WITH_TIMEOUT(teacher.detailsClosed, 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(page->shownItem().type == TAdminContentFilePage::FileItem
                                 && tree->findItem(page->shownItem().value, TAdminContentFilePage::FileItem),
                             30000);
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    const TContentFilePtr file = TContentFileData::instance()->findFile(page->shownItem().value);
    QVERIFY(file);
    QCOMPARE(file->fileName, QStringLiteral("notation editor.kolml"));
    QCOMPARE(file->mediaType, int(cmtNotation));
    // The default extract keeps the score's key, C major, through the details editor.
    const TContentExtractPtr extract = file->defaultExtract();
    QVERIFY(extract);
    QCOMPARE(extract->startTonality, int(TTonalityNS::tonMajor));
    QCOMPARE(extract->startKeySig, 0);
    QCOMPARE(extract->startTonicNote, int(TNoteNameNS::nnC));

    // The bytes, fetched again from the service's media store, hold the notes entered.
    QString error;
    const QByteArray bytes = TLibraryRoad::storedBytes(file, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    TNotationScore readBack;
    QCOMPARE(readBack.LoadData(bytes), QString());
    QCOMPARE(enteredNotes(readBack), notes);
}

void TstKoldarMainLibrary::studentHasNoLibraryButton()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainLibrary::lookForLibrary, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("studentHasNoLibraryButton"), &output),
             "the student's window failed");
}

void TstKoldarMainLibrary::lookForLibrary(TKoldarMain &window, TSignIn::TUser &student)
{
    Q_UNUSED(student)
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    // The student's tool bar is made: the practice button is there.
    QAction *practice = pages->toolBarAction(STUDENT_PRACTISE_PAGE);
    QVERIFY(practice && practice->isVisible());
    QAction *library = pages->toolBarAction(ADMIN_CONTENT_FILE);
    QVERIFY(!library || !library->isVisible());
}

QTEST_MAIN(TstKoldarMainLibrary)
#include "tst_koldar_main_library.moc"

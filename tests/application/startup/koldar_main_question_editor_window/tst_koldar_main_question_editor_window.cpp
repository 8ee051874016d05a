// The demo school's teacher in the main window, signed in through the login dialog to the
// local service in its own process, presses Library, picks a library item and presses New
// question on the question list. The question editor comes up as a window of its own over
// the main window: a title bar with a close button, and Save and Cancel. The new question is
// stored only by the editor's save: Cancel on it, named meanwhile, leaves nothing in the
// library (no row read through the service, no question in the list or the item tree);
// Escape on a named new question stores it and closes the editor; Edit, a new name and Cancel
// leave the stored name and the library's record as they were; Edit, a new name and Save
// store the new name.

#include "library_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "content/library/content_question_data.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "forms/admin/content_question/admin_content_question.h"
#include "forms/admin/question_list/admin_content_question_list_page.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_QUESTION_EDITOR_WINDOW");
const QString Instructions = QStringLiteral("Name the tonic.");
// The demo school's "Melody in F major", whose question list the teacher opens.
constexpr int MelodyFile = 100501;

} // namespace

class TstKoldarMainQuestionEditorWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherSavesCancelsAndClosesTheEditor();

private:
    void editorRoad(TKoldarMain &window, TSignIn::TUser &teacher);
    // New question pressed on the list: the number of the question the window opens.
    int pressNew(TAdminContentQuestionListPage *list);
    // The stored name of the question, or nothing when it has no row.
    QStringList storedName(TKoldarMain &window, int questionNum);
    // The stored library questions, by number.
    QStringList storedQuestions(TKoldarMain &window);
    // The texts of the top rows of the Library page's item tree.
    QStringList treeRows(TAdminContentFilePage *page);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainQuestionEditorWindow::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainQuestionEditorWindow::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainQuestionEditorWindow::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

int TstKoldarMainQuestionEditorWindow::pressNew(TAdminContentQuestionListPage *list)
{
    QSignalSpy requests(list, &TAdminPage::showAdmin);
    auto *newQuestion = list->findChild<QAction *>(QStringLiteral("actionNewQuestion"));
    if (!newQuestion || !newQuestion->isEnabled())
        return 0;
    newQuestion->trigger();
    if (requests.isEmpty() || requests.constFirst().at(0).toInt() != ADMIN_CONTENT_QUESTION)
        return 0;
    return requests.constFirst().at(2).toInt();
}

QStringList TstKoldarMainQuestionEditorWindow::storedName(TKoldarMain &window, int questionNum)
{
    return TLibraryRoad::firstColumn(
        window.session().database(),
        QStringLiteral("SELECT QUESTION_NAME FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(questionNum));
}

QStringList TstKoldarMainQuestionEditorWindow::storedQuestions(TKoldarMain &window)
{
    return TLibraryRoad::firstColumn(window.session().database(),
                                     QStringLiteral("SELECT QUESTION_NUM FROM C_CONTENT_QUESTION ORDER BY 1"));
}

QStringList TstKoldarMainQuestionEditorWindow::treeRows(TAdminContentFilePage *page)
{
    QStringList rows;
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
    for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
        rows.append(tree->topLevelItem(i)->text(0));
    return rows;
}

void TstKoldarMainQuestionEditorWindow::teacherSavesCancelsAndClosesTheEditor()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainQuestionEditorWindow::editorRoad);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherSavesCancelsAndClosesTheEditor"), &output,
                       QStringLiteral("teacher")),
             "the teacher's window failed");
}

void TstKoldarMainQuestionEditorWindow::editorRoad(TKoldarMain &window, TSignIn::TUser &teacher)
{
    TAdminContentFilePage *page = TLibraryRoad::openLibrary(window);
    QVERIFY2(page, "no Library page");
    TAdminContentQuestionListPage *list = page->questionListPage();
    QVERIFY2(list, "the library page holds no question list");
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    const QString name = QStringLiteral("Window %1").arg(QDateTime::currentMSecsSinceEpoch() % 10000000);

    // The item's questions: the list the teacher makes a question on.
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
    QVERIFY(tree);
    QTRY_VERIFY_WITH_TIMEOUT(tree->findItem(MelodyFile, TAdminContentFilePage::FileItem), 30000);
    QTreeWidgetItem *melody = tree->findItem(MelodyFile, TAdminContentFilePage::FileItem);
    tree->expandParents(melody);
    tree->setCurrentItem(melody);
    QTRY_COMPARE_WITH_TIMEOUT(page->shownItem().value, MelodyFile, 10000);
    const QStringList questionsBefore = storedQuestions(window);
    QVERIFY2(questionsBefore.filter(QStringLiteral("error")).isEmpty(), qPrintable(questionsBefore.join(QLatin1Char(' '))));
    const QStringList rowsBefore = treeRows(page);
    const QList<int> listedBefore = list->fileQuestions();

    // New question: a window of its own over the main window, with a title bar, a close
    // button, Save and Cancel. Nothing is stored before the editor's save.
    const int cancelled = pressNew(list);
    QVERIFY(cancelled >= 1000000);
    QCOMPARE(storedName(window, cancelled), QStringList());
    TAdminContentQuestion *editor = TLibraryRoad::questionEditor(window, cancelled);
    QVERIFY(editor);
    QVERIFY(editor->isWindow());
    QVERIFY(editor->windowFlags().testFlag(Qt::WindowTitleHint));
    QVERIFY(editor->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    auto *save = editor->findChild<QPushButton *>(QStringLiteral("btnSave"));
    auto *cancel = editor->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    QVERIFY(save && save->isVisible() && save->isEnabled());
    QVERIFY(cancel && cancel->isVisible() && cancel->isEnabled());

    // Cancel on the new question, named meanwhile: nothing of it is left, in the database
    // (read through the service), the library, the item's question list or the item tree.
    auto *nameEdit = editor->findChild<QLineEdit *>(QStringLiteral("edtQuestionName"));
    QVERIFY(nameEdit && nameEdit->isEnabled());
    QTest::keyClicks(nameEdit, name + QStringLiteral(" dropped"));
    cancel->click();
    QTRY_VERIFY2_WITH_TIMEOUT(window.formStack().isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))), 30000);
    QCOMPARE(storedName(window, cancelled), QStringList());
    QCOMPARE(storedQuestions(window), questionsBefore);
    QVERIFY(!library->findQuestion(cancelled));
    QVERIFY(!library->isModified());
    QTRY_COMPARE_WITH_TIMEOUT(list->fileQuestions(), listedBefore, 10000);
    QCOMPARE(treeRows(page), rowsBefore);
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));

    // Escape on a new question, named and given its instructions: stored, the editor closed.
    const int kept = pressNew(list);
    QVERIFY(kept > cancelled);
    editor = TLibraryRoad::questionEditor(window, kept);
    QVERIFY(editor);
    TLibraryRoad::fillPresentation(editor, name, Instructions);
    if (QTest::currentTestFailed())
        return;
    nameEdit = editor->findChild<QLineEdit *>(QStringLiteral("edtQuestionName"));
    nameEdit->setFocus();
    QTest::keyClick(nameEdit, Qt::Key_Escape);
    QTRY_VERIFY2_WITH_TIMEOUT(window.formStack().isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))), 30000);
    QCOMPARE(storedName(window, kept), QStringList{name});

    // Edit on the list, the name changed, and the button pressed: the editor closes.
    auto *edit = list->findChild<QToolButton *>(QStringLiteral("btnEdit"));
    QVERIFY(edit);
    const auto renameAndPress = [&](const QString &newName, const char *button) {
        QTRY_COMPARE_WITH_TIMEOUT(list->shownNum(), kept, 10000);
        QVERIFY(edit->isEnabled());
        edit->click();
        TAdminContentQuestion *shown = TLibraryRoad::questionEditor(window, kept);
        QVERIFY(shown);
        auto *nameBox = shown->findChild<QLineEdit *>(QStringLiteral("edtQuestionName"));
        nameBox->selectAll();
        QTest::keyClicks(nameBox, newName);
        shown->findChild<QPushButton *>(QLatin1String(button))->click();
        QTRY_VERIFY_WITH_TIMEOUT(window.formStack().isEmpty(), 30000);
    };

    // Cancel: the stored name and the library's record stay as they were.
    renameAndPress(name + QStringLiteral(" undone"), "btnCancel");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(storedName(window, kept), QStringList{name});
    QVERIFY(library->findQuestion(kept));
    QCOMPARE(library->findQuestion(kept)->name.text(), name);
    QVERIFY(!library->isModified());

    // Save: stored.
    renameAndPress(name + QStringLiteral(" saved"), "btnSave");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(storedName(window, kept), QStringList{name + QStringLiteral(" saved")});
    QVERIFY2(TLibraryRoad::ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstKoldarMainQuestionEditorWindow)
#include "tst_koldar_main_question_editor_window.moc"

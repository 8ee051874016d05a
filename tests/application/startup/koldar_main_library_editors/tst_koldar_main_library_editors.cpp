// The demo school's administrator in the main window: Chord Editor and Scale Editor, from
// the Settings menu's editors, open on the window's stack; a supplied chord's jazz name and
// a supplied scale's custom name are changed on them, and closing each form stores its
// change, as read back through the service afterwards. The teacher's Settings menu has
// neither entry. Each sign-in runs in a process of its own.
// Concept Editor opens from the same menu too; the last answer of a supplied concept is
// reworded on it and stored by its close, and the teacher's menu lacks it as well. Every
// chord's name fits the chord list and every concept's answers fit their boxes.
// The composer editor has no menu entry: the content-file screens open it as a modal dialog
// over the window; a composer added on it is stored by its close.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "content/reference/composer.h"
#include "database/database/database.h"
#include "forms/admin/admin_form_koldar.h"
#include "forms/admin/frm_editor_chords.h"
#include "forms/admin/frm_editor_composers.h"
#include "forms/admin/frm_editor_concepts.h"
#include "forms/admin/frm_editor_scales.h"
#include "forms/admin/frm_editor_terms.h"
#include "forms/main/main_page_settings_menu.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/list_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_LIBRARY_EDITORS");
// The name the window's step writes.
const char *const NameVariable = "KD_LIBRARY_EDITORS_NAME";

// The variables of a step that writes name.
QProcessEnvironment naming(const QString &name)
{
    QProcessEnvironment variables;
    variables.insert(QString::fromLatin1(NameVariable), name);
    return variables;
}

// The supplied rows the administrator renames: the major chord and the major scale.
constexpr int MajorChord = 17;
constexpr int MajorScale = 1;
// The supplied concept whose last answer the administrator rewords.
constexpr int ScaleConcept = 1;
// The supplied term whose last answer the administrator rewords in the Terms Editor.
constexpr int Allegro = 1;

using TSignIn::TAccount;

// Whether a line edit shows its whole text: the text's width within the edit's room for it
// (inside its frame, its text margins and the two pixels a line edit keeps on either side).
bool textFits(const QLineEdit &edit)
{
    const QMargins margins = edit.textMargins();
    const int room = edit.contentsRect().width() - margins.left() - margins.right() - 4;
    return edit.fontMetrics().horizontalAdvance(edit.text()) <= room;
}

// The boxes a test looks at: not the notice of a machine without sound.
QStringList ownBoxes(const QStringList &boxes)
{
    QStringList own = boxes;
    own.removeIf([](const QString &box) { return box.contains(QLatin1String("MIDI output")); });
    return own;
}

bool selectValue(TListWidget *list, int value)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->itemValue(list->item(row)) == value) {
            list->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

// Opens the editor of the settings menu's action: editor becomes the form it puts on top of
// the window's forms, shown.
template <class Editor>
void openEditor(TKoldarMain &window, TMainPageSettingsMenu *menu, QAction *action, Editor *&editor)
{
    menu->handleAction(action);
    QTRY_VERIFY_WITH_TIMEOUT(!window.formStack().isEmpty(), 30000);
    editor = qobject_cast<Editor *>(window.formStack().constLast());
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible(), 30000);
}

// Closes the editor as its window's close button does: the window's forms are gone and its
// pages take input again.
void closeEditor(TKoldarMain &window, TMainPages *pages, QWidget *editor)
{
    QTimer::singleShot(0, editor, &QWidget::close);
    QTRY_VERIFY_WITH_TIMEOUT(window.formStack().isEmpty(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(pages->pageStack()->isEnabled(), 30000);
}

} // namespace

class TstKoldarMainLibraryEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void adminStoresChangesFromTheEditors();
    void teacherHasNoEditors();
    void adminStoresATermChange();
    void adminStoresAComposerFromTheDialog();

private:
    // The school's rows as stored, read through the service as the account.
    QStringList storedNames(const TAccount &account, QString *error);
    // The supplied concept's last answer as stored, read through the service as the account.
    QString storedConceptAnswer(const TAccount &account, QString *error);
    // The window's steps, which write the name the parent gave; no box but the program's own
    // may come up in them.
    void useEditors(TKoldarMain &window, TSignIn::TUser &admin);
    void checkNoEditors(TKoldarMain &window, TSignIn::TUser &teacher);
    void useTermsEditor(TKoldarMain &window, TSignIn::TUser &admin);
    void useComposerEditor(TKoldarMain &window, TSignIn::TUser &admin);
    // The first and last names of the school's composers of that last name, read through the
    // service as the account.
    QStringList storedComposers(const TAccount &account, const QString &lastName, QString *error);
    // The stored last answer of the supplied term, read through the service as the account.
    QStringList storedAnswer(const TAccount &account, QString *error);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainLibraryEditors::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainLibraryEditors::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainLibraryEditors::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

QStringList TstKoldarMainLibraryEditors::storedNames(const TAccount &account, QString *error)
{
    const QString name = QStringLiteral("library-editors-reader");
    QStringList names;
    {
        QSqlDatabase database = TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName,
                                                              account.password, 2, true,
                                                              mDemo.peer->entryPoint().toString(), true);
        if (!database.open()) {
            *error = database.lastError().text();
        } else {
            names = TSignIn::rowsOf(database, QStringLiteral("SELECT COALESCE(MAX(CHORD_NAME_JAZZ), '-') FROM "
                                                             "C_CHORD_USER WHERE CHORD_NUM = %1")
                                                  .arg(MajorChord))
                + TSignIn::rowsOf(database, QStringLiteral("SELECT SCALE_NAME_USER FROM C_SCALE WHERE SCALE_NUM = %1")
                                                .arg(MajorScale));
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return names;
}

QString TstKoldarMainLibraryEditors::storedConceptAnswer(const TAccount &account, QString *error)
{
    const QString name = QStringLiteral("library-editors-concept-reader");
    QStringList answers;
    {
        QSqlDatabase database = TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName,
                                                              account.password, 2, true,
                                                              mDemo.peer->entryPoint().toString(), true);
        if (!database.open())
            *error = database.lastError().text();
        else
            answers = TSignIn::rowsOf(database, QStringLiteral("SELECT ANSWER_8 FROM C_CONCEPT WHERE CONCEPT_NUM = %1")
                                                    .arg(ScaleConcept));
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return answers.size() == 1 ? answers.constFirst() : QString();
}

void TstKoldarMainLibraryEditors::adminStoresChangesFromTheEditors()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainLibraryEditors::useEditors, TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    QVERIFY(mDemo.accounts.contains(QStringLiteral("Admin")));
    const TAccount account = mDemo.accounts.value(QStringLiteral("Admin"));
    QString error;
    const QStringList before = storedNames(account, &error);
    QVERIFY2(before.size() == 2, qPrintable(error + before.join(QLatin1Char('\n'))));
    const QString name = QStringLiteral("Ours %1").arg(QDateTime::currentMSecsSinceEpoch() % 100000);
    QVERIFY(!before.contains(name));
    const QString answerBefore = storedConceptAnswer(account, &error);
    QVERIFY2(!answerBefore.isEmpty() && answerBefore != name, qPrintable(error + answerBefore));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("adminStoresChangesFromTheEditors"), &output, account.loginName,
                       QString(), naming(name)),
             "the administrator's window failed");
    QCOMPARE(storedNames(account, &error), (QStringList{name, name}));
    QCOMPARE(storedConceptAnswer(account, &error), name);
}

void TstKoldarMainLibraryEditors::teacherHasNoEditors()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainLibraryEditors::checkNoEditors,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    QVERIFY(mDemo.accounts.contains(QStringLiteral("Teacher")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherHasNoEditors"), &output,
                       mDemo.accounts.value(QStringLiteral("Teacher")).loginName),
             "the teacher's window failed");
}

void TstKoldarMainLibraryEditors::useEditors(TKoldarMain &window, TSignIn::TUser &admin)
{
    const QString name = qEnvironmentVariable(NameVariable);
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TMainPageSettingsMenu *menu = pages->settingsMenu();

    // The chord editor: the major chord's jazz name.
    QAction *chords = menu->adminAction(EDITOR_CHORDS);
    QVERIFY(chords);
    QCOMPARE(chords->text(), QStringLiteral("Chord Editor"));
    auto *editors = qobject_cast<QMenu *>(chords->parent());
    QVERIFY(editors && editors->title().contains(QLatin1String("Editors")));
    TfrmEditorChords *chordEditor = nullptr;
    openEditor(window, menu, chords, chordEditor);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(selectValue(chordEditor->findChild<TListWidget *>(QStringLiteral("lwChords")), MajorChord));
    auto *jazz = chordEditor->findChild<QLineEdit *>(QStringLiteral("leChordNameJazz"));
    QVERIFY(jazz && jazz->isEnabled());
    QVERIFY(!chordEditor->findChild<QLineEdit *>(QStringLiteral("leChordName"))->isEnabled());
    // Every chord's name fits the list.
    auto *chordList = chordEditor->findChild<TListWidget *>(QStringLiteral("lwChords"));
    QVERIFY2(chordList->sizeHintForColumn(0) <= chordList->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(chordList->sizeHintForColumn(0)).arg(chordList->viewport()->width())));
    jazz->selectAll();
    QTest::keyClicks(jazz, name);
    QCOMPARE(jazz->text(), name);
    closeEditor(window, pages, chordEditor);
    if (QTest::currentTestFailed())
        return;

    // The scale editor: the major scale's custom name.
    QAction *scales = menu->adminAction(EDITOR_SCALES);
    QVERIFY(scales);
    QCOMPARE(scales->text(), QStringLiteral("Scale Editor"));
    QCOMPARE(scales->parent(), chords->parent());
    TfrmEditorScales *scaleEditor = nullptr;
    openEditor(window, menu, scales, scaleEditor);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(selectValue(scaleEditor->findChild<TListWidget *>(QStringLiteral("lwScales")), MajorScale));
    auto *custom = scaleEditor->findChild<QLineEdit *>(QStringLiteral("leScaleNameUser"));
    QVERIFY(custom && custom->isEnabled());
    custom->selectAll();
    QTest::keyClicks(custom, name);
    QCOMPARE(custom->text(), name);
    closeEditor(window, pages, scaleEditor);
    if (QTest::currentTestFailed())
        return;

    // The concept editor: the last answer of a supplied concept, whose question stays shut.
    QAction *concepts = menu->adminAction(EDITOR_CONCEPTS);
    QVERIFY(concepts);
    QCOMPARE(concepts->text(), QStringLiteral("Concept Editor"));
    QCOMPARE(concepts->parent(), chords->parent());
    TfrmEditorConcepts *conceptEditor = nullptr;
    openEditor(window, menu, concepts, conceptEditor);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(selectValue(conceptEditor->findChild<TListWidget *>(QStringLiteral("lwConcepts")), ScaleConcept));
    QVERIFY(!conceptEditor->findChild<QLineEdit *>(QStringLiteral("leConceptQuestion"))->isEnabled());
    // Every answer of every concept fits its box.
    auto *conceptList = conceptEditor->findChild<TListWidget *>(QStringLiteral("lwConcepts"));
    for (int row = 0; row < conceptList->count(); ++row) {
        conceptList->setCurrentRow(row);
        for (int i = 1; i <= 8; ++i) {
            auto *edit = conceptEditor->findChild<QLineEdit *>(QStringLiteral("edtAnswer%1").arg(i));
            QVERIFY(edit);
            QVERIFY2(textFits(*edit), qPrintable(QStringLiteral("'%1' in %2 px").arg(edit->text()).arg(edit->width())));
        }
    }
    QVERIFY(selectValue(conceptList, ScaleConcept));
    auto *answer = conceptEditor->findChild<QLineEdit *>(QStringLiteral("edtAnswer8"));
    QVERIFY(answer && answer->isEnabled());
    answer->selectAll();
    QTest::keyClicks(answer, name);
    QCOMPARE(answer->text(), name);
    closeEditor(window, pages, conceptEditor);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(ownBoxes(admin.boxes).isEmpty(), qPrintable(admin.boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMainLibraryEditors::checkNoEditors(TKoldarMain &window, TSignIn::TUser &)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TMainPageSettingsMenu *menu = pages->settingsMenu();
    QVERIFY(!menu->adminAction(EDITOR_CHORDS));
    QVERIFY(!menu->adminAction(EDITOR_SCALES));
    QVERIFY(!menu->adminAction(EDITOR_CONCEPTS));
    QVERIFY(!menu->adminAction(EDITOR_TERMS));
    // The entries the teacher does have are there, so that the menu was built.
    QVERIFY(menu->actions().size() > 0);
}

QStringList TstKoldarMainLibraryEditors::storedAnswer(const TAccount &account, QString *error)
{
    const QString name = QStringLiteral("library-editors-term-reader");
    QStringList answers;
    {
        QSqlDatabase database = TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName,
                                                              account.password, 2, true,
                                                              mDemo.peer->entryPoint().toString(), true);
        if (!database.open())
            *error = database.lastError().text();
        else
            answers = TSignIn::rowsOf(
                database, QStringLiteral("SELECT ANSWER_8 FROM C_TERM WHERE TERM_NUM = %1").arg(Allegro));
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return answers;
}

// The demo administrator opens Settings, Editors, Terms Editor, rewords the last answer of a
// supplied term and closes the form, which stores it through the service.
void TstKoldarMainLibraryEditors::adminStoresATermChange()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainLibraryEditors::useTermsEditor,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    QVERIFY(mDemo.accounts.contains(QStringLiteral("Admin")));
    const TAccount account = mDemo.accounts.value(QStringLiteral("Admin"));
    QString error;
    const QStringList before = storedAnswer(account, &error);
    QVERIFY2(before.size() == 1, qPrintable(error + before.join(QLatin1Char('\n'))));
    const QString answer = QStringLiteral("Our answer %1").arg(QDateTime::currentMSecsSinceEpoch() % 100000);
    QVERIFY(!before.contains(answer));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("adminStoresATermChange"), &output, account.loginName, QString(),
                       naming(answer)),
             "the administrator's window failed");
    QCOMPARE(storedAnswer(account, &error), QStringList{answer});
}

void TstKoldarMainLibraryEditors::useTermsEditor(TKoldarMain &window, TSignIn::TUser &admin)
{
    const QString answer = qEnvironmentVariable(NameVariable);
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TMainPageSettingsMenu *menu = pages->settingsMenu();
    QAction *terms = menu->adminAction(EDITOR_TERMS);
    QVERIFY(terms);
    QCOMPARE(terms->text(), QStringLiteral("Terms Editor"));
    auto *editors = qobject_cast<QMenu *>(terms->parent());
    QVERIFY(editors && editors->title().contains(QLatin1String("Editors")));
    TfrmEditorTerms *termEditor = nullptr;
    openEditor(window, menu, terms, termEditor);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(selectValue(termEditor->findChild<TListWidget *>(QStringLiteral("lwTerms")), Allegro));
    QVERIFY(!termEditor->findChild<QLineEdit *>(QStringLiteral("leTermQuestion"))->isEnabled());
    auto *last = termEditor->findChild<QLineEdit *>(QStringLiteral("edtAnswer8"));
    QVERIFY(last && last->isEnabled());
    last->selectAll();
    QTest::keyClicks(last, answer);
    QCOMPARE(last->text(), answer);
    closeEditor(window, pages, termEditor);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(ownBoxes(admin.boxes).isEmpty(), qPrintable(admin.boxes.join(QLatin1Char('\n'))));
}

QStringList TstKoldarMainLibraryEditors::storedComposers(const TAccount &account, const QString &lastName,
                                                         QString *error)
{
    const QString name = QStringLiteral("library-editors-composer-reader");
    QStringList names;
    {
        QSqlDatabase database = TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName,
                                                              account.password, 2, true,
                                                              mDemo.peer->entryPoint().toString(), true);
        if (!database.open())
            *error = database.lastError().text();
        else
            names = TSignIn::rowsOf(database, QStringLiteral("SELECT NAME_FIRST || '/' || NAME_LAST || '/' || EDITABLE "
                                                             "FROM C_COMPOSER WHERE NAME_LAST = '%1' AND COMPOSER_NUM "
                                                             ">= 1000000")
                                                  .arg(lastName));
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return names;
}

// The demo administrator's window opens the composer editor's dialog as the content-file
// screens do, adds a composer on it and closes it, which stores the composer through the
// service.
void TstKoldarMainLibraryEditors::adminStoresAComposerFromTheDialog()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainLibraryEditors::useComposerEditor,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    QVERIFY(mDemo.accounts.contains(QStringLiteral("Admin")));
    const TAccount account = mDemo.accounts.value(QStringLiteral("Admin"));
    const QString lastName = QStringLiteral("Roadman%1").arg(QDateTime::currentMSecsSinceEpoch() % 100000);
    QString error;
    QCOMPARE(storedComposers(account, lastName, &error), QStringList());
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("adminStoresAComposerFromTheDialog"), &output, account.loginName,
                       QString(), naming(lastName)),
             "the administrator's window failed");
    QCOMPARE(storedComposers(account, lastName, &error), QStringList{QStringLiteral("Ria/") + lastName + "/1"});
}

void TstKoldarMainLibraryEditors::useComposerEditor(TKoldarMain &window, TSignIn::TUser &admin)
{
    const QString lastName = qEnvironmentVariable(NameVariable);
    // The supplied composers came with the sign-in.
    const QSharedPointer<TComposerData> composers = TComposerData::instance();
    QVERIFY(composers->findByNum(4) && !composers->findByNum(4)->editable);
    const qsizetype count = composers->size();
    QStringList seen;
    QTimer::singleShot(0, &window, [&] {
        TAdminFormKoldar *dialog = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *host = qobject_cast<TAdminFormKoldar *>(widget); host && host->isVisible())
                dialog = host;
        }
        auto *editor = dialog ? qobject_cast<TfrmEditorComposers *>(dialog->content()) : nullptr;
        if (!editor) {
            seen << QStringLiteral("no editor");
            if (dialog)
                dialog->close();
            return;
        }
        seen << QString::number(dialog->isModal()) << QString::number(dialog->parentWidget() == &window);
        editor->findChild<QToolButton *>(QStringLiteral("btnInsertComposer"))->click();
        QLineEdit *first = editor->findChild<QLineEdit *>(QStringLiteral("leNameFirst"));
        QTest::keyClicks(first, QStringLiteral("Ria"));
        QLineEdit *last = editor->findChild<QLineEdit *>(QStringLiteral("leNameLast"));
        last->selectAll();
        QTest::keyClicks(last, lastName);
        auto *list = editor->findChild<TListWidget *>(QStringLiteral("lwComposers"));
        seen << list->currentItem()->text();
        seen << QString::number(dialog->close());
    });
    TfrmEditorComposers::execDialog(&window.session(), &window);
    QCOMPARE(seen, (QStringList{"1", "1", lastName + QStringLiteral(", Ria"), "1"}));
    QCOMPARE(composers->size(), count + 1);
    QVERIFY(!composers->isModified());
    QVERIFY2(ownBoxes(admin.boxes).isEmpty(), qPrintable(admin.boxes.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstKoldarMainLibraryEditors)
#include "tst_koldar_main_library_editors.moc"

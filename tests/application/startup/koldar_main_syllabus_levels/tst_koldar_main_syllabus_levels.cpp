// The demo school in the main window: signed in through the real login dialog to the local
// service, the teacher presses Syllabus, copies the supplied syllabus 47, and on the copy's
// levels page renames its second interval level and moves it up, changes it in the interval
// level editor, duplicates it and moves the duplicate up, and names a scale in the scales
// editor opened from the page, all of which the service then holds; the level's preview
// opens the practice runner. On the school's own syllabus, which the demo school copied from
// the supplied one when it was made, each chord progression level opens in its level editor
// and is left untouched, kept as it was; every window that the page's menus open stays on the
// screen, title bar and all, and over the main window while it settles. The sign-in runs in
// a process of its own.

#include "packaged_test_database.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "forms/admin/syllabus/admin_syllabus_page.h"
#include "forms/admin/syllabus_levels/syllabus_entries_page.h"
#include "forms/level_edit/level_edit_form.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/list_widget.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_SYLLABUS_LEVELS");
constexpr int SuppliedSyllabus = 47;
constexpr int IntervalTopic = 114;
constexpr int ProgressionTopic = 157;
const QString SchoolSyllabus = QStringLiteral("Demo School Syllabus");

// The warnings and errors shown to the teacher in the window process.
QStringList &shownWarnings()
{
    static QStringList warnings;
    return warnings;
}

// The chord progression level's rows as the service holds them: the topic's row and the
// harmony rows of each tonality.
QString storedProgressionLevel(const QSqlDatabase &database, int levelNum)
{
    QStringList parts;
    for (const QString &sql :
         {QStringLiteral("SELECT * FROM Z_CHOPRO WHERE LEVEL_DEF_NUM = %1"),
          QStringLiteral("SELECT TONALITY, CHORD_NUM FROM L_HARMONY_CHORD WHERE LEVEL_DEF_NUM = %1 ORDER BY 1, 2"),
          QStringLiteral("SELECT TONALITY, VOCAB_NUM FROM L_HARMONY_VOCAB WHERE LEVEL_DEF_NUM = %1 ORDER BY 1, 2"),
          QStringLiteral("SELECT TONALITY, SEQUENCE_NUM FROM L_HARMONY_CAD_INTERNAL WHERE LEVEL_DEF_NUM = %1 ORDER BY 1, 2"),
          QStringLiteral("SELECT TONALITY, SEQUENCE_NUM FROM L_HARMONY_CAD_FINAL WHERE LEVEL_DEF_NUM = %1 ORDER BY 1, 2")})
        parts << TPackagedTestDatabase::rows(database, sql.arg(levelNum)).join(QLatin1Char(';'));
    return parts.join(QStringLiteral(" / "));
}

// LEVEL_DEF_NUM, LEVEL_SEQ_NUM and LEVEL_NAME of the syllabus's interval levels in order,
// read through the session's connection.
QStringList storedLevels(const QSqlDatabase &database, int syllabusNum)
{
    QSqlQuery query(database);
    QStringList rows;
    if (!query.exec(QStringLiteral("SELECT LEVEL_DEF_NUM, LEVEL_SEQ_NUM, LEVEL_NAME FROM G_LEVEL WHERE SYLLABUS_NUM = "
                                   "%1 AND TOPIC_NUM = %2 ORDER BY LEVEL_SEQ_NUM")
                        .arg(syllabusNum)
                        .arg(IntervalTopic)))
        return {QStringLiteral("error")};
    while (query.next())
        rows << QStringLiteral("%1|%2|%3").arg(query.value(0).toInt()).arg(query.value(1).toInt()).arg(
                    query.value(2).toString().trimmed());
    return rows;
}

// IDENTIFY_HIDE_NOTATION of the interval level as the service holds it, -1 when unread.
int storedHideNotation(const QSqlDatabase &database, int levelNum)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT IDENTIFY_HIDE_NOTATION FROM Z_INT WHERE LEVEL_DEF_NUM = %1").arg(levelNum))
        || !query.next())
        return -1;
    return query.value(0).toInt();
}

// The level editor window the main window shows, null while none is visible.
TLevelEditForm *shownLevelEditor()
{
    const auto widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets)
        if (auto *form = qobject_cast<TLevelEditForm *>(widget); form && form->isVisible())
            return form;
    return nullptr;
}

// The syllabus page, opened from its toolbar button; null when the button is missing or
// hidden, or the page does not come.
TAdminSyllabusPage *openSyllabusPage(TKoldarMain &window)
{
    auto *pages = window.findChild<TMainPages *>();
    QAction *button = pages ? pages->toolBarAction(ADMIN_SYLLABUS) : nullptr;
    if (!button || !button->isVisible())
        return nullptr;
    button->trigger();
    QTest::qWaitFor([pages] { return pages->currentPage() && pages->currentPage()->pageId() == ADMIN_SYLLABUS; },
                    30000);
    return qobject_cast<TAdminSyllabusPage *>(pages->currentPage());
}

void answerTheBoxes()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("question")
            && asking.text.startsWith(QLatin1String("Are you sure you wish to make a copy of syllabus")))
            return QMessageBox::Yes;
        if (asking.kind == QLatin1String("warning")
            && asking.text.startsWith(QLatin1String("Please note that this syllabus is not currently available")))
            return QMessageBox::Ok;
        if (asking.kind == QLatin1String("error") || asking.kind == QLatin1String("warning")) {
            qWarning().noquote() << "unexpected" << asking.kind << asking.title << asking.text << asking.detail;
            shownWarnings() << asking.text;
            return QMessageBox::Ok;
        }
        return TSignIn::usualAnswer(asking);
    });
}

} // namespace

class TstKoldarMainSyllabusLevels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void teacherEditsTheLevelsOfACopy();
    void teacherLeavesTheSchoolsProgressionLevelsUntouched();
    void windowsOfTheMenusOpenOverTheMainWindow_data();
    void windowsOfTheMenusOpenOverTheMainWindow();

private:
    void openMenuWindow(TKoldarMain &window, TSignIn::TUser &teacher);
    void editLevels(TKoldarMain &window, TSignIn::TUser &teacher);
    void closeProgressionLevels(TKoldarMain &window, TSignIn::TUser &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
    // The control that opens the window of the step, and the topic chosen first.
    QString mControl;
    QString mTopic;
};

void TstKoldarMainSyllabusLevels::initTestCase()
{
    qputenv("LC_ALL", "en_GB.UTF-8");
    // The school's own syllabus, copied from the supplied one as the demo school is made.
    mDemo.schoolContent = true;
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainSyllabusLevels::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainSyllabusLevels::teacherEditsTheLevelsOfACopy()
{
    if (Steps.inWindowProcess()) {
        answerTheBoxes();
        Steps.inWindow(mIdentity, this, &TstKoldarMainSyllabusLevels::editLevels, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherEditsTheLevelsOfACopy"), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainSyllabusLevels::editLevels(TKoldarMain &window, TSignIn::TUser &)
{
    TAdminSyllabusPage *page = openSyllabusPage(window);
    QVERIFY(page);
    auto *list = page->findChild<TListWidget *>(QStringLiteral("syllabusList"));
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(list->rowOfValue(SuppliedSyllabus) >= 0, 30000);
    list->setCurrentRow(list->rowOfValue(SuppliedSyllabus));
    TSyllabusEntriesPage *levelsPage = page->levelsPage();
    QVERIFY(levelsPage);
    // The supplied syllabus's levels are only shown.
    QVERIFY(!levelsPage->canEditLevels());
    page->findChild<QAbstractButton *>(QStringLiteral("btnCopySyllabus"))->click();
    const int copyNum = page->shownSyllabus();
    QVERIFY(copyNum >= 1000000);
    QVERIFY(levelsPage->canEditLevels());
    // The copy needs a name of its own before anything of it is saved.
    auto *syllabusName = page->findChild<QLineEdit *>(QStringLiteral("edtSyllabusName"));
    QTest::keyClick(syllabusName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(syllabusName, QStringLiteral("Our Levels Syllabus"));

    auto *topics = levelsPage->findChild<TListWidget *>(QStringLiteral("topicList"));
    auto *levels = levelsPage->findChild<TListWidget *>(QStringLiteral("levelList"));
    QVERIFY(topics->rowOfValue(IntervalTopic) >= 0);
    topics->setCurrentRow(topics->rowOfValue(IntervalTopic));
    QTRY_VERIFY(levels->count() >= 2);
    const QSqlDatabase database = window.session().database();
    const QStringList before = storedLevels(database, copyNum);
    QVERIFY2(before.size() >= 2, qPrintable(before.join(QLatin1Char(';'))));
    const int firstNum = before.at(0).section(QLatin1Char('|'), 0, 0).toInt();
    const int secondNum = before.at(1).section(QLatin1Char('|'), 0, 0).toInt();
    levels->setCurrentRow(levels->rowOfValue(secondNum));
    QCOMPARE(levelsPage->currentLevel()->levelNum, secondNum);

    auto *name = levelsPage->findChild<QLineEdit *>(QStringLiteral("edtLevelName"));
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("Our intervals"));
    levelsPage->findChild<QToolButton *>(QStringLiteral("btnMoveUpLevel"))->click();
    const QStringList after = storedLevels(database, copyNum);
    QCOMPARE(after.at(0), QStringLiteral("%1|1|Our intervals").arg(secondNum));
    QVERIFY2(after.at(1).startsWith(QStringLiteral("%1|2|").arg(firstNum)), qPrintable(after.at(1)));
    QCOMPARE(levelsPage->currentLevel()->levelNum, secondNum);

    // The interval level editor opens on the level; leaving it stores the change.
    const int hideNotation = storedHideNotation(database, secondNum);
    QVERIFY(hideNotation == 0 || hideNotation == 1);
    levelsPage->findChild<QAction *>(QStringLiteral("actionEditLevel"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(shownLevelEditor(), 30000);
    TLevelEditForm *editor = shownLevelEditor();
    QVERIFY(editor->isEditable());
    auto *hideBox = editor->findChild<QWidget *>(QStringLiteral("identify_hide_notation"));
    QVERIFY(hideBox && hideBox->findChild<QCheckBox *>());
    QVERIFY(hideBox->isEnabled());
    QCOMPARE(hideBox->property("checked").toBool(), hideNotation == 1);
    hideBox->findChild<QCheckBox *>()->click();
    editor->close();
    QTRY_VERIFY_WITH_TIMEOUT(!shownLevelEditor(), 30000);
    QCOMPARE(storedHideNotation(database, secondNum), 1 - hideNotation);

    // The duplicate goes last under the level's name with the first free number; renamed, it
    // moves up a place.
    levelsPage->findChild<QAction *>(QStringLiteral("actionCopyLevel"))->trigger();
    const QStringList copied = storedLevels(database, copyNum);
    QCOMPARE(copied.size(), before.size() + 1);
    const int duplicateNum = copied.constLast().section(QLatin1Char('|'), 0, 0).toInt();
    QCOMPARE(copied.constLast(), QStringLiteral("%1|%2|Our intervals (2)").arg(duplicateNum).arg(copied.size()));
    QCOMPARE(levelsPage->currentLevel()->levelNum, duplicateNum);
    QCOMPARE(storedHideNotation(database, duplicateNum), 1 - hideNotation);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("Our intervals again"));
    levelsPage->findChild<QToolButton *>(QStringLiteral("btnMoveUpLevel"))->click();
    const QStringList moved = storedLevels(database, copyNum);
    QCOMPARE(moved.size(), copied.size());
    QCOMPARE(moved.at(moved.size() - 2),
             QStringLiteral("%1|%2|Our intervals again").arg(duplicateNum).arg(moved.size() - 1));
    QCOMPARE(moved.constLast().section(QLatin1Char('|'), 0, 1),
             copied.at(copied.size() - 2).section(QLatin1Char('|'), 0, 0) + QStringLiteral("|%1").arg(moved.size()));
    QCOMPARE(moved.constFirst(), QStringLiteral("%1|1|Our intervals").arg(secondNum));
    levels->setCurrentRow(levels->rowOfValue(secondNum));
    QCOMPARE(levelsPage->currentLevel()->levelNum, secondNum);

    // The scales editor opens from the topics menu; the custom name given there is stored
    // when it closes, and the levels page is back.
    levelsPage->findChild<QAction *>(QStringLiteral("actionEditScales"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window.formStack().isEmpty() && window.formStack().constLast()->isVisible(), 30000);
    TAdminForm *scalesEditor = window.formStack().constLast();
    QCOMPARE(scalesEditor->formId(), 50);
    auto *scales = scalesEditor->findChild<TListWidget *>(QStringLiteral("lwScales"));
    QVERIFY(scales && scales->count() > 0);
    scales->setCurrentRow(0);
    const int scaleNum = scales->rowValue(0);
    auto *customName = scalesEditor->findChild<QLineEdit *>(QStringLiteral("leScaleNameUser"));
    QVERIFY(customName && customName->isEnabled());
    QTest::keyClick(customName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(customName, QStringLiteral("Our scale"));
    scalesEditor->close();
    QTRY_VERIFY_WITH_TIMEOUT(window.formStack().isEmpty(), 30000);
    QSqlQuery scaleQuery(database);
    QVERIFY(scaleQuery.exec(QStringLiteral("SELECT SCALE_NAME_USER FROM C_SCALE WHERE SCALE_NUM = %1").arg(scaleNum)));
    QVERIFY(scaleQuery.next());
    QCOMPARE(scaleQuery.value(0).toString().trimmed(), QStringLiteral("Our scale"));

    // The preview opens the practice runner on the level.
    levelsPage->findChild<QToolButton *>(QStringLiteral("btnRunLevel"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.findChild<TPractiseRunner *>(), 30000);
}

void TstKoldarMainSyllabusLevels::teacherLeavesTheSchoolsProgressionLevelsUntouched()
{
    if (Steps.inWindowProcess()) {
        answerTheBoxes();
        Steps.inWindow(mIdentity, this, &TstKoldarMainSyllabusLevels::closeProgressionLevels,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherLeavesTheSchoolsProgressionLevelsUntouched"), &output,
                       teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainSyllabusLevels::closeProgressionLevels(TKoldarMain &window, TSignIn::TUser &)
{
    TAdminSyllabusPage *page = openSyllabusPage(window);
    QVERIFY(page);
    auto *list = page->findChild<TListWidget *>(QStringLiteral("syllabusList"));
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(!list->findItems(SchoolSyllabus, Qt::MatchExactly).isEmpty(), 30000);
    list->setCurrentRow(list->row(list->findItems(SchoolSyllabus, Qt::MatchExactly).constFirst()));
    TSyllabusEntriesPage *levelsPage = page->levelsPage();
    QVERIFY(levelsPage);
    QTRY_VERIFY_WITH_TIMEOUT(levelsPage->canEditLevels(), 30000);
    auto *topics = levelsPage->findChild<TListWidget *>(QStringLiteral("topicList"));
    auto *levels = levelsPage->findChild<TListWidget *>(QStringLiteral("levelList"));
    QTRY_VERIFY_WITH_TIMEOUT(topics->rowOfValue(ProgressionTopic) >= 0, 30000);
    topics->setCurrentRow(topics->rowOfValue(ProgressionTopic));
    QTRY_VERIFY_WITH_TIMEOUT(levels->count() > 0, 30000);

    const QSqlDatabase database = window.session().database();
    for (int row = 0; row < levels->count(); ++row) {
        levels->setCurrentRow(row);
        const int levelNum = levelsPage->currentLevel()->levelNum;
        const QString name = levels->item(row)->text();
        const QString before = storedProgressionLevel(database, levelNum);
        QVERIFY2(!before.contains(QLatin1String("error: ")), qPrintable(name + QStringLiteral(": ") + before));
        shownWarnings().clear();
        levelsPage->findChild<QAction *>(QStringLiteral("actionEditLevel"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(shownLevelEditor(), 30000);
        TLevelEditForm *editor = shownLevelEditor();
        QVERIFY(editor->isEditable());
        editor->close();
        QVERIFY2(shownWarnings().isEmpty(), qPrintable(name + QStringLiteral(": ") + shownWarnings().join(u'\n')));
        QTRY_VERIFY2_WITH_TIMEOUT(!shownLevelEditor(), qPrintable(name), 30000);
        QCOMPARE(storedProgressionLevel(database, levelNum), before);
    }
}

void TstKoldarMainSyllabusLevels::windowsOfTheMenusOpenOverTheMainWindow_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("topic");
    QTest::newRow("Concepts level") << QStringLiteral("actionEditLevel") << QStringLiteral("Concepts");
    QTest::newRow("Musical Terms level") << QStringLiteral("actionEditLevel") << QStringLiteral("Musical Terms");
    QTest::newRow("Intervals level") << QStringLiteral("actionEditLevel") << QStringLiteral("Intervals");
    QTest::newRow("chords") << QStringLiteral("actionEditChords") << QString();
    QTest::newRow("concepts") << QStringLiteral("actionEditConcepts") << QString();
    QTest::newRow("scales") << QStringLiteral("actionEditScales") << QString();
    QTest::newRow("terms") << QStringLiteral("actionEditTerms") << QString();
    QTest::newRow("topics") << QStringLiteral("btnEditTopics") << QString();
    QTest::newRow("drill options") << QStringLiteral("actionDrillOptions") << QString();
    QTest::newRow("chord symbol options") << QStringLiteral("actionChordSymbolOptions") << QString();
    QTest::newRow("beaming options") << QStringLiteral("actionTimeSigGroupingOptions") << QString();
}

void TstKoldarMainSyllabusLevels::windowsOfTheMenusOpenOverTheMainWindow()
{
    QFETCH(QString, control);
    QFETCH(QString, topic);
    if (Steps.inWindowProcess()) {
        answerTheBoxes();
        mControl = control;
        mTopic = topic;
        Steps.inWindow(mIdentity, this, &TstKoldarMainSyllabusLevels::openMenuWindow,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("windowsOfTheMenusOpenOverTheMainWindow:") + QString::fromLatin1(QTest::currentDataTag()),
                       &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainSyllabusLevels::openMenuWindow(TKoldarMain &window, TSignIn::TUser &)
{
    TAdminSyllabusPage *page = openSyllabusPage(window);
    QVERIFY(page);
    auto *list = page->findChild<TListWidget *>(QStringLiteral("syllabusList"));
    QTRY_VERIFY_WITH_TIMEOUT(!list->findItems(SchoolSyllabus, Qt::MatchExactly).isEmpty(), 30000);
    list->setCurrentRow(list->row(list->findItems(SchoolSyllabus, Qt::MatchExactly).constFirst()));
    TSyllabusEntriesPage *levelsPage = page->levelsPage();
    QVERIFY(levelsPage);
    QTRY_VERIFY_WITH_TIMEOUT(levelsPage->canEditLevels(), 30000);
    if (!mTopic.isEmpty()) {
        auto *topics = levelsPage->findChild<TListWidget *>(QStringLiteral("topicList"));
        auto *levels = levelsPage->findChild<TListWidget *>(QStringLiteral("levelList"));
        const QList<QListWidgetItem *> found = topics->findItems(mTopic, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(mTopic));
        topics->setCurrentItem(found.constFirst());
        QTRY_VERIFY_WITH_TIMEOUT(levels->count() > 0, 30000);
        levels->setCurrentRow(0);
    }

    const auto shownWindows = [&window] {
        QList<QWidget *> shown;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *widget : windows)
            if (widget != &window && widget->isVisible() && widget->windowType() != Qt::ToolTip
                && widget->windowType() != Qt::Popup)
                shown << widget;
        return shown;
    };
    const QList<QWidget *> before = shownWindows();
    shownWarnings().clear();
    if (auto *action = page->findChild<QAction *>(mControl))
        action->trigger();
    else if (auto *button = page->findChild<QAbstractButton *>(mControl))
        button->click();
    else
        QFAIL(qPrintable(QStringLiteral("no control ") + mControl));
    QWidget *opened = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (QWidget *widget : shownWindows())
                if (!before.contains(widget))
                    opened = widget;
            return opened != nullptr;
        }(),
        30000);
    QVERIFY2(shownWarnings().isEmpty(), qPrintable(shownWarnings().join(u'\n')));

    // A window settles in its first second, as its contents grow: all that time its title bar
    // and its contents stay on the screen (wholly, where they fit), and it stays over the main
    // window.
    const QRect screen = window.screen()->availableGeometry();
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 1500) {
        const QRect frame = opened->frameGeometry();
        const QRect contents = opened->geometry();
        const QString where = QStringLiteral("%1 at %2,%3 %4x%5 on the screen %6,%7 %8x%9")
                                  .arg(QString::fromLatin1(opened->metaObject()->className()))
                                  .arg(frame.x())
                                  .arg(frame.y())
                                  .arg(frame.width())
                                  .arg(frame.height())
                                  .arg(screen.x())
                                  .arg(screen.y())
                                  .arg(screen.width())
                                  .arg(screen.height());
        QVERIFY2(frame.left() >= screen.left() && frame.top() >= screen.top(), qPrintable(where));
        QVERIFY2(contents.width() > screen.width() || contents.right() <= screen.right(), qPrintable(where));
        QVERIFY2(contents.height() > screen.height() || contents.bottom() <= screen.bottom(), qPrintable(where));
        QVERIFY2(window.frameGeometry().contains(frame.center()), qPrintable(where));
        QTest::qWait(50);
    }
    opened->close();
    QTRY_VERIFY_WITH_TIMEOUT(!opened->isVisible(), 30000);
    QVERIFY2(shownWarnings().isEmpty(), qPrintable(shownWarnings().join(u'\n')));
}

QTEST_MAIN(TstKoldarMainSyllabusLevels)
#include "tst_koldar_main_syllabus_levels.moc"

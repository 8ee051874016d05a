// The demo school in the main window: signed in through the real login dialog to the local
// service, the teacher presses People, chooses the Default Class and opens Class Settings'
// topics page over the window; the teacher unticks a topic and chooses a minimum level for
// another, closes the form, and the class's rows are read back through the service. The
// sign-in runs in a process of its own.

#include "class_settings_road_support.h"
#include "sign_in_support.h"
#include "usual_boxes_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "content/topics/class.h"
#include "content/topics/syllabus.h"
#include "forms/admin/classes/admin_classes_page.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/class_topics_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/check_box_table.h"
#include "widget/value/combo_box.h"
#include "widget/value/table_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

namespace {

// The slot is entered in two processes: the outer one launches the window process for the teacher,
// and there setTopics does the edits and also compares the stored rows, so the outer one has only
// the run's success to check. Within setTopics the order matters: the topic and level numbers are
// noted while the table is open, the form is closed, and only then are the rows queried over the
// window's own session connection.
const TWindowStep::TStepVariables Steps("KD_CLASS_TOPICS");

// Gives one "first|second" string for each row, from the first two columns. No row gives an empty
// list and a failed query the single entry "error", so neither can match an expected pair of
// numbers. The queries used here have no ordering, which is enough while one row is expected.
QStringList storedRows(const QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    if (!query.exec(sql))
        return {QStringLiteral("error")};
    QStringList rows;
    while (query.next())
        rows << QStringLiteral("%1|%2").arg(query.value(0).toString(), query.value(1).toString());
    return rows;
}

} // namespace

class TstKoldarMainClassTopics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void teacherSetsTopicsOfTheDefaultClass();

private:
    void setTopics(TKoldarMain &window, TSignIn::TUser &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainClassTopics::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainClassTopics::cleanup()
{
    // Runs after the slot even when it failed; a true result from finishTest fails the test.
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainClassTopics::teacherSetsTopicsOfTheDefaultClass()
{
    if (Steps.inWindowProcess()) {
        // Set up only in the window process and before the window is handed over, so the answers
        // are in place when the first box can come.
        TUsualBoxes::answerTheUsualBoxes();
        Steps.inWindow(mIdentity, this, &TstKoldarMainClassTopics::setTopics, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    // A failed comparison in setTopics shows up here as a failed run.
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherSetsTopicsOfTheDefaultClass"), &output,
                       teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainClassTopics::setTopics(TKoldarMain &window, TSignIn::TUser &teacher)
{
    Q_UNUSED(teacher)
    TAdminClassesPage *people = TClassSettingsRoad::openPeople(window);
    QVERIFY(people);
    // Some class has to be on show before another is selected; the wait lets events run for up to
    // 30 seconds until one is.
    QTRY_VERIFY_WITH_TIMEOUT(people->shownClass() > 0, 30000);
    QVERIFY(TClassSettingsRoad::selectClass(*people, TClass::DefaultClassNum));

    // Class Settings → the topics page, over the window.
    QMenu *settings = TClassSettingsRoad::classSettingsMenu(*people);
    QVERIFY(settings);
    auto *form = qobject_cast<TAdminFormGeneric *>(TClassSettingsRoad::openFrom(window, *settings, "actionClassTopics"));
    QVERIFY(form);
    auto *page = qobject_cast<TClassTopicsPage *>(form->page());
    QVERIFY(page && page->isEnabled());
    QVERIFY(page->shownClass());
    // Makes sure that the page opened for the class selected under People, since the edits and
    // both queries below are about that class.
    QCOMPARE(page->shownClass()->classNum, TClass::DefaultClassNum);

    auto *topics = page->findChild<TCheckBoxTable *>(QStringLiteral("topics"));
    // Two different rows are needed, one to untick and one to give a level.
    QVERIFY(topics->rowCount() > 1);
    const TSyllabusPtr syllabus = page->chosenSyllabus();
    QVERIFY(syllabus);
    // A ticked topic to untick, and another ticked one with levels in the chosen syllabus.
    int untick = -1;
    int levelRow = -1;
    // The first ticked topic with levels becomes levelRow and the first other ticked one untick,
    // so they are never the same row. If row 0 has levels, it is levelRow, and a ticked row 1 goes
    // to untick whether it has levels or not.
    for (int row = 0; row < topics->rowCount(); ++row) {
        if (!topics->isCellChecked(row, 0))
            continue;
        // Column 0 carries both the tick and the topic number. A topic that the chosen syllabus
        // lacks is null here and can serve only as the one to untick.
        const auto topic = syllabus->findTopic(topics->cellValue(row, 0));
        if (levelRow < 0 && topic && !topic->levels.isEmpty())
            levelRow = row;
        else if (untick < 0)
            untick = row;
    }
    QVERIFY(untick >= 0 && levelRow >= 0);
    // Both numbers are taken now because the queries run after the form is closed, when the table
    // should no longer be asked.
    const int untickNum = topics->cellValue(untick, 0);
    const int levelTopicNum = topics->cellValue(levelRow, 0);
    topics->item(untick, 0)->setCheckState(Qt::Unchecked);

    topics->setCurrentCell(levelRow, 2);
    const QModelIndex index = topics->model()->index(levelRow, 2);
    // Making the cell current may already have opened its editor; editItem is called only when it
    // has not.
    if (!topics->indexWidget(index))
        topics->editItem(topics->item(levelRow, 2));
    auto *editor = qobject_cast<TComboBox *>(topics->indexWidget(index));
    QVERIFY(editor && editor->count() > 1);
    // Entry 1 is chosen, and its value must be above 0 to count as a level. The value is read
    // while the editor is still open.
    editor->setCurrentIndex(1);
    const int levelNum = editor->currentValue();
    QVERIFY(levelNum > 0);
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets whatever the key press queued finish before the cell's text is compared.
    QCoreApplication::processEvents();
    QCOMPARE(topics->item(levelRow, 2)->text(), editor->itemText(1));

    // close() is true only if the form accepts being closed. The stack being empty is then
    // awaited, so the rows are not read while the form is still up.
    QVERIFY(form->close());
    QTRY_VERIFY_WITH_TIMEOUT(window.formStack().isEmpty(), 30000);

    const QSqlDatabase database = window.session().database();
    // The unticked topic must have exactly one row, with TOPIC_ACTIVE 0 and NUMRETRIES 1, hence
    // "0|1".
    QCOMPARE(storedRows(database, QStringLiteral("SELECT TOPIC_ACTIVE, NUMRETRIES FROM G_CLASSTOPIC WHERE CLASS_NUM = "
                                                 "%1 AND TOPIC_NUM = %2")
                                      .arg(TClass::DefaultClassNum)
                                      .arg(untickNum)),
             QStringList{QStringLiteral("0|1")});
    // One row again, pairing the syllabus the page had chosen with the level picked: syllabus 3
    // and level 12 would read "3|12". A second row for this topic, under another syllabus too,
    // would fail the comparison.
    QCOMPARE(storedRows(database, QStringLiteral("SELECT SYLLABUS_NUM, LEVEL_DEF_NUM FROM G_CLASSLEVELS WHERE CLASS_NUM = "
                                                 "%1 AND TOPIC_NUM = %2")
                                      .arg(TClass::DefaultClassNum)
                                      .arg(levelTopicNum)),
             QStringList{QStringLiteral("%1|%2").arg(syllabus->syllabusNum).arg(levelNum)});
}

QTEST_MAIN(TstKoldarMainClassTopics)
#include "tst_koldar_main_class_topics.moc"

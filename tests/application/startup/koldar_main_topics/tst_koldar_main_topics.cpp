// Groups and Topics in the main window: the administrator of the demo school opens it from
// the Settings menu, where it follows Language, makes a topic in the first group, renames it
// with a wrap mark and gives it marks, and closes the form, which stores it; the rows are
// read back through the service. A student's Settings menu holds no administration entry.
// Each sign-in runs in a process of its own.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "database/database/database.h"
#include "forms/admin/pages/admin_topic_group_page.h"
#include "forms/admin/pages/admin_topic_page.h"
#include "forms/admin/pages/frm_admin_topic.h"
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
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

namespace {

// Both processes ask this object which side they are on: inWindowProcess() is false in the outer
// run, which starts the window and judges its outcome, and true in the run that signs in and
// drives the menu. A test function therefore holds both halves, told apart by that one question.
const TWindowStep::TStepVariables Steps("KD_TOPICS");

// The caret is the wrap mark. The formatted name keeps it and the plain name has a space in its
// place, so one typed text yields "Ear^Training Games" and "Ear Training Games" in the stored row.
const QString TopicName = QStringLiteral("Ear^Training Games");
constexpr int TopicMarks = 12;

using TSignIn::TAccount;

// The entries of the Settings menu in their order, submenus by their titles, each with
// whether it shows.
QStringList menuEntries(const QMenu &menu)
{
    QStringList entries;
    for (const QAction *action : menu.actions()) {
        // Separators are left out, so entries that follow each other here may still have a line
        // between them in the menu. The suffix makes a hidden entry differ from its bare title, so
        // an exact comparison with the title also proves that the entry shows.
        if (!action->isSeparator())
            entries << action->text() + (action->isVisible() ? QString() : QStringLiteral(" (hidden)"));
    }
    return entries;
}

// The boxes the test's own steps brought: a machine without sound says so at the sign-in.
QStringList ownBoxes(const QStringList &boxes)
{
    QStringList own = boxes;
    // The box is known by part of its text, so other wording around "MIDI output" still matches;
    // every other box stays and fails the administrator's test.
    own.removeIf([](const QString &box) { return box.contains(QLatin1String("MIDI output")); });
    return own;
}

} // namespace

// One object of this class lives in each process, so members set in the window's run never reach
// the outer one. Results pass between them through the service's database and the outcome of the
// run.
class TstKoldarMainTopics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void administratorStoresATopic();
    void studentSeesNoAdministration();

private:
    // Runs the test function again as the account, in a window of its own.
    bool runAs(const QString &level, const QString &function);
    // The window's steps: no box but the program's own may come up in the administrator's.
    void administerTopics(TKoldarMain &window, TSignIn::TUser &admin);
    void checkNoAdministration(TKoldarMain &window, TSignIn::TUser &student);
    void editTopics(TKoldarMain &window, TMainPages &pages);
    QStringList storedRows(const QString &sql);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainTopics::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainTopics::init()
{
    // Installed before each test function, so the answers are in place before a window can ask
    // anything.
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainTopics::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

bool TstKoldarMainTopics::runAs(const QString &level, const QString &function)
{
    // An unknown level fails here; value() would otherwise give a default account and the run
    // would start with its login name.
    if (!mDemo.accounts.contains(level))
        return false;
    QString output;
    return Steps.run(mDemo, mFolder, function, &output, mDemo.accounts.value(level).loginName);
}

QStringList TstKoldarMainTopics::storedRows(const QString &sql)
{
    QStringList read;
    {
        // The inner block ends the lives of the connection and the query before removeDatabase,
        // which Qt requires: removing a connection still referred to leaves those objects unusable
        // and brings a warning.
        QSqlDatabase database = TPracticeRoad::teacherConnection(mDemo, QStringLiteral("topics-reader"));
        if (!database.open())
            return {database.lastError().text()};
        QSqlQuery query(database);
        // A failed statement becomes a row of its own holding the error text, so the caller's
        // comparison fails and prints the reason.
        if (!query.exec(sql))
            read << query.lastError().text();
        while (query.next()) {
            QStringList values;
            // At most four columns are read, as many as the stored topic's query selects; a fifth
            // would be dropped silently. A row comes out as "Ear Training Games|Ear^Training
            // Games|12|1".
            for (int column = 0; column < 4 && query.value(column).isValid(); ++column)
                values << query.value(column).toString().trimmed();
            read << values.join(QLatin1Char('|'));
        }
        query.finish();
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("topics-reader"));
    return read;
}

void TstKoldarMainTopics::administratorStoresATopic()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainTopics::administerTopics, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const QString stored = QStringLiteral("SELECT T.TOPIC_NAME, T.TOPIC_NAME_FORMATTED, T.DEFAULT_MARKS, G.GROUP_NUM "
                                          "FROM G_TOPICS T JOIN G_TOPIC_GROUPS G ON G.TOPIC_NUM = T.TOPIC_NUM "
                                          "WHERE T.CUSTOM_TOPIC = 1 AND G.APP_NUM = 2");
    // No custom topic may exist beforehand, so the single row found afterwards can only come from
    // the window's run.
    QCOMPARE(storedRows(stored), QStringList());
    QVERIFY2(runAs(QStringLiteral("Admin"), QStringLiteral("administratorStoresATopic")),
             "the administrator's window failed");
    // The join gives a row for each group that holds the topic, so exactly one row also shows that
    // it was put in group 1 alone.
    QCOMPARE(storedRows(stored),
             QStringList{QStringLiteral("Ear Training Games|Ear^Training Games|%1|1").arg(TopicMarks)});
}

void TstKoldarMainTopics::administerTopics(TKoldarMain &window, TSignIn::TUser &admin)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    // A failed check in editTopics returns only from that function, so the boxes are still
    // examined afterwards and can explain the failure.
    editTopics(window, *pages);
    QVERIFY2(ownBoxes(admin.boxes).isEmpty(), qPrintable(admin.boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMainTopics::editTopics(TKoldarMain &window, TMainPages &pages)
{
    TMainPageSettingsMenu *menu = pages.settingsMenu();
    QAction *topics = menu->adminAction(ADMIN_TOPIC);
    QVERIFY(topics && topics->isVisible());
    // After Language, and followed by the editors' submenu.
    const QStringList entries = menuEntries(*menu);
    const qsizetype language = entries.indexOf(menu->languageAction()->text());
    // value() gives an empty string past the end of the list, so a menu that is too short fails
    // the comparison instead of reading out of range.
    QVERIFY2(language >= 0 && entries.value(language + 1) == QLatin1String("Groups and Topics")
                 && entries.value(language + 2) == QLatin1String("Editors"),
             qPrintable(entries.join(QLatin1Char(','))));

    topics->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window.formStack().isEmpty(), 30000);
    // constLast() needs a form on the stack, which the wait above ensures.
    auto *form = qobject_cast<TfrmAdminTopic *>(window.formStack().constLast());
    QVERIFY(form);
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible(), 10000);
    QVERIFY(!pages.pageStack()->isEnabled());

    // Both pages have a child named "list", so each is looked up from its own page and not from
    // the form.
    auto *groups = form->groupPage()->findChild<TListWidget *>(QStringLiteral("list"));
    QVERIFY(groups && groups->count() > 1);
    QCOMPARE(form->groupPage()->shownNumber(), groups->rowValue(0));
    // The new topic goes into the group shown here, and this 1 returns as GROUP_NUM in the stored
    // row.
    QCOMPARE(form->topicPage()->groupNumber(), 1);
    auto *topicPage = form->topicPage();
    auto *list = topicPage->findChild<TListWidget *>(QStringLiteral("list"));
    const int before = list->count();
    QTest::mouseClick(topicPage->findChild<QToolButton *>(QStringLiteral("btnNew")), Qt::LeftButton);
    QCOMPARE(list->count(), before + 1);
    const int topicNum = topicPage->shownNumber();
    QVERIFY(topicNum >= 1000000);
    auto *name = topicPage->findChild<QLineEdit *>(QStringLiteral("edtName"));
    // The placeholder must be wholly selected, so that the first key typed replaces it and the
    // name is not added to it.
    QCOMPARE(name->selectedText(), QStringLiteral("< New Topic >"));
    QTest::keyClicks(name, TopicName);
    QCOMPARE(list->textOfValue(topicNum), TopicName);
    topicPage->findChild<QSpinBox *>(QStringLiteral("default_marks"))->setValue(TopicMarks);

    // No save is asked for before this; closing writes the topic, and the outer process reads it
    // once the window's run is over.
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(window.formStack().isEmpty(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(pages.pageStack()->isEnabled(), 30000);
}

void TstKoldarMainTopics::studentSeesNoAdministration()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainTopics::checkNoAdministration,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    // Nothing is stored in this test, so the outcome of the run is the whole result.
    QVERIFY2(runAs(QStringLiteral("Student"), QStringLiteral("studentSeesNoAdministration")),
             "the student's window failed");
}

void TstKoldarMainTopics::checkNoAdministration(TKoldarMain &window, TSignIn::TUser &)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TMainPageSettingsMenu *menu = pages->settingsMenu();
    QVERIFY(!menu->adminAction(ADMIN_TOPIC));
    const QStringList entries = menuEntries(*menu);
    QVERIFY2(!entries.contains(QLatin1String("Groups and Topics")) && !entries.contains(QLatin1String("Editors")),
             qPrintable(entries.join(QLatin1Char(','))));
    // Stricter than the check by name: a submenu under any title fails, even a hidden one.
    for (const QAction *action : menu->actions())
        QVERIFY2(!action->menu<QMenu *>(), qPrintable(action->text()));
}

QTEST_MAIN(TstKoldarMainTopics)
#include "tst_koldar_main_topics.moc"

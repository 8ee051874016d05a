// The library question list over questions in a copy of the packaged database: which
// questions the filters list, which actions the selection and the access level allow, the
// form requests of New, Edit and Preview, deleting, favourites of the signed-in user only,
// copying, export and import of a question, writing pending changes, and where a question
// is used, in the dialog and on the clipboard.

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file_settings.h"
#include "content/library/content_question_data.h"
#include "content/topics/level.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_topic.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "forms/admin/question_list/admin_content_question_list_page.h"
#include "forms/admin/question_list/admin_question_usage_form.h"
#include "packaged_test_database.h"
#include "stub_topic.h"
#include "stub_translator.h"
#include "widget/admin/admin_ids.h"
#include "widget/library/content_questions_widget.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/table_widget.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <memory>

using TAccess = TUserAccessLevel;

namespace {

constexpr int TeacherNum = 1000001;
constexpr int OtherUserNum = 1000050;
constexpr int FileNum = 7;

QString questionRow(int number, const QString &name, int appNum)
{
    return QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, EDITABLE) "
                          "VALUES (%1, '%2', %3, %4)")
        .arg(number)
        .arg(name)
        .arg(appNum)
        .arg(number < 1000000 ? 0 : 1);
}

QString courseRow(int courseNum, int courseType, const QString &name, int appNum)
{
    return QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, COURSE_NAME, APP_NUM) VALUES (%1, %2, '%3', %4)")
        .arg(courseNum)
        .arg(courseType)
        .arg(name)
        .arg(appNum);
}

QStringList entryRows(int courseNum, int entryNum, const QString &title, int plays, int questionNum)
{
    return {QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE) VALUES (%1, %2, '%3')")
                .arg(courseNum)
                .arg(entryNum)
                .arg(title),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, PLAYS) VALUES (%1, %2, %3)")
                .arg(courseNum)
                .arg(entryNum)
                .arg(plays),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                           "VALUES (%1, %2, 1, %3)")
                .arg(courseNum)
                .arg(entryNum)
                .arg(questionNum)};
}

// Supplied questions Kilo (a favourite of the teacher) and Mike; the custom questions
// Alpha (a favourite), Echo, Lima (used by a level, tests, a course and lessons), Zulu (a
// favourite of another user) and one of the other application, which this one never lists.
QStringList fixture()
{
    QStringList statements{questionRow(1, QStringLiteral("Mike supplied"), 2),
                           questionRow(2, QStringLiteral("Kilo supplied"), 2),
                           questionRow(1000001, QStringLiteral("Zulu custom"), 2),
                           questionRow(1000002, QStringLiteral("Lima custom"), 2),
                           questionRow(1000003, QStringLiteral("Bravo other application"), 1),
                           questionRow(1000004, QStringLiteral("Alpha favourite"), 2),
                           questionRow(1000005, QStringLiteral("Echo custom"), 2),
                           QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE VALUES (%1, 1000004)").arg(TeacherNum),
                           QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE VALUES (%1, 2)").arg(TeacherNum),
                           QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE VALUES (%1, 1000001)").arg(OtherUserNum),
                           courseRow(10, 0, QStringLiteral("Course"), 2),
                           courseRow(11, 1, QStringLiteral("Quiz B"), 2),
                           courseRow(12, 2, QStringLiteral("Lessons"), 2),
                           courseRow(13, 1, QStringLiteral("Quiz A"), 2),
                           courseRow(14, 1, QStringLiteral("Other application test"), 1),
                           QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (500, 1, 1000002)")};
    statements += entryRows(10, 1, QStringLiteral("Week 1"), 3, 1000002);
    statements += entryRows(11, 1, QStringLiteral("Part, one"), 0, 1000002);
    statements += entryRows(12, 1, QStringLiteral("Lesson"), 1, 1000002);
    statements += entryRows(13, 2, QString(), 2, 1000002);
    statements += entryRows(13, 1, QStringLiteral("Start"), 1, 1000002);
    statements += entryRows(14, 1, QStringLiteral("Other"), 4, 1000002);
    return statements;
}

const QList<int> Listed{1, 2, 1000001, 1000002, 1000003, 1000004, 1000005};

// Registered topics of the two applications for the usage of levels: numbers below 200 are
// this application's (2), the others the sibling's (1).
TStubTopic usageTopicOfThisApplication(198, "ZZ_USAGE_THIS");
TStubTopic usageTopicOfTheSibling(298, "ZZ_USAGE_SIBLING");

// A session on the copy with the copy's versions, as the program's session reads them.
class TVersionedSession : public TAppSession
{
public:
    explicit TVersionedSession(const QSqlDatabase &database)
    {
        setDatabase(database);
        TTaskResult result;
        TDatabase::dbVersions(result, database, mDb, mContent);
    }
    int dbVersion() const override { return mDb; }
    int contentVersion() const override { return mContent; }

private:
    int mDb = 0;
    int mContent = 0;
};

} // namespace

class TstAdminContentQuestionListPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void filtersChooseTheListedQuestions_data();
    void filtersChooseTheListedQuestions();
    void favouritesOnlyFixesTheFavouritesFilter();
    void withoutSignedInUserNothingIsAFavourite();
    void actionsFollowSelectionAndAccess_data();
    void actionsFollowSelectionAndAccess();
    void newQuestionOpensTheEditor_data();
    void newQuestionOpensTheEditor();
    void editAndPreviewRequestTheirForms();
    void writesAreRefusedBelowTheirLevel_data();
    void writesAreRefusedBelowTheirLevel();
    void deleteOneQuestion_data();
    void deleteOneQuestion();
    void deleteSeveralQuestions_data();
    void deleteSeveralQuestions();
    void favouriteIsStoredForTheSignedInUserOnly();
    void copyIsListedAndShown();
    void exportAndImportRoundTrip();
    void pendingChangesAreWrittenOnScrape_data();
    void pendingChangesAreWrittenOnScrape();
    void failedWriteReturnsToTheShownQuestion();
    void failedInsertsAreReported_data();
    void failedInsertsAreReported();
    void usageOnTheClipboard_data();
    void usageOnTheClipboard();
    void usageDialogShowsTheGroups_data();
    void usageDialogShowsTheGroups();
    void refreshTakesTheNewLanguage();
    void usageLevelsAreNamedAndSorted();

private:
    void signIn(int userNum, TAccess access);
    std::unique_ptr<TAdminContentQuestionListPage> openPage(bool favouritesOnly = false);
    TContentQuestionsWidget *tree() const
    {
        return mPage->findChild<TContentQuestionsWidget *>(QStringLiteral("questions"));
    }
    QToolButton *button(const char *name) const { return mPage->findChild<QToolButton *>(QLatin1String(name)); }
    QAction *action(const char *name) const { return mPage->findChild<QAction *>(QLatin1String(name)); }
    QList<int> listed() const;
    // Selects the rows of the numbers; the last one becomes current.
    void select(const QList<int> &questionNums);
    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(mDatabase, sql); }
    // Answers every ask: questions with the given button, everything else with OK; the
    // asks are kept. File dialogs are answered by the test itself.
    void answerAsks(QMessageBox::StandardButton questionAnswer);

    TPackagedTestDatabase mDatabases{QStringLiteral("question-list")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TAdminContentQuestionListPage> mPage;
    QList<TScriptedAnswers::TAsked> mAsked;
    QTemporaryDir mHome;
    int mSecurityLevel = 0;
};

void TstAdminContentQuestionListPage::initTestCase()
{
    QVERIFY(mHome.isValid());
    qputenv("HOME", mHome.path().toUtf8());
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    mSecurityLevel = std::exchange(TProgramSettings::instance()->mSecurityLevel, 2);
}

void TstAdminContentQuestionListPage::cleanupTestCase()
{
    TProgramSettings::instance()->mSecurityLevel = mSecurityLevel;
}

void TstAdminContentQuestionListPage::init()
{
    mAsked.clear();
    // Everything is read from the one connection.
    TContentFileSettings::current() = TContentFileSettings();
    mDatabase = mDatabases.open(fixture());
    QVERIFY(mDatabase.isOpen());
    mSession = std::make_unique<TVersionedSession>(mDatabase);
    QVERIFY(mSession->dbVersion() > 0);
    signIn(TeacherNum, TAccess::Teacher);
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    library->clear();
    TTaskResult result;
    QVERIFY2(library->readFromDatabases(result, mDatabase, 2), qPrintable(result.fullMessage()));
    mPage = openPage();
}

void TstAdminContentQuestionListPage::cleanup()
{
    TScriptedAnswers::clear();
    mPage.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TContentQuestionData::instance()->clear();
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    mSession.reset();
    mDatabase = QSqlDatabase();
}

void TstAdminContentQuestionListPage::signIn(int userNum, TAccess access)
{
    TUser user;
    user.userNum = userNum;
    user.loginName = QStringLiteral("user%1").arg(userNum);
    user.access = access;
    mSession->setCurrentUser(user, false, false);
    QVERIFY2(mSession->reloadFavouriteQuestions(), qPrintable(mSession->taskResult().fullMessage()));
}

std::unique_ptr<TAdminContentQuestionListPage> TstAdminContentQuestionListPage::openPage(bool favouritesOnly)
{
    auto page = std::make_unique<TAdminContentQuestionListPage>(ADMIN_CONTENT_QUESTION_LIST, mSession.get(), nullptr);
    page->resize(700, 500);
    static_cast<QWidget *>(page.get())->show();
    page->showFileQuestions(Listed, favouritesOnly, FileNum, 0);
    return page;
}

QList<int> TstAdminContentQuestionListPage::listed() const
{
    QList<int> numbers;
    for (int row = 0; row < tree()->topLevelItemCount(); ++row)
        numbers.append(tree()->itemValue(tree()->topLevelItem(row)));
    return numbers;
}

void TstAdminContentQuestionListPage::select(const QList<int> &questionNums)
{
    tree()->clearSelection();
    for (int questionNum : questionNums) {
        QTreeWidgetItem *item = tree()->findItem(questionNum, 0);
        QVERIFY2(item, qPrintable(QString::number(questionNum)));
        tree()->setCurrentItem(item, 0, QItemSelectionModel::Select);
    }
}

void TstAdminContentQuestionListPage::answerAsks(QMessageBox::StandardButton questionAnswer)
{
    TScriptedAnswers::install([this, questionAnswer](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        mAsked.append(asked);
        if (asked.kind == QLatin1String("question"))
            return int(questionAnswer);
        if (asked.kind == QLatin1String("warning") || asked.kind == QLatin1String("error")
            || asked.kind == QLatin1String("information"))
            return int(QMessageBox::Ok);
        return std::nullopt;
    });
}

void TstAdminContentQuestionListPage::filtersChooseTheListedQuestions_data()
{
    QTest::addColumn<bool>("included");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<bool>("favourites");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("all, by name") << true << true << true << QList<int>{1000004, 1000005, 2, 1000002, 1, 1000001};
    QTest::newRow("no favourites, supplied or custom") << true << true << false << QList<int>{1000005, 1000002, 1, 1000001};
    QTest::newRow("no included") << false << true << true << QList<int>{1000004, 1000005, 1000002, 1000001};
    QTest::newRow("no custom") << true << false << true << QList<int>{2, 1};
    QTest::newRow("included, no favourites") << true << false << false << QList<int>{1};
    QTest::newRow("nothing") << false << false << true << QList<int>{};
}

void TstAdminContentQuestionListPage::filtersChooseTheListedQuestions()
{
    QFETCH(bool, included);
    QFETCH(bool, custom);
    QFETCH(bool, favourites);
    QFETCH(QList<int>, expected);

    action("actionShowKoldar")->setChecked(included);
    action("actionShowCustom")->setChecked(custom);
    action("actionShowFavourites")->setChecked(favourites);
    QCOMPARE(listed(), expected);
    // Another user's favourite is no favourite here.
    if (included && custom && favourites) {
        QVERIFY(tree()->findItem(1000004, 0)->icon(TContentQuestionsWidget::FavoriteColumn).isNull() == false);
        QVERIFY(tree()->findItem(1000001, 0)->icon(TContentQuestionsWidget::FavoriteColumn).isNull());
    }
}

void TstAdminContentQuestionListPage::favouritesOnlyFixesTheFavouritesFilter()
{
    action("actionShowFavourites")->setChecked(false);
    mPage->showFileQuestions({2, 1000004}, true, FileNum, 0);
    QVERIFY(action("actionShowFavourites")->isChecked());
    QVERIFY(!action("actionShowFavourites")->isEnabled());
    QCOMPARE(listed(), (QList<int>{1000004, 2}));
    // Another item's questions free the filter again.
    mPage->showFileQuestions(Listed, false, FileNum, 0);
    QVERIFY(action("actionShowFavourites")->isEnabled());
}

void TstAdminContentQuestionListPage::withoutSignedInUserNothingIsAFavourite()
{
    mPage.reset();
    signIn(0, TAccess::Teacher);
    mPage = openPage();
    QVERIFY(button("btnFavourite")->isHidden());
    QVERIFY(tree()->isColumnHidden(TContentQuestionsWidget::FavoriteColumn));
    action("actionShowFavourites")->setChecked(false);
    QCOMPARE(listed(), (QList<int>{1000004, 1000005, 2, 1000002, 1, 1000001}));

    const QString favouriteRows = QStringLiteral("SELECT USER_NUM, QUESTION_NUM FROM L_USER_QUESTION_FAVOURITE ORDER BY 1, 2");
    const QStringList before = rows(favouriteRows);
    select({1000005});
    button("btnFavourite")->click();
    QCOMPARE(rows(favouriteRows), before);
    QVERIFY(!mSession->favouriteQuestionNums().contains(1000005));
}

void TstAdminContentQuestionListPage::actionsFollowSelectionAndAccess_data()
{
    QTest::addColumn<TAccess>("access");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<bool>("mayCreate");
    QTest::addColumn<bool>("mayDelete");
    QTest::addColumn<bool>("mayEdit");
    QTest::addColumn<bool>("mayPreview");
    QTest::addColumn<QString>("deleteTip");

    const QString one = QStringLiteral("Delete question");
    QTest::newRow("teacher, custom") << TAccess::Teacher << QList<int>{1000001} << true << false << true << true << one;
    QTest::newRow("administrator, custom") << TAccess::Admin << QList<int>{1000001} << true << true << true << true << one;
    QTest::newRow("administrator, supplied") << TAccess::Admin << QList<int>{1} << true << false << true << true << one;
    QTest::newRow("administrator, used by tests") << TAccess::Admin << QList<int>{1000002} << true << false << true << true
                                                  << one;
    QTest::newRow("administrator, two rows") << TAccess::Admin << QList<int>{1000005, 1000001} << false << true << false
                                             << false << QStringLiteral("Delete questions");
    QTest::newRow("two rows, current one used") << TAccess::Admin << QList<int>{1000001, 1000002} << false << false
                                                << false << false << QStringLiteral("Delete questions");
    QTest::newRow("assistant") << TAccess::Assistant << QList<int>{1000001} << false << false << false << true << one;
    QTest::newRow("nothing selected") << TAccess::Admin << QList<int>{} << true << false << false << false << one;
}

void TstAdminContentQuestionListPage::actionsFollowSelectionAndAccess()
{
    QFETCH(TAccess, access);
    QFETCH(QList<int>, selection);
    QFETCH(bool, mayCreate);
    QFETCH(bool, mayDelete);
    QFETCH(bool, mayEdit);
    QFETCH(bool, mayPreview);
    QFETCH(QString, deleteTip);

    signIn(TeacherNum, access);
    select(selection);
    QCOMPARE(mPage->selectedNums(), selection);
    QCOMPARE(button("btnNew")->isEnabled(), mayCreate);
    QCOMPARE(action("actionNewQuestion")->isEnabled(), mayCreate);
    QCOMPARE(button("btnDelete")->isEnabled(), mayDelete);
    for (const char *name : {"btnCopy", "btnEdit", "btnFavourite"})
        QVERIFY2(button(name)->isEnabled() == mayEdit, name);
    QCOMPARE(action("actionEditQuestion")->isEnabled(), mayEdit);
    QCOMPARE(action("actionExportQuestion")->isEnabled(), mayEdit);
    QCOMPARE(button("btnRunDrill")->isEnabled(), mayPreview);
    QCOMPARE(action("actionUsage")->isEnabled(), mayPreview);
    QCOMPARE(button("btnDelete")->toolTip(), deleteTip);
}

void TstAdminContentQuestionListPage::newQuestionOpensTheEditor_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<bool>("favouritesOnly");
    QTest::addColumn<QString>("storedAppNum");
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<bool>("insertsRefused");

    QTest::newRow("this application") << 2 << false << QStringLiteral("2") << false << false;
    QTest::newRow("every application is stored as 0") << 3 << false << QStringLiteral("0") << false << false;
    QTest::newRow("favourites only: the new one is a favourite") << 2 << true << QStringLiteral("2") << false << false;
    QTest::newRow("the New button itself") << 2 << false << QStringLiteral("2") << true << false;
    QTest::newRow("inserts refused: New writes nothing to refuse") << 2 << false << QStringLiteral("2") << false << true;
}

void TstAdminContentQuestionListPage::newQuestionOpensTheEditor()
{
    QFETCH(int, appNum);
    QFETCH(bool, favouritesOnly);
    QFETCH(QString, storedAppNum);
    QFETCH(bool, byButton);
    QFETCH(bool, insertsRefused);

    if (insertsRefused) {
        QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("CREATE EXCEPTION E_NO_QUESTION_INSERT 'no inserts'")));
        QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("CREATE TRIGGER T_NO_QUESTION_INSERT FOR "
                                                                     "C_CONTENT_QUESTION BEFORE INSERT AS BEGIN "
                                                                     "EXCEPTION E_NO_QUESTION_INSERT; END")));
    }
    TProgramSettings::instance()->initApplication(appNum, TProgramSettings::appNameFor(appNum));
    TContentFileSettings::current() = TContentFileSettings();
    mPage->showFileQuestions({1000004, 2}, favouritesOnly, FileNum, 0);
    QSignalSpy requests(mPage.get(), &TAdminPage::showAdmin);
    answerAsks(QMessageBox::No);
    if (byButton)
        button("btnNew")->click();
    else
        action("actionNewQuestion")->trigger();
    QCOMPARE(mAsked.size(), 0);
    QCOMPARE(requests.size(), 1);
    const int questionNum = requests.constFirst().at(2).toInt();
    QVERIFY(questionNum >= 1000000 && !Listed.contains(questionNum));
    QCOMPARE(requests.constFirst().at(0).toInt(), ADMIN_CONTENT_QUESTION);
    QCOMPARE(requests.constFirst().at(1).toULongLong(), 1ULL);
    // The question waits in the library for the editor's save, which stores it (a favourite
    // where favourites alone are listed): nothing of it is in the database yet.
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    const TContentQuestionPtr question = library->findQuestion(questionNum);
    QVERIFY(question && question->insertedFlag());
    QCOMPARE(QString::number(question->appNum), storedAppNum);
    QVERIFY(library->isHeldBack(questionNum));
    QCOMPARE(library->heldAsFavourite(questionNum), favouritesOnly);
    QVERIFY(!library->isModified());
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(questionNum)),
             QStringList{QStringLiteral("0")});
    QCOMPARE(mPage->shownNum(), questionNum);
    QVERIFY(mPage->fileQuestions().contains(questionNum));
    QVERIFY(listed().contains(questionNum));
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM L_USER_QUESTION_FAVOURITE WHERE QUESTION_NUM = %1").arg(questionNum)),
             QStringList{QStringLiteral("0")});
}

void TstAdminContentQuestionListPage::editAndPreviewRequestTheirForms()
{
    select({1000005});
    QSignalSpy requests(mPage.get(), &TAdminPage::showAdmin);
    button("btnEdit")->click();
    action("actionEditQuestion")->trigger();
    Q_EMIT tree()->itemDoubleClicked(tree()->currentItem(), 0);
    button("btnRunDrill")->click();
    const QList<QVariantList> expected{{ADMIN_CONTENT_QUESTION, 0ULL, 1000005},
                                       {ADMIN_CONTENT_QUESTION, 0ULL, 1000005},
                                       {ADMIN_CONTENT_QUESTION, 0ULL, 1000005},
                                       {int(cmdSingleDrill), 0ULL, 1000005}};
    QCOMPARE(QList<QVariantList>(requests.cbegin(), requests.cend()), expected);
}

void TstAdminContentQuestionListPage::writesAreRefusedBelowTheirLevel_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<TAccess>("access");

    QTest::newRow("new, assistant") << "on_actionNewQuestion_triggered" << TAccess::Assistant;
    QTest::newRow("copy, assistant") << "on_btnCopy_clicked" << TAccess::Assistant;
    QTest::newRow("edit, assistant") << "on_btnEdit_clicked" << TAccess::Assistant;
    QTest::newRow("favourite, assistant") << "on_btnFavourite_clicked" << TAccess::Assistant;
    QTest::newRow("import, assistant") << "on_actionImportQuestion_triggered" << TAccess::Assistant;
    QTest::newRow("export, assistant") << "on_actionExportQuestion_triggered" << TAccess::Assistant;
    QTest::newRow("delete, teacher") << "on_btnDelete_clicked" << TAccess::Teacher;
}

void TstAdminContentQuestionListPage::writesAreRefusedBelowTheirLevel()
{
    QFETCH(QString, slot);
    QFETCH(TAccess, access);

    // The buttons were enabled for an administrator; the one now signed in has less access.
    signIn(TeacherNum, TAccess::Admin);
    select({1000005});
    QVERIFY(button("btnDelete")->isEnabled());
    signIn(TeacherNum, access);
    button("btnFavourite")->setChecked(true);
    const QString state = QStringLiteral("SELECT 'q', QUESTION_NUM, QUESTION_NAME FROM C_CONTENT_QUESTION UNION ALL "
                                         "SELECT 'f', USER_NUM, QUESTION_NUM FROM L_USER_QUESTION_FAVOURITE ORDER BY 1, 2, 3");
    const QStringList before = rows(state);
    QSignalSpy requests(mPage.get(), &TAdminPage::showAdmin);
    answerAsks(QMessageBox::Yes);
    QVERIFY(QMetaObject::invokeMethod(mPage.get(), qPrintable(slot)));
    QCOMPARE(mAsked.size(), 0);
    QCOMPARE(requests.size(), 0);
    QCOMPARE(rows(state), before);
    QVERIFY(TContentQuestionData::instance()->findQuestion(1000005));
    QVERIFY(!TContentQuestionData::instance()->findQuestion(1000005)->deletedFlag());
}

void TstAdminContentQuestionListPage::deleteOneQuestion_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("currentAfter");

    QTest::newRow("yes: the row below becomes current") << 1000005 << "Echo custom" << QMessageBox::Yes << 2;
    QTest::newRow("yes, last row: the row above") << 1000001 << "Zulu custom" << QMessageBox::Yes << 1;
    QTest::newRow("no keeps it") << 1000005 << "Echo custom" << QMessageBox::No << 1000005;
}

void TstAdminContentQuestionListPage::deleteOneQuestion()
{
    QFETCH(int, questionNum);
    QFETCH(QString, name);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, currentAfter);

    signIn(TeacherNum, TAccess::Admin);
    select({questionNum});
    answerAsks(answer);
    button("btnDelete")->click();
    QCOMPARE(mAsked.size(), 1);
    QCOMPARE(mAsked.constFirst().kind, QStringLiteral("question"));
    QCOMPARE(mAsked.constFirst().text, QStringLiteral("Are you sure you wish to delete the '%1' question?").arg(name));
    const bool deleted = answer == QMessageBox::Yes;
    const QString stored = QStringLiteral("SELECT QUESTION_NUM FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(questionNum);
    QCOMPARE(rows(stored).size(), deleted ? 0 : 1);
    QCOMPARE(listed().contains(questionNum), !deleted);
    QCOMPARE(TContentQuestionData::instance()->findQuestion(questionNum).isNull(), deleted);
    QCOMPARE(mPage->shownNum(), currentAfter);
    QCOMPARE(tree()->currentValue(), currentAfter);
}

void TstAdminContentQuestionListPage::deleteSeveralQuestions_data()
{
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("remaining");

    QTest::newRow("two deletable") << QList<int>{1000004, 1000005} << "question"
                                   << "Are you sure you wish to delete 2 questions?\nAll results for the questions "
                                      "will be lost!"
                                   << QList<int>{2, 1000002, 1, 1000001};
    QTest::newRow("the second used in tests: neither")
        << QList<int>{1000005, 1000002, 1000001} << "warning"
        << "You have selected multiple questions to delete, but you may not delete question 'Lima custom' as it is "
           "not editable, or is used in a course or test.\nYou can deselect that question, and try again."
        << QList<int>{1000004, 1000005, 2, 1000002, 1, 1000001};
}

void TstAdminContentQuestionListPage::deleteSeveralQuestions()
{
    QFETCH(QList<int>, selection);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QList<int>, remaining);

    signIn(TeacherNum, TAccess::Admin);
    select(selection);
    answerAsks(QMessageBox::Yes);
    button("btnDelete")->click();
    QCOMPARE(mAsked.size(), 1);
    QCOMPARE(mAsked.constFirst().kind, kind);
    QCOMPARE(mAsked.constFirst().title, QStringLiteral("Delete multiple questions"));
    QCOMPARE(mAsked.constFirst().text, text);
    QCOMPARE(listed(), remaining);
    QList<int> storedNums = remaining;
    storedNums.append(1000003);
    std::sort(storedNums.begin(), storedNums.end());
    QStringList stored;
    for (int questionNum : std::as_const(storedNums))
        stored.append(QString::number(questionNum));
    QCOMPARE(rows(QStringLiteral("SELECT QUESTION_NUM FROM C_CONTENT_QUESTION ORDER BY 1")), stored);
}

void TstAdminContentQuestionListPage::favouriteIsStoredForTheSignedInUserOnly()
{
    const QString favourites =
        QStringLiteral("SELECT USER_NUM FROM L_USER_QUESTION_FAVOURITE WHERE QUESTION_NUM = 1000001 ORDER BY 1");
    select({1000001});
    QVERIFY(!button("btnFavourite")->isChecked());
    button("btnFavourite")->click();
    QCOMPARE(rows(favourites), (QStringList{QString::number(TeacherNum), QString::number(OtherUserNum)}));
    QVERIFY(mSession->favouriteQuestionNums().contains(1000001));
    QVERIFY(button("btnFavourite")->isChecked());
    // Now a favourite: hidden while favourites are not shown.
    action("actionShowFavourites")->setChecked(false);
    QVERIFY(!listed().contains(1000001));
    action("actionShowFavourites")->setChecked(true);

    select({1000001});
    button("btnFavourite")->click();
    QCOMPARE(rows(favourites), QStringList{QString::number(OtherUserNum)});
    QVERIFY(!mSession->favouriteQuestionNums().contains(1000001));
    QVERIFY(!button("btnFavourite")->isChecked());
}

void TstAdminContentQuestionListPage::copyIsListedAndShown()
{
    mPage->showFileQuestions({1000001}, true, FileNum, 0);
    select({1000001});
    // Zulu is no favourite of the teacher; the copy made while favourites are listed is.
    mPage->showFileQuestions({1000001, 1000004}, true, FileNum, 0);
    select({1000004});
    QSignalSpy changes(mSession.get(), &TAppSession::questionsChanged);
    answerAsks(QMessageBox::No);
    button("btnCopy")->click();
    QCOMPARE(mAsked.size(), 0);
    const QStringList copies = rows(QStringLiteral("SELECT QUESTION_NUM FROM C_CONTENT_QUESTION WHERE QUESTION_NAME = "
                                                   "(SELECT QUESTION_NAME FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = "
                                                   "1000004) AND QUESTION_NUM <> 1000004"));
    QCOMPARE(copies.size(), 1);
    const int copyNum = copies.constFirst().toInt();
    QVERIFY(copyNum >= 1000000 && !Listed.contains(copyNum));
    QVERIFY(TContentQuestionData::instance()->findQuestion(copyNum));
    QCOMPARE(mPage->shownNum(), copyNum);
    QVERIFY(listed().contains(copyNum));
    QCOMPARE(rows(QStringLiteral("SELECT USER_NUM FROM L_USER_QUESTION_FAVOURITE WHERE QUESTION_NUM = %1").arg(copyNum)),
             QStringList{QString::number(TeacherNum)});
    QVERIFY(!changes.isEmpty());
    QCOMPARE(changes.constLast(), (QVariantList{0, 0, 0}));
}

void TstAdminContentQuestionListPage::exportAndImportRoundTrip()
{
    select({1000005});
    QString path;
    TScriptedAnswers::install([&path](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        if (asked.kind == QLatin1String("QFileDialog")) {
            path = asked.text;
            return int(QDialog::Accepted);
        }
        return std::nullopt;
    });
    action("actionExportQuestion")->trigger();
    QVERIFY(!path.isEmpty());
    QVERIFY2(QFile::exists(path), qPrintable(path));
    TScriptedAnswers::clear();

    // The question leaves the database; the import brings it back.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DELETE FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = 1000005")));
    QSignalSpy changes(mSession.get(), &TAppSession::questionsChanged);
    QString importResult;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            if (auto *dialog = qobject_cast<QFileDialog *>(widget)) {
                // The name typed into the dialog's file name line, then Open.
                dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
                QMetaObject::invokeMethod(dialog, "accept");
                return;
            }
            auto *import = widget->findChild<QPushButton *>(QStringLiteral("btnImport"));
            auto *close = widget->findChild<QPushButton *>(QStringLiteral("btnClose"));
            auto *error = widget->findChild<QLabel *>(QStringLiteral("labelError"));
            if (!import || !close || !error || !close->isEnabled() || error->text().isEmpty())
                continue;
            if (!import->isHidden() && import->isEnabled()) {
                import->click();
                return;
            }
            importResult = error->text();
            close->click();
        }
    });
    poll.start(20);
    action("actionImportQuestion")->trigger();
    poll.stop();
    QCOMPARE(importResult, QStringLiteral("Import finished successfully"));
    const QStringList imported =
        rows(QStringLiteral("SELECT QUESTION_NUM FROM C_CONTENT_QUESTION WHERE QUESTION_NAME = 'Echo custom'"));
    QCOMPARE(imported.size(), 1);
    const int importedNum = imported.constFirst().toInt();
    QVERIFY(TContentQuestionData::instance()->findQuestion(importedNum));
    QVERIFY(!changes.isEmpty());
    QCOMPARE(changes.constLast(), (QVariantList{importedNum, 0, 0}));
}

void TstAdminContentQuestionListPage::pendingChangesAreWrittenOnScrape_data()
{
    QTest::addColumn<bool>("pending");
    QTest::newRow("nothing pending: no signal") << false;
    QTest::newRow("a renamed question is written") << true;
}

void TstAdminContentQuestionListPage::pendingChangesAreWrittenOnScrape()
{
    QFETCH(bool, pending);
    mPage->showFileQuestions(Listed, false, FileNum, 3);
    select({1000005});
    if (pending) {
        const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(1000005);
        question->name.setText(QStringLiteral("Echo renamed"));
        question->setModified();
    }
    QSignalSpy changes(mSession.get(), &TAppSession::questionsChanged);
    QVERIFY(mPage->scrapePage());
    QCOMPARE(QList<QVariantList>(changes.cbegin(), changes.cend()),
             (pending ? QList<QVariantList>{{1000005, FileNum, 3}} : QList<QVariantList>()));
    QCOMPARE(rows(QStringLiteral("SELECT QUESTION_NAME FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = 1000005")),
             QStringList{pending ? QStringLiteral("Echo renamed") : QStringLiteral("Echo custom")});
}

void TstAdminContentQuestionListPage::failedWriteReturnsToTheShownQuestion()
{
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("CREATE EXCEPTION E_NO_QUESTION_WRITE 'no writes'")));
    QVERIFY(TPackagedTestDatabase::run(mDatabase,
                                       QStringLiteral("CREATE TRIGGER T_NO_QUESTION_WRITE FOR C_CONTENT_QUESTION BEFORE "
                                                      "UPDATE AS BEGIN EXCEPTION E_NO_QUESTION_WRITE; END")));
    select({1000005});
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(1000005);
    question->name.setText(QStringLiteral("Echo renamed"));
    question->setModified();
    answerAsks(QMessageBox::Ok);
    select({1000001});
    QCOMPARE(mAsked.size(), 1);
    QCOMPARE(mAsked.constFirst().kind, QStringLiteral("error"));
    QVERIFY2(mAsked.constFirst().text.startsWith(QStringLiteral("We couldn't save question details.")),
             qPrintable(mAsked.constFirst().text));
    QTRY_COMPARE(tree()->currentValue(), 1000005);
    QCOMPARE(mPage->shownNum(), 1000005);
    QCOMPARE(tree()->selectedValues(), QList<int>{1000005});
    QCOMPARE(rows(QStringLiteral("SELECT QUESTION_NAME FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = 1000005")),
             QStringList{QStringLiteral("Echo custom")});
}

void TstAdminContentQuestionListPage::failedInsertsAreReported_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");

    QTest::newRow("copy") << "btnCopy" << "Unable to copy question.";
}

void TstAdminContentQuestionListPage::failedInsertsAreReported()
{
    QFETCH(QString, action);
    QFETCH(QString, message);

    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("CREATE EXCEPTION E_NO_QUESTION_INSERT 'no inserts'")));
    QVERIFY(TPackagedTestDatabase::run(mDatabase,
                                       QStringLiteral("CREATE TRIGGER T_NO_QUESTION_INSERT FOR C_CONTENT_QUESTION BEFORE "
                                                      "INSERT AS BEGIN EXCEPTION E_NO_QUESTION_INSERT; END")));
    select({1000005});
    const QList<int> before = listed();
    QSignalSpy requests(mPage.get(), &TAdminPage::showAdmin);
    answerAsks(QMessageBox::Ok);
    if (QAction *trigger = mPage->findChild<QAction *>(action))
        trigger->trigger();
    else
        mPage->findChild<QToolButton *>(action)->click();
    QCOMPARE(mAsked.size(), 1);
    QCOMPARE(mAsked.constFirst().kind, QStringLiteral("error"));
    QVERIFY2(mAsked.constFirst().text.startsWith(message), qPrintable(mAsked.constFirst().text));
    QVERIFY2(mAsked.constFirst().detail.contains(QStringLiteral("E_NO_QUESTION_INSERT")),
             qPrintable(mAsked.constFirst().detail));
    QCOMPARE(requests.size(), 0);
    QCOMPARE(listed(), before);
    QCOMPARE(mPage->shownNum(), 1000005);
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_QUESTION")), QStringList{QStringLiteral("7")});
}

void TstAdminContentQuestionListPage::usageOnTheClipboard_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QString>("expected");

    // The level is in no syllabus the session holds, the other application's test is not
    // in its course list: their names are unknown, and the unknown test sorts first.
    QTest::newRow("used by a level, tests and a course")
        << 1000002
        << "Syllabus\nSyllabus,Program,Topic,Level\nUnknown,Unknown,Unknown,Unknown\n\n"
           "Tests\nProgram,Test,Entry,Title,Plays\nUnknown,Unknown,1,Unknown,4\nZentoria,Quiz A,1,Start,1\n"
           "Zentoria,Quiz A,2,\"\",2\nZentoria,Quiz B,1,\"Part, one\",0\n\n"
           "Courses\nProgram,Course,Entry,Title\nZentoria,Course,1,Week 1\n";
    QTest::newRow("used nowhere: the headings alone")
        << 1000001
        << "Syllabus\nSyllabus,Program,Topic,Level\n\nTests\nProgram,Test,Entry,Title,Plays\n\n"
           "Courses\nProgram,Course,Entry,Title\n";
}

void TstAdminContentQuestionListPage::usageOnTheClipboard()
{
    QFETCH(int, questionNum);
    QFETCH(QString, expected);

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    select({questionNum});
    answerAsks(QMessageBox::Ok);
    mPage->findChild<QAction *>(QStringLiteral("actionUsageCopy"))->trigger();
    QCOMPARE(mAsked.size(), 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

void TstAdminContentQuestionListPage::usageDialogShowsTheGroups_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QList<int>>("rowCounts");
    QTest::addColumn<QStringList>("plays");

    QTest::newRow("used") << 1000002 << QList<int>{1, 4, 1} << QStringList{"4", "1", "2", "n/a"};
    QTest::newRow("unused") << 1000001 << QList<int>{0, 0, 0} << QStringList{};
}

void TstAdminContentQuestionListPage::usageDialogShowsTheGroups()
{
    QFETCH(int, questionNum);
    QFETCH(QList<int>, rowCounts);
    QFETCH(QStringList, plays);

    select({questionNum});
    QList<int> shownCounts;
    QList<bool> labelsShown;
    QStringList shownPlays;
    QString name;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *form = qobject_cast<TAdminQuestionUsageForm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        poll.stop();
        name = form->findChild<QLabel *>(QStringLiteral("question_name"))->text();
        const QList<std::pair<const char *, const char *>> groups{
            {"syllabus", "labelNoSyllabus"}, {"tests", "labelNoTests"}, {"courses", "labelNoCourses"}};
        for (const auto &[table, label] : groups) {
            auto *widget = form->findChild<TTableWidget *>(QLatin1String(table));
            shownCounts.append(widget->isHidden() ? 0 : widget->rowCount());
            labelsShown.append(!form->findChild<QLabel *>(QLatin1String(label))->isHidden());
        }
        auto *tests = form->findChild<TTableWidget *>(QStringLiteral("tests"));
        if (!tests->isHidden()) {
            for (int row = 0; row < tests->rowCount(); ++row)
                shownPlays.append(tests->item(row, 4)->text());
        }
        form->close();
    });
    poll.start(10);
    mPage->findChild<QAction *>(QStringLiteral("actionUsageDisplay"))->trigger();
    QCOMPARE(name, TContentQuestionData::instance()->findQuestion(questionNum)->name.text());
    QCOMPARE(shownCounts, rowCounts);
    QCOMPARE(labelsShown, (QList<bool>{rowCounts.at(0) == 0, rowCounts.at(1) == 0, rowCounts.at(2) == 0}));
    QCOMPARE(shownPlays, plays);
}

void TstAdminContentQuestionListPage::usageLevelsAreNamedAndSorted()
{
    usageTopicOfThisApplication.name.setSource(QStringLiteral("Aaa topic"), false);
    usageTopicOfTheSibling.name.setSource(QStringLiteral("  Zzz topic "), false);
    // Two syllabi held by the session: Beta with levels of both topics, Alpha with one.
    const auto level = [](int levelNum, int syllabusNum, int topicNum, int seq) {
        auto made = QSharedPointer<TLevel>::create();
        made->levelNum = levelNum;
        made->syllabusNum = syllabusNum;
        made->topicNum = topicNum;
        made->levelSeqNum = seq;
        made->name.setSource(QStringLiteral("Level %1").arg(levelNum), false);
        return made;
    };
    const auto syllabus = [](int syllabusNum, const QString &name, const QList<QSharedPointer<TLevel>> &levels) {
        auto made = QSharedPointer<TSyllabus>::create();
        made->syllabusNum = syllabusNum;
        made->name.setSource(name, false);
        for (const QSharedPointer<TLevel> &each : levels) {
            QSharedPointer<TSyllabusTopic> topic = made->findTopic(each->topicNum);
            if (!topic) {
                topic = QSharedPointer<TSyllabusTopic>::create();
                topic->syllabusNum = syllabusNum;
                topic->topicNum = each->topicNum;
                made->topics.append(topic);
            }
            topic->levels.append(each);
        }
        return made;
    };
    mSession->syllabi()->append(syllabus(
        1000001, QStringLiteral("Beta"),
        {level(601, 1000001, 298, 2), level(602, 1000001, 198, 1), level(604, 1000001, 298, 1)}));
    mSession->syllabi()->append(syllabus(1000002, QStringLiteral("Alpha"), {level(603, 1000002, 198, 3)}));
    for (int levelNum : {601, 602, 603, 604, 605})
        QVERIFY(TPackagedTestDatabase::run(
            mDatabase, QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (%1, 1, 1000001)").arg(levelNum)));

    select({1000001});
    answerAsks(QMessageBox::Ok);
    mPage->findChild<QAction *>(QStringLiteral("actionUsageCopy"))->trigger();
    QCOMPARE(mAsked.size(), 0);
    // By syllabus, then application (the sibling's topic first whatever its name), topic and
    // level order; a level no syllabus holds is unknown.
    const QString expected = QStringLiteral(
        "Syllabus\nSyllabus,Program,Topic,Level\nAlpha,Zentoria,Aaa topic,Level 603\nBeta,Yarvela,Zzz topic,Level 604\n"
        "Beta,Yarvela,Zzz topic,Level 601\nBeta,Zentoria,Aaa topic,Level 602\nUnknown,Unknown,Unknown,Unknown\n\n"
        "Tests\nProgram,Test,Entry,Title,Plays\n\nCourses\nProgram,Course,Entry,Title\n");
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

void TstAdminContentQuestionListPage::refreshTakesTheNewLanguage()
{
    signIn(TeacherNum, TAccess::Admin);
    select({1000005, 1000001});
    TStubTranslator translator({{{"adminContentQuestionListPage", "Questions"}, QStringLiteral("Fragen")},
                                {{"TAdminContentQuestionListPage", "Copy to clipboard"}, QStringLiteral("Kopieren")},
                                {{"TAdminContentQuestionListPage", "Delete questions"}, QStringLiteral("Fragen löschen")}});
    QCoreApplication::installTranslator(&translator);
    const auto removeTranslator = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    mPage->refreshPage();
    QCOMPARE(mPage->findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("Fragen"));
    QCOMPARE(mPage->findChild<QAction *>(QStringLiteral("actionUsageCopy"))->text(), QStringLiteral("Kopieren"));
    QCOMPARE(mPage->findChild<QAction *>(QStringLiteral("actionUsageDisplay"))->text(), QStringLiteral("Display..."));
    // The tooltip that the selection chose, in the new language.
    QCOMPARE(button("btnDelete")->toolTip(), QStringLiteral("Fragen löschen"));
}

QTEST_MAIN(TstAdminContentQuestionListPage)
#include "tst_admin_content_question_list_page.moc"

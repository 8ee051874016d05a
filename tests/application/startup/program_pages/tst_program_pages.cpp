#include "packaged_test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "core/task_result.h"
#include "widget/admin/admin_manager.h"
#include "widget/admin/admin_page.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

// Linked as the programs are, the administration pages that the main pages create through
// the page registry are there: each found by its page id with its key and caption, making
// a page of that id whose help is its own or the stored entry of the id, and whose source
// logs under its own category.

namespace {

// The categories made so far, seen by a filter while it is installed.
QStringList &seenCategories()
{
    static QStringList seen;
    return seen;
}

QLoggingCategory::CategoryFilter previousFilter = nullptr;

void noteCategory(QLoggingCategory *category)
{
    seenCategories().append(QString::fromLatin1(category->categoryName()));
    if (previousFilter)
        previousFilter(category);
}

QStringList loggingCategories()
{
    seenCategories().clear();
    previousFilter = QLoggingCategory::installFilter(noteCategory);
    QLoggingCategory::installFilter(previousFilter);
    return seenCategories();
}

} // namespace

class TstProgramPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pagesAreFoundById_data();
    void pagesAreFoundById();
    void syllabusToolBarIcons_data();
    void syllabusToolBarIcons();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("program_pages")};
    QSqlDatabase mDatabase;
};

void TstProgramPages::initTestCase()
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(2, QStringLiteral("Zentoria"));
    settings->mSecurityLevel = 0;
    settings->mDatabaseCloud = false;
    settings->publishSharedSettings();
    mDatabase = mDatabases.open();
    QVERIFY(mDatabase.isOpen());
    // The administration table, whose entries give the pages without help of their own theirs.
    TTaskResult result;
    QVERIFY2(TAdminManager::instance()->readDB(result, mDatabase, 2), qPrintable(result.fullMessage()));
}

void TstProgramPages::cleanup()
{
    TScriptedAnswers::clear();
}

void TstProgramPages::pagesAreFoundById_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("helpUrl"); // empty: the stored entry of the page id
    QTest::addColumn<QString>("category"); // empty: none of its own

    QTest::newRow("users") << 10 << "user" << "Users" << "" << "kd.admin.users_page";
    QTest::newRow("syllabus") << 15 << "syallabus" << "Syllabus" << "/main/syllabus.html" << "kd.admin.syllabus_page";
    QTest::newRow("html viewer") << 40 << "html_viewer" << "Html Viewer" << "" << "";
    QTest::newRow("messages") << 44 << "messages" << "Messages" << "/main/messages.html" << "kd.admin.message_page";
    QTest::newRow("grading") << 49 << "grading" << "Grading" << "/main/grading.html" << "kd.admin.grading_page";
}

void TstProgramPages::pagesAreFoundById()
{
    QFETCH(int, pageId);
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QString, helpUrl);
    QFETCH(QString, category);

    TAdminPageFactory *factory = TAdminPageFactory::find(pageId);
    QVERIFY2(factory, qPrintable(QStringLiteral("page %1 is not registered").arg(pageId)));
    QCOMPARE(factory->pageId(), pageId);
    QCOMPARE(factory->key(), key);
    QCOMPARE(QString::fromLatin1(factory->caption()), caption);

    // Made as the main pages make it, in a session of the packaged school; no box comes.
    TScriptedAnswers::startQueue();
    TAppSession session;
    session.setDatabase(mDatabase);
    QWidget parent;
    QPointer<TAdminPage> page = factory->createPage(&session, &parent);
    QVERIFY(page);
    QCOMPARE(page->parentWidget(), &parent);
    QCOMPARE(page->pageId(), pageId);
    QCOMPARE(page->helpTabIndex(), 0);
    QCOMPARE(page->helpUrl(), helpUrl);
    if (helpUrl.isEmpty())
        QVERIFY2(!TAdminManager::instance()->helpUrl(pageId, 0).isEmpty(),
                 qPrintable(QStringLiteral("page %1 has no stored help").arg(pageId)));
    page->refreshPage();
    QVERIFY(page->scrapePage());
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    if (!category.isEmpty())
        QVERIFY2(loggingCategories().contains(category), qPrintable(category));
}

void TstProgramPages::syllabusToolBarIcons_data()
{
    QTest::addColumn<QString>("colour");
    for (const char *colour : {"white", "green", "blue", "grey"})
        QTest::newRow(colour) << QString::fromLatin1(colour);
}

// The syllabus page's key names its tool button's icons.
void TstProgramPages::syllabusToolBarIcons()
{
    QFETCH(QString, colour);
    const TAdminPageFactory *factory = TAdminPageFactory::find(15);
    QVERIFY(factory);
    const QString icon = QStringLiteral(":/images/main_toolbar/%1-%2.svg").arg(factory->key(), colour);
    QVERIFY2(QFile::exists(icon), qPrintable(icon));
}

QTEST_MAIN(TstProgramPages)
#include "tst_program_pages.moc"

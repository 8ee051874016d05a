// Linked as the programs are, the administration forms and pages that register themselves
// at start-up are there, each found by its id and making a screen of its own class; and a
// page shown in the generic form gets the form's caption row and help button, and keeps
// the form open while it cannot save.

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "core/task_result.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/admin_topic_page.h"
#include "packaged_test_database.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_manager.h"
#include "widget/admin/admin_page.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/admin/registered_admin.h"
#include "widget/message/scripted_answers.h"

#include <QtTest/QtTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

// One administration form as the registry should report it. The class name also becomes the test
// row's name, so each entry needs a class of its own.
struct FormRow
{
    int formId;
    const char *formClass;
    // The access the form's menu entry asks for.
    int registrationValue;
};

// The Settings menu decides who sees the sound form, and the form what it stores.
const FormRow programForms[] = {
    {ADMIN_SECURITY, "TfrmAdminGeneral", 5},
    {ADMIN_NETWORK, "TfrmAdminNetwork", 5},
    {ADMIN_LANG_TERM, "TfrmAdminLanguage", 4},
    {ADMIN_SOUND_PIC, "TfrmAdminSoundPic", 0},
    {ADMIN_TOPIC, "TfrmAdminTopic", 3},
    {ADMIN_CONTENT_QUESTION, "TAdminContentQuestion", 3},
    {EDITOR_SCALES, "TfrmEditorScales", 4},
    {EDITOR_CHORDS, "TfrmEditorChords", 4},
    {EDITOR_CONCEPTS, "TfrmEditorConcepts", 4},
    {EDITOR_TERMS, "TfrmEditorTerms", 4},
};

// One administration page as its factory should report it. The key names the test row, because the
// class cannot: three course entries share TAdminCoursesPage and differ in id, key, caption and
// title.
struct PageRow
{
    int pageId;
    const char *key;
    const char *caption;
    const char *pageClass;
    // The page's own title, when it has one other than the caption.
    const char *title = nullptr;
};

// Keys are compared letter by letter, "syallabus" included: the tool bar's icon paths are built
// from that key, so a respelling here must go with the registration and the icon files.
const PageRow programPages[] = {
    {ADMIN_TOPIC, "topic", "Topics", "TAdminTopicPage"},
    {ADMIN_TOPIC_GROUP, "topic_group", "Topic Groups", "TAdminTopicGroupPage"},
    {ADMIN_NOTATION_EDITOR, "notation", "Notation", "TNotationEditorUser"},
    {ADMIN_CONTENT_FILE, "library", "Library", "TAdminContentFilePage"},
    {ADMIN_COURSE_COURSE, "courses", "Courses", "TAdminCoursesPage", "Course Administration"},
    {ADMIN_COURSE_FULL, "courses - internal", "Courses\nInternal", "TAdminCoursesPage", "Course Editor"},
    {ADMIN_COURSE_TEST, "tests", "Tests", "TAdminCoursesPage", "Test Administration"},
    {ADMIN_SYLLABUS, "syallabus", "Syllabus", "TAdminSyllabusPage"},
};

constexpr int AppNum = 2;
constexpr int ReadingGroup = 1;

} // namespace

// QtTest runs init() and cleanup() around every test function and every data row, so each row
// works on a newly made database and session and none sees a topic that another one saved.
class TstProgramAdminScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void formsAreFoundById_data();
    void formsAreFoundById();
    void unregisteredIdsMakeNoForm_data();
    void unregisteredIdsMakeNoForm();
    void pagesAreFoundById_data();
    void pagesAreFoundById();
    void pageInAFormOfItsOwn();

private:
    // Declared before the session that uses its connection, so that even plain member destruction,
    // which runs in reverse order, ends the session first.
    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    std::unique_ptr<TAppSession> mSession;
    // The boxes asked for since init(), in order, each as kind, colon and text, for example
    // "warning: Each topic must have a name!".
    QStringList mAsked;
};

void TstProgramAdminScreens::init()
{
    // The settings are one object for the whole process, so they are set again before each test
    // instead of relying on what an earlier one left.
    TProgramSettings::instance()->mAppNum = AppNum;
    TProgramSettings::instance()->mShowHelp = true;
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("admin_screens"));
    const QSqlDatabase database = mDatabases->open();
    QVERIFY(database.isOpen());
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(database);
    // The topics are read into the session before a page is made; the packaged rows must load or
    // the test ends here with the reader's full message.
    QVERIFY2(mSession->topicManager()->readDB(mSession->taskResult(), database, AppNum, false),
             qPrintable(mSession->taskResult().fullMessage()));
    mAsked.clear();
    // Each message box is noted and answered with Ok, so none waits for a user. The handler
    // captures this object and is taken out again in cleanup().
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        mAsked.append(asked.kind + QStringLiteral(": ") + asked.text);
        return QMessageBox::Ok;
    });
}

// Takes things down in the reverse order of init(): the handler that writes to mAsked, then the
// session that holds the connection, then the database under it.
void TstProgramAdminScreens::cleanup()
{
    TScriptedAnswers::clear();
    mSession.reset();
    mDatabases.reset();
}

void TstProgramAdminScreens::formsAreFoundById_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<int>("registrationValue");
    for (const FormRow &row : programForms)
        QTest::newRow(row.formClass) << row.formId << QString::fromLatin1(row.formClass) << row.registrationValue;
}

// Checks the registration first and then a form made from it, so a failure tells a missing or
// wrong entry from one that makes the wrong screen.
void TstProgramAdminScreens::formsAreFoundById()
{
    QFETCH(int, formId);
    QFETCH(QString, formClass);
    QFETCH(int, registrationValue);
    const TRegisteredAdmin *registration = TAdminManager::instance()->registration(formId);
    QVERIFY(registration);
    QCOMPARE(registration->registrationValue(), registrationValue);
    // The form is made without a parent, so the unique_ptr is what deletes it, at the end of each
    // row and before cleanup() ends the session.
    std::unique_ptr<TAdminForm> form(TAdminManager::instance()->createAdmin(formId, 0, 0, mSession.get(), nullptr));
    QVERIFY(form);
    // The meta-object names the most derived class that has Q_OBJECT; a form class without the
    // macro would show up here under its base class's name.
    QCOMPARE(QString::fromLatin1(form->metaObject()->className()), formClass);
    QCOMPARE(form->formId(), formId);
}

void TstProgramAdminScreens::unregisteredIdsMakeNoForm_data()
{
    QTest::addColumn<int>("formId");
    QTest::newRow("no id") << 0;
    // Pages have a registry of their own, and being listed there does not make a form.
    // ADMIN_TOPIC, by contrast, stands in both tables above and is found in both.
    QTest::newRow("a page's id") << ADMIN_CONTENT_FILE;
    QTest::newRow("a command of the main window") << int(cmdSingleDrill);
    QTest::newRow("an id beyond the forms") << 999;
}

void TstProgramAdminScreens::unregisteredIdsMakeNoForm()
{
    QFETCH(int, formId);
    QVERIFY(!TAdminManager::instance()->registration(formId));
    std::unique_ptr<TAdminForm> form(TAdminManager::instance()->createAdmin(formId, 0, 0, mSession.get(), nullptr));
    QVERIFY(!form);
}

void TstProgramAdminScreens::pagesAreFoundById_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("pageClass");
    QTest::addColumn<QString>("title");
    // A row without a title expects the caption as window title: "Topics" serves for both, while
    // "Courses" is paired with "Course Administration".
    for (const PageRow &row : programPages)
        QTest::newRow(row.key) << row.pageId << QString::fromLatin1(row.key) << QString::fromLatin1(row.caption)
                               << QString::fromLatin1(row.pageClass)
                               << QString::fromLatin1(row.title ? row.title : row.caption);
}

void TstProgramAdminScreens::pagesAreFoundById()
{
    QFETCH(int, pageId);
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QString, pageClass);
    QFETCH(QString, title);
    TAdminPageFactory *factory = TAdminPageFactory::find(pageId);
    QVERIFY(factory);
    QCOMPARE(factory->key(), key);
    QCOMPARE(QString::fromLatin1(factory->caption()), caption);
    // Stands before the page because it owns it: the page is a child of this widget and is deleted
    // with it when the function returns.
    QWidget parent;
    TAdminPage *page = factory->createPage(mSession.get(), &parent);
    QVERIFY(page);
    QCOMPARE(page->parentWidget(), &parent);
    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), pageClass);
    QCOMPARE(page->pageId(), pageId);
    QCOMPARE(page->windowTitle(), title);
}

// Follows one topic page through the generic form: caption row and header order, signals passed
// from page to form, then a close that is refused and one that saves.
void TstProgramAdminScreens::pageInAFormOfItsOwn()
{
    auto *page = qobject_cast<TAdminTopicPage *>(TAdminPageFactory::find(ADMIN_TOPIC)->createPage(mSession.get(), nullptr));
    QVERIFY(page);
    TAdminFormGeneric form(page, nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                                              | Qt::WindowCloseButtonHint);
    QCOMPARE(form.formId(), ADMIN_TOPIC);
    QCOMPARE(form.appSession(), mSession.get());
    // The window's title is a single blank; the visible title is the caption label checked next.
    QCOMPARE(form.windowTitle(), QStringLiteral(" "));
    // The search stays with the form's direct children, so a label of the same name deeper inside
    // the page could not be taken for it.
    auto *caption = form.findChild<QLabel *>(QStringLiteral("windowCaption"), Qt::FindDirectChildrenOnly);
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("Topics"));
    QCOMPARE(caption->property("style").toString(), QStringLiteral("heading1"));

    // The caption row, then the page; header widgets go before the help button in call order.
    auto *rowLayout = form.findChild<QHBoxLayout *>(QStringLiteral("horizontalLayoutTop"));
    QVERIFY(rowLayout);
    auto *first = new QPushButton(QStringLiteral("A"));
    auto *second = new QPushButton(QStringLiteral("B"));
    form.insertHeaderWidget(first);
    form.insertHeaderWidget(second);
    QStringList order;
    for (int i = 0; i < rowLayout->count(); ++i) {
        QLayoutItem *item = rowLayout->itemAt(i);
        // Object name and text are joined to identify each item: the label gives "windowCaption"
        // plus "Topics", the unnamed buttons just "A" and "B". A missing text property adds
        // nothing.
        order << (item->widget() ? item->widget()->objectName() + item->widget()->property("text").toString()
                                 : QStringLiteral("spacer"));
    }
    QCOMPARE(order, (QStringList{QStringLiteral("windowCaptionTopics"), QStringLiteral("spacer"), QStringLiteral("A"),
                                 QStringLiteral("B"), QStringLiteral("btnHelp")}));
    auto *mainLayout = qobject_cast<QVBoxLayout *>(form.layout());
    QVERIFY(mainLayout);
    // Index 0 is the caption row. The page's own margins must be zero, as the next check says, so
    // that it adds no second border inside the form.
    QCOMPARE(mainLayout->indexOf(page), 1);
    QCOMPARE(page->layout()->contentsMargins(), QMargins());

    // The page's title and its requests reach the form.
    Q_EMIT page->setFormTitle(QStringLiteral("(Untitled)"), true);
    QCOMPARE(caption->text(), QStringLiteral("(Untitled)"));
    // The second argument of setFormTitle chooses the style: true gives "heading1mixed" and false
    // goes back to "heading1".
    QCOMPARE(caption->property("style").toString(), QStringLiteral("heading1mixed"));
    Q_EMIT page->setFormTitle(QStringLiteral("Entries - Scales"), false);
    QCOMPARE(caption->property("style").toString(), QStringLiteral("heading1"));
    // The spy listens to the form while the page emits, so the one recorded call proves that the
    // form passes the request on with its arguments unchanged.
    QSignalSpy requests(&form, &TAdminForm::showAdmin);
    Q_EMIT page->showAdmin(cmdSingleDrill, 2, 7);
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.constFirst(), (QVariantList{cmdSingleDrill, qulonglong(2), 7}));

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *help = form.findChild<QToolButton *>(QStringLiteral("btnHelp"), Qt::FindDirectChildrenOnly);
    QVERIFY(help && help->isVisible());

    // A topic of the school's own without a name cannot be saved: the form stays open.
    page->groupSelected(AppNum, ReadingGroup);
    QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("btnNew")), Qt::LeftButton);
    const int topicNum = page->shownNumber();
    // A new topic is numbered from 1000000 up, the range of the school's own rows. The number is
    // kept to find the stored row after the form has closed.
    QVERIFY(topicNum >= 1000000);
    auto *name = page->findChild<QLineEdit *>(QStringLiteral("edtName"));
    name->clear();
    // Set up before the first close, so that the count covers both attempts: 0 after the refused
    // one and 1 after the one that saves.
    QSignalSpy finished(&form, &TAdminForm::finished);
    form.close();
    // Exactly one box may have been asked since init(); a second warning, or any box raised while
    // the form was being built, would fail the comparison.
    QCOMPARE(mAsked, QStringList{QStringLiteral("warning: Each topic must have a name!")});
    QVERIFY(form.isVisible());
    QCOMPARE(finished.count(), 0);

    // The caret is part of the test: the name typed as "Sight^Singing" must reach the table as
    // "Sight Singing".
    name->setText(QStringLiteral("Sight^Singing"));
    form.close();
    QVERIFY(!form.isVisible());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(form.result(), 1);
    // Reads the row back through the session's connection instead of asking the page, so it shows
    // that closing the form wrote the topic.
    QCOMPARE(TPackagedTestDatabase::rows(mSession->database(),
                                         QStringLiteral("SELECT TOPIC_NAME FROM G_TOPICS WHERE TOPIC_NUM = %1").arg(topicNum)),
             QStringList{QStringLiteral("Sight Singing")});
}

QTEST_MAIN(TstProgramAdminScreens)
#include "tst_program_admin_screens.moc"

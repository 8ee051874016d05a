// Help asked for in the main window reaches the help viewer with the page of the form it was
// asked from: the viewer (the help system's recording one) is started on the help collection
// beside the program, a copy of the one the build puts beside the programs, and each page it
// is told to show is looked up in that collection, whose page title must be the form's. A
// student asks on the home and practice pages (toolbar Help), in the interval topic's level
// chooser and drill form (their Help buttons) and through the about box's licence link, in
// the students' collection, which holds no staff page; a teacher on the reports page, in the
// whole collection, and on the tests, courses, grading and messages pages, whose pages have a
// text; the administrator on Settings > Users and Passwords, whose title holds an "&" that
// the viewer's list of open pages shows once. Each collection's contents list every page
// once, the topics below the practice page and each drill page below its topic, and not the
// blank page's help. Each sign-in runs in a process of its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/topics/topic.h"
#include "content/topics/topic_manager.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/main/frm_about.h"
#include "forms/main/main_page_practise.h"
#include "forms/main/main_page_settings_menu.h"
#include "forms/main/main_pages.h"
#include "forms/main/topic_group_labels.h"
#include "topics/z_int/z_int_drill_form.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/controls/label_widget.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtHelp/QHelpContentModel>
#include <QtHelp/QHelpEngine>
#include <QtHelp/QHelpEngineCore>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <functional>

namespace {

constexpr int IntervalTopicNum = 114;

const TWindowStep::TStepVariables Steps("KD_HELP");
// Where the recording viewer writes how it was started and what it was told.
const char *const RecordVariable = "KD_HELP_VIEWER_RECORD";

using TSignIn::TAccount;

// What the viewer was last told to show, read from its records: the page's title in the
// collection it was started on, or what went wrong.
class TViewerRecord
{
public:
    explicit TViewerRecord(QString prefix)
        : mPrefix(std::move(prefix))
    {
    }

    int commandCount() const { return commands().size(); }

    // The collection file the viewer was last started on; empty when it was not started.
    QString collectionFile() const
    {
        QFile args(mPrefix + QStringLiteral(".args"));
        if (!args.open(QIODevice::ReadOnly))
            return QString();
        const QStringList starts = QString::fromLocal8Bit(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (starts.isEmpty())
            return QString();
        const QStringList arguments = starts.constLast().split(QLatin1Char('\t'));
        const qsizetype at = arguments.indexOf(QStringLiteral("-collectionFile"));
        return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
    }

    // Whether the collection the viewer was started on holds the page (a path below "doc").
    bool holdsPage(const QString &page) const
    {
        QHelpEngineCore engine(collectionFile());
        engine.setReadOnly(true);
        if (!engine.setupData())
            return false;
        for (const QString &space : engine.registeredDocumentations()) {
            if (!engine.fileData(QUrl(QStringLiteral("qthelp://%1/doc/%2").arg(space, page))).isEmpty())
                return true;
        }
        return false;
    }

    // The entries of the contents of the collection the viewer was started on, one line each:
    // the titles from the top down to the entry, joined by " > ", and its page's path below
    // "doc"; or what went wrong.
    QStringList contents() const
    {
        QHelpEngine engine(collectionFile());
        engine.setReadOnly(true);
        if (!engine.setupData())
            return {QStringLiteral("(the collection does not open: %1)").arg(engine.error())};
        QHelpContentModel *model = engine.contentModel();
        QSignalSpy created(model, &QHelpContentModel::contentsCreated);
        if (!model->isCreatingContents() && model->rowCount() == 0)
            model->createContents(QString());
        if (model->isCreatingContents() && !created.wait(30000))
            return {QStringLiteral("(the contents were not made)")};
        QStringList entries;
        const std::function<void(const QModelIndex &, const QString &)> walk = [&](const QModelIndex &parent,
                                                                                   const QString &path) {
            for (int row = 0; row < model->rowCount(parent); ++row) {
                const QModelIndex index = model->index(row, 0, parent);
                const QHelpContentItem *item = model->contentItemAt(index);
                const QString titles = path.isEmpty() ? item->title() : path + QStringLiteral(" > ") + item->title();
                entries.append(titles + QLatin1Char('\t') + item->url().path().section(QStringLiteral("/doc/"), 1));
                walk(index, titles);
            }
        };
        walk(QModelIndex(), QString());
        // The engine's contents and index are made on threads of its own, which may still be
        // ending after they said they were done: the engine goes only once they have, since
        // its end while one still runs frees their items twice.
        if (const QObject *engineData = model->QObject::parent()) {
            for (QThread *thread : engineData->findChildren<QThread *>())
                thread->wait();
        }
        return entries;
    }
    QString lastPageTitle() const { return lastPageElement(QStringLiteral("title")); }
    QString lastPageHeading() const { return lastPageElement(QStringLiteral("h1")); }

    // What the viewer's list of open pages shows for the page it was last told to show: the
    // page's title with every "&" doubled, as the viewer escapes it for a mnemonic, which that
    // list does not read.
    QString openPagesEntry() const { return lastPageTitle().replace(QLatin1Char('&'), QStringLiteral("&&")); }

    // The text of the body of the page the viewer was last told to show, without its heading,
    // or what went wrong.
    QString lastPageText() const
    {
        QString failure;
        QString page = lastPage(&failure);
        if (page.isEmpty())
            return failure;
        static const QRegularExpression heading(QStringLiteral("<h1>.*</h1>"),
                                                QRegularExpression::DotMatchesEverythingOption
                                                    | QRegularExpression::InvertedGreedinessOption);
        static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
        const QString body = page.section(QStringLiteral("<body>"), 1).remove(heading).remove(tag);
        return body.simplified();
    }

private:
    // The text of the page's element of the tag (its title or heading), or what went wrong.
    QString lastPageElement(const QString &tag) const
    {
        QString failure;
        const QString page = lastPage(&failure);
        const QRegularExpression element(QStringLiteral("<%1>([^<]*)</%1>").arg(tag));
        const QRegularExpressionMatch found = element.match(page);
        if (!found.hasMatch())
            return failure;
        return found.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    }

    // The page the viewer was last told to show, from the collection it was started on; empty
    // with the failure when there is none.
    QString lastPage(QString *failure) const
    {
        const QStringList told = commands();
        if (told.isEmpty()) {
            *failure = QStringLiteral("(no command)");
            return QString();
        }
        static const QRegularExpression show(QStringLiteral("^hide index;setSource (qthelp://\\S+)$"));
        const QRegularExpressionMatch command = show.match(told.constLast());
        if (!command.hasMatch()) {
            *failure = QStringLiteral("(not a page command: %1)").arg(told.constLast());
            return QString();
        }
        const QString collection = collectionFile();
        if (collection.isEmpty() || !QFile::exists(collection)) {
            *failure = QStringLiteral("(no collection file: %1)").arg(collection);
            return QString();
        }
        QHelpEngineCore engine(collection);
        engine.setReadOnly(true);
        if (!engine.setupData()) {
            *failure = QStringLiteral("(the collection does not open: %1)").arg(engine.error());
            return QString();
        }
        const QString page = QString::fromUtf8(engine.fileData(QUrl(command.captured(1))));
        if (page.isEmpty())
            *failure = QStringLiteral("(no page %1 in %2)").arg(command.captured(1), collection);
        return page;
    }

    QStringList commands() const
    {
        QFile input(mPrefix + QStringLiteral(".stdin"));
        if (!input.open(QIODevice::ReadOnly))
            return {};
        QStringList told;
        for (const QByteArray &command : input.readAll().split('\0')) {
            if (!command.isEmpty())
                told.append(QString::fromLocal8Bit(command));
        }
        return told;
    }

    QString mPrefix;
};

// Plays the user: signs in and, when the about box comes up, follows its licence link and
// closes it.
class THelpAsker : public TSignIn::TUser
{
public:
    using TUser::TUser;

    QString licenceLinkText;

private:
    bool answer(QWidget *window) override
    {
        auto *about = qobject_cast<TfrmAbout *>(window);
        if (!about)
            return false;
        window->setProperty("answered", true);
        auto *label = about->findChild<QLabel *>(QStringLiteral("labelOpenSource"));
        static const QRegularExpression link(QStringLiteral("<a [^>]*>([^<]*)</a>"));
        licenceLinkText = label ? link.match(label->text()).captured(1) : QString();
        if (label)
            Q_EMIT label->linkActivated(QStringLiteral("/"));
        QTimer::singleShot(0, about, &QWidget::close);
        return true;
    }
};

// The entries of the contents (TViewerRecord::contents) whose titles, from the top down, an
// entry before them has too: a page listed twice under one title, or two pages under one
// title side by side.
QStringList listedTwice(const QStringList &contents)
{
    QStringList twice;
    QSet<QString> seen;
    for (const QString &entry : contents) {
        const QString titles = entry.section(QLatin1Char('\t'), 0, 0);
        if (seen.contains(titles))
            twice.append(entry);
        seen.insert(titles);
    }
    return twice;
}

// The one entry of the contents that opens the page; empty when none or several do.
QString entryOfPage(const QStringList &contents, const QString &page)
{
    const QStringList found = contents.filter(QRegularExpression(QStringLiteral("\t%1$").arg(QRegularExpression::escape(page))));
    return found.size() == 1 ? found.constFirst().section(QLatin1Char('\t'), 0, 0) : QString();
}

// The blank page behind a task started from a link opens its help page, which the collection
// holds; the contents do not list it ("Blank" says nothing to someone looking a page up).
void verifyBlankPageOnlyOpened(const TViewerRecord &viewer, const QStringList &contents)
{
    QVERIFY(viewer.holdsPage(QStringLiteral("main/blank.html")));
    QCOMPARE(contents.filter(QStringLiteral("\tmain/blank.html")), QStringList());
}

QString pageCaption(int pageId)
{
    const TAdminPageFactory *factory = TAdminPageFactory::find(pageId);
    return factory ? QCoreApplication::translate("TAdminPage", factory->caption()) : QString();
}

} // namespace

class TstKoldarMainHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void studentHelpShowsThePageOfTheForm();
    void teacherHelpShowsThePageOfTheForm();
    void adminSettingsHelpListsThePageAsItReads();

private:
    // Runs the test function in a process of its own, signed in as the school's first
    // account of the access level.
    bool runSignedIn(const QString &accessLevel, const QString &testFunction);
    // The window's steps, with the viewer recording where the parent said.
    void askAsStudent(TKoldarMain &window, THelpAsker &student);
    void askAsTeacher(TKoldarMain &window, THelpAsker &teacher);
    void askAsAdmin(TKoldarMain &window, THelpAsker &admin);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainHelp::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainHelp::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainHelp::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

bool TstKoldarMainHelp::runSignedIn(const QString &accessLevel, const QString &testFunction)
{
    QProcessEnvironment recorded;
    recorded.insert(QString::fromLatin1(RecordVariable), mFolder.filePath(testFunction));
    QString output;
    return Steps.run(mDemo, mFolder, testFunction, &output, mDemo.accounts.value(accessLevel).loginName, QString(),
                     recorded);
}

void TstKoldarMainHelp::studentHelpShowsThePageOfTheForm()
{
    if (!Steps.inWindowProcess()) {
        QVERIFY2(runSignedIn(QStringLiteral("Student"), QStringLiteral("studentHelpShowsThePageOfTheForm")),
                 "the student's help requests in the window failed");
        return;
    }
    Steps.inWindow(mIdentity, this, &TstKoldarMainHelp::askAsStudent, TWindowStep::TSignInCheck::SignedIn);
}

void TstKoldarMainHelp::teacherHelpShowsThePageOfTheForm()
{
    if (!Steps.inWindowProcess()) {
        QVERIFY2(runSignedIn(QStringLiteral("Teacher"), QStringLiteral("teacherHelpShowsThePageOfTheForm")),
                 "the teacher's help request in the window failed");
        return;
    }
    Steps.inWindow(mIdentity, this, &TstKoldarMainHelp::askAsTeacher, TWindowStep::TSignInCheck::SignedIn);
}

void TstKoldarMainHelp::adminSettingsHelpListsThePageAsItReads()
{
    if (!Steps.inWindowProcess()) {
        QVERIFY2(runSignedIn(QStringLiteral("Admin"), QStringLiteral("adminSettingsHelpListsThePageAsItReads")),
                 "the administrator's help request in the window failed");
        return;
    }
    Steps.inWindow(mIdentity, this, &TstKoldarMainHelp::askAsAdmin, TWindowStep::TSignInCheck::SignedIn);
}

void TstKoldarMainHelp::askAsStudent(TKoldarMain &window, THelpAsker &student)
{
    const TViewerRecord viewer(qEnvironmentVariable(RecordVariable));
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *help = pages->toolBarAction(MAIN_TOOLBAR_HELP);
    QVERIFY(help && help->isVisible());
    int told = 0;

    // The home page, then the practice page, each by the toolbar's Help.
    for (const int pageId : {STUDENT_HOME_PAGE, STUDENT_PRACTISE_PAGE}) {
        QAction *page = pages->toolBarAction(pageId);
        QVERIFY(page);
        page->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == pageId, 30000);
        help->trigger();
        ++told;
        QTRY_COMPARE_WITH_TIMEOUT(viewer.commandCount(), told, 30000);
        QCOMPARE(viewer.lastPageTitle(), pageCaption(pageId));
    }

    // The interval topic's level chooser and its drill form, each by its Help button.
    TMainPagePractise *practice = pages->practisePage();
    TLabelWidget *label = nullptr;
    for (const TTopicGroupLabels *group : practice->groupFrames()) {
        if (TLabelWidget *found = group->labels().value(IntervalTopicNum); found && found->isVisible())
            label = found;
    }
    QVERIFY2(label, "the practice page shows no label of the interval topic");
    QTest::mouseClick(label, Qt::LeftButton);
    TPractiseRunner *runner = window.practiseRunner();
    QVERIFY(runner);
    auto *chooser = qobject_cast<TfrmLevelSyllabusChoose *>(runner->levelChooserForm());
    QVERIFY(chooser && chooser->isVisible());
    const TRegisteredTopicPtr topic = window.session().topicManager()->findRegisteredTopic(IntervalTopicNum);
    QVERIFY(topic);
    auto *chooserHelp = chooser->findChild<QAbstractButton *>(QStringLiteral("btnHelp"));
    QVERIFY(chooserHelp && chooserHelp->isVisible());
    QTest::mouseClick(chooserHelp, Qt::LeftButton);
    ++told;
    QTRY_COMPARE_WITH_TIMEOUT(viewer.commandCount(), told, 30000);
    QCOMPARE(viewer.lastPageTitle(), topic->name.text());

    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);
    TZIntDrillForm *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZIntDrillForm *>()) && form->isVisible(), 30000);
    auto *drillHelp = form->findChild<QAbstractButton *>(QStringLiteral("btnHelp"));
    QVERIFY(drillHelp && drillHelp->isVisible());
    QTest::mouseClick(drillHelp, Qt::LeftButton);
    ++told;
    QTRY_COMPARE_WITH_TIMEOUT(viewer.commandCount(), told, 30000);
    QCOMPARE(viewer.lastPageTitle(), topic->name.text());
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);

    // The about box's link to the licences.
    QAction *about = pages->settingsMenu()->aboutAction();
    QVERIFY(about && about->isVisible());
    about->trigger();
    ++told;
    QTRY_COMPARE_WITH_TIMEOUT(viewer.commandCount(), told, 30000);
    QVERIFY(!student.licenceLinkText.isEmpty());
    QCOMPARE(viewer.lastPageTitle().toLower(), student.licenceLinkText.toLower());

    // The student's help is the students' collection: its contents and search hold the
    // student's pages, and no page of the staff's.
    QVERIFY2(viewer.collectionFile().endsWith(QLatin1String("-student.qhc")), qPrintable(viewer.collectionFile()));
    QVERIFY(viewer.holdsPage(QStringLiteral("admin/sound.html")));
    for (const char *staffPage : {"main/people.html", "main/reports.html", "admin/security.html", "editors/terms.html"})
        QVERIFY2(!viewer.holdsPage(QString::fromLatin1(staffPage)), staffPage);
    // Its contents list each topic once, below the practice page, and the topic's drill
    // page below the topic.
    const QStringList contents = viewer.contents();
    QVERIFY2(contents.size() > 2, qPrintable(contents.join(QLatin1Char('\n'))));
    QCOMPARE(listedTwice(contents), QStringList());
    const QString practiceEntry = entryOfPage(contents, QStringLiteral("main/practise.html"));
    QVERIFY2(practiceEntry.endsWith(QStringLiteral(" > ") + pageCaption(STUDENT_PRACTISE_PAGE)),
             qPrintable(contents.join(QLatin1Char('\n'))));
    const QString topicEntry = entryOfPage(contents, QStringLiteral("topics/%1.html").arg(topic->code.toLower()));
    QCOMPARE(topicEntry, practiceEntry + QStringLiteral(" > ") + topic->name.text());
    QCOMPARE(entryOfPage(contents, QStringLiteral("topics/%1_d.html").arg(topic->code.toLower())),
             topicEntry + QStringLiteral(" > Drill"));
    verifyBlankPageOnlyOpened(viewer, contents);
}

void TstKoldarMainHelp::askAsTeacher(TKoldarMain &window, THelpAsker &)
{
    const TViewerRecord viewer(qEnvironmentVariable(RecordVariable));
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *reports = pages->toolBarAction(ADMIN_REPORT);
    QVERIFY(reports && reports->isVisible());
    reports->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == ADMIN_REPORT, 30000);
    pages->toolBarAction(MAIN_TOOLBAR_HELP)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(viewer.commandCount(), 1, 30000);
    QCOMPARE(viewer.lastPageTitle(), pageCaption(ADMIN_REPORT));
    // The toolbar's Help on the tests, courses, grading and messages pages opens the page's
    // help, with its text.
    int told = 1;
    for (const int pageId : {ADMIN_COURSE_TEST, ADMIN_COURSE_COURSE, ADMIN_GRADING, ADMIN_SCHOOL_MESSAGES}) {
        QAction *page = pages->toolBarAction(pageId);
        QVERIFY2(page && page->isVisible(), qPrintable(pageCaption(pageId)));
        page->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == pageId, 30000);
        pages->toolBarAction(MAIN_TOOLBAR_HELP)->trigger();
        ++told;
        QTRY_COMPARE_WITH_TIMEOUT(viewer.commandCount(), told, 30000);
        QCOMPARE(viewer.lastPageTitle(), pageCaption(pageId));
        const QString text = viewer.lastPageText();
        QVERIFY2(text.size() > 40 && !text.startsWith(QLatin1Char('(')), qPrintable(text));
    }
    // The staff's help is the whole collection.
    QVERIFY2(!viewer.collectionFile().endsWith(QLatin1String("-student.qhc")), qPrintable(viewer.collectionFile()));
    QVERIFY(viewer.holdsPage(QStringLiteral("admin/security.html")));
    const QStringList contents = viewer.contents();
    QVERIFY2(contents.size() > 2, qPrintable(contents.join(QLatin1Char('\n'))));
    QCOMPARE(listedTwice(contents), QStringList());
    verifyBlankPageOnlyOpened(viewer, contents);
}

// Settings > Users and Passwords, whose form is titled with an "&", and its "?": the page
// opens under the form's title, and the viewer's list of open pages reads it without a
// doubled "&".
void TstKoldarMainHelp::askAsAdmin(TKoldarMain &window, THelpAsker &)
{
    const TViewerRecord viewer(qEnvironmentVariable(RecordVariable));
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages && pages->settingsMenu());
    QAction *users = pages->settingsMenu()->usersAction();
    QVERIFY(users && users->isVisible());
    pages->settingsMenu()->handleAction(users);
    QTRY_VERIFY_WITH_TIMEOUT(!window.formStack().isEmpty(), 30000);
    auto *form = qobject_cast<TAdminFormGeneric *>(window.formStack().constLast());
    QVERIFY(form && form->page());
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible(), 30000);
    const QString caption = form->page()->windowTitle();
    QCOMPARE(caption, QStringLiteral("User & Password Settings"));
    auto *help = form->findChild<QAbstractButton *>(QStringLiteral("btnHelp"));
    QVERIFY(help && help->isVisible());
    QTest::mouseClick(help, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(viewer.commandCount(), 1, 30000);
    QCOMPARE(viewer.lastPageHeading(), caption);
    QCOMPARE(viewer.openPagesEntry(), QStringLiteral("User and Password Settings"));
    QTimer::singleShot(0, form, &QWidget::close);
    QTRY_VERIFY_WITH_TIMEOUT(window.formStack().isEmpty(), 30000);
}

QTEST_MAIN(TstKoldarMainHelp)
#include "tst_koldar_main_help.moc"

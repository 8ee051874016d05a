#include "message_box_catcher.h"
#include "packaged_test_database.h"

#include "application/program_identity.h"
#include "application/settings/program_settings.h"
#include "application/startup/koldar_main.h"
#include "content/users/user.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_form.h"
#include "widget/admin/registered_admin.h"
#include "widget/message/fatal_quit.h"

#include <QtTest/QtTest>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStatusBar>

namespace {

// Ids of forms only this test registers.
constexpr int plainFormId = 9101;
constexpr int reloginFormId = 9102;
// An id the inline forms share with the registry: its other pages come from there.
constexpr int classFormId = 13;

class TTestForm : public TAdminForm
{
    Q_OBJECT

public:
    TTestForm(int formId, qulonglong showPage, int currentNum, TAdminSession *session, QWidget *parent)
        : TAdminForm(formId, session, parent, Qt::Window)
        , showPage(showPage)
        , currentNum(currentNum)
    {
        setReloginRequested(formId == reloginFormId);
    }

    QString copyright() const override { return QStringLiteral("Form %1").arg(formId()); }

    qulonglong showPage;
    int currentNum;

protected:
    void retranslateUi() override {}
};

template <int Id>
class TTestRegistration : public TRegisteredAdmin
{
public:
    TTestRegistration()
        : TRegisteredAdmin(Id, 0)
    {
    }

    TAdminForm *createAdmin(qulonglong showPage, TAdminSession *session, QWidget *parent, int currentNum) override
    {
        return new TTestForm(Id, showPage, currentNum, session, parent);
    }
};

class TWindow
{
public:
    explicit TWindow(const QSqlDatabase &database)
        : window(&identity)
    {
        window.session().setDatabase(database);
        pages = new TMainPages(&window.session(), QString(), QString(), &window);
        window.setCentralWidget(pages);
        pages->setMainInteractive(true);
        window.show();
    }

    bool pagesInteractive() const { return pages->pageStack()->isEnabled(); }
    TAdminForm *top() const { return window.formStack().isEmpty() ? nullptr : window.formStack().constLast(); }

    // Every box is answered and kept.
    TMessageBoxCatcher boxes;
    TProgramIdentity identity{2};
    TKoldarMain window;
    TMainPages *pages;
    // The window's start-up ends the form registry with it: the test's forms register
    // for each window.
    TTestRegistration<plainFormId> plainRegistration;
    TTestRegistration<reloginFormId> reloginRegistration;
    TTestRegistration<classFormId> classRegistration;
};

} // namespace

class TstKoldarMainAdmin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void formsStackAndComeBack();
    void formsByIdAndPage_data();
    void formsByIdAndPage();
    void unknownFormIsReported();
    void formsHandedInStayWithTheirOwner();
    void reloadInfoReportsAFailedRead_data();
    void reloadInfoReportsAFailedRead();
    void finishingOnAnEmptyStackOnlyFreesThePages();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("koldar_main_admin")};
    QSqlDatabase mDatabase;
};

void TstKoldarMainAdmin::initTestCase()
{
    // The windows here are not started: their start-up timers are dropped.
    TKoldarMain::setSingleShot([](int, QObject *, std::function<void()>) {});
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    mDatabase = mDatabases.open();
    QVERIFY(mDatabase.isOpen());
}

void TstKoldarMainAdmin::cleanup()
{
    QVERIFY(!isFatalQuitPending());
}

void TstKoldarMainAdmin::formsStackAndComeBack()
{
    TWindow main{mDatabase};
    TKoldarMain &window = main.window;
    window.adminFormShow(plainFormId, 2, 30);
    QPointer<TAdminForm> first = main.top();
    QVERIFY(first);
    QCOMPARE(static_cast<TTestForm *>(first.data())->showPage, qulonglong(2));
    QCOMPARE(static_cast<TTestForm *>(first.data())->currentNum, 30);
    QVERIFY(first->deleteOnFinish());
    QVERIFY(first->isVisible());
    QVERIFY(!main.pagesInteractive());
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Form 9101"));

    // The form asks for another; the first waits hidden under it.
    Q_EMIT first->showAdmin(plainFormId, 0, 31);
    QCOMPARE(window.formStack().size(), 2);
    QPointer<TAdminForm> second = main.top();
    QVERIFY(second != first);
    QVERIFY(second->isVisible());
    QVERIFY(!first->isVisible());

    second->done(0);
    QCOMPARE(window.formStack().size(), 1);
    QVERIFY(first->isVisible());
    QVERIFY(!main.pagesInteractive());
    QTRY_VERIFY(!second);

    first->done(0);
    QVERIFY(window.formStack().isEmpty());
    QVERIFY(main.pagesInteractive());
    QTRY_VERIFY(!first);
    QVERIFY2(main.boxes.seen.isEmpty(), qPrintable(main.boxes.seen.join(QLatin1Char('\n'))));

    // A form's command runs as the window's own: its course starts over the pages.
    window.adminFormShow(plainFormId, 0, 0);
    Q_EMIT main.top()->showAdmin(73, 1, 12);
    QVERIFY(window.courseRunner());
    QTRY_VERIFY(!window.courseRunner());
    QCOMPARE(window.formStack().size(), 1);
}

void TstKoldarMainAdmin::formsByIdAndPage_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<qulonglong>("showPage");
    QTest::addColumn<QString>("className");

    QTest::newRow("system settings") << 10 << qulonglong(1) << "TUserSystemSettings";
    QTest::newRow("class metronome") << 13 << qulonglong(0) << "TClassMetroPage";
    QTest::newRow("class topics") << 13 << qulonglong(1) << "TClassTopicsPage";
    QTest::newRow("class Professor") << 13 << qulonglong(2) << "TClassProfessorPage";
    QTest::newRow("class, another page") << 13 << qulonglong(3) << "TTestForm";
    QTest::newRow("scoring system") << 14 << qulonglong(1) << "TScoringSystemSettings";
    QTest::newRow("course entries") << 22 << qulonglong(1) << "TCourseEntriesPage";
    QTest::newRow("course entries of a course") << 23 << qulonglong(1) << "TCourseEntriesPage";
    QTest::newRow("test entries") << 24 << qulonglong(1) << "TCourseEntriesPage";
}

void TstKoldarMainAdmin::formsByIdAndPage()
{
    QFETCH(int, formId);
    QFETCH(qulonglong, showPage);
    QFETCH(QString, className);

    TWindow main{mDatabase};
    main.window.adminFormShow(formId, showPage, 44);
    QVERIFY2(main.boxes.seen.isEmpty(), qPrintable(main.boxes.seen.join(QLatin1Char('\n'))));
    QVERIFY(main.top());
    QCOMPARE(QString::fromLatin1(main.top()->metaObject()->className()), className);
    QCOMPARE(main.top()->formId(), formId);
    QCOMPARE(main.top()->parentWidget(), &main.window);
}

void TstKoldarMainAdmin::unknownFormIsReported()
{
    TWindow main{mDatabase};
    main.window.adminFormShow(9999, 1, 2);
    QVERIFY(main.window.formStack().isEmpty());
    QVERIFY(main.pagesInteractive());
    QCOMPARE(main.boxes.seen, QStringList{QStringLiteral("Administration function: adminShow: Unexpected form number 9999")});
    QVERIFY(!isFatalQuitPending());
}

void TstKoldarMainAdmin::formsHandedInStayWithTheirOwner()
{
    TWindow main{mDatabase};
    TKoldarMain &window = main.window;
    window.adminFormShow(plainFormId, 0, 0);
    TAdminForm *owner = main.top();
    auto *kept = new TTestForm(plainFormId, 0, 0, &window.session(), owner);
    Q_EMIT owner->showAdminForm(kept, true);
    QCOMPARE(main.top(), kept);
    QVERIFY(!kept->deleteOnFinish());
    QVERIFY(!owner->isVisible());

    QPointer<TAdminForm> watch = kept;
    kept->done(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch);
    QCOMPARE(main.top(), owner);
    QVERIFY(owner->isVisible());
}

void TstKoldarMainAdmin::reloadInfoReportsAFailedRead_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<bool>("showErrors");
    QTest::addColumn<bool>("ok");

    QTest::addColumn<bool>("connected");

    // The users' form has the signed-in user and class read again.
    QTest::newRow("read fails, quietly") << 10 << false << false << false;
    QTest::newRow("read fails, shown") << 10 << true << false << false;
    QTest::newRow("users' form") << 10 << true << true << true;
    QTest::newRow("a form that changes nothing the session holds") << plainFormId << true << true << true;
}

void TstKoldarMainAdmin::reloadInfoReportsAFailedRead()
{
    QFETCH(int, formId);
    QFETCH(bool, showErrors);
    QFETCH(bool, ok);
    QFETCH(bool, connected);

    TWindow main{connected ? mDatabase : QSqlDatabase()};
    QCOMPARE(main.window.reloadInfo(formId, &main.window, showErrors, false), ok);
    QCOMPARE(main.boxes.seen.size(), ok ? 0 : 1);
    if (!ok)
        QVERIFY2(main.boxes.seen.constFirst().startsWith(QStringLiteral("Load information: ")),
                 qPrintable(main.boxes.seen.constFirst()));
    // Shown errors end the program; the window is left as it was.
    QCOMPARE(isFatalQuitPending(), !ok && showErrors);
    if (isFatalQuitPending()) {
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(10000);
        QCOMPARE(QCoreApplication::exec(), EXIT_FAILURE);
    }
}

void TstKoldarMainAdmin::finishingOnAnEmptyStackOnlyFreesThePages()
{
    TWindow main{mDatabase};
    main.pages->setMainInteractive(false);
    main.window.adminFormFinished();
    QVERIFY(main.pagesInteractive());
    QVERIFY(main.window.formStack().isEmpty());
}

QTEST_MAIN(TstKoldarMainAdmin)
#include "tst_koldar_main_admin.moc"

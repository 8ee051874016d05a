/*
 * Checks how an administration form treats the session it is given, from construction to closing,
 * and how it lays itself out when shown. The closing tests use objectNameChanged as a handy
 * signal: renaming a session or another object shows, through counters, which connections to the
 * form still exist. Forms are closed in several ways, with the session they started with, a
 * replaced one or none.
 */
#include "widget/admin/admin_form.h"
#include "widget/admin/admin_session.h"
#include "widget/skin/default_dialog_flags.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

class TTestAdminForm : public TAdminForm
{
    Q_OBJECT

public:
    TTestAdminForm(int formId, TAdminSession *session, QWidget *parent = nullptr)
        : TAdminForm(formId, session, parent, defaultDialogFlags)
    {
    }

    using TAdminForm::setReloginRequested;
    // Counts calls through the hear() slot only; connections to lambdas have their own counter in
    // the test.
    int heard = 0;

public Q_SLOTS:
    void hear() { ++heard; }

protected:
    void retranslateUi() override {}
};

} // namespace

class TAdminFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction();
    void closingDisconnectsTheSession_data();
    void closingDisconnectsTheSession();
    void closingWithoutSession();
    void showActivatesTheLayout();
};

void TAdminFormTest::construction()
{
    TAdminSession session;
    // Declared before the form, so the form on the stack is destroyed first; a parent that went
    // first would try to delete it.
    QWidget parent;
    TTestAdminForm form(16, &session, &parent);

    QCOMPARE(form.formId(), 16);
    QCOMPARE(form.appSession(), &session);
    QCOMPARE(form.parentWidget(), &parent);
    // Masked, because the window may carry further flags besides the default ones.
    QCOMPARE(form.windowFlags() & defaultDialogFlags, defaultDialogFlags);
    QVERIFY(form.deleteOnFinish());
    QVERIFY(!form.reloginRequested());
    QVERIFY(form.copyright().isEmpty());

    form.setDeleteOnFinish(false);
    form.setReloginRequested(true);
    QVERIFY(!form.deleteOnFinish());
    QVERIFY(form.reloginRequested());
}

void TAdminFormTest::closingDisconnectsTheSession_data()
{
    QTest::addColumn<QString>("finish");
    QTest::addColumn<bool>("replaceSession");

    QTest::newRow("accept") << QStringLiteral("accept") << false;
    QTest::newRow("reject") << QStringLiteral("reject") << false;
    QTest::newRow("close") << QStringLiteral("close") << false;
    // Here the form starts with one session and holds another when it closes, so the two must be
    // treated differently.
    QTest::newRow("replaced session") << QStringLiteral("accept") << true;
}

// The session outlives its forms: after a form has closed, nothing the session signals may
// reach it, while everything else keeps its connections.
void TAdminFormTest::closingDisconnectsTheSession()
{
    QFETCH(QString, finish);
    QFETCH(bool, replaceSession);

    TAdminSession first;
    TAdminSession second;
    QObject otherSender;
    QObject bystander;
    TTestAdminForm form(11, &first);

    // The session held at closing time, and below it the one given up earlier, which stays null
    // unless the data row replaces the session.
    TAdminSession *current = &first;
    TAdminSession *former = nullptr;
    if (replaceSession) {
        form.setAppSession(&second);
        QCOMPARE(form.appSession(), &second);
        current = &second;
        former = &first;
    }

    int heardByLambda = 0;
    int heardByBystander = 0;
    // Both sessions get the same three connections: a slot of the form, a lambda with the form as
    // its context, and an unrelated receiver. Closing must cut the first two for the current
    // session and leave the third.
    for (TAdminSession *session : {&first, &second}) {
        connect(session, &QObject::objectNameChanged, &form, &TTestAdminForm::hear);
        connect(session, &QObject::objectNameChanged, &form, [&heardByLambda] { ++heardByLambda; });
        connect(session, &QObject::objectNameChanged, &bystander, [&heardByBystander] { ++heardByBystander; });
    }
    connect(&otherSender, &QObject::objectNameChanged, &form, &TTestAdminForm::hear);

    // The session is already cut off when the form reports that it has finished.
    int heardWhenFinished = -1;
    // Renames the session from inside the finished signal. The start value of -1 would remain if
    // this handler never ran, so 0 proves both that it ran and that nothing reached the form.
    connect(&form, &TKoldarShowForm::finished, &form, [&] {
        current->setObjectName(QStringLiteral("while finishing"));
        heardWhenFinished = form.heard + heardByLambda;
    });
    QSignalSpy finished(&form, &TKoldarShowForm::finished);

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (finish == QLatin1String("accept"))
        form.accept();
    else if (finish == QLatin1String("reject"))
        form.reject();
    else
        form.close();

    // One closing must give one finished signal, whichever of the three calls was used.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(heardWhenFinished, 0);
    QCOMPARE(heardByBystander, 1);

    // The signal is sent only when the name really changes, so each step uses a new name. The
    // bystander has now heard two renames, the form none.
    current->setObjectName(QStringLiteral("after close"));
    QCOMPARE(form.heard + heardByLambda, 0);
    QCOMPARE(heardByBystander, 2);

    otherSender.setObjectName(QStringLiteral("other"));
    QCOMPARE(form.heard, 1);

    // A session the form no longer holds is not the form's to disconnect.
    if (former) {
        // This rename still reaches the form both ways: the slot counter goes from 1 to 2 and the
        // lambda counter from 0 to 1.
        former->setObjectName(QStringLiteral("former"));
        QCOMPARE(form.heard, 2);
        QCOMPARE(heardByLambda, 1);
    }
}

void TAdminFormTest::closingWithoutSession()
{
    TTestAdminForm form(12, nullptr);
    QSignalSpy finished(&form, &TKoldarShowForm::finished);
    form.show();
    form.done(5);
    QCOMPARE(finished.count(), 1);
    // The code given to done() must come out as the argument of the finished signal.
    QCOMPARE(finished.first().first().toInt(), 5);
    QVERIFY(form.isHidden());
}

// The layout has its geometry when the form's Show event is handled, not only when the
// deferred layout request arrives.
void TAdminFormTest::showActivatesTheLayout()
{
    TTestAdminForm form(11, nullptr);
    form.setProperty("no-adjust-size", true);
    auto *layout = new QVBoxLayout(&form);
    auto *label = new QLabel(QStringLiteral("Security"), &form);
    layout->addWidget(label);
    form.resize(300, 200);
    // Resizing a hidden form does not run its layout, so the rectangle still has no size; without
    // this check the later comparison would prove less.
    QVERIFY(layout->geometry().isNull());

    QShowEvent show;
    // Sent directly, without show() and without returning to the event loop, so a posted layout
    // request cannot do the work in its place.
    QCoreApplication::sendEvent(&form, &show);

    QCOMPARE(layout->geometry(), form.rect());
    // The label must lie within the layout's margins, which shows that the items were placed too
    // and not just the outer rectangle set.
    QVERIFY(layout->contentsRect().contains(label->geometry()));
    QCOMPARE(form.showCount(), 1);
}

QTEST_MAIN(TAdminFormTest)
#include "tst_admin_form.moc"

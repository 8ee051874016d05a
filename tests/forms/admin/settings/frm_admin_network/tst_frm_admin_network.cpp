// The database connection form: what a close hands to the window that installed the change
// of the database settings, when it asks first, and what it refuses.

#include "forms/admin/settings/database_settings_hook.h"
#include "forms/admin/settings/frm_admin_network.h"

#include "application/settings/program_settings.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_manager.h"
#include "widget/admin/admin_session.h"
#include "widget/message/scripted_answers.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

namespace {

// What the window was handed.
struct THanded
{
    TProgramSettings settings;
    QWidget *parent = nullptr;
};

} // namespace

class TstFrmAdminNetwork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void sameConnectionClosesAtOnce();
    void changedConnectionIsHandedAfterTheQuestion_data();
    void changedConnectionIsHandedAfterTheQuestion();
    void declinedOrFailedChangeKeepsTheFormOpen_data();
    void declinedOrFailedChangeKeepsTheFormOpen();
    void emptySchoolCodeIsRefused();
    void schoolCodeIsUpperCase();
    void withoutTheWindowNothingIsApplied();

private:
    // The form as the registry makes it, over the window.
    std::unique_ptr<TfrmAdminNetwork> openForm(QWidget *parent);
    void installWindow();

    TProgramSettings mDefaults;
    TAdminSession mSession;
    std::unique_ptr<QWidget> mWindow;
    QList<THanded> mHanded;
    bool mChangeSucceeds = true;
    int mAnswer = QMessageBox::Yes;
    QStringList mBoxes;
};

void TstFrmAdminNetwork::initTestCase()
{
    mDefaults = *TProgramSettings::instance();
}

void TstFrmAdminNetwork::init()
{
    TProgramSettings::setInstance(mDefaults);
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mDatabaseCloud = true;
    settings->mDatabaseRemote = false;
    settings->mCloudSchool = QStringLiteral("DEMO");
    settings->mCloudUserCanChangeSettings = false;
    settings->mSecurityLevel = 2;
    mHanded.clear();
    mChangeSucceeds = true;
    mAnswer = QMessageBox::Yes;
    mBoxes.clear();
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        mBoxes.append(asked.kind + QStringLiteral(": ") + asked.text);
        return asked.kind == QLatin1String("question") ? mAnswer : int(QMessageBox::Ok);
    });
}

void TstFrmAdminNetwork::cleanup()
{
    TScriptedAnswers::clear();
    if (mWindow)
        TDatabaseSettingsHook::remove(mWindow.get());
    mWindow.reset();
    TProgramSettings::setInstance(mDefaults);
}

void TstFrmAdminNetwork::installWindow()
{
    mWindow = std::make_unique<QWidget>();
    TDatabaseSettingsHook::install(mWindow.get(), [this](const TProgramSettings &settings, QWidget *parent) {
        mHanded.append({settings, parent});
        return mChangeSucceeds;
    });
}

std::unique_ptr<TfrmAdminNetwork> TstFrmAdminNetwork::openForm(QWidget *parent)
{
    TAdminForm *form = TAdminManager::instance()->createAdmin(ADMIN_NETWORK, 0, 0, &mSession, parent);
    auto *network = qobject_cast<TfrmAdminNetwork *>(form);
    if (!network) {
        delete form;
        return nullptr;
    }
    network->show();
    return std::unique_ptr<TfrmAdminNetwork>(network);
}

// The cloud connection the program has, unchanged: closed at once, nothing asked or handed.
void TstFrmAdminNetwork::sameConnectionClosesAtOnce()
{
    installWindow();
    std::unique_ptr<TfrmAdminNetwork> form = openForm(mWindow.get());
    QVERIFY(form);
    QVERIFY(form->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(form->close());
    QCOMPARE(mBoxes, QStringList());
    QCOMPARE(mHanded.size(), 0);
}

void TstFrmAdminNetwork::changedConnectionIsHandedAfterTheQuestion_data()
{
    QTest::addColumn<bool>("liveCloud");
    QTest::addColumn<bool>("liveUsersMayChange");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("school");

    QTest::newRow("another school") << true << false << "  north " << "NORTH";
    QTest::newRow("a shared database on the network") << false << false << QString() << "DEMO";
    QTest::newRow("users may change the settings") << true << true << QString() << "DEMO";
}

// A changed connection is asked about, then handed to the window as the cloud with user
// logins, users not allowed to change it, and the form as the parent of its messages.
void TstFrmAdminNetwork::changedConnectionIsHandedAfterTheQuestion()
{
    QFETCH(bool, liveCloud);
    QFETCH(bool, liveUsersMayChange);
    QFETCH(QString, typed);
    QFETCH(QString, school);

    TProgramSettings *live = TProgramSettings::instance();
    live->mDatabaseCloud = liveCloud;
    live->mDatabaseRemote = !liveCloud;
    live->mCloudUserCanChangeSettings = liveUsersMayChange;
    installWindow();
    std::unique_ptr<TfrmAdminNetwork> form = openForm(mWindow.get());
    QVERIFY(form);
    if (!typed.isEmpty())
        form->findChild<QLineEdit *>(QStringLiteral("cloudSchoolCode"))->setText(typed);

    QVERIFY(form->close());
    QCOMPARE(mBoxes, QStringList{QStringLiteral("question: You have chosen a cloud database and will be asked to "
                                                "login.\n\nAre you ready to continue?")});
    QCOMPARE(mHanded.size(), 1);
    const TProgramSettings &handed = mHanded.constFirst().settings;
    QCOMPARE(mHanded.constFirst().parent, form.get());
    QVERIFY(handed.mDatabaseCloud);
    QVERIFY(!handed.mDatabaseRemote);
    QVERIFY(!handed.mCloudUserCanChangeSettings);
    QCOMPARE(handed.mCloudSchool, school);
    QCOMPARE(handed.mSecurityLevel, 2);
    // The live settings are the window's to change.
    QCOMPARE(live->mDatabaseCloud, liveCloud);
    QCOMPARE(live->mCloudUserCanChangeSettings, liveUsersMayChange);
}

void TstFrmAdminNetwork::declinedOrFailedChangeKeepsTheFormOpen_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("changeSucceeds");
    QTest::addColumn<int>("handed");

    QTest::newRow("the question declined") << int(QMessageBox::No) << true << 0;
    QTest::newRow("the window could not connect") << int(QMessageBox::Yes) << false << 1;
}

void TstFrmAdminNetwork::declinedOrFailedChangeKeepsTheFormOpen()
{
    QFETCH(int, answer);
    QFETCH(bool, changeSucceeds);
    QFETCH(int, handed);

    mAnswer = answer;
    mChangeSucceeds = changeSucceeds;
    installWindow();
    std::unique_ptr<TfrmAdminNetwork> form = openForm(mWindow.get());
    QVERIFY(form);
    form->findChild<QLineEdit *>(QStringLiteral("cloudSchoolCode"))->setText(QStringLiteral("NORTH"));
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    QCOMPARE(mHanded.size(), handed);
    QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("cloudSchoolCode"))->text(), QStringLiteral("NORTH"));
    QCOMPARE(TProgramSettings::instance()->mCloudSchool, QStringLiteral("DEMO"));
}

// A code of blanks counts as none: refused with the focus on the code, nothing asked.
void TstFrmAdminNetwork::emptySchoolCodeIsRefused()
{
    installWindow();
    std::unique_ptr<TfrmAdminNetwork> form = openForm(mWindow.get());
    QVERIFY(form);
    auto *code = form->findChild<QLineEdit *>(QStringLiteral("cloudSchoolCode"));
    code->setText(QStringLiteral("   "));
    QVERIFY(!form->close());
    QCOMPARE(mBoxes, QStringList{QStringLiteral("warning: You must specify a school code for your cloud service!")});
    QCOMPARE(mHanded.size(), 0);
    QVERIFY(form->isVisible());
    QCOMPARE(form->focusWidget(), code);
}

void TstFrmAdminNetwork::schoolCodeIsUpperCase()
{
    installWindow();
    std::unique_ptr<TfrmAdminNetwork> form = openForm(mWindow.get());
    QVERIFY(form);
    auto *code = form->findChild<QLineEdit *>(QStringLiteral("cloudSchoolCode"));
    code->clear();
    QTest::keyClicks(code, QStringLiteral("north"));
    QCOMPARE(code->text(), QStringLiteral("NORTH"));
}

// Over no window that takes the change: the error, and the form closes with nothing applied.
void TstFrmAdminNetwork::withoutTheWindowNothingIsApplied()
{
    QWidget stranger;
    std::unique_ptr<TfrmAdminNetwork> form = openForm(&stranger);
    QVERIFY(form);
    form->findChild<QLineEdit *>(QStringLiteral("cloudSchoolCode"))->setText(QStringLiteral("NORTH"));
    QVERIFY(form->close());
    QCOMPARE(mBoxes, QStringList{QStringLiteral("error: Internal error.  Unable to get main screen.")});
    QCOMPARE(TProgramSettings::instance()->mCloudSchool, QStringLiteral("DEMO"));
}

QTEST_MAIN(TstFrmAdminNetwork)
#include "tst_frm_admin_network.moc"

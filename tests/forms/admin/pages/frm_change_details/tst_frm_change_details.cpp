// A student changes their own details through the local cloud service: what closing the
// dialog stores, what it refuses and what it never stores.

#include "cloud_peer_fixture.h"

#include "forms/admin/pages/frm_change_details.h"

#include "application/settings/program_settings.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

const TCloudPeerProcess::Account student{QStringLiteral("student"), QStringLiteral("Str0ng-Student-Pass"), 0};
const QString mainConnection = QStringLiteral("koldar5");

} // namespace

class TstFrmChangeDetails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void closingSavesWhatPasses_data();
    void closingSavesWhatPasses();
    void changedPasswordIsChangedOnce();
    void unreadUserIsNeverStored();
    void tallDialogFitsItsScreen();

private:
    // The student's row as the service holds it: first name and record version.
    bool readRow(QString &firstName, qlonglong &version);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mPeer;
    TProgramSettings mDefaults;
    int mStudentNum = 0;
    // What the boxes said, "kind: text".
    QStringList mBoxes;
};

void TstFrmChangeDetails::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    const QString path = mFolder.filePath(QStringLiteral("school.fdb"));
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("details"), mTransport,
                                               &error),
             qPrintable(error));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(
                 path, TCloudPeerProcess::defaultAccounts() << student,
                 {QStringLiteral("UPDATE G_USER SET FIRST_NAME = 'Ann', LAST_NAME = 'Lee' "
                                 "WHERE UPPER(LOGIN_NAME) = 'STUDENT'")},
                 &error),
             qPrintable(error));
    mPeer = TCloudPeerFixture::serve(path, mAuthority, &error);
    QVERIFY2(mPeer, qPrintable(error));
    mDefaults = *TProgramSettings::instance();
}

void TstFrmChangeDetails::init()
{
    TProgramSettings::setInstance(mDefaults);
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mDatabaseCloud = true;
    settings->mSecurityLevel = 2;
    settings->mUserChangeDetails = true;
    settings->mUserCanChangeName = true;
    mBoxes.clear();
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        if (asked.kind == QLatin1String("TfrmMustChangePassword"))
            return std::nullopt;
        mBoxes.append(asked.kind + QStringLiteral(": ") + asked.text);
        return QMessageBox::Ok;
    });
    QSqlDatabase database = TDatabase::addCloudConnection(mainConnection, QStringLiteral("DEMO"), student.loginName,
                                                          student.password, 2, true, mPeer->entryPoint().toString(),
                                                          true);
    QVERIFY2(database.open(), qPrintable(database.lastError().text()));
    QSqlQuery query(database);
    QVERIFY2(query.exec(QStringLiteral("SELECT USER_NUM FROM G_USER WHERE UPPER(LOGIN_NAME) = 'STUDENT'")),
             qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    mStudentNum = query.value(0).toInt();
}

void TstFrmChangeDetails::cleanup()
{
    TScriptedAnswers::clear();
    QSqlDatabase::database(mainConnection, false).close();
    QSqlDatabase::removeDatabase(mainConnection);
}

void TstFrmChangeDetails::cleanupTestCase()
{
    TProgramSettings::setInstance(mDefaults);
    mPeer.reset();
}

bool TstFrmChangeDetails::readRow(QString &firstName, qlonglong &version)
{
    QSqlQuery query(QSqlDatabase::database(mainConnection, false));
    if (!query.exec(QStringLiteral("SELECT FIRST_NAME, RDB$RECORD_VERSION FROM G_USER WHERE USER_NUM = %1")
                        .arg(mStudentNum))
        || !query.next()) {
        qWarning().noquote() << query.lastError().text();
        return false;
    }
    firstName = query.value(0).toString();
    version = query.value(1).toLongLong();
    return true;
}

void TstFrmChangeDetails::closingSavesWhatPasses_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("box");

    // Nothing changed: nothing is written and the dialog closes at once.
    QTest::newRow("unchanged") << false << QString() << QString();
    QTest::newRow("name cleared") << true << QString() << QStringLiteral("warning: You must enter your name!");
    QTest::newRow("new first name") << true << QStringLiteral("Anna") << QString();
}

void TstFrmChangeDetails::closingSavesWhatPasses()
{
    QFETCH(bool, edit);
    QFETCH(QString, firstName);
    QFETCH(QString, box);

    QString before;
    qlonglong versionBefore = 0;
    QVERIFY(readRow(before, versionBefore));

    TfrmChangeDetails dialog(mStudentNum, nullptr);
    QVERIFY(dialog.isUserRead());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *firstNameEdit = dialog.findChild<QLineEdit *>(QStringLiteral("leFirstName"));
    QVERIFY(firstNameEdit);
    QCOMPARE(firstNameEdit->text(), before);
    QVERIFY(firstNameEdit->isEnabled());
    if (edit)
        firstNameEdit->setText(firstName);
    dialog.close();

    const bool refused = !box.isEmpty();
    QCOMPARE(mBoxes, refused ? QStringList{box} : QStringList());
    QCOMPARE(dialog.isVisible(), refused);
    if (refused)
        QCOMPARE(QApplication::focusWidget(), firstNameEdit);

    QString after;
    qlonglong versionAfter = 0;
    QVERIFY(readRow(after, versionAfter));
    const bool stored = edit && !refused;
    QCOMPARE(after, stored ? firstName : before);
    QCOMPARE(versionAfter != versionBefore, stored);
}

// The password dialog stores the new password itself: the button then goes, and closing
// without another change writes nothing more.
void TstFrmChangeDetails::changedPasswordIsChangedOnce()
{
    int asked = 0;
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("TfrmMustChangePassword")) {
            ++asked;
            return 1;
        }
        mBoxes.append(asking.kind + QStringLiteral(": ") + asking.text);
        return QMessageBox::Ok;
    });
    QString before;
    qlonglong versionBefore = 0;
    QVERIFY(readRow(before, versionBefore));

    TfrmChangeDetails dialog(mStudentNum, nullptr);
    dialog.show();
    auto *button = dialog.findChild<QPushButton *>(QStringLiteral("btnChangePassword"));
    QVERIFY(button);
    QVERIFY(button->isVisible() && button->isEnabled());
    button->click();
    QCOMPARE(asked, 1);
    QVERIFY(!button->isEnabled());
    dialog.close();
    QVERIFY(!dialog.isVisible());
    QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    QString after;
    qlonglong versionAfter = 0;
    QVERIFY(readRow(after, versionAfter));
    QCOMPARE(versionAfter, versionBefore);
}

// A user that cannot be read is reported; the empty form closes without a write.
void TstFrmChangeDetails::unreadUserIsNeverStored()
{
    QString before;
    qlonglong versionBefore = 0;
    QVERIFY(readRow(before, versionBefore));
    {
        TfrmChangeDetails dialog(mStudentNum + 1000, nullptr);
        QVERIFY(!dialog.isUserRead());
        QCOMPARE(mBoxes.size(), 1);
        QVERIFY2(mBoxes.constFirst().startsWith(QStringLiteral("error: We couldn't read your user details.")),
                 qPrintable(mBoxes.constFirst()));
        dialog.show();
        dialog.close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(mBoxes.size(), 1);
    }
    QString after;
    qlonglong versionAfter = 0;
    QVERIFY(readRow(after, versionAfter));
    QCOMPARE(versionAfter, versionBefore);
}

// Taller than the screen, the dialog is shown within it.
void TstFrmChangeDetails::tallDialogFitsItsScreen()
{
    TfrmChangeDetails dialog(mStudentNum, nullptr);
    const QRect available = dialog.screen()->availableGeometry();
    dialog.setSizeHint(available.width() / 2, available.height() * 2);
    dialog.show();
    QVERIFY2(dialog.height() <= available.height(),
             qPrintable(QStringLiteral("%1 > %2").arg(dialog.height()).arg(available.height())));
}

QTEST_MAIN(TstFrmChangeDetails)
#include "tst_frm_change_details.moc"

// A student changes their own details through the local cloud service: what closing the
// dialog stores, what it refuses and what it never stores.

#include "cloud_peer_fixture.h"

#include "forms/admin/pages/frm_change_details.h"

#include "application/settings/program_settings.h"
#include "widget/editors/user_class_editor.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidgetItem>

namespace {

const TCloudPeerProcess::Account student{QStringLiteral("student"), QStringLiteral("Str0ng-Student-Pass"), 0};
// A student only one test signs in as, whose record no other test changes.
const TCloudPeerProcess::Account newcomer{QStringLiteral("newcomer"), QStringLiteral("Str0ng-Newcomer-Pass"), 0};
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
    void untouchedFieldsStayAsStored_data();
    void untouchedFieldsStayAsStored();
    void unreadUserIsNeverStored();
    void tallDialogFitsItsScreen();

private:
    // The student's row as the service holds it: first name and record version.
    bool readRow(QString &firstName, qlonglong &version);
    // The student's classes as stored: "default class: class rows".
    QString storedClasses();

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
                 path, TCloudPeerProcess::defaultAccounts() << student << newcomer,
                 {QStringLiteral("UPDATE G_USER SET FIRST_NAME = 'Ann', LAST_NAME = 'Lee' "
                                 "WHERE UPPER(LOGIN_NAME) IN ('STUDENT', 'NEWCOMER')"),
                  // As a school's new student stands: in the Default Class by its row
                  // alone, with no class rows of its own.
                  QStringLiteral("UPDATE G_USER SET CLASS_NUM = 1 WHERE UPPER(LOGIN_NAME) = 'NEWCOMER'"),
                  QStringLiteral("DELETE FROM G_USER_CLASS WHERE USER_NUM IN "
                                 "(SELECT USER_NUM FROM G_USER WHERE UPPER(LOGIN_NAME) = 'NEWCOMER')")},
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

QString TstFrmChangeDetails::storedClasses()
{
    QSqlQuery query(QSqlDatabase::database(mainConnection, false));
    QString text;
    if (!query.exec(QStringLiteral("SELECT CLASS_NUM FROM G_USER WHERE USER_NUM = %1").arg(mStudentNum))
        || !query.next())
        return query.lastError().text();
    text = query.value(0).toString() + QStringLiteral(":");
    if (!query.exec(QStringLiteral("SELECT CLASS_NUM FROM G_USER_CLASS WHERE USER_NUM = %1 ORDER BY CLASS_NUM")
                        .arg(mStudentNum)))
        return query.lastError().text();
    while (query.next())
        text += QStringLiteral(" ") + query.value(0).toString();
    return text;
}

namespace {

// The class table as shown: each row's name, then its inclusion and default boxes.
QStringList classTable(const TfrmChangeDetails &dialog)
{
    QStringList rows;
    const auto *table = dialog.findChild<TUserClassEditor *>(QStringLiteral("classes"));
    if (!table)
        return {QStringLiteral("no class table")};
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *name = table->item(row, 0);
        const QTableWidgetItem *primary = table->item(row, 1);
        rows.append(QStringLiteral("%1 %2 %3")
                        .arg(name ? name->text() : QString())
                        .arg(name ? int(name->checkState()) : -1)
                        .arg(primary && primary->data(Qt::CheckStateRole).isValid() ? int(primary->checkState()) : -1));
    }
    return rows;
}

} // namespace

// What the user did not touch keeps its stored value: the Default Class of the student's
// row, which none of its class rows repeats, is not turned into a class row by a close,
// and the dialog opened again shows the same. A field the user changed is written alone.
void TstFrmChangeDetails::untouchedFieldsStayAsStored_data()
{
    QTest::addColumn<QString>("firstName");
    QTest::newRow("closed without an edit") << QString();
    QTest::newRow("first name changed") << QStringLiteral("Annie");
}

void TstFrmChangeDetails::untouchedFieldsStayAsStored()
{
    QFETCH(QString, firstName);
    // Signed in as the newcomer, whose classes no other test touches.
    QSqlDatabase::database(mainConnection, false).close();
    QSqlDatabase::removeDatabase(mainConnection);
    QSqlDatabase database = TDatabase::addCloudConnection(mainConnection, QStringLiteral("DEMO"), newcomer.loginName,
                                                          newcomer.password, 2, true, mPeer->entryPoint().toString(),
                                                          true);
    QVERIFY2(database.open(), qPrintable(database.lastError().text()));
    QSqlQuery query(database);
    QVERIFY(query.exec(QStringLiteral("SELECT USER_NUM FROM G_USER WHERE UPPER(LOGIN_NAME) = 'NEWCOMER'")));
    QVERIFY(query.next());
    mStudentNum = query.value(0).toInt();
    query.finish();

    QString before;
    qlonglong versionBefore = 0;
    QVERIFY(readRow(before, versionBefore));
    const QString classesBefore = storedClasses();
    QCOMPARE(classesBefore, QStringLiteral("1:"));

    QStringList shown;
    {
        TfrmChangeDetails dialog(mStudentNum, nullptr);
        dialog.show();
        shown = classTable(dialog);
        QVERIFY(!shown.isEmpty());
        if (!firstName.isEmpty())
            dialog.findChild<QLineEdit *>(QStringLiteral("leFirstName"))->setText(firstName);
        dialog.close();
        QVERIFY(!dialog.isVisible());
    }
    QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    QString after;
    qlonglong versionAfter = 0;
    QVERIFY(readRow(after, versionAfter));
    QCOMPARE(after, firstName.isEmpty() ? before : firstName);
    QCOMPARE(versionAfter != versionBefore, !firstName.isEmpty());
    QCOMPARE(storedClasses(), classesBefore);

    TfrmChangeDetails again(mStudentNum, nullptr);
    again.show();
    QCOMPARE(classTable(again), shown);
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
    dialog.resize(available.width() / 2, available.height() * 2);
    dialog.show();
    QVERIFY2(dialog.height() <= available.height(),
             qPrintable(QStringLiteral("%1 > %2").arg(dialog.height()).arg(available.height())));
}

QTEST_MAIN(TstFrmChangeDetails)
#include "tst_frm_change_details.moc"

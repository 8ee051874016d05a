// The demo school's teacher in the main window, signed in through the real login dialog to
// the local service in a process of its own, imports students on People (the first box's
// sample link below the support site the program is set to) from a file whose
// columns are those of the student export (CLASS_NAME) and whose fourth line has a weak
// password. The preview says that the school has no class of the third line's name; Import
// writes the students of lines 2 and 3 and stops at line 4, and the error box says that two
// were imported and which lines they were; the preview numbers its rows by those lines of the
// file, as its warning and the error box do. The users are read again, the list shows the
// default class's new student, and the service holds both with their classes, the file's
// lower-case login names in upper case. With the support site ./tools/run gives the demo,
// the service's own, the sample the first box links to downloads, and the teacher's import
// of it writes its students with no warning.

#include "people_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/settings/program_build_settings.h"
#include "application/startup/koldar_main.h"
#include "application/user_import/user_import_options_form.h"
#include "content/users/user.h"
#include "forms/admin/users/admin_users_page.h"
#include "widget/message/file_chooser.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"
#include "widget/value/table_widget.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_PEOPLE_IMPORT");

// The teacher, who presses Import on the preview once it shows, keeping its warning and
// each row's number with its first cell.
class TImporter : public TSignIn::TUser
{
public:
    using TSignIn::TUser::TUser;

    QString previewWarning;
    QStringList previewRows;
    int previews = 0;

protected:
    bool answer(QWidget *window) override
    {
        auto *form = qobject_cast<TUserImportOptionsForm *>(window);
        if (!form)
            return false;
        form->setProperty("answered", true);
        ++previews;
        auto *warning = form->findChild<QLabel *>(QStringLiteral("lblWarning"));
        previewWarning = warning && !warning->isHidden() ? warning->text() : QString();
        if (auto *preview = form->findChild<TTableWidget *>(QStringLiteral("preview"))) {
            for (int row = 0; row < preview->rowCount(); ++row) {
                const QTableWidgetItem *number = preview->verticalHeaderItem(row);
                const QTableWidgetItem *first = preview->item(row, 0);
                previewRows << (number ? number->text() : QString::number(row + 1)) + QStringLiteral(" ")
                                   + (first ? first->text() : QString());
            }
        }
        pressLater(form->findChild<QPushButton *>(QStringLiteral("btnImport")));
        return true;
    }
};

} // namespace

class TstKoldarMainPeopleImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherImportsStudentsAndIsToldWhichLinesWereWritten();
    void teacherImportsTheDownloadedSample();
    void teacherImportsIntoAClassJustMade();

private:
    // Runs the test function's step in a process of its own, signed in as the teacher.
    void runTeachersWindow();
    // The users page of People, on which the teacher's window started; null when it did not.
    static TAdminUsersPage *startedOnUsers(TKoldarMain &window);
    // Import users on the users page with the file, every box answered as a teacher who
    // goes on answers it; the error boxes it shows (empty after a failed check), the first
    // box's text in question.
    static QStringList importFailing(TAdminUsersPage &users, const QString &path, QString *question = nullptr);
    void importStudents(TKoldarMain &window, TImporter &teacher);
    void importSample(TKoldarMain &window, TImporter &teacher);
    void importIntoNewClass(TKoldarMain &window, TImporter &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainPeopleImport::initTestCase()
{
    // The school's own class, besides the default one.
    mDemo.schoolContent = true;
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainPeopleImport::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainPeopleImport::cleanup()
{
    TFileChooser::clear();
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainPeopleImport::teacherImportsStudentsAndIsToldWhichLinesWereWritten()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainPeopleImport::importStudents);
        return;
    }
    runTeachersWindow();
}

void TstKoldarMainPeopleImport::runTeachersWindow()
{
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QString::fromLatin1(QTest::currentTestFunction()), &output,
                       mDemo.accounts.value(QStringLiteral("Teacher")).loginName),
             "the teacher's window failed");
}

TAdminUsersPage *TstKoldarMainPeopleImport::startedOnUsers(TKoldarMain &window)
{
    TAdminClassesPage *people = TPeopleRoad::startedOnPeople(window);
    return people ? people->usersPageWidget() : nullptr;
}

QStringList TstKoldarMainPeopleImport::importFailing(TAdminUsersPage &users, const QString &path, QString *question)
{
    TFileChooser::install([path](const TFileChooser::TAsked &) { return path; });
    QStringList errors;
    TScriptedAnswers::install([&errors, question](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("question") && asking.text.contains(QLatin1String("ready to choose your file"))) {
            if (question)
                *question = asking.text;
            return int(QMessageBox::Yes);
        }
        if (asking.kind == QLatin1String("error")) {
            errors << asking.text + QStringLiteral("\n") + asking.detail;
            return int(QMessageBox::Ok);
        }
        return TSignIn::usualAnswer(asking);
    });
    [&] {
        auto *import = users.findChild<QAction *>(QStringLiteral("actionImport"));
        QVERIFY(import);
        QTRY_VERIFY_WITH_TIMEOUT(import->isEnabled(), 30000);
        QTimer::singleShot(0, &users, [import] { import->trigger(); });
        QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 60000);
    }();
    // The answers are not asked again once the import is over.
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
    return errors;
}

void TstKoldarMainPeopleImport::importStudents(TKoldarMain &window, TImporter &teacher)
{
    TAppSession &session = window.session();
    TAdminUsersPage *users = startedOnUsers(window);
    QVERIFY(users);

    // A class of the school's own, not the default class.
    QString className;
    for (const auto &entry : session.classValues()) {
        if (entry.value > 1 && className.isEmpty())
            className = entry.text;
    }
    QVERIFY2(!className.isEmpty(), "the school has no class but the default");
    const QString path = QDir(qEnvironmentVariable(Steps.folderVariable())).filePath(QStringLiteral("students.csv"));
    {
        QFile csv(path);
        QVERIFY(csv.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QString text = QStringLiteral("LOGIN_NAME,PASSWORD,CLASS_NAME,FIRST_NAME\n"
                                            "imp.one,Larkspur-1970,%1,One\n"
                                            "imp.two,Sunflower-7300,Nowhere,Two\n"
                                            "imp.three,short,%1,Three\n")
                                 .arg(className);
        QVERIFY(csv.write(text.toUtf8()) > 0);
    }
    QString question;
    const QStringList errors = importFailing(*users, path, &question);
    QVERIFY(!errors.isEmpty());

    // The sample's link lies below the support site the program is set to, without a doubled
    // slash.
    const QRegularExpressionMatch link = QRegularExpression(QStringLiteral("href=\"([^\"]+)\"")).match(question);
    QVERIFY2(link.hasMatch(), qPrintable(question));
    const QUrl sample(link.captured(1));
    const QString base = TProgramBuildSettings::current().cloudSupportBase();
    QVERIFY2(sample.isValid() && link.captured(1).startsWith(base), qPrintable(link.captured(1) + QStringLiteral(" ") + base));
    QVERIFY2(!sample.path().contains(QLatin1String("//")), qPrintable(link.captured(1)));
    QVERIFY2(sample.path().endsWith(QLatin1String("/downloads/misc/v4/import_students_sample_cloud.csv")),
             qPrintable(link.captured(1)));

    // The preview named the unknown class.
    QCOMPARE(teacher.previews, 1);
    QVERIFY2(teacher.previewWarning.contains(QLatin1String("Line 3:")) && teacher.previewWarning.contains(QLatin1String("Nowhere")),
             qPrintable(teacher.previewWarning));
    // Its rows carry the same numbers: the line of the file each came from.
    QCOMPARE(teacher.previewRows,
             QStringList({QStringLiteral("2 imp.one"), QStringLiteral("3 imp.two"), QStringLiteral("4 imp.three")}));
    // The stop says how many were imported and on which lines.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.constFirst().startsWith(QLatin1String("Unable to import all students: 2 were imported.")),
             qPrintable(errors.constFirst()));
    QVERIFY2(errors.constFirst().contains(QLatin1String("The students of lines 2-3 were imported; line 4")),
             qPrintable(errors.constFirst()));
    QVERIFY2(errors.constFirst().contains(QLatin1String("Line 4:")), qPrintable(errors.constFirst()));

    // The service holds the two, the unknown class's student in the default class.
    const QStringList stored = TSignIn::rowsOf(
        session.database(), QStringLiteral("SELECT U.LOGIN_NAME, C.CLASS_NAME FROM G_USER U JOIN G_CLASS C ON "
                                           "C.CLASS_NUM = U.CLASS_NUM WHERE U.LOGIN_NAME LIKE 'IMP.%' ORDER BY 1"));
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(0), QStringLiteral("IMP.ONE|") + className);
    QVERIFY2(stored.at(1).startsWith(QLatin1String("IMP.TWO|")) && !stored.at(1).endsWith(className),
             qPrintable(stored.at(1)));

    // The users are read again, and the list shows the new student of the class it lists
    // (the default class).
    auto *list = users->findChild<TTableWidget *>(QStringLiteral("userList"));
    QVERIFY(list);
    const auto userNum = [&session](const char *login) {
        return TSignIn::rowsOf(session.database(), QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1'")
                                                       .arg(QLatin1String(login)))
            .value(0)
            .toInt();
    };
    const int one = userNum("IMP.ONE");
    const int two = userNum("IMP.TWO");
    QVERIFY(one > 0 && two > 0);
    QVERIFY(session.users().findUser(one) && session.users().findUser(two));
    QCOMPARE(users->findChild<TComboBox *>(QStringLiteral("userClassFilter"))->currentValue(0), 1);
    QTRY_VERIFY_WITH_TIMEOUT(list->rowOfValue(two) >= 0, 10000);
    // The file's lower-case login name is listed as it is stored, in upper case, as a name
    // typed on the users page is.
    const QString listed = list->textOfValue(two);
    QVERIFY2(listed.contains(QLatin1String("IMP.TWO")) && !listed.contains(QLatin1String("imp.two")), qPrintable(listed));
}

void TstKoldarMainPeopleImport::teacherImportsTheDownloadedSample()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainPeopleImport::importSample, TWindowStep::TSignInCheck::CloudSession,
                       TWindowStep::TSupportSite::Service);
        return;
    }
    runTeachersWindow();
}

void TstKoldarMainPeopleImport::importSample(TKoldarMain &window, TImporter &teacher)
{
    TAppSession &session = window.session();
    TAdminUsersPage *users = startedOnUsers(window);
    QVERIFY(users);
    auto *import = users->findChild<QAction *>(QStringLiteral("actionImport"));
    QVERIFY(import);
    QTRY_VERIFY_WITH_TIMEOUT(import->isEnabled(), 30000);

    // The first box, answered No: its link is the sample's, below the service's support folder.
    QString question;
    TScriptedAnswers::install([&question](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("question") && asking.text.contains(QLatin1String("ready to choose your file"))) {
            question = asking.text;
            return int(QMessageBox::No);
        }
        return TSignIn::usualAnswer(asking);
    });
    QTimer::singleShot(0, users, [import] { import->trigger(); });
    QTRY_VERIFY_WITH_TIMEOUT(!question.isEmpty(), 30000);
    const QRegularExpressionMatch link = QRegularExpression(QStringLiteral("href=\"([^\"]+)\"")).match(question);
    QVERIFY2(link.hasMatch(), qPrintable(question));
    const QUrl sample(link.captured(1));
    QCOMPARE(sample.toString(), QStringLiteral("https://127.0.0.1:%1/support/downloads/misc/v4/import_students_sample_cloud.csv")
                                    .arg(qEnvironmentVariable("KD_PEOPLE_IMPORT_PORT")));

    // The teacher downloads it, as a browser does.
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(sample));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 30000);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    const QString path =
        QDir(qEnvironmentVariable(Steps.folderVariable())).filePath(QStringLiteral("import_students_sample_cloud.csv"));
    {
        QFile csv(path);
        QVERIFY(csv.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(csv.write(body), body.size());
    }

    // Imported again from the file downloaded: every student is written, with no warning.
    TFileChooser::install([path](const TFileChooser::TAsked &) { return path; });
    QStringList told;
    TScriptedAnswers::install([&told](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("question") && asking.text.contains(QLatin1String("ready to choose your file")))
            return int(QMessageBox::Yes);
        if (asking.kind == QLatin1String("error") || asking.kind == QLatin1String("information")
            || asking.kind == QLatin1String("warning")) {
            told << asking.kind + QStringLiteral(": ") + asking.text;
            return int(QMessageBox::Ok);
        }
        return TSignIn::usualAnswer(asking);
    });
    QTimer::singleShot(0, users, [import] { import->trigger(); });
    QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 60000);
    QCOMPARE(teacher.previews, 1);
    QCOMPARE(teacher.previewWarning, QString());
    QCOMPARE(told, QStringList{QStringLiteral("information: Users Inserted: 2\n\nUsers ignored due to duplicate user names: 0")});
    QCOMPARE(TSignIn::rowsOf(session.database(),
                             QStringLiteral("SELECT U.LOGIN_NAME, U.FIRST_NAME, C.CLASS_NAME FROM G_USER U JOIN G_CLASS C "
                                            "ON C.CLASS_NUM = U.CLASS_NUM WHERE U.LOGIN_NAME IN ('ASMITH', 'BJONES') "
                                            "ORDER BY 1")),
             (QStringList{QStringLiteral("ASMITH|Anna|Default Class"), QStringLiteral("BJONES|Ben|Default Class")}));
}

void TstKoldarMainPeopleImport::teacherImportsIntoAClassJustMade()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainPeopleImport::importIntoNewClass);
        return;
    }
    runTeachersWindow();
}

// On People the teacher makes a class, names it, and without leaving the page imports a file
// whose students join it, the last line saved with semicolons: the preview knows the class
// and says that the import stops at that line, whose fields it still masks; the student
// above it joins the new class.
void TstKoldarMainPeopleImport::importIntoNewClass(TKoldarMain &window, TImporter &teacher)
{
    TAppSession &session = window.session();
    TAdminClassesPage *people = TPeopleRoad::startedOnPeople(window);
    QVERIFY(people);
    TAdminUsersPage *users = people->usersPageWidget();
    QVERIFY(users);

    auto *newClass = people->findChild<QToolButton *>(QStringLiteral("btnNewClass"));
    QVERIFY(newClass && newClass->isVisible() && newClass->isEnabled());
    const int before = people->shownClass();
    newClass->click();
    QTRY_VERIFY_WITH_TIMEOUT(people->shownClass() > 0 && people->shownClass() != before, 10000);
    const int classNum = people->shownClass();
    auto *name = people->findChild<QLineEdit *>(QStringLiteral("class_name"));
    QVERIFY(name && name->isVisible() && name->isEnabled());
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Road 7C"));
    QCOMPARE(name->text(), QStringLiteral("Road 7C"));

    const QString path = QDir(qEnvironmentVariable(Steps.folderVariable())).filePath(QStringLiteral("new_class.csv"));
    {
        QFile csv(path);
        QVERIFY(csv.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(csv.write("LOGIN_NAME,PASSWORD,CLASS\n"
                          "new.one,Larkspur-1970,Road 7C\n"
                          "new.two;Sunflower-7300;Road 7C\n") > 0);
    }
    const QStringList errors = importFailing(*users, path);
    QVERIFY(!errors.isEmpty());

    QCOMPARE(teacher.previews, 1);
    QVERIFY2(!teacher.previewWarning.contains(QLatin1String("there is no class")), qPrintable(teacher.previewWarning));
    QVERIFY2(teacher.previewWarning.contains(QLatin1String("Line 3:  Expected 3 columns, found 1. Fields are "
                                                           "separated by commas; this line has semicolons.")),
             qPrintable(teacher.previewWarning));
    QVERIFY2(teacher.previewWarning.contains(QLatin1String("The import stops at the first of these lines")),
             qPrintable(teacher.previewWarning));
    QVERIFY2(!teacher.previewWarning.contains(QLatin1String("Sunflower")), qPrintable(teacher.previewWarning));
    QCOMPARE(teacher.previewRows, QStringList({QStringLiteral("2 new.one"),
                                               QStringLiteral("3 \u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022")}));

    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.constFirst().contains(QLatin1String("The student of line 2 was imported; line 3")),
             qPrintable(errors.constFirst()));
    QVERIFY2(!errors.constFirst().contains(QLatin1String("Sunflower")), qPrintable(errors.constFirst()));
    // The class is stored under the name typed, and the student is in it.
    QCOMPARE(TSignIn::rowsOf(session.database(),
                             QStringLiteral("SELECT U.LOGIN_NAME, C.CLASS_NAME, C.CLASS_NUM FROM G_USER U JOIN G_CLASS C "
                                            "ON C.CLASS_NUM = U.CLASS_NUM WHERE U.LOGIN_NAME LIKE 'NEW.%'")),
             QStringList{QStringLiteral("NEW.ONE|Road 7C|%1").arg(classNum)});
}

QTEST_MAIN(TstKoldarMainPeopleImport)
#include "tst_koldar_main_people_import.moc"

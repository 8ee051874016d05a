// The first sign-in of a student to a demo school just made by the local cloud service, through
// the real login dialog of the main window, the program's profile as new as at its first
// start: from the press of Start in the login dialog to the end of the sign-in, the agreements
// and the messages answered at once (target: under 2 s on this kind of machine). Four
// students: student1; student2, who chooses a password of its own in the forced change (typed
// at once); a student the teacher has just added to the Demo Class, as the users page stores
// one (its row, classes, programs and password through the teacher's connection); and one the
// teacher has just imported into the Demo Class from a file, with the import's default
// options (the cloud service hashing the password). The program has one main window in its
// life, so a run of this program times one first sign-in; the benchmark filter chooses the
// student.
//
// As ./tools/run serves the school: KD_CLOUD_PEER_PROGRAM names the service that ./tools/run
// builds (build/service/cloud_peer), whose password hashes have the program's cost.

#include "bench_widget_main.h"
#include "sign_in_support.h"

#include "application/program_identity.h"
#include "application/settings/program_settings.h"
#include "application/startup/koldar_main.h"
#include "application/user_import/user_import.h"
#include "cloud_peer_fixture.h"
#include "content/users/user.h"
#include "core/resources/search_paths.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Whose first sign-in is timed: student1, student2 (who must choose a password), a student
// the teacher has just added, or one the teacher has just imported from a file.
enum class Student { Student1, ChoosingAPassword, AddedByTheTeacher, ImportedByTheTeacher };

// The student, who notes when Start is pressed.
class TTimedStudent : public TSignIn::TUser
{
public:
    using TSignIn::TUser::TUser;

    QElapsedTimer pressed;
    // The password the student chooses in the forced change.
    QString passwordToChoose;

protected:
    // The messages and the welcome page are read and closed, as the student closes them; a
    // password to choose is typed twice.
    bool answer(QWidget *window) override
    {
        if (fillPasswordDialog(window, passwordToChoose))
            return true;
        if (!window->inherits("TLessonViewerModal"))
            return false;
        window->setProperty("answered", true);
        QTimer::singleShot(0, window, &QWidget::close);
        return true;
    }

    void signIn(TfrmLogin *login) override
    {
        pressed.start();
        TSignIn::TUser::signIn(login);
    }
};

// The user file as ./tools/run writes it for the demo school, and nothing more: the service
// on this machine's port, its authority trusted, its support folder the program's download
// site, the sound font loaded as in any run.
bool writeRunUserFile(const QString &folder, int port)
{
    TPeerCertificateAuthority authority;
    authority.useExisting(QDir(folder).filePath(QStringLiteral("demo")), QStringLiteral("demo"));
    QCoreApplication::setOrganizationName(QStringLiteral("Koldar Software"));
    QDir().mkpath(TProgramSettings::userDataDir());
    QFile file(TProgramSettings::userIniFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray text = "[database]\ncloudSchool=DEMO\ncloudHost=\"127.0.0.1:" + QByteArray::number(port)
        + "\"\n[developer]\ncloudCaFile=\"" + authority.caCertificateFile().toUtf8()
        + "\"\nsupportDownloadBase=\"https://127.0.0.1:" + QByteArray::number(port) + "/support/\"\n";
    return file.write(text) == text.size();
}

// Runs write through a connection of the teacher's to the demo school: true when it
// connected and write said so, else false with the reason in error.
bool writeAsTeacher(const TSignIn::TDemoSchool &demo, QString *error,
                    const std::function<bool(const QSqlDatabase &, QString *)> &write)
{
    const TSignIn::TAccount teacher = demo.logins.value(QStringLiteral("teacher"));
    bool written = false;
    {
        const QSqlDatabase database = TCloudPeerFixture::openConnection(
            QStringLiteral("bench_teacher"), *demo.peer, {teacher.loginName, teacher.password, 2}, error);
        written = database.isOpen() && write(database, error);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_teacher"));
    return written;
}

// A student added to the Demo Class by the teacher, as the users page stores one; the
// student's account, or an empty one with the reason in error.
TSignIn::TAccount addStudentAsTeacher(const TSignIn::TDemoSchool &demo, QString *error)
{
    const TSignIn::TAccount added{QStringLiteral("newstudent"), QStringLiteral("New-Student-Pass-7")};
    const bool written = writeAsTeacher(demo, error, [&added](const QSqlDatabase &database, QString *error) {
        const QStringList classes =
            TSignIn::rowsOf(database, QStringLiteral("SELECT CLASS_NUM FROM G_CLASS WHERE CLASS_NAME = 'Demo Class'"));
        if (classes.size() != 1) {
            *error = QStringLiteral("the demo school has no Demo Class");
            return false;
        }
        TUserPtr user = TUser::createNew(0, classes.constFirst().toInt());
        user->loginName = added.loginName;
        user->firstName = QStringLiteral("Nell");
        user->lastName = QStringLiteral("Newcomer");
        user->setNewPassword(added.password);
        TTaskResult result;
        if (!user->insertDB(result, database)) {
            *error = result.fullMessage();
            return false;
        }
        return true;
    });
    return written ? added : TSignIn::TAccount{};
}

// A student the teacher has imported into the Demo Class from a file, with the import's
// default options; the student's account, or an empty one with the reason in error.
TSignIn::TAccount importStudentAsTeacher(const TSignIn::TDemoSchool &demo, QString *error)
{
    const TSignIn::TAccount imported{QStringLiteral("importedstudent"), QStringLiteral("Imported-Pass-7")};
    const bool written = writeAsTeacher(demo, error, [&imported](const QSqlDatabase &database, QString *error) {
        TUserImport import;
        const QStringList classes = TSignIn::rowsOf(
            database, QStringLiteral("SELECT CLASS_NUM || ',' || CLASS_NAME FROM G_CLASS ORDER BY CLASS_NUM"));
        for (const QString &row : classes) {
            const qsizetype comma = row.indexOf(QLatin1Char(','));
            import.classes.add(row.left(comma).toInt(), row.mid(comma + 1));
        }
        import.lines = {QStringLiteral("LOGIN_NAME,PASSWORD,CLASS,FIRST_NAME,LAST_NAME"),
                        imported.loginName + QLatin1Char(',') + imported.password
                            + QStringLiteral(",Demo Class,Ida,Imported")};
        *error = import.readHeader();
        if (!error->isEmpty())
            return false;
        TTaskResult result;
        if (!import.importLines(result, database) || import.inserted != 1) {
            *error = result.fullMessage();
            return false;
        }
        return true;
    });
    return written ? imported : TSignIn::TAccount{};
}

// The account of the student whose sign-in is timed, made first where the teacher makes it;
// an empty one with the reason in error.
TSignIn::TAccount studentAccount(Student which, const TSignIn::TDemoSchool &demo, QString *error)
{
    switch (which) {
    case Student::AddedByTheTeacher:
        return addStudentAsTeacher(demo, error);
    case Student::ImportedByTheTeacher:
        return importStudentAsTeacher(demo, error);
    case Student::ChoosingAPassword:
        return demo.logins.value(QStringLiteral("student2"));
    case Student::Student1:
        break;
    }
    return demo.logins.value(QStringLiteral("student1"));
}

void BM_FirstSignInOfAStudent(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir folder;
        TSignIn::TDemoSchool demo;
        // The school as ./tools/run makes it, with its class, syllabus and lessons.
        demo.schoolContent = true;
        QString error;
        QDir::setSearchPaths(QStringLiteral("database"), {kdTestPath(KD_PACKAGED_PACK_DIR)});
        if (!demo.start(folder.path(), &error)) {
            state.SkipWithError(qPrintable(QStringLiteral("the demo school did not start: ") + error));
            return;
        }
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("user"))));
        if (!writeRunUserFile(folder.path(), demo.peer->port())) {
            state.SkipWithError("the user file cannot be written");
            return;
        }
        const TSignIn::TAccount account = studentAccount(Student(state.range(0)), demo, &error);
        if (account.loginName.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("the demo school has not the student: ") + error));
            return;
        }
        // Every window of the sign-in comes up as it does for the student.
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
            if (asking.kind == QLatin1String("TLessonViewerModal")
                || asking.kind == QLatin1String("TfrmMustChangePassword"))
                return std::nullopt;
            return TSignIn::usualAnswer(asking);
        });
        TTimedStudent student(account);
        student.passwordToChoose = QStringLiteral("Chosen-Pass-8");
        TProgramIdentity identity{2};
        std::optional<bool> signedIn;
        qint64 elapsed = 0;
        auto window = std::make_unique<TKoldarMain>(&identity);
        QObject::connect(window.get(), &TKoldarMain::loginFinished, [&](bool ok) {
            elapsed = student.pressed.isValid() ? student.pressed.elapsed() : -1;
            signedIn = ok;
        });
        QDeadlineTimer deadline(120000);
        while (!signedIn && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!signedIn || !*signedIn || elapsed < 0) {
            state.SkipWithError(qPrintable(QStringLiteral("the sign-in failed: ") + student.boxes.join(QLatin1Char('\n'))));
            return;
        }
        state.SetIterationTime(double(elapsed) / 1000.0);
        window.reset();
        TSignIn::finishTest();
    }
}

BENCHMARK(BM_FirstSignInOfAStudent)
    ->ArgName("student")
    ->Arg(int(Student::Student1))
    ->Arg(int(Student::ChoosingAPassword))
    ->Arg(int(Student::AddedByTheTeacher))
    ->Arg(int(Student::ImportedByTheTeacher))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.info=false"), [] {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        setupSearchPaths();
    });
}

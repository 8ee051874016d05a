// The first sign-in of a student to a demo school just made by the local cloud service, through
// the real login dialog of the main window, the program's profile as new as at its first
// start: from the press of Start in the login dialog to the end of the sign-in, the agreements
// and the messages answered at once (target: under 3 s on this kind of machine). The program
// has one main window in its life, so a run of this program times one first sign-in.

#include "bench_widget_main.h"
#include "sign_in_support.h"

#include "application/program_identity.h"
#include "application/settings/program_settings.h"
#include "application/startup/koldar_main.h"
#include "core/resources/search_paths.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

// The student, who notes when Start is pressed.
class TTimedStudent : public TSignIn::TUser
{
public:
    using TSignIn::TUser::TUser;

    QElapsedTimer pressed;

protected:
    // The messages and the welcome page are read and closed, as the student closes them.
    bool answer(QWidget *window) override
    {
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
        const TSignIn::TAccount account = demo.logins.value(QStringLiteral("student1"));
        if (account.loginName.isEmpty()) {
            state.SkipWithError("the demo school has no student1");
            return;
        }
        // Every window of the sign-in comes up as it does for the student.
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
            if (asking.kind == QLatin1String("TLessonViewerModal"))
                return std::nullopt;
            return TSignIn::usualAnswer(asking);
        });
        TTimedStudent student(account);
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

BENCHMARK(BM_FirstSignInOfAStudent)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.info=false"), [] {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        setupSearchPaths();
    });
}

/*
 * Times a forced password change from the click on OK until the dialog has closed. The fixture
 * creates the accounts, marks them in the database, serves it and keeps an open connection with a
 * loaded user for each. Every iteration takes the next Pupil, prepares the dialog with the timer
 * paused and times only the click. Rounds sets both the number of accounts and the number of
 * iterations.
 */
#include "application/settings/program_settings.h"
#include "application/setup/frm_must_change_password.h"
#include "bench_fixture.h"
#include "cloud_peer_fixture.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "widget/editors/edit_user.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const QString FirstPassword = QStringLiteral("Pupil-pass-1");
// One run a student: a student's session is asked for a new password only until it has given
// one, so each run changes the password of a student of its own, signed in before it.
constexpr int Rounds = 5;

// Rounds are counted from 1 here, giving pupil1 to pupil5.
QString login(int round)
{
    return QStringLiteral("pupil%1").arg(round);
}

// The stand-in with students who must change their passwords, each signed in.
struct TForcedChangeFixture
{
    // The user was read through this very connection, and the dialog is given the two together.
    struct Pupil
    {
        QSqlDatabase database;
        TUserPtr user;
    };

    bool start()
    {
        if (!folder.isValid() || !TCloudPeerFixture::trustAuthority(authority, folder.path(), QStringLiteral("bench"),
                                                                    transport, &error))
            return false;
        QList<TCloudPeerProcess::Account> accounts;
        for (int round = 1; round <= Rounds; ++round)
            accounts.append({login(round), FirstPassword, 0});
        const QString path = folder.filePath(QStringLiteral("school.fdb"));
        // The pattern has to match the names made by login(); with another prefix there, no
        // account would be marked.
        const QString mustChange =
            QStringLiteral("UPDATE G_USER SET MUST_CHANGE_PASSWORD = 1 WHERE LOGIN_NAME LIKE 'pupil%'");
        if (!TCloudPeerFixture::prepareDatabase(path, accounts, {mustChange}, &error))
            return false;
        peer = TCloudPeerFixture::serve(path, authority, &error);
        if (!peer)
            return false;
        for (int round = 1; round <= Rounds; ++round) {
            Pupil pupil;
            // Qt keeps connections by name and replaces one that is added again under the same
            // name, so each pupil needs a name of its own, bench-password-1 to bench-password-5.
            pupil.database = TDatabase::addCloudConnection(QStringLiteral("bench-password-%1").arg(round),
                                                           QStringLiteral("DEMO"), login(round), FirstPassword, 2, true,
                                                           peer->entryPoint().toString(), true);
            if (!pupil.database.open()) {
                error = pupil.database.lastError().text();
                return false;
            }
            pupil.user = TUserPtr::create();
            pupil.user->loginName = login(round);
            TTaskResult result;
            if (!pupil.user->readUser(result, pupil.database,
                                      TUser::LoadOptions(TUser::loUser | TUser::loClasses | TUser::loApplications))) {
                error = result.fullMessage();
                return false;
            }
            // Reached only after the connection is open and the user is read, so each stored entry
            // is ready for a dialog.
            pupils.push_back(pupil);
        }
        return true;
    }

    // Destruction runs in reverse order: the pupils with their connection handles go before the
    // peer, and the folder goes last.
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings transport;
    std::unique_ptr<TCloudPeerProcess> peer;
    std::vector<Pupil> pupils;
    QString error;
};

// From OK to the dialog closing: the checks, the write of the user with the new password
// (hashed by the service) and the commit, in one request.
void BM_ForcedPasswordChange(benchmark::State &state)
{
    TForcedChangeFixture *fixture = startedBenchFixture<TForcedChangeFixture>(state);
    if (!fixture)
        return;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Tested before the access below, as at() would throw for an index past the last pupil.
        if (round == int(fixture->pupils.size())) {
            state.SkipWithError("more runs than students who must change their passwords");
            break;
        }
        const TForcedChangeFixture::Pupil &pupil = fixture->pupils.at(round);
        auto dialog = std::make_unique<TfrmMustChangePassword>(pupil.database, pupil.user,
                                                               TEditUser::eufMustChangePassword, true, nullptr);
        // The dialog must be visible before the click, otherwise the later test for a closed
        // dialog would hold without anything having happened.
        dialog->show();
        // The increment comes after the pupil was picked: the first iteration uses index 0, which
        // is pupil1, types Fresh-Tune-1 and leaves round at 1.
        const QString password = QStringLiteral("Fresh-Tune-%1").arg(++round);
        // Fields are found by object name, so these strings must match the names the dialog gives
        // its widgets; findChild() returns null for an unknown one.
        dialog->findChild<QLineEdit *>(QStringLiteral("lePassword"))->setText(password);
        dialog->findChild<QLineEdit *>(QStringLiteral("lePassword2"))->setText(password);
        QPushButton *ok =
            dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
        state.ResumeTiming();
        // click() emits its signal synchronously, so the work of directly connected slots falls
        // between the two timer calls.
        ok->click();
        state.PauseTiming();
        // Read before the dialog is destroyed. Both conditions are needed, as a cancelled dialog
        // is hidden too.
        const bool closed = !dialog->isVisible() && dialog->result() == QDialog::Accepted;
        dialog.reset();
        // The benchmark loop stops the timer itself when it ends, so an iteration must hand it
        // back running.
        state.ResumeTiming();
        if (!closed) {
            state.SkipWithError("the change was not accepted");
            break;
        }
    }
}

// A fixed count is needed because the library would otherwise choose its own and run past the
// prepared pupils.
BENCHMARK(BM_ForcedPasswordChange)->Unit(benchmark::kMillisecond)->Iterations(Rounds);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads this variable while QApplication is constructed, so it has to be set earlier. With
    // it, the dialogs need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    releaseBenchFixtures();
    return 0;
}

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

namespace {

const QString Login = QStringLiteral("pupil");
const QString FirstPassword = QStringLiteral("Pupil-pass-1");

// The stand-in with a student who must change the password, signed in.
struct TForcedChangeFixture
{
    bool start()
    {
        if (!folder.isValid() || !TCloudPeerFixture::trustAuthority(authority, folder.path(), QStringLiteral("bench"),
                                                                    transport, &error))
            return false;
        const QString path = folder.filePath(QStringLiteral("school.fdb"));
        if (!TCloudPeerFixture::prepareDatabase(
                path, {{Login, FirstPassword, 0}},
                {QStringLiteral("UPDATE G_USER SET MUST_CHANGE_PASSWORD = 1 WHERE LOGIN_NAME = 'pupil'")}, &error))
            return false;
        peer = TCloudPeerFixture::serve(path, authority, &error);
        if (!peer)
            return false;
        database = TDatabase::addCloudConnection(QStringLiteral("bench-password"), QStringLiteral("DEMO"), Login,
                                                 FirstPassword, 2, true, peer->entryPoint().toString(), true);
        if (!database.open()) {
            error = database.lastError().text();
            return false;
        }
        user = TUserPtr::create();
        user->loginName = Login;
        TTaskResult result;
        if (!user->readUser(result, database, TUser::LoadOptions(TUser::loUser | TUser::loClasses
                                                                  | TUser::loApplications))) {
            error = result.fullMessage();
            return false;
        }
        return true;
    }

    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings transport;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase database;
    TUserPtr user;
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
        fixture->user->mustChangePassword = true;
        auto dialog = std::make_unique<TfrmMustChangePassword>(fixture->database, fixture->user,
                                                               TEditUser::eufMustChangePassword, true, nullptr);
        dialog->show();
        const QString password = QStringLiteral("Fresh-Tune-%1").arg(++round);
        dialog->findChild<QLineEdit *>(QStringLiteral("lePassword"))->setText(password);
        dialog->findChild<QLineEdit *>(QStringLiteral("lePassword2"))->setText(password);
        QPushButton *ok =
            dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
        state.ResumeTiming();
        ok->click();
        state.PauseTiming();
        const bool closed = !dialog->isVisible() && dialog->result() == QDialog::Accepted;
        dialog.reset();
        state.ResumeTiming();
        if (!closed) {
            state.SkipWithError("the change was not accepted");
            break;
        }
    }
}

BENCHMARK(BM_ForcedPasswordChange)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

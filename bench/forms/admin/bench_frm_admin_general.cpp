// Closing the security and record-keeping form of an administrator signed in through the
// cloud stand-in: the close's checks and the settings row written and committed in one
// transaction (target: under 200 ms). Each close stores another voice, so every one writes.

#include "bench_widget_main.h"
#include "cloud_peer_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "core/task_result.h"
#include "forms/admin/settings/frm_admin_general.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_manager.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

#include <memory>

namespace {

// The same account is written into the database and then used to open the connection, so the two
// cannot drift apart.
const TCloudPeerProcess::Account Admin{QStringLiteral("admin"), QStringLiteral("Adm1n pass"), 4};

// Sets up a served database and a session connected to it as the administrator. The helper calls
// write their reason into error through the pointer they are given.
struct TSecurityFixture
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings transport;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
    QString error;

    // The certificate authority and the database file have to be ready before the peer serves
    // them, and the peer has to be running before the connection opens. Each failure returns at
    // once, leaving the later members empty.
    bool start()
    {
        const QString path = folder.filePath(QStringLiteral("school.fdb"));
        if (!folder.isValid() || !TCloudPeerFixture::trustAuthority(authority, folder.path(), QStringLiteral("bench"),
                                                                    transport, &error)
            || !TCloudPeerFixture::prepareDatabase(path, {Admin}, {}, &error))
            return false;
        peer = TCloudPeerFixture::serve(path, authority, &error);
        if (!peer)
            return false;
        database = TCloudPeerFixture::openConnection(QStringLiteral("bench-security"), *peer, Admin, &error);
        if (!database.isOpen())
            return false;
        TProgramSettings *settings = TProgramSettings::instance();
        settings->mDatabaseCloud = true;
        TTaskResult result;
        if (!settings->readDB(result, database)) {
            error = result.fullMessage();
            return false;
        }
        session = std::make_unique<TAppSession>();
        session->setDatabase(database);
        // The users are read once, as a session that has them already.
        if (!session->reloadUsers(false, -1)) {
            error = session->taskResult().fullMessage();
            return false;
        }
        return true;
    }

    // Qt wants no handle left on a connection when it is removed by name, so the session goes
    // first, then the fixture's own handle. The peer is a member and is destroyed after this body,
    // so it is still there when the connection closes.
    ~TSecurityFixture()
    {
        session.reset();
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bench-security"));
    }
};

} // namespace

// Times close() alone. Creating the form, choosing the voice, checking the outcome and destroying
// the form all happen with the timer paused.
static void BM_SecurityFormClose(benchmark::State &state)
{
    TSecurityFixture *fixture = startedBenchFixture<TSecurityFixture>(state);
    if (!fixture)
        return;
    int voice = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TAdminForm> form(
            TAdminManager::instance()->createAdmin(ADMIN_SECURITY, 0, 0, fixture->session.get(), nullptr));
        if (!form) {
            state.SkipWithError("the security form is not registered");
            break;
        }
        form->show();
        // Runs 1, 2, 3, 0 and round again, so each value differs from the one stored by the close
        // before it.
        voice = voice == 3 ? 0 : voice + 1;
        form->findChild<TComboBox *>(QStringLiteral("singleUserVoiceType"))->setCurrentValue(voice);
        state.ResumeTiming();
        const bool closed = form->close();
        state.PauseTiming();
        // A form can close without storing anything, so the setting is compared with the chosen
        // voice as well.
        if (!closed || TProgramSettings::instance()->mUserSingleVoice != voice) {
            state.SkipWithError("the form refused its close");
            break;
        }
        // The form and the events it leaves are cleared away here, so they do not weigh on the
        // next close.
        form.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
// Wall time is used because the close waits for the peer, and that waiting would not show in this
// process's processor time.
BENCHMARK(BM_SecurityFormClose)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"), [] {
        // A box the form would show stays closed; the benchmark checks the close itself.
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            // A question raised by the form is logged and answered with 0, so the run does not
            // stop to wait for someone.
            qWarning().noquote() << "asked:" << asked.kind << asked.title << asked.text;
            return 0;
        });
    });
}

/*
 * Times the click on Finish in the setup wizard. The fixture supplies null sound devices and
 * database copies. Before each click, with the timer paused, the benchmark resets the settings,
 * deletes the INI file, walks to the last page and fills in the first user. main redirects the
 * program's data folder before any of this, because the runs delete and write files there.
 */
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "application/setup/setup_wizard.h"
#include "bench_fixture.h"
#include "packaged_test_database.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_system_null.h"
#include "widget/editors/edit_user.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Created at the first call, from main, and removed during static destruction, after the fixtures
// and the application object are gone.
QTemporaryDir &dataFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// Null sound devices, and copies of the packaged database (which has no users).
struct TWizardFixture
{
    bool start()
    {
        if (!copies.isValid()) {
            error = QStringLiteral("no folder for the database copies");
            return false;
        }
        TMidiSystem::install(new TMidiSystemNull({}, {QStringLiteral("Out")}));
        wave = std::make_unique<TWaveSystemNull>(QStringList{QStringLiteral("Microphone")},
                                                 QStringList{QStringLiteral("Speakers")}, &clock);
        // The audio system receives a plain pointer while wave keeps the ownership, so the fixture
        // must live as long as sound is in use.
        TAudioSystem::instance()->setWaveSystem(wave.get());
        TProgramSettings::setKeepLocalSessionForTests(true);
        return true;
    }

    TPackagedTestDatabase copies{QStringLiteral("bench-wizard")};
    // Declared before wave, which holds its address, so that the clock is destroyed after it.
    TManualWaveClock clock;
    std::unique_ptr<TWaveSystemNull> wave;
    QString error;
};

// Finish on the user page: the INI file, the first System Administrator, the school's
// settings row and the syllabus terminology.
void BM_SetupWizardFinish(benchmark::State &state)
{
    TWizardFixture *fixture = startedBenchFixture<TWizardFixture>(state);
    if (!fixture)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // Default settings and a deleted INI file make each run a first setup; otherwise the
        // values saved by the previous Finish would carry over.
        TProgramSettings::setInstance(TProgramSettings());
        TProgramSettings *settings = TProgramSettings::instance();
        settings->initApplication(2, QStringLiteral("Zentoria"));
        settings->mDatabaseCloud = false;
        QFile::remove(TProgramSettings::userIniFile());
        auto session = std::make_unique<TAppSession>();
        session->setDatabase(fixture->copies.open());
        auto wizard = std::make_unique<TSetupWizard>(session.get(), nullptr);
        wizard->show();
        // pageIds() is sorted, so the walk ends at the highest id, which must be the user page. It
        // relies on the earlier pages being valid without input, since next() does not leave a
        // page that fails validation.
        while (wizard->currentId() != wizard->pageIds().constLast())
            wizard->next();
        auto *editor = wizard->findChild<TEditUser *>(QStringLiteral("editUser"));
        editor->findChild<QLineEdit *>(QStringLiteral("leLoginName"))->setText(QStringLiteral("CHIEF"));
        editor->findChild<QLineEdit *>(QStringLiteral("lePassword"))->setText(QStringLiteral("FIRST-ADMIN-2026"));
        editor->findChild<QLineEdit *>(QStringLiteral("lePassword2"))->setText(QStringLiteral("FIRST-ADMIN-2026"));
        editor->findChild<QRadioButton *>(QStringLiteral("rbTenor"))->setChecked(true);
        QAbstractButton *finish = wizard->button(QWizard::FinishButton);
        state.ResumeTiming();
        finish->click();
        state.PauseTiming();
        // The result stays Rejected while the wizard refuses to finish, so a refused save is
        // reported as an error.
        const bool accepted = wizard->result() == QDialog::Accepted;
        // The wizard was given a plain pointer to the session, so it has to go first.
        wizard.reset();
        session.reset();
        state.ResumeTiming();
        if (!accepted) {
            state.SkipWithError("Finish did not save");
            break;
        }
    }
}

// Only the click is timed, so without a fixed count the library would repeat the long untimed
// preparation until the clicks alone filled its minimum time.
BENCHMARK(BM_SetupWizardFinish)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Has to succeed before anything asks for the user's paths; on failure the program ends with 1
    // and no benchmark runs.
    if (!isolateBenchProgramData(dataFolder()))
        return 1;
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QDir().mkpath(TProgramSettings::userDataDir());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    releaseBenchFixtures();
    return 0;
}

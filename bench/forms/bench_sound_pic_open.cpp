// Opening the sound settings form over a machine with many devices: 16 MIDI inputs and 16
// MIDI ports (32 MIDI devices) and 8 wave inputs and 8 wave outputs (16 wave devices), all
// scripted, so that the time is the form's own (its pages filled, the outputs opened, the
// first paint offscreen) and not the system's enumeration. Target: under 300 ms.

#include "sound_devices_script.h"

#include "application/settings/audio_settings_bridge.h"
#include "application/settings/program_settings.h"
#include "core/resources/search_paths.h"
#include "forms/admin/frm_admin_sound_pic.h"
#include "widget/admin/admin_ids.h"

#include <QtCore/QDir>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

QStringList names(const QString &pattern, int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << pattern.arg(i);
    return list;
}

void BM_OpenSoundForm(benchmark::State &state)
{
    TSoundDevicesScript devices(names(QStringLiteral("MIDI keyboard %1"), 16), names(QStringLiteral("MIDI port %1"), 15),
                                names(QStringLiteral("Speakers %1"), 8), names(QStringLiteral("Microphone %1"), 8));
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mMidiOutputDevice = QStringLiteral("MIDI port 9");
    settings->mMidiInputDevice = QStringLiteral("MIDI keyboard 12");
    settings->mWaveOutputDevice = QStringLiteral("Speakers 5");
    settings->mMidiGmReset = false;
    TAudioSystem::instance()->settings() = TAudioSettings();
    audioSettingsFromProgram(*settings, TAudioSystem::instance()->settings());
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        TfrmAdminSoundPic form(ADMIN_SOUND_PIC, 0, nullptr, nullptr, Qt::Window);
        form.show();
        form.repaint();
        QCoreApplication::processEvents();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        // Closing (the INI files written) is not part of opening.
        form.hide();
        form.close();
    }
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_OpenSoundForm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    setupSearchPaths();
    // The INI files the closes write go to a folder of the run's own.
    QTemporaryDir folder;
    QCoreApplication::setOrganizationName(QStringLiteral("Koldar Software"));
    QDir().mkpath(folder.filePath(QStringLiteral("system/Koldar Software")));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, folder.filePath(QStringLiteral("system")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("user"))));
    TProgramSettings::setKeepLocalSessionForTests(true);
    TProgramSettings::setInstance(TProgramSettings());
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    TProgramSettings::instance()->mDatabaseCloud = false;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

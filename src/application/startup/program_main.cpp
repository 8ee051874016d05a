#include "application/startup/program_main.h"

#include "application/cloud/cloud_widgets.h"
#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "core/system_time_zone.h"
#include "database/database/database.h"
#include "database/http_ibase/cloud_interaction.h"
#include "notation/io/notation_source.h"
#include "sound/audio/audio_system.h"
#include "widget/lesson/objects/lesson_objects.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

#include <memory>

int runProgram(int &argc, char **argv, int appNum, const std::function<void(TProgramIdentity &)> &chooseIdentity)
{
    TDatabase::setFirebirdEnvironment(argv[0]);
    pinSystemTimeZone();
    // Fractional scales of .75 and above round up, the others down; set before the
    // application exists.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    auto application = std::make_unique<QApplication>(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    // Scores held as sound data play through the notation layer's source.
    TAudioSystem::setNotationSourceFactory(
        [](QIODevice *device, QObject *parent) { return new TNotationSource(device, parent); });
    // The objects that lesson pages embed: information panels, guitar tabs and play blobs.
    registerLessonObjects();

    // The cloud connection asks, and shows its progress, through the shared widgets.
    TCloudPromptBox cloudPrompt;
    TCloudEventPump cloudEvents;
    THttpIBase::TCloudInteraction::setPrompt(&cloudPrompt);
    THttpIBase::TCloudInteraction::setProgressFactory([] { return std::make_unique<TCloudProgressWindow>(); });
    THttpIBase::TCloudInteraction::setWaitHook(&cloudEvents);

    auto identity = std::make_unique<TProgramIdentity>(appNum);
    if (chooseIdentity)
        chooseIdentity(*identity);

    // The window keeps a pointer to the identity, which outlives it; the application goes last.
    // The window runs the start-up from the event loop; a start-up that fails ends it.
    auto window = std::make_unique<TKoldarMain>(identity.get());
    const int exitCode = application->exec();
    window.reset();
    identity.reset();
    THttpIBase::TCloudInteraction::setWaitHook(nullptr);
    THttpIBase::TCloudInteraction::setProgressFactory({});
    THttpIBase::TCloudInteraction::setPrompt(nullptr);
    application.reset();
    return exitCode;
}

/*
 * Carries the program from its first splash screen to loaded content, and takes the shared systems
 * down again at the end. startupRun() shows the splash and runs the steps;
 * doStartupPostLoginLoad() loads the content once a user is known, and reloadContent() repeats its
 * second part. Messages go to the splash, to the progress form in progressReceiver or to the log,
 * depending on which exists, and currentStep names the step in error messages. A launch URL can
 * come from the command line or from a file-open event, and both routes fill the same launch
 * members.
 */
#include "application/startup/program_startup.h"

#include "application/i18n/i18n_system.h"
#include "application/session/app_session.h"
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "application/splash_image.h"
#include "application/startup/program_command_line.h"
#include "application/startup/program_startup_log_p.h"
#include "content/files/cloud_content_file_store.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_settings.h"
#include "content/files/local_hybrid_content_file_store.h"
#include "content/harmony/har_data.h"
#include "content/library/content_question_data.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "content/reference/composer.h"
#include "content/reference/concept.h"
#include "content/reference/instrument_data.h"
#include "content/reference/midi_drum.h"
#include "content/reference/midi_instrument.h"
#include "content/reference/ornament.h"
#include "content/reference/symbol.h"
#include "content/reference/term.h"
#include "content/reference/time_zone.h"
#include "content/reports/report_type_list.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/scale.h"
#include "content/topics/lesson.h"
#include "content/topics/topic_manager.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "sound/audio/audio_system.h"
#include "sound/media/compressed_audio_source.h"
#include "sound/midi/devices/midi_system.h"
#include "sound/wave/wave_system.h"
#include "widget/admin/admin_manager.h"
#include "widget/chord/chord_fonts.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"
#include "widget/helpers/high_contrast.h"
#include "widget/message/message_routines.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"
#include "widget/skin/button_image_table.h"
#include "widget/skin/skinning.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtGui/QFileOpenEvent>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>
#include <QtGui/QScreen>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSplashScreen>

namespace {

// The splash and the progress form repaint; the user can do nothing meanwhile.
constexpr QEventLoop::ProcessEventsFlags paintOnly =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers;

// loadFonts() needs every one of these: the first that cannot be loaded ends the start-up step
// with an error.
const char *const fontFiles[] = {
    "Roboto-Regular.ttf",     "Roboto-Bold.ttf",         "Roboto-BoldItalic.ttf", "Roboto-Italic.ttf",
    "Cabin-Regular.ttf",      "Cabin-Bold.ttf",          "Cabin-BoldItalic.ttf",  "Cabin-Italic.ttf",
    "Cabin-Medium.ttf",       "Cabin-MediumItalic.ttf",  "Cabin-SemiBold.ttf",    "Cabin-SemiBoldItalic.ttf",
    "ZenAnalysis.otf",        "ZenFrets.otf",            "ZenGlyphs.otf",
};

// The host and port of an address; port 443 when the address names none.
bool sameEndpoint(const QUrl &a, const QUrl &b)
{
    // Two addresses without a host would compare equal, so an empty host is refused first. Letter
    // case is ignored, and a missing port equals 443: "host" matches "HOST:443" but not
    // "host:8443".
    return !a.host().isEmpty() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(443) == b.port(443);
}

} // namespace

// Needs an existing QApplication. The event filter goes in here, ahead of startupRun(), so that a
// launch URL the platform delivers as an event early on is not missed.
TProgramStartup::TProgramStartup()
{
    qApp->installEventFilter(this);
    mFilterInstalled = true;
    // Adds the bundled root certificate to those already accepted by default. A resource that is
    // missing or cannot be read leaves the default configuration untouched.
    QFile certificate(QStringLiteral(":/misc/isrgrootx1.pem"));
    if (certificate.open(QIODevice::ReadOnly)) {
        const QSslCertificate authority(&certificate, QSsl::Pem);
        if (!authority.isNull()) {
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.addCaCertificate(authority);
            // The default applies to connections set up after this point, so it has to be in place
            // before the first one.
            QSslConfiguration::setDefaultConfiguration(configuration);
        }
    }
}

// The order matters: sound is stopped before the devices that play it are shut down, and the
// content file store goes last.
TProgramStartup::~TProgramStartup()
{
    // startupRun() has normally removed the filter already; this covers an object that is
    // destroyed without having run.
    if (mFilterInstalled)
        qApp->removeEventFilter(this);
    TAdminManager::destroyInstance();
    TAudioSystem::instance()->stopAll();
    THarData::instance().clear();
    TButtonImageTable::destroyInstance();
    // The background MIDI start must be over before the MIDI system goes.
    (void)TAudioSystem::instance()->waitForMidiSystemStart();
    TMidiSystem::shutdown();
    // The audio system outlives the wave devices: it must not keep the ones that go.
    if (TAudioSystem::instance()->waveSystem() == TWaveSystem::instance())
        TAudioSystem::instance()->setWaveSystem(nullptr);
    TWaveSystem::shutdown();
    THelpSystem::destroyInstance();
    Ti18nSystem::deleteInstance();
    endContentFileStore();
}

void TProgramStartup::endContentFileStore()
{
    if (TContentFileStore *store = TContentFileStore::global()) {
        // Unregistered before it is deleted, so that nothing can reach a half-destroyed store
        // through global().
        TContentFileStore::setGlobal(nullptr);
        delete store;
    }
}

// The splash comes first, then the progress receiver if it is a widget. A null result means there
// is no window to attach a message to, and stepError() then writes to the log.
QWidget *TProgramStartup::messageParent() const
{
    if (splash)
        return splash;
    return qobject_cast<QWidget *>(progressReceiver.data());
}

void TProgramStartup::processPendingEvents() const
{
    QCoreApplication::processEvents(paintOnly);
}

// Runs the start-up steps under the splash and returns whether they succeeded. The clean-up after
// them is reached in every case, since exceptions are caught here.
bool TProgramStartup::startupRun()
{
    TProgramSettings *settings = TProgramSettings::instance();
    TButtonImageTable::instance();
    // The table has to be built before messageColour can be taken from it.
    TSkinning::buildColorTable(settings->mAppNum);
    messageColour = TSkinning::color(17);

    qCDebug(lcProgramStartup) << "Cache dir:" << TProgramSettings::cacheDir();
    qCDebug(lcProgramStartup) << "User data dir:" << TProgramSettings::userDataDir();
    qCDebug(lcProgramStartup) << "User INI file:" << TProgramSettings::userIniFile();
    qCDebug(lcProgramStartup) << "System data dir:" << settings->systemDataDir();
    qCDebug(lcProgramStartup) << "System INI file:" << settings->systemIniFile();
    // An unset variable reads as 0, so the directory is logged unless USE_FBSERVER holds a number
    // other than zero.
    if (qEnvironmentVariableIntValue("USE_FBSERVER") == 0)
        qCDebug(lcProgramStartup) << "Firebird install dir:" << qEnvironmentVariable("FIREBIRD");

    splash = new QSplashScreen(splashPixmap());
    splash->show();
    splash->activateWindow();
    splash->raise();
    // The event loop is not free during the steps, so the splash is painted only when events are
    // processed explicitly, here and after each message.
    processPendingEvents();

    bool ok = false;
    // currentStep still holds the step that was running when the exception was thrown, which is
    // all the message can say about it.
    try {
        ok = runStartupSteps(splash);
    } catch (...) {
        IMessageRoutines::showErrorBox(splash, tr("Data load exception"),
                                       tr("An exception has occurred during step '%1'.").arg(currentStep),
                                       TTaskResult(), true);
        ok = false;
    }

    splash->finish(nullptr);
    splash->deleteLater();
    // From here messageParent() and showMessage() must no longer use the splash, which is only
    // waiting for its deletion.
    splash = nullptr;
    processPendingEvents();

    // Start-up is over, so later file-open events are no longer intercepted by this object.
    if (mFilterInstalled) {
        qApp->removeEventFilter(this);
        mFilterInstalled = false;
    }
    // Checked after the steps because the token may have arrived during them. A launch with a
    // token overrides the stored choice and selects the cloud database.
    if (launchedWithToken)
        settings->mDatabaseCloud = true;
    return ok;
}

QPixmap TProgramStartup::splashPixmap()
{
    return programSplashPixmap();
}

// Each message goes to one place only: the splash during start-up, the progress form during a
// content load, otherwise the log.
void TProgramStartup::showMessage(const QString &text)
{
    if (splash) {
        splash->showMessage(text, Qt::AlignLeft | Qt::AlignBottom, messageColour);
        processPendingEvents();
    } else if (auto *form = qobject_cast<TProgressForm *>(progressReceiver.data())) {
        form->setProgressMessage(text);
    } else {
        qCDebug(lcProgramStartup).noquote() << text;
    }
}

void TProgramStartup::stepError(const TTaskResult &result)
{
    const QString text = tr("A problem has occurred during step '%1'.").arg(currentStep);
    if (QWidget *parent = messageParent()) {
        IMessageRoutines::showErrorBox(parent, currentStep, text, result, true);
        return;
    }
    qCDebug(lcProgramStartup).noquote() << text << result.fullMessage();
}

// The result parameter stays unnamed and unset, because the user has already been told by the
// message box here.
bool TProgramStartup::checkMediaFeaturePack(QWidget *parent, TTaskResult &)
{
    if (TMediaFoundationSystem::isAvailable())
        return true;
    const QString text =
        tr("The Windows Media Feature Pack must be installed in order to use %1 on this edition of Windows.\n\n"
           "Please visit <a href=\"%2\">Koldar Software Support</a> for assistance.")
            .arg(TProgramSettings::instance()->appName(), supportPageUrl());
    IMessageRoutines::errorBox(parent, tr("Media Feature Pack not installed"), text, true);
    return false;
}

void TProgramStartup::parseCommandLine()
{
    TProgramSettings *settings = TProgramSettings::instance();
    TProgramCommandLine commandLine;
    commandLine.process(*qApp, settings->appName());
    // Copied only when a token was found, so a command line without a URL does not erase one that
    // a file-open event delivered earlier.
    if (commandLine.launchedWithToken) {
        launchedWithToken = true;
        launchToken = commandLine.launchToken;
        launchHost = commandLine.launchHost;
    }
    settings->mSimulatedDpi = commandLine.simulatedDpi;
    settings->mSimulatedHighContrast = commandLine.simulatedHighContrast;
    if (commandLine.simulatedDpi > 0)
        setSimulatedDpi(commandLine.simulatedDpi);
    // Before the first chord symbol is measured: the chord fonts take the factor once.
    setChordFontDpi(commandLine.simulatedDpi);
    if (commandLine.simulatedHighContrast)
        setHighContrastForced(true);
}

bool TProgramStartup::checkLaunchUrl(const QUrl &url)
{
    // Works on a temporary object, so a URL that is refused leaves the launch members alone. An
    // accepted one replaces any launch URL taken before it.
    TProgramCommandLine commandLine;
    if (!commandLine.checkLaunchUrl(url, TProgramSettings::instance()->appName()))
        return false;
    launchedWithToken = true;
    launchToken = commandLine.launchToken;
    launchHost = commandLine.launchHost;
    return true;
}

// Decides whether the token may go to the host the URL names. Recognising a URL in
// checkLaunchUrl() looks only at its scheme and token, so any host can get that far; this compares
// it with the configured service addresses.
bool TProgramStartup::isLaunchHostAllowed() const
{
    const QUrl launch(launchHost);
    // Text before an "@" can make an address look like a different host, so a URL that carries
    // user information is refused outright.
    if (!launch.isValid() || !launch.userInfo().isEmpty()) {
        qCWarning(lcProgramStartup) << "Ignoring a launch URL that is not valid or carries user information";
        return false;
    }
    QStringList endpoints = TCloudTransportSettings::current().cloud.serviceEndpoints;
    // The host the start-up itself is set to use counts as a service address too, when there is
    // one.
    if (!startCloudHost.isEmpty())
        endpoints.append(startCloudHost);
    for (const QString &endpoint : std::as_const(endpoints)) {
        if (sameEndpoint(launch, QUrl(endpoint)))
            return true;
    }
    qCWarning(lcProgramStartup).noquote() << "Ignoring a launch URL for" << launch.host()
                                          << "which is not one of the program's service addresses";
    return false;
}

bool TProgramStartup::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested first, which is what makes the cast to QFileOpenEvent valid. Only
    // the host is logged, since the query holds the token.
    if (event->type() == QEvent::FileOpen && watched == qApp) {
        const QUrl url = static_cast<QFileOpenEvent *>(event)->url();
        qCDebug(lcProgramStartup) << "## Should open" << url.host();
        // True consumes the event. A URL that is not a launch URL falls through to the base class.
        if (checkLaunchUrl(url))
            return true;
    }
    return TProgramStartupBase::eventFilter(watched, event);
}

bool TProgramStartup::loadFonts(TTaskResult &result)
{
    for (const char *file : fontFiles) {
        // "fonts:" is a Qt search path prefix; absoluteFilePath() turns it into the real path,
        // which the error message can then show.
        const QString path = QFileInfo(QStringLiteral("fonts:%1").arg(QLatin1String(file))).absoluteFilePath();
        if (QFontDatabase::addApplicationFont(path) < 0) {
            result.setError(tr("Unable to load font %1").arg(path), TErrorTypeNS::etGeneralError);
            return false;
        }
    }

    const TProgramSettings *settings = TProgramSettings::instance();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // 96 stands in when there is no primary screen.
    const qreal screenDpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    QFont font = QGuiApplication::font();
    font.setFamily(QStringLiteral("Roboto"));
    font.setStyleStrategy(QFont::PreferAntialias);
    // Points are scaled by the real screen's DPI, so the size must be raised by the ratio of
    // simulated to real: simulating 144 on a 96 DPI screen gives 9 * 144 / 96 = 13.5 points.
    if (settings->mSimulatedDpi > 0)
        font.setPointSizeF(9.0 * settings->mSimulatedDpi / screenDpi);
    else
        font.setPointSizeF(9.0);
    QGuiApplication::setFont(font);

    // Substitutions take effect only where the requested family is not installed.
    QFont::insertSubstitution(QStringLiteral("Open Sans"), QStringLiteral("Roboto"));
    QFont::insertSubstitution(QStringLiteral("Open Sans Light"), QStringLiteral("Roboto Light"));
    QFont::insertSubstitution(QStringLiteral("Sans-Serif"), QStringLiteral("Roboto"));
    QFont::insertSubstitution(QStringLiteral("Cursive"), QStringLiteral("Brush Script MT"));
    QFont::insertSubstitution(QStringLiteral("Serif"), QStringLiteral("Times New Roman"));
    QFont::insertSubstitution(QStringLiteral("Monospace"), QStringLiteral("Courier New"));

    const QString sample = QStringLiteral("Interval Recognition");
    qCDebug(lcProgramStartup) << "Default font" << font << font.pointSizeF() << "pt"
                              << QFontMetrics(font).size(0, sample);
    const qreal dpi = settings->mSimulatedDpi > 0 ? settings->mSimulatedDpi : screenDpi;
    // This font is not kept; it is made to log how the heading family resolves. Its size is 56/3
    // pixels at 96 DPI, rounded to 19, and 28 at 144 DPI.
    QFont heading(QStringLiteral("Cabin SemiBold"));
    heading.setWeight(QFont::Weight(600));
    heading.setPixelSize(qRound(dpi / 96.0 * 56.0 / 3.0));
    qCDebug(lcProgramStartup) << "Heading1 font" << heading << heading.pixelSize() << "px"
                              << "match" << heading.exactMatch() << QFontMetrics(heading).size(0, sample);
    return true;
}

void TProgramStartup::setLanguage()
{
    TProgramSettings *settings = TProgramSettings::instance();
    setStep(tr("Set Language"));
    Ti18nSystem::instance()->changeLanguage(settings->mLangCurrent, true, settings->appName());
    logStepTime();
}

// On failure it returns before logStepTime(), so a step that failed has no time in the log;
// loadAdminManager() does the same.
bool TProgramStartup::loadLanguageSupport(const QSqlDatabase &database, TTaskResult &result)
{
    setStep(tr("Loading Language Support"));
    if (!Ti18nSystem::instance()->readAppLanguages(result, database, TProgramSettings::instance()->appNum()))
        return false;
    logStepTime();
    return true;
}

bool TProgramStartup::loadAdminManager(const QSqlDatabase &database, TTaskResult &result)
{
    setStep(tr("Loading Admin Manager"));
    TAdminManager *manager = TAdminManager::instance();
    if (!manager->readDB(result, database, TProgramSettings::instance()->appNum()))
        return false;
    logStepTime(manager->count());
    return true;
}

// Only begins the start, which goes on in the background, so success here says nothing about the
// devices. midiSystemResult() collects the outcome later.
bool TProgramStartup::startMidiSystem(TTaskResult &)
{
    TAudioSystem::instance()->startMidiSystem();
    return true;
}

bool TProgramStartup::midiSystemResult(TTaskResult &result)
{
    // Blocks until the background start is over. No outcome counts as success and leaves the
    // result untouched; otherwise the outcome is copied, errors included.
    const std::optional<TTaskResult> outcome = TAudioSystem::instance()->waitForMidiSystemStart();
    if (!outcome)
        return true;
    result = *outcome;
    return result.isOk();
}

// Loads everything that depends on the signed-in user and sets up the content file store. Call it
// after login, when the session has its databases.
bool TProgramStartup::doStartupPostLoginLoad(TAppSession &session, QWidget *parent)
{
    TProgramSettings *settings = TProgramSettings::instance();
    const QSqlDatabase mainDatabase = session.database();
    const QSqlDatabase localDatabase = session.localDatabase();
    // Content is read from the local database when one is open, while the file store below always
    // works on the main one.
    const QSqlDatabase &contentDatabase = localDatabase.isOpen() ? localDatabase : mainDatabase;
    // Done before any content is loaded, so that everything random from here on follows the
    // launch's seed.
    if (settings->mLtiSession && settings->mLtiLaunch.randomSeed())
        TRandom::seed(*settings->mLtiLaunch.randomSeed());

    bool ok = false;
    try {
        TLongRunningTask task(parent, tr("Signing in: loading your school's content"), true, 500);
        progressReceiver = TLongRunningTask::sharedForm();
        stepTimer.start();

        // Three cases: no LTI session loads no LTI tasks, a user with access level 3 gets them all
        // the time, and for other users the launch decides. Only this last case records the
        // resource link.
        if (!settings->mLtiSession) {
            loadLtiTasks = false;
        } else if (session.userHasAccess(TUserAccessLevel(3))) {
            loadLtiTasks = true;
        } else {
            loadLtiTasks = settings->mLtiLaunch.resourceTask();
            ltiResourceLinkId = settings->mLtiLaunch.resourceLinkId();
        }

        ok = loadContentA(contentDatabase);
        // Runs even if the first part failed, and its own failure only costs some functions: it
        // shows a message but does not change the result.
        if (session.userHasAccess(TUserAccessLevel(3))) {
            setStep(tr("Loading browser content"));
            TTaskResult result;
            if (!settings->loadBrowserContent(result, parent))
                IMessageRoutines::showErrorBox(
                    parent, tr("Data load exception"),
                    tr("Browser content data could not be loaded. Some functions will be unavailable."), result, false);
            logStepTime();
        }
        // The second part builds on the first, so it is skipped when that failed.
        if (ok)
            ok = loadContentB(session, mainDatabase, contentDatabase);

        // The new store is registered before the old one is deleted, so global() never refers to a
        // deleted store. This happens even when loading content failed.
        TContentFileStore *previous = TContentFileStore::global();
        TContentFileStore *store = nullptr;
        if (settings->mDatabaseCloud) {
            // Library media download from the addresses the service's start response named.
            TContentFileSettings::current().setDownloadUrls(settings->mMediaDownloadUrls);
            store = new TCloudContentFileStore(mainDatabase, true, 30000);
        }
        else
            store = new TLocalHybridContentFileStore(mainDatabase, 30000);
        TContentFileStore::setGlobal(store);
        delete previous;
        // Cleared before the task that owns the progress display goes out of scope, and in the
        // handler as well, so that no later message is sent to it.
        progressReceiver = nullptr;
    } catch (...) {
        progressReceiver = nullptr;
        IMessageRoutines::showErrorBox(parent, tr("Data load exception"),
                                       tr("An exception has occurred during step '%1'.").arg(currentStep),
                                       TTaskResult(), true);
        return false;
    }
    return ok;
}

// Repeats only the second part of the content load, without touching the random seed, the LTI
// choices or the file store. Progress appears in the receiver if it is a TProgressForm; otherwise
// the messages go to the log.
bool TProgramStartup::reloadContent(TAppSession &session, QObject *receiver)
{
    const QSqlDatabase mainDatabase = session.database();
    const QSqlDatabase localDatabase = session.localDatabase();
    try {
        progressReceiver = receiver;
        stepTimer.start();
        // Chooses the content database by the same rule as doStartupPostLoginLoad(), so a reload
        // reads from the same place.
        const bool ok = loadContentB(session, mainDatabase, localDatabase.isOpen() ? localDatabase : mainDatabase);
        progressReceiver = nullptr;
        return ok;
    } catch (...) {
        progressReceiver = nullptr;
        IMessageRoutines::showErrorBox(nullptr, tr("Data load exception"),
                                       tr("An exception has occurred during step '%1'.").arg(currentStep),
                                       TTaskResult(), true);
        return false;
    }
}

// Every list that holds translated texts needs its call here, or it keeps the old language until
// it is loaded again. The topic manager is the one that may not exist yet.
void TProgramStartup::retranslateLoadedContent(TAppSession &session)
{
    Ti18nSystem::instance()->retranslate();
    if (const QSharedPointer<TTopicManager> topics = session.topicManager())
        topics->retranslate();
    TAdminManager::instance()->retranslateMenu();
    TMidiDrumList::instance().retranslate();
    TMidiInstrumentList::instance().retranslate();
    TTimeSigData::retranslate();
    TChordData::instance()->retranslate();
    TScaleData::instance()->retranslate();
    TTermData::instance()->retranslate();
    TConceptData::instance()->retranslate();
    TInstrumentData::instance().retranslate();
    TOrnamentData::instance().retranslate();
    TSymbolData::instance().retranslate();
    TLessonData::instance()->retranslate();
    TTimeZoneList::instance().retranslate();
    TComposerData::instance()->retranslate();
    TContentFileData::instance()->retranslate();
    TContentQuestionData::instance()->retranslate();
    THarData::instance().retranslate();
    TTonalityData::instance().retranslate();
    reportTypes.retranslate();
}

QString TProgramStartup::supportPageUrl()
{
    return TProgramBuildSettings::current().supportPageUrl;
}

QString TProgramStartup::cloudDownloadPage()
{
    // resolved() replaces whatever follows the last slash of the base path: "/a/" leads to
    // "/a/cloudsupport/download/", but "/a" leads to "/cloudsupport/download/".
    return QUrl(TProgramBuildSettings::current().cloudSupportBase())
        .resolved(QUrl(QStringLiteral("cloudsupport/download/")))
        .toString();
}

QString TProgramStartup::schoolDownloadPage(const QString &schoolCode)
{
    QUrl url(cloudDownloadPage());
    QUrlQuery query;
    // QUrlQuery encodes the separators, so a "&" in the code cannot begin another query item.
    query.addQueryItem(QStringLiteral("schoolcode"), schoolCode);
    url.setQuery(query);
    return url.toString();
}

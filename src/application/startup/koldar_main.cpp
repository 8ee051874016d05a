#include "application/startup/koldar_main.h"

#include "application/course_runner/course_runner.h"
#include "application/program_identity.h"
#include "application/runners/lesson_runner.h"
#include "application/runners/practise_runner.h"
#include "application/course_runner/test_runner.h"
#include "application/settings/program_settings.h"
#include "application/splash_image.h"
#include "application/setup/setup_wizard.h"
#include "application/startup/koldar_main_log_p.h"
#include "application/startup/return_url.h"
#include "application/startup/unmodified_icon_style.h"
#include "content/users/user.h"
#include "core/termination_signals.h"
#include "forms/admin/settings/database_settings_hook.h"
#include "forms/lesson_viewer_modal.h"
#include "forms/main/main_pages.h"
#include "sound/audio/audio_activation_charm.h"
#include "sound/audio/audio_system.h"
#include "widget/admin/admin_form.h"
#include "widget/chord/chord_fonts.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/wheel_focus_guard.h"
#include "widget/message/scripted_answers.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"
#include "widget/skin/skinning.h"
#include "widget/sound/tool_window.h"
#include "widget/stylesheet/stylesheet_loader.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyleFactory>

namespace {

TKoldarMain::TSingleShot &singleShotHook()
{
    static TKoldarMain::TSingleShot hook;
    return hook;
}

TKoldarMain::TScreenHeight &screenHeightHook()
{
    static TKoldarMain::TScreenHeight hook;
    return hook;
}

} // namespace

TKoldarMain::TKoldarMain(const TProgramIdentity *identity)
    : QMainWindow(nullptr)
    , IMessageRoutines(this)
    , mIdentity(identity)
    , mSession(true, nullptr)
{
    stylesheetLoader = new TStylesheetLoader(
        mIdentity->productKey.isEmpty() ? applicationName(mIdentity->appNum).toLower() : mIdentity->productKey, this);
    setObjectName(QStringLiteral("koldarMain"));

    QApplication::setStyle(new TUnmodifiedIconStyle(QStyleFactory::create(QStringLiteral("fusion"))));
    // A wheel over a value the user did not pick scrolls the page instead of changing it.
    TWheelFocusGuard::install(QCoreApplication::instance());

    if (!mIdentity->supportMessage.isEmpty())
        IMessageRoutines::setSupportText(mIdentity->supportMessage);
    IMessageRoutines::setDetailsAsInformativeText(mIdentity->detailsAsInformativeText);

    qCDebug(lcKoldarMain) << "Running on Qt" << qVersion();

    auto *bar = new QStatusBar(this);
    setStatusBar(bar);
    bar->setStyleSheet(QStringLiteral("color:rgb(85, 85, 85)"));
    // A program that plays no sound says so here, once, where it interrupts nothing. The
    // status line leaves the notice alone (it is kept beside the line's messages); a passing
    // message (where an export went, a changed password) takes its place while it shows, and
    // the notice comes back after it.
    soundNoticeLabel = new QLabel(bar);
    soundNoticeLabel->setObjectName(QStringLiteral("soundNotice"));
    soundNoticeLabel->setTextFormat(Qt::PlainText);
    soundNoticeLabel->setWordWrap(true);
    soundNoticeLabel->hide();
    bar->addPermanentWidget(soundNoticeLabel, 1);
    const auto placeSoundNotice = [this, bar] {
        soundNoticeLabel->setVisible(!soundNoticeLabel->text().isEmpty() && bar->currentMessage().isEmpty());
    };
    const auto showSoundNotice = [this, placeSoundNotice](const QString &text) {
        soundNoticeLabel->setText(text);
        soundNoticeLabel->setToolTip(text);
        placeSoundNotice();
    };
    connect(TAudioSystem::instance(), &TAudioSystem::soundNotice, this, showSoundNotice);
    connect(bar, &QStatusBar::messageChanged, soundNoticeLabel, placeSoundNotice);
    // Told before this window was made (a set-up before it), it is shown all the same.
    showSoundNotice(TAudioSystem::instance()->midiOutputProblem());
    statusLabel = new QLabel(bar);
    // It shows the user's name as entered.
    statusLabel->setTextFormat(Qt::PlainText);
    bar->addPermanentWidget(statusLabel, 0);

    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(mIdentity->appNum, mIdentity->appName);
    // The product name also names the program in the User-Agent of its requests.
    QCoreApplication::setApplicationName(settings->appName());
    setWindowTitle(settings->appName());

    if (mIdentity->appNum == 1) {
        mStartup.loadDrumStyles = false;
        mStartup.loadOrnaments = false;
        mStartup.loadSolfege = false;
    }

    setProperty("mobile", false);
    programPicturesSet(mIdentity->splashName, mIdentity->aboutPictureName);
    if (!mIdentity->windowIconName.isEmpty()) {
        // Every window of the program, dialogs included, shows the product's icon.
        const QIcon icon(QStringLiteral(":/images/%1.png").arg(mIdentity->windowIconName));
        QApplication::setWindowIcon(icon);
        setWindowIcon(icon);
    }
    TSkinning::setImageSuffix(mIdentity->imageSuffix);
    TProgressForm::setAnimationName(mIdentity->animationSuffix);

    connect(&mSession, &TAppSession::currentClassChanged, this, &TKoldarMain::currentClassChanged);
    connect(&mSession, &TAppSession::currentUserChanged, this, &TKoldarMain::currentUserChanged);
    // The connection form, stacked over the window, hands its new connection back here.
    TDatabaseSettingsHook::install(this, [this](const TProgramSettings &settings, QWidget *parent) {
        return changeDatabaseSettings(settings, parent);
    });

    // A style sheet given on the command line replaces the built-in one: a file URL by
    // its local file, anything else as the text itself.
    QString source = QStringLiteral(":/styles/common_main.scss");
    const QString given = qApp->styleSheet();
    if (!given.isEmpty()) {
        const QUrl url(given, QUrl::StrictMode);
        source = url.isValid() && url.isLocalFile() ? url.toLocalFile() : given;
    }
    stylesheetLoader->setSource(source);

    connect(TTerminationSignals::instance(), &TTerminationSignals::terminationRequested, this,
            &TKoldarMain::closeForSignal);
    startSingleShot(10, [this] { initialiseStartup(); });
}

TKoldarMain::~TKoldarMain()
{
    TDatabaseSettingsHook::remove(this);
    if (mPractiseRunner || mLessonRunner)
        practiseFinished();
    if (mTestRunner)
        testFinished();
    if (mCourseRunner)
        courseFinished();
    TProgramSettings::deleteInstance();
}

void TKoldarMain::setSingleShot(TSingleShot singleShot)
{
    singleShotHook() = std::move(singleShot);
}

void TKoldarMain::setScreenHeight(TScreenHeight screenHeight)
{
    screenHeightHook() = std::move(screenHeight);
}

void TKoldarMain::startSingleShot(int msec, std::function<void()> call)
{
    if (singleShotHook())
        singleShotHook()(msec, this, std::move(call));
    else
        QTimer::singleShot(msec, this, std::move(call));
}

void TKoldarMain::initialiseStartup()
{
    if (!mStartup.startupRun()) {
        QCoreApplication::exit(EXIT_FAILURE);
        return;
    }
    // The start-up opened the local database: the embedded engine has put in its handlers of
    // SIGTERM and SIGINT, which end nothing, and these replace them.
    TTerminationSignals::instance()->install();
    QMetaObject::invokeMethod(this, &TKoldarMain::initialiseMain, Qt::QueuedConnection);
}

void TKoldarMain::closeForSignal(int signalNumber)
{
    qCInfo(lcKoldarMain) << "Closing on signal" << signalNumber;
    // Nobody may be there to answer: nothing is asked and no closing page waits for a click.
    // The window closes, every event loop ends (those of the dialogs and boxes open now
    // among them), and the runners end with the window, as at any end of the program.
    closing = true;
    close();
    QCoreApplication::exit(EXIT_SUCCESS);
}

void TKoldarMain::initialiseMain()
{
    mSession.resetDatabases();

    const TProgramSettings *settings = TProgramSettings::instance();
    if (settings->mSimulatedDpi > 0) {
        setSimulatedDpi(settings->mSimulatedDpi);
        stylesheetLoader->setDpi(settings->mSimulatedDpi);
    }
    setChordFontDpi(settings->mSimulatedDpi);
    if (settings->mSimulatedHighContrast)
        stylesheetLoader->setHighContrast(true);

    // No page built on the way may end the program by closing.
    QApplication::setQuitOnLastWindowClosed(false);

    auto *pages = new TMainPages(&mSession, mIdentity->logoName, mIdentity->wordmarkName, this);
    connect(pages, &TMainPages::showAdmin, this, &TKoldarMain::adminFormShow);
    connect(pages, &TMainPages::showAdminForm, this, &TKoldarMain::adminFormShowForm);
    connect(pages, &TMainPages::showCopyright, this, &TKoldarMain::showCopyright);
    setCentralWidget(pages);
    // The forms that pages open themselves (the question selection, the level editor, the
    // topics) show as windows over the page stack, not as windows of their own.
    mSession.setFormParent(pages);
    pages->installEventFilter(this);
    if (!settings->isAdminApp())
        pages->showPage(61);

    new TAudioActivationCharm(this);
    if (layout())
        layout()->update();
    QApplication::setQuitOnLastWindowClosed(true);

    if (settings->isAdminApp()) {
        scheduleDelayedStartup();
    } else {
        showMaximized();
    }
}

void TKoldarMain::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    scheduleDelayedStartup();
}

bool TKoldarMain::eventFilter(QObject *watched, QEvent *event)
{
    // The pages cover the whole window: their first paint is the window's.
    if (event->type() == QEvent::Paint && watched == centralWidget())
        scheduleDelayedStartup();
    return QMainWindow::eventFilter(watched, event);
}

void TKoldarMain::scheduleDelayedStartup()
{
    if (delayedStartScheduled)
        return;
    delayedStartScheduled = true;
    startSingleShot(10, [this] { delayedStartup(); });
}

void TKoldarMain::delayedStartup()
{
    qCDebug(lcKoldarMain) << "delayedStartup";
    // Signed out, the window shows no page and no toolbar button behind the set-up wizard
    // and the login dialog, as after a logout.
    showNoUser();
    TProgramSettings *settings = TProgramSettings::instance();
    if (!settings->mProgramRunOnce && !settings->isAdminApp()) {
        // The wizard goes as soon as it closes: its handles of the start-up's connection must
        // not outlive it into the sign-in, which replaces that connection.
        TScriptedAnswers::runDialog({QStringLiteral("TSetupWizard"), QString(), QString(), QString()}, [this] {
            TSetupWizard wizard(&mSession, this);
            return wizard.exec();
        });
    }

    TAudioSystem *audio = TAudioSystem::instance();
    audio->openMidiDevices(this);
    qCDebug(lcKoldarMain) << "MIDI devices opened";
    const QByteArray startSound = settings->getStartSound();
    if (!startSound.isEmpty())
        audio->playBlob(startSound, nullptr, false, 1.0f);

    const bool signedIn = login(this, true);
    Q_EMIT loginFinished(signedIn);
    if (!signedIn) {
        close();
        return;
    }
    if (settings->isAdminApp())
        showMaximized();

    welcomeOnce();
    if (settings->mLtiSession)
        startLtiLaunch();
}

void TKoldarMain::welcomeOnce()
{
    const QSharedPointer<TUser> user = mSession.currentUser();
    if (!user || !user->showFirstLoginScreen)
        return;
    user->showFirstLoginScreen = false;
    TTaskResult result;
    if (!TUser::updateUserShowFirstLogin(result, user->userNum, false, mSession.database()))
        qCWarning(lcKoldarMain) << "Storing the first-login flag failed:" << result.message();
    // Staff are welcomed to the pages they set up, students to their work.
    const bool staff = !mSession.isStudentLoggedIn();
    TScriptedAnswers::runDialog({QStringLiteral("TLessonViewerModal"), tr("Welcome"),
                                 TLessonViewerModal::welcomeUrl(TProgramSettings::instance()->appNum(), staff), QString()},
                                [this, staff] {
                                    TLessonViewerModal::showWelcome(this, staff);
                                    return 0;
                                });
}

bool TKoldarMain::confirmClose()
{
    if (!loggedIn || closing)
        return true;
    // The pages are not interactive while an activity or a form is in front.
    TMainPages *pages = mainPages();
    if (pages && !pages->pageStack()->isEnabled()) {
        if (!askYesNoBox(this, tr("Close"), tr("Are you sure that you want to close the application?"),
                         QMessageBox::No))
            return false;
    }
    if (pages && !pages->canLeavePage())
        return false;
    if (mTestRunner && !mTestRunner->closeRequested())
        return false;
    if (mCourseRunner && !mCourseRunner->closeRequested())
        return false;
    TScriptedAnswers::runDialog({QStringLiteral("TLessonViewerModal"), tr("Closing"), QString(), QString()}, [this] {
        TLessonViewerModal::showClosingPage(this);
        return 0;
    });
    closing = true;

    const QByteArray sound = TProgramSettings::instance()->getClosingSound();
    if (!sound.isEmpty()) {
        int durationMs = 0;
        const QString error = TAudioSystem::instance()->playBlob(sound, &durationMs, false, 1.0f);
        if (error.isEmpty() && durationMs > 0) {
            startSingleShot(durationMs, [] { QCoreApplication::quit(); });
            return false;
        }
    }
    openLaunchReturnUrl(TProgramSettings::instance()->mLtiLaunch.returnUrl());
    return true;
}

void TKoldarMain::closeEvent(QCloseEvent *event)
{
    event->setAccepted(confirmClose());
}

void TKoldarMain::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        languageChanged();
    } else if (event->type() == QEvent::WindowStateChange) {
        const bool minimised = windowState().testFlag(Qt::WindowMinimized);
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *tool = qobject_cast<TToolWindow *>(widget))
                tool->setVisible(!minimised && tool->isShown());
        }
    }
    QMainWindow::changeEvent(event);
}

void TKoldarMain::showEvent(QShowEvent *event)
{
    if (!screenWatched) {
        screenWatched = true;
        checkScreenHeight();
        if (QWindow *handle = windowHandle())
            connect(handle, &QWindow::screenChanged, this, &TKoldarMain::checkScreenHeight);
    }
    QMainWindow::showEvent(event);
}

void TKoldarMain::checkScreenHeight()
{
    QScreen *window = screen();
    int height = 0;
    if (screenHeightHook())
        height = screenHeightHook()(this);
    else if (window)
        height = window->geometry().height();
    qCDebug(lcKoldarMain) << "Screen size:" << (window ? window->geometry().size() : QSize());
    qCDebug(lcKoldarMain) << "Window size:" << size();
    const bool squash = height < 1000;
    const QVariant current = property("vsquash");
    if (!current.isValid() || current.toBool() != squash) {
        setProperty("vsquash", squash);
        if (TMainPages *pages = mainPages())
            pages->repolishPractice();
    }
}

void TKoldarMain::resizeEvent(QResizeEvent *event)
{
    qCDebug(lcKoldarMain) << "Main window resized to" << event->size() << "spontaneous:" << event->spontaneous();
    if (!event->spontaneous() && screen()) {
        const QPoint screenCorner = screen()->availableGeometry().bottomRight();
        const QPoint windowCorner = geometry().bottomRight();
        if (windowCorner.x() > screenCorner.x() || windowCorner.y() > screenCorner.y())
            qCWarning(lcKoldarMain) << "** Main window resized beyond screen boundary";
    }
    QMainWindow::resizeEvent(event);
}

void TKoldarMain::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12 && event->modifiers() == Qt::ControlModifier) {
        const QString sheet = qApp->styleSheet();
        if (sheet.startsWith(QLatin1String("file:///"))) {
            qCDebug(lcKoldarMain) << "Reloading stylesheet";
            qApp->setStyleSheet(sheet);
        }
        return;
    }
    QMainWindow::keyPressEvent(event);
}

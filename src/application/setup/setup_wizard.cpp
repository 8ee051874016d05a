/*
 * Fills a first-run wizard from the program settings and the audio system, and saves the choices
 * on Finish. The constructor prepares the pages and removes those that do not apply; later
 * pageId() tells whether a page is still there, which is how accept() knows if a user must be
 * created. accept() writes the INI file, then the user, then the settings row, and stops at the
 * first failure, where fail() shows a box and rejects the wizard. Showing the window and changing
 * the language both fit its size to the remaining pages.
 */
#include "application/setup/setup_wizard.h"

#include "ui_setup_wizard.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "application/setup/setup_log_p.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "content/users/user_list.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_system.h"
#include "sound/wave/wave_system.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/widget_helpers.h"
#include "widget/message/message_routines.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>

#include <cmath>

namespace {

QString trWizard(const char *text)
{
    return QCoreApplication::translate("frmSetupWizard", text);
}

// CustomizeWindowHint turns off the default title bar buttons, and no close button is asked for,
// so the title bar offers none.
constexpr Qt::WindowFlags wizardFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint;

} // namespace

TSetupWizard::TSetupWizard(TAppSession *session, QWidget *parent)
    : QWizard(parent, wizardFlags)
    , mWindowFlagsHelper(this, wizardFlags)
    , ui(std::make_unique<Ui::frmSetupWizard>())
{
    TProgramSettings *settings = TProgramSettings::instance();
    // Without a session the connection stays invalid and the syllabus list null; saveSettings()
    // then uses an empty list of its own.
    if (session) {
        mConnection = session->database();
        mSyllabi = session->syllabi();
    }
    TMidiSystem::instance();
    // The device lists the audio system works with (the process-wide ones in the program).
    mWaveSystem = TAudioSystem::instance()->waveSystem();

    ui->setupUi(this);
    connect(this, &QWizard::currentIdChanged, this, &TSetupWizard::currentIdChanged);
    setOption(QWizard::NoCancelButton, true);
    setWindowTitle(trWizard("%1 Setup").arg(settings->appName()));
    setModal(true);

    ui->settingsLanguage->fillLanguages();
    ui->settingsLanguage->setLanguageCode(settings->mLangCurrent);

    showSoundDevices();

    ui->settingsNoteNames->showNameStyle(settings->mLangRhythm);
    ui->settingsNoteNames->setGermanNotation(settings->mLangGermanNotation);
    ui->settingsHarmony->setLabelling(settings->mLangChopro ? 1 : 0);
    // Connected after both pages show the stored values, so a signal sent while the language was
    // being set above cannot change the stored notation on display. Later language choices do
    // reach the note names.
    connect(ui->settingsLanguage, &TSettingsLanguage::setGermanNotation, ui->settingsNoteNames,
            &TSettingsNoteNames::setGermanNotation);

    // This user only fills the editor with starting values and is not the one saved: saveUser()
    // creates another and reads the editor into it.
    TUserPtr user = TUser::createNew(0, 1);
    user->loginName.clear();
    ui->editUser->setDatabase(mConnection);
    ui->editUser->showUser(user, false);

    setInstructionTexts();

    TTaskResult result;
    const qint64 users = TUserList::userCount(result, mConnection);
    // A first user is needed only while there is none. Taking the page out also switches off the
    // user steps in accept(), which looks for the page's id.
    if (users > 0)
        removePage(pageId(ui->wizardPageUser));
    // The user page may already be gone here; pageId() then gives -1, which matches no page, so
    // the second removal changes nothing.
    if (settings->isCloud()) {
        removePage(pageId(ui->wizardPageUser));
        removePage(pageId(ui->wizardPageLanguageTerminology));
    }

    qCDebug(lcSetupWizard) << "SetupWizard: Width:" << width() << "Height:" << height();
    TAudioSystem::instance()->openMidiDevices(this);
}

TSetupWizard::~TSetupWizard() = default;

// Shows the output devices and settles which one is used: a stored name wins, otherwise the
// system's default is taken and stored, and with neither the name stays empty. A default taken
// here sets mChanged, which makes accept() write the settings row.
void TSetupWizard::showSoundDevices()
{
    TProgramSettings *settings = TProgramSettings::instance();
    ui->settingsWaveOptions->showSettings();
    ui->settingsWaveOptions->setSoundChoicesVisible(false);
    // Without a wave system the page gets no device names and the stored devices stay as they are.
    if (!mWaveSystem)
        return;
    // Both lists are refreshed before names and default indexes are read, so that an index is
    // applied to the list it belongs to.
    mWaveSystem->refreshOutputs();
    mWaveSystem->refreshInputs();
    const QStringList outputs = mWaveSystem->outputDeviceNames();
    ui->settingsWaveOptions->setDeviceNames(outputs);

    // value() gives an empty string for an index outside the list, such as -1. With no stored
    // device either, neither branch below is taken.
    const QString defaultOutput = outputs.value(mWaveSystem->defaultOutputIndex());
    if (!settings->mWaveOutputDevice.isEmpty()) {
        ui->settingsWaveOptions->setDeviceName(settings->mWaveOutputDevice);
    } else if (!defaultOutput.isEmpty()) {
        settings->mWaveOutputDevice = defaultOutput;
        settings->mChanged = true;
        ui->settingsWaveOptions->setDeviceName(defaultOutput);
    }
    // The audio system keeps its own settings apart from the program's, so the name is copied to
    // both; otherwise playback settings and the device shown on the page could differ.
    settings->mCurrentWaveOutputDevice = settings->mWaveOutputDevice;
    TAudioSettings &audio = TAudioSystem::instance()->settings();
    audio.waveOutputDevice = settings->mWaveOutputDevice;
    audio.currentWaveOutputDevice = settings->mWaveOutputDevice;

    const QString defaultInput = mWaveSystem->inputDeviceNames().value(mWaveSystem->defaultInputIndex());
    // A stored microphone is kept. mMicInputDevice is set only together with a newly taken
    // default.
    if (settings->mDefaultMicInputDevice.isEmpty() && !defaultInput.isEmpty()) {
        settings->mDefaultMicInputDevice = defaultInput;
        settings->mChanged = true;
        settings->mMicInputDevice = settings->mDefaultMicInputDevice;
    }
}

// Looks the page up by its address among the ids still in the wizard. QWizard does not delete a
// page it removes, so the pointer in ui can be compared even after that.
int TSetupWizard::pageId(const QWizardPage *page) const
{
    const QList<int> ids = pageIds();
    for (const int id : ids) {
        if (QWizard::page(id) == page)
            return id;
    }
    return -1;
}

// Called by the constructor and again after a language change, so it works from the present state
// alone and can be repeated at will.
void TSetupWizard::setInstructionTexts()
{
    setWizardButtonTexts(this, nullptr, nullptr);
    const QString appName = TProgramSettings::instance()->appName();
    if (!ui->settingsWaveOptions->hasDevices()) {
        // The device list above says that there is none.
        ui->soundInstructions->setText(trWizard("Once a sound device is installed, it can be chosen in Settings, Sound."));
    } else {
        ui->soundInstructions->setText(
            trWizard("Musical questions and program sounds are played back using your sound device.  Choose the most "
                     "appropriate device and use the 'Test Speakers' button to check the playback."));
    }
    // One arg() call is enough for both places, since it replaces each occurrence of %1.
    ui->userInstructions->setText(
        trWizard("%1 requires you to enter a name and password when you enter the program.  Type in a User Name and "
                 "Password and choose a voice type.  You will be given SYSTEM ADMINISTRATOR access to %1.")
            .arg(appName));
}

void TSetupWizard::fitSize()
{
    QSize size(600, 0);
    const QList<int> ids = pageIds();
    for (const int id : ids) {
        QWizardPage *shown = page(id);
        // A page that has not been shown may not have laid out its contents yet, so this comes
        // before its size hints are read.
        activateLayouts(shown);
        size = size.expandedTo(shown->sizeHint()).expandedTo(shown->minimumSizeHint());
    }
    const double scale = dpiScaleForDevice(this);
    size += QSize(int(std::lround(20 * scale)), int(std::lround(140 * scale)));
    setMinimumSize(size);
    resize(size);
}

void TSetupWizard::currentIdChanged(int id)
{
    qCDebug(lcSetupWizard) << "SetupWizard.currentIdChanged:" << id;
    setWizardButtonTexts(this, nullptr, nullptr);
    // There may be no current page, which QWizard reports as id -1. The leading :: selects the
    // helper that takes a widget; without it the name would find QWidget's own member first.
    if (QWizardPage *shown = currentPage())
        ::focusNextChild(shown);
}

void TSetupWizard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && ui) {
        ui->retranslateUi(this);
        setWindowTitle(trWizard("%1 Setup").arg(TProgramSettings::instance()->appName()));
        // The generated code above renews only the form's own texts, so the embedded settings
        // widgets are told one by one.
        ui->settingsNoteNames->retranslate();
        ui->settingsHarmony->retranslate();
        ui->settingsWaveOptions->retranslate();
        ui->editUser->refreshChoices();
        setInstructionTexts();
        // Comes last, because the new texts can be longer or shorter than those the size was
        // measured with.
        fitSize();
    }
    QWizard::changeEvent(event);
}

// An ignored close event leaves the window open, for instance after Alt+F4.
void TSetupWizard::closeEvent(QCloseEvent *event)
{
    qCDebug(lcSetupWizard) << "Close Event";
    event->ignore();
}

void TSetupWizard::keyPressEvent(QKeyEvent *event)
{
    // QDialog answers a plain Escape with reject(), which would leave the wizard without Finish,
    // so the key is used up here.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QWizard::keyPressEvent(event);
}

void TSetupWizard::showEvent(QShowEvent *event)
{
    QWizard::showEvent(event);
    fitSize();
}

// Shows the box first and then ends the wizard as rejected. Callers must return right after it and
// not go on to QWizard::accept().
void TSetupWizard::fail(const QString &text)
{
    IMessageRoutines::errorBox(this, windowTitle(), text, true);
    reject();
}

void TSetupWizard::fail(const QString &text, const TTaskResult &result)
{
    IMessageRoutines::showErrorBox(this, windowTitle(), text, result, true);
    reject();
}

// Validation comes before any writing, so a refused user leaves nothing behind and the wizard
// open. The INI file goes before the database: when it cannot be written, no user has been added
// yet.
void TSetupWizard::accept()
{
    qCDebug(lcSetupWizard) << "Clicked Finish";
    TProgramSettings *settings = TProgramSettings::instance();
    const bool withUser = pageId(ui->wizardPageUser) >= 0;
    if (withUser) {
        const QString problem = ui->editUser->validateUser(TEditUser::SetFocusToProblem, int(TUserAccessLevel::SysAdmin));
        if (!problem.isEmpty()) {
            // Brings the user page to the front, so that the field given the focus by
            // validateUser() can be seen behind the message.
            if (currentPage() != ui->wizardPageUser)
                setCurrentId(pageId(ui->wizardPageUser));
            IMessageRoutines::errorBox(this, windowTitle(), problem);
            return;
        }
    }

    // Read before the flag is set, because afterwards a first run could no longer be told from a
    // repeated one.
    const bool ranBefore = settings->mProgramRunOnce;
    settings->mProgramRunOnce = true;
    if (!settings->writeINI()) {
        fail(trWizard("Sorry.  We couldn't save your settings due to a problem writing to your ini file.") + QLatin1Char('\n')
             + trWizard("Note that you need to be logged into your computer as an Administrator when you run %1 for the "
                        "first time.")
                   .arg(settings->appName()));
        return;
    }

    if (!settings->isCloud()) {
        if (withUser) {
            if (!saveUser())
                return;
        } else if (!ranBefore && settings->mSecurityLevel != 2) {
            // Without a user page, a first run still gets the same level that saveUser() sets. On
            // a repeated run the stored level is left alone.
            settings->mSecurityLevel = 2;
            settings->mChanged = true;
        }
        // A successful saveUser() sets mChanged too, so a new user is followed by this write, in a
        // transaction of its own.
        if (settings->mChanged && !saveSettings())
            return;
    }

    qCDebug(lcSetupWizard).noquote() << QStringLiteral("Width & Height when Finished: %1/%2").arg(width()).arg(height());
    QWizard::accept();
}

bool TSetupWizard::saveUser()
{
    TProgramSettings *settings = TProgramSettings::instance();
    TTaskResult result;
    TSqlTransaction transaction(mConnection);
    TUserPtr user = TUser::createNew(0, 1);
    ui->editUser->scrapeUser(user);
    // Set after the editor was read, so these values hold whatever scrapeUser() put into the user.
    user->access = TUserAccessLevel::SysAdmin;
    user->classNum = 1;
    if (!user->insertDB(result, mConnection)) {
        fail(trWizard("Sorry.  We couldn't save your user details due to a database problem."), result);
        return false;
    }
    if (!transaction.commit(result)) {
        fail(trWizard("Sorry.  We couldn't commit your user details due to a database problem."), result);
        return false;
    }
    // Changed only after the commit, so a failed insert leaves the level in memory as it was.
    settings->mSecurityLevel = 2;
    settings->mChanged = true;
    return true;
}

// The settings row and the syllabus terminology share one transaction, so the stored choice and
// the syllabi are committed together or not at all.
bool TSetupWizard::saveSettings()
{
    TProgramSettings *settings = TProgramSettings::instance();
    TTaskResult result;
    TSqlTransaction transaction(mConnection);
    if (!settings->writeDB(result, mConnection)) {
        fail(trWizard("Sorry.  We couldn't save your user program details due to a database problem."), result);
        return false;
    }
    // Gives the call a list to work on when there is no session; it is dropped again on return.
    TSyllabusList unlisted;
    TSyllabusList &syllabi = mSyllabi ? *mSyllabi : unlisted;
    if (!syllabi.changeSyllabiTerminology(result, mConnection, settings->mLangRhythm, settings->mLangChopro,
                                          TCadenceTerminologyNS::ct_uk,
                                          TCadenceTerminologyNS::TCadenceTerminology(settings->mLangCadence))) {
        fail(trWizard("Sorry.  We couldn't update your syllabus terminology due to a database problem."), result);
        return false;
    }
    if (!transaction.commit(result)) {
        fail(trWizard("Sorry.  We couldn't commit your user program details due to a database problem."), result);
        return false;
    }
    return true;
}

/*
 * Edits the school code and proxy of the cloud connection and passes a changed connection on when
 * the form closes. closeEvent calls applySettings, which copies the live TProgramSettings, lets
 * scrapeSettings fill the copy from the widgets and compares the two. If they differ, the change
 * found through TDatabaseSettingsHook receives the copy, and its result decides whether the form
 * closes. The widgets for local and remote databases remain in the form but are hidden and
 * disabled, so the cloud button stays the checked one.
 */
#include "forms/admin/settings/frm_admin_network.h"

#include "ui_frm_admin_network.h"

#include "application/settings/program_settings.h"
#include "forms/admin/settings/database_settings_hook.h"
#include "forms/admin/settings/settings_form_registration.h"
#include "forms/admin/settings/settings_forms_logging_p.h"
#include "widget/admin/admin_ids.h"
#include "widget/help/help_system.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QButtonGroup>

// The extern declarations in the header give these constants external linkage; without them a
// const at namespace scope would be visible in this file alone.
const QString networkDatabaseDefaultName = QStringLiteral("KOLDAR7");
const QString networkDatabaseDefaultLoginName = QStringLiteral("KOLDARSOFTWARE");

namespace {

// These are the ids of the buttons in mKinds, so checkedId() can be compared with them directly.
enum TConnectionKind { LocalKind = 0, CloudKind = 1, RemoteKind = 2 };

// Sign-in with names and passwords, the level of every cloud school.
constexpr int CloudSecurityLevel = 2;

// The form's constructor takes six arguments, so createAdmin of the base template cannot use the
// four-argument call and goes through TfrmAdminNetwork::create.
class TfrmAdminNetworkADMIN_NETWORK : public TSettingsFormRegistration<TfrmAdminNetwork>
{
public:
    TfrmAdminNetworkADMIN_NETWORK()
        : TSettingsFormRegistration(ADMIN_NETWORK, 5)
    {
    }
};

const TfrmAdminNetworkADMIN_NETWORK networkRegistration;

} // namespace

TAdminForm *TfrmAdminNetwork::create(int formId, qulonglong showPage, TAdminSession *session, QWidget *parent,
                                     int currentNum)
{
    // Supplies the window flags shared by the settings forms, which createAdmin does not pass.
    return new TfrmAdminNetwork(formId, showPage, session, parent, currentNum, settingsFormFlags);
}

TfrmAdminNetwork::TfrmAdminNetwork(int formId, qulonglong showPage, TAdminSession *session, QWidget *parent,
                                   int currentNum, Qt::WindowFlags flags)
    : TAdminForm(formId, session, parent, flags)
    , ui(std::make_unique<Ui::frmAdminNetwork>())
    , mKinds(new QButtonGroup(this))
{
    Q_UNUSED(showPage)
    Q_UNUSED(currentNum)
    setObjectName(QStringLiteral("frmAdminNetwork"));
    ui->setupUi(this);
    const TProgramSettings *settings = TProgramSettings::instance();
    ui->btnHelp->setVisible(settings->mShowHelp);
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(tr("Network Settings"));
    // The form has no separate accept step: its values are applied by closing it.
    ui->dialogButtons->hide();
    mKinds->addButton(ui->useLocalDatabase, LocalKind);
    mKinds->addButton(ui->useCloudDatabase, CloudKind);
    mKinds->addButton(ui->useRemoteDatabase, RemoteKind);
    connect(mKinds, &QButtonGroup::idClicked, this, &TfrmAdminNetwork::databaseType_clicked);
    ui->useLocalDatabase->hide();
    ui->lblLocalDesc->hide();
    ui->useRemoteDatabase->hide();
    ui->lblRemoteDesc->hide();
    ui->lblCloudDesc->hide();
    // removeTab takes the page out of the tab widget but does not delete it, so the later calls on
    // tabRemote remain valid.
    ui->tabWidgetRemoteCloud->removeTab(ui->tabWidgetRemoteCloud->indexOf(ui->tabRemote));
    ui->tabWidgetRemoteCloud->setCurrentWidget(ui->tabCloud);
    ui->tabRemote->setEnabled(false);
    ui->tabRemote->hide();
    ui->databaseName->setPlaceholderText(networkDatabaseDefaultName);
    ui->databaseLoginName->setPlaceholderText(networkDatabaseDefaultLoginName);
    ui->cloudUserCanChangeSettings->hide();
    ui->useLocalDatabase->setEnabled(false);
    ui->useRemoteDatabase->setEnabled(false);
    ui->useCloudDatabase->setChecked(true);
    ui->useCloudDatabase->setMinimumWidth(300);
    // School codes are upper case, however they are typed.
    connect(ui->cloudSchoolCode, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        // setText moves the cursor to the end, so its place is kept. A small x typed after AB in
        // ABCD gives ABxCD with the cursor at 3; without the restore it would jump to 5. setText
        // does not emit textEdited, so this handler does not call itself.
        const int cursor = ui->cloudSchoolCode->cursorPosition();
        ui->cloudSchoolCode->setText(upper);
        ui->cloudSchoolCode->setCursorPosition(cursor);
    });
    ui->cloudSchoolCode->setText(settings->mCloudSchool.toUpper());
    ui->cloudProxy->showSettings(settings->mProxy);
    // Checking the cloud button in code emits no idClicked, so the matching page has to be
    // selected by this call.
    databaseType_clicked();
}

TfrmAdminNetwork::~TfrmAdminNetwork() = default;

void TfrmAdminNetwork::retranslateUi()
{
    if (!ui)
        return;
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(tr("Network Settings"));
}

// Shows the page of the checked kind. Cloud and remote share one stacked page and differ in the
// tab, and an id of -1, with nothing checked, ends at the cloud tab.
void TfrmAdminNetwork::databaseType_clicked()
{
    const int kind = mKinds->checkedId();
    if (kind == LocalKind) {
        ui->stackedSettings->setCurrentWidget(ui->pageLocalSettings);
        return;
    }
    ui->stackedSettings->setCurrentWidget(ui->pageRemoteSettings);
    ui->tabWidgetRemoteCloud->setCurrentWidget(kind == RemoteKind ? ui->tabRemote : ui->tabCloud);
}

void TfrmAdminNetwork::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/admin/network.html"), QString());
}

// Fills the settings before it checks them, so they are changed even when it returns false.
// Callers must therefore pass a copy and not the live object.
bool TfrmAdminNetwork::scrapeSettings(TProgramSettings &settings)
{
    const int kind = mKinds->checkedId();
    settings.mDatabaseCloud = kind == CloudKind;
    settings.mDatabaseRemote = kind == RemoteKind;
    settings.mCloudUserCanChangeSettings = ui->cloudUserCanChangeSettings->isChecked();
    // Trimmed and upper-cased again, since spaces can be typed: " abc1 " is stored as "ABC1". A
    // code of spaces alone becomes empty and is refused below.
    settings.mCloudSchool = ui->cloudSchoolCode->text().trimmed().toUpper();
    ui->cloudProxy->scrapeSettings(settings.mProxy);
    if (settings.mDatabaseCloud)
        settings.mSecurityLevel = CloudSecurityLevel;
    if (settings.mCloudSchool.isEmpty()) {
        warning(tr("You must specify a school code for your cloud service!"));
        ui->cloudSchoolCode->setFocus();
        return false;
    }
    return ui->cloudProxy->validateSettings(*this);
}

// Returns false for invalid entries, a declined question or a failed change, and the form then
// stays open with what was typed.
bool TfrmAdminNetwork::applySettings()
{
    const TProgramSettings *live = TProgramSettings::instance();
    // The live settings must stay as they are while the user can still decline, and they are
    // needed for the comparison.
    TProgramSettings settings = *live;
    if (!scrapeSettings(settings))
        return false;
    // An unchanged connection lets the form close without a question or a new sign-in.
    if (settings.sameConnection(*live))
        return true;
    // The search starts at the parent and goes up its ancestors to the window that installed a
    // change.
    const TDatabaseSettingsHook::TChange change = TDatabaseSettingsHook::changeFor(parentWidget());
    if (!change) {
        error(tr("Internal error.  Unable to get main screen."));
        // True despite the error: with false, a changed connection could not be left by closing
        // the form.
        return true;
    }
    if (!askYesNo(tr("You have chosen a cloud database and will be asked to login.\n\nAre you ready to continue?"),
                  QMessageBox::Yes))
        return false;
    qCDebug(lcSettingsForms) << "applySettings: school" << settings.mCloudSchool;
    return change(settings, this);
}

void TfrmAdminNetwork::closeEvent(QCloseEvent *event)
{
    if (!applySettings()) {
        event->ignore();
        return;
    }
    TAdminForm::closeEvent(event);
}

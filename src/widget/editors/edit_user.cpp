/*
 * Shows a user record in a form and writes the edited values back into it. The form type decides
 * which widgets are hidden or disabled, and the loading and scraping code tests those states to
 * choose what it handles, so the type has to be set before a user is shown. A user must be shown
 * before the record is scraped or the field locks are applied, as both use what showing leaves
 * behind. While code fills the widgets, showingData is raised, so that the slots do not report
 * those changes as the user's.
 */
#include "widget/editors/edit_user.h"
#include "widget/editors/edit_user_logging_p.h"

#include "application/settings/program_settings.h"
#include "content/music/clef_type.h"
#include "content/music/interval.h"
#include "content/music/pitch_range.h"
#include "content/reference/instrument_data.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "widget/forms/dpi_scale.h"

#include "ui_edit_user.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include <cmath>

using namespace TNotationMouseModeNS;

namespace {

constexpr int WholeNote = 1;
constexpr int YarvelaApp = 1;
constexpr int ZentoriaApp = 2;
// The value of the blank instrument entry, used when several users differ.
constexpr int NoInstrument = -1;
constexpr int TreblePart = 0; // the treble staff: the top note
constexpr int BassPart = 1;  // the bass staff: the bottom note

// Gives the enumerator's name for the debug log, or a null pointer for a number that the enum does
// not have.
const char *accessKey(int level)
{
    return QMetaEnum::fromType<TUserAccessLevel>().valueToKey(level);
}

// Rounds to the nearest pixel: 240 at a scale of 1.25 gives 300.
int scaled(double pixels, const QWidget *widget)
{
    return int(std::lround(pixels * dpiScaleForWidget(widget)));
}

// Marks the user as modified on a real change alone, so scraping an untouched field does not make
// the record look edited.
void setUserField(TUser &user, QString &field, const QString &value)
{
    if (field != value) {
        field = value;
        user.setModified();
    }
}

// The same rule for flags, numbers and enum values. Field and value must have exactly the same
// type, or the template does not match.
template<typename T>
void setUserValue(TUser &user, T &field, const T &value)
{
    if (field != value) {
        field = value;
        user.setModified();
    }
}

} // namespace

TEditUser::TEditUser(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::formEditUser>())
{
    ui->setupUi(this);
    ui->leLoginName->setMinimumWidth(scaled(240, this));
    ui->voiceRange->setMinimumHeight(scaled(120, this));
    ui->btnChangePassword->setMaximumWidth(int(160 * dpiScaleForWidget(this)));
    for (QLineEdit *field : {static_cast<QLineEdit *>(ui->leCurPassword), static_cast<QLineEdit *>(ui->lePassword),
                             static_cast<QLineEdit *>(ui->lePassword2)})
        field->setEchoMode(QLineEdit::Password);

    // textEdited fires for typing but not for setText, so loading a user does not announce a new
    // name.
    connect(ui->leFirstName, &QLineEdit::textEdited, this, &TEditUser::name_textEdited);
    connect(ui->leLastName, &QLineEdit::textEdited, this, &TEditUser::name_textEdited);
    connect(ui->leLoginName, &QLineEdit::textEdited, this, &TEditUser::name_textEdited);
    // clicked, unlike toggled, is not sent when code checks a button, so setVoiceButtons does not
    // trigger voice_changed.
    for (QRadioButton *button : {ui->rbSoprano, ui->rbAlto, ui->rbTenor, ui->rbBass})
        connect(button, &QRadioButton::clicked, this, &TEditUser::voice_changed);
    connect(ui->btnChangePassword, &QPushButton::clicked, this, &TEditUser::changePasswordClicked);

    // Two single-note staves: the top note on the treble staff, the bottom on the bass staff.
    TNotation *range = ui->voiceRange;
    range->ZoomSet(72);
    range->MarginSet(0);
    range->Clear();
    range->timeSigDraw = false;
    range->barRestsDraw = false;
    range->MouseModeSet(EditingNotes, false);
    // The treble part is added first, in agreement with TreblePart 0 and BassPart 1, by which the
    // range methods look the staves up.
    TNotationPart *treble = range->PartAdd(-1);
    treble->ClefSet(TClefTypeNS::ctTreble);
    treble->editable = true;
    TNotationPart *bass = range->PartAdd(-1);
    bass->ClefSet(TClefTypeNS::ctBass);
    bass->editable = true;
    treble->MeasureAdd(-1);

    // From here on the slots take a change as the user's, unless a guard has raised the flag
    // again.
    showingData = false;
}

TEditUser::~TEditUser() = default;

bool TEditUser::isCloudSession() const
{
    return TProgramSettings::instance()->isCloud();
}

bool TEditUser::isLtiSession() const
{
    return TProgramSettings::instance()->mLtiSession;
}

void TEditUser::setDatabase(const QSqlDatabase &connection)
{
    // Filling the combos sends index changes. The guard restores the earlier value on return, so
    // it also works when the flag was already raised.
    QScopedValueRollback<bool> guard(showingData, true);
    database = connection;
    TUser::accessValues(accessLevels);
    fillAccessCombo();

    TTaskResult result;
    classList.clear();
    // A failed read ends with an empty list instead of a partly filled one.
    if (!classList.readDB(result, database, false, QSet<int>()))
        classList.clear();
    // The argument depends on the form type, so the type should be set before the database for the
    // rows to suit the form.
    fillClassRows(classList.values(mFormType == eufAdminEdit));

    ui->comboVoice->setValueList(TUser::voiceTypeValues(true), 2, -1);
    // Starts on 2, the number that setVoiceButtons and currentVoiceType use for alto.
    ui->comboVoice->setCurrentValue(2);

    // A length the schema does not know leaves the field unlimited.
    const auto setLength = [](QLineEdit *field, int length) {
        field->setMaxLength(length > 0 ? length : 32767);
    };
    setLength(ui->leLoginName, TUser::loginNameMaxLength(database));
    setLength(ui->leFirstName, TUser::firstNameMaxLength(database));
    setLength(ui->leLastName, TUser::lastNameMaxLength(database));
    setLength(ui->leEmail, TUser::emailMaxLength(database));
    setLength(ui->leExternalID, TUser::externalIdMaxLength(database));
    for (QLineEdit *field : {static_cast<QLineEdit *>(ui->lePassword), static_cast<QLineEdit *>(ui->lePassword2),
                             static_cast<QLineEdit *>(ui->leCurPassword)})
        field->setMaxLength(TUser::passwordMaxLength());

    ui->comboInstrument->setValueList(TInstrumentData::instance().values(), 0, 0);
}

// scrapeUser and the access slot use the combo's index directly in accessLevels, so the entries
// must stay in the order of that list.
void TEditUser::fillAccessCombo()
{
    ui->comboAccess->setValueList(TUser::accessTextList(accessLevels), 0, 0);
}

void TEditUser::fillClassRows(const TIntTextList &names)
{
    ui->classes->setClassNames(names);
    // Before the first show the height is left alone; showEvent sets it then.
    if (shownOnce)
        fitClassesHeight();
}

// Makes room for up to four rows plus one and a half row heights. With rows 24 high, two rows give
// 84, and ten rows count as four and give 132.
void TEditUser::fitClassesHeight()
{
    TUserClassEditor *table = ui->classes;
    // Without rows there is no row 0 to measure.
    if (table->rowCount() == 0) {
        table->setMinimumHeight(0);
        return;
    }
    const int rows = std::min(table->rowCount(), 4);
    table->setMinimumHeight(int(table->rowHeight(0) * (rows + 1.5)));
}

// The type's branch mostly hides and disables, then the LTI rules take more away, and the labels
// come last because they copy the state of their fields. Keep that order when adding a widget.
void TEditUser::setFormType(TEditUserForm type)
{
    // A change between two types first undoes what the earlier type hid or disabled. Coming from
    // eufUnspecified, or setting the same type again, skips this.
    if (mFormType != eufUnspecified && type != mFormType) {
        // The form's own rows and the buttons of its three groups; the controls' inner
        // widgets (scroll bars, pop-ups) keep what their controls make of them.
        QList<QWidget *> rows = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (const QWidget *group : {static_cast<QWidget *>(ui->groupApp), static_cast<QWidget *>(ui->grpVoice),
                                     static_cast<QWidget *>(ui->grpVoiceRange)})
            rows += group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *row : std::as_const(rows)) {
            row->setVisible(true);
            row->setEnabled(true);
        }
    }
    mFormType = type;
    if (type == eufUnspecified)
        return;

    const TProgramSettings &settings = *TProgramSettings::instance();
    const bool cloud = isCloudSession();
    const bool lti = isLtiSession();
    const auto hide = [](std::initializer_list<QWidget *> widgets) {
        for (QWidget *widget : widgets)
            widget->hide();
    };

    switch (type) {
    case eufNewUser:
    case eufSetupWizard:
        ownWording = true;
        hide({ui->lblEmail, ui->leEmail});
        if (type == eufSetupWizard)
            hide({ui->labelClasses, ui->classes});
        hide({ui->labelVocalRange, ui->grpVoiceRange, ui->comboVoice, ui->labelOptions, ui->cbShowCorrectFeedback,
              ui->useInstrumentForDrills, ui->comboInstrument, ui->btnChangePassword, ui->leCurPassword});
        break;
    case eufChangeOwnDetails:
        ownWording = true;
        // The email field stays for cloud sessions that are not LTI sessions, and there a setting
        // decides whether it can be edited.
        if (cloud && !lti)
            ui->leEmail->setEnabled(settings.mUserCanChangeEmail);
        else
            hide({ui->lblEmail, ui->leEmail});
        // A disabled login name is also what keeps scrapeUser from writing that field.
        ui->leLoginName->setEnabled(false);
        hide({ui->leCurPassword, ui->lePassword, ui->lePassword2});
        ui->btnChangePassword->setVisible(settings.mUserChangeDetails);
        ui->classes->setEnabled(settings.mUserChangeDetailsClass);
        for (QWidget *voice : {static_cast<QWidget *>(ui->grpVoice), static_cast<QWidget *>(ui->comboVoice),
                               static_cast<QWidget *>(ui->grpVoiceRange)})
            voice->setEnabled(settings.mUserChangeDetails);
        ui->comboInstrument->setEnabled(settings.mUserCanChangeInstrument);
        ui->comboInstrument->hide();
        ui->useInstrumentForDrills->setEnabled(false);
        ui->useInstrumentForDrills->hide();
        break;
    case eufAdminEdit:
        ownWording = false;
        hide({ui->leCurPassword, ui->lePassword, ui->lePassword2, ui->comboInstrument, ui->useInstrumentForDrills});
        if (!cloud || lti)
            hide({ui->lblEmail, ui->leEmail, ui->lblApp, ui->groupApp});
        ui->grpVoice->hide();
        break;
    case eufMustChangePassword:
    case eufChangeOwnPassword:
    case eufAdminChangePassword:
        ownWording = type != eufAdminChangePassword;
        hide({ui->lblEmail, ui->leEmail, ui->labelClasses, ui->classes, ui->labelVocalRange, ui->grpVoiceRange,
              ui->labelOptions, ui->cbShowCorrectFeedback, ui->lblComboInstrument, ui->comboInstrument,
              ui->useInstrumentForDrills, ui->btnChangePassword});
        if (type != eufMustChangePassword)
            ui->comboVoice->hide();
        // A user who must change the password sees the names greyed out; the other two password
        // forms leave them out.
        for (QWidget *field : {static_cast<QWidget *>(ui->leLoginName), static_cast<QWidget *>(ui->leFirstName),
                               static_cast<QWidget *>(ui->leLastName)}) {
            if (type == eufMustChangePassword)
                field->setEnabled(false);
            else
                field->hide();
        }
        // Of the three password forms, the current password is asked for just when users change
        // their own by choice.
        if (type != eufChangeOwnPassword)
            ui->leCurPassword->hide();
        ui->lblPassword->setText(tr("New Password:"));
        ui->lblPassword2->setText(tr("New Password (repeated):"));
        break;
    case eufUnspecified:
        break;
    }

    // isHidden tells whether the field itself was hidden, which holds even before the form is on
    // screen. isVisible would be false for all fields then, and the labels would vanish.
    ui->lblComboInstrument->setVisible(!ui->comboInstrument->isHidden());
    ui->lblComboVoice->setVisible(!ui->comboVoice->isHidden());
    ui->grpVoice->setVisible(type == eufNewUser || type == eufSetupWizard);
    ui->lblGroupVoice->setVisible(!ui->grpVoice->isHidden());
    // Replaces whatever the branches above did to the range group, so a new form type that needs
    // it must be named here.
    ui->grpVoiceRange->setVisible(type == eufChangeOwnDetails || type == eufAdminEdit);
    // These fields belong to the administrator's edit form; the other types lose them here in one
    // place.
    if (type != eufAdminEdit)
        hide({ui->comboAccess, ui->lblComboAccess, ui->lblExternalID, ui->leExternalID, ui->lblApp, ui->groupApp,
              ui->mustChangePassword});

    // Runs after the branches so that it overrides them, and before the label lines below so that
    // most labels follow. The email and external ID labels have no such line and are hidden by
    // name.
    if (lti) {
        for (QWidget *widget : {static_cast<QWidget *>(ui->leFirstName), static_cast<QWidget *>(ui->leLastName),
                                static_cast<QWidget *>(ui->comboAccess)})
            widget->setEnabled(false);
        hide({ui->leLoginName, ui->leEmail, ui->leCurPassword, ui->lePassword, ui->lePassword2, ui->btnChangePassword,
              ui->leExternalID, ui->mustChangePassword, ui->lblApp, ui->cbAppYarvela, ui->cbAppZentoria, ui->lblEmail,
              ui->lblExternalID});
        if (!settings.mLtiLaunch.editClasses())
            hide({ui->classes, ui->labelClasses});
    }

    ui->lblLoginName->setVisible(!ui->leLoginName->isHidden());
    ui->lblFirstName->setVisible(!ui->leFirstName->isHidden());
    ui->lblLastName->setVisible(!ui->leLastName->isHidden());
    ui->lblPassword->setVisible(!ui->lePassword->isHidden());
    ui->lblPassword2->setVisible(!ui->lePassword2->isHidden());
    ui->lblCurPassword->setVisible(!ui->leCurPassword->isHidden());
    ui->lblChangePassword->setVisible(!ui->btnChangePassword->isHidden());

    // Outside cloud sessions the password fields are put in upper case.
    setForceUppercasePasswords(!cloud);
}

// Loads the record into the widgets. With merge just the class table is treated differently; the
// other fields take this user's values, so after several merged users they show the last one.
void TEditUser::showUser(const TUserPtr &user, bool merge)
{
    if (!user)
        return;
    QScopedValueRollback<bool> guard(showingData, true);
    const TProgramSettings &settings = *TProgramSettings::instance();

    originalLoginName = user->loginName;
    userNum = user->userNum;
    ui->leLoginName->setText(user->loginName);
    ui->leFirstName->setText(user->firstName);
    ui->leLastName->setText(user->lastName);
    ui->leEmail->setText(user->email);
    ui->leExternalID->setText(user->externalId);

    if (merge)
        ui->classes->mergeUser(user);
    else
        ui->classes->showUser(user);

    // In the form for one's own details, the user's classes that are hidden from students are
    // remembered and handed to the class table when it is scraped. Emptying the set first drops
    // those of the user shown before.
    keptHiddenClasses.clear();
    if (mFormType == eufChangeOwnDetails) {
        for (const int classNum : std::as_const(user->classes)) {
            const TClassPtr found = classList.findByNum(classNum);
            if (found && found->hiddenFromStudents)
                keptHiddenClasses.insert(classNum);
        }
    }

    ui->comboAccess->setCurrentValue(int(user->access));
    ui->comboVoice->setCurrentValue(user->voiceType);
    // A hidden instrument combo is not loaded, and scrapeUser skips it by the same test.
    if (!ui->comboInstrument->isHidden()) {
        ui->comboInstrument->setCurrentValueOrFirst(user->instrumentKeyRangeNum);
        ui->useInstrumentForDrills->setChecked(user->useInstrumentForDrills);
    }

    // A new user starts with no voice button checked, so that the choice has to be made.
    if (mFormType == eufNewUser || mFormType == eufSetupWizard)
        setVoiceButtons(-1);
    else
        setVoiceButtons(user->voiceType);

    ui->rbVoiceRangeDefault->setChecked(!user->rangeCustom);
    ui->rbVoiceRangeCustom->setChecked(user->rangeCustom);
    ui->voiceRange->setEnabled(user->rangeCustom);
    // A custom range comes from the two stored note strings; otherwise the range follows from the
    // voice type.
    if (user->rangeCustom) {
        lowNotes.clear();
        lowNotes.setNoteString(user->rangeStart, false);
        highNotes.clear();
        highNotes.setNoteString(user->rangeFinish, false);
    } else {
        setDefaultVoiceRange(user->voiceType);
    }
    // Draws from lowNotes and highNotes, so both lists must be filled by now.
    showVoiceRange();

    ui->cbAppYarvela->setChecked(user->applications.contains(YarvelaApp));
    ui->cbAppZentoria->setChecked(user->applications.contains(ZentoriaApp));
    ui->cbShowCorrectFeedback->setChecked(user->showCorrectFeedback);
    // Ends a partly checked state left from a selection of several users, before this user's own
    // flag is set.
    ui->mustChangePassword->setTristate(false);
    ui->mustChangePassword->setChecked(user->mustChangePassword);

    // Kept for applyFieldLocks, which relies on this user having been shown first.
    frozen = user->isFrozen(isCloudSession());
    qCDebug(lcEditUser) << "showUser:" << user->loginName << user->firstResultTime << "frozen" << frozen;

    // A frozen user may still fill in a name that is empty: with a first name stored and no last
    // name, just the last name can be edited, provided the settings allow name changes.
    if (mFormType == eufChangeOwnDetails) {
        const bool canChange = settings.mUserCanChangeName && !isLtiSession();
        ui->leFirstName->setEnabled(canChange && (!frozen || user->firstName.isEmpty()));
        ui->leLastName->setEnabled(canChange && (!frozen || user->lastName.isEmpty()));
    }
}

// Checks the button for a voice: 0 bass, 1 tenor, 2 alto, and 3 or more soprano. A negative number
// clears all four. currentVoiceType must use the same numbers.
void TEditUser::setVoiceButtons(int voiceType)
{
    QRadioButton *buttons[] = {ui->rbSoprano, ui->rbAlto, ui->rbTenor, ui->rbBass};
    if (voiceType < 0) {
        // An exclusive group keeps one button checked: lift it while clearing.
        for (QRadioButton *button : buttons)
            button->setAutoExclusive(false);
        for (QRadioButton *button : buttons)
            button->setChecked(false);
        // Exclusivity comes back in a separate loop, after the last button is cleared.
        for (QRadioButton *button : buttons)
            button->setAutoExclusive(true);
        return;
    }
    switch (voiceType) {
    case 0:
        ui->rbBass->setChecked(true);
        break;
    case 1:
        ui->rbTenor->setChecked(true);
        break;
    case 2:
        ui->rbAlto->setChecked(true);
        break;
    default:
        ui->rbSoprano->setChecked(true);
        break;
    }
}

// A combo that is not hidden wins over the radio buttons. The result is -1 when the combo is
// hidden and no button is checked.
int TEditUser::currentVoiceType() const
{
    if (!ui->comboVoice->isHidden())
        return ui->comboVoice->currentValue(0);
    if (ui->rbSoprano->isChecked())
        return 3;
    if (ui->rbAlto->isChecked())
        return 2;
    if (ui->rbTenor->isChecked())
        return 1;
    if (ui->rbBass->isChecked())
        return 0;
    return -1;
}

void TEditUser::setDefaultVoiceRange(int voiceType)
{
    // A voice outside 0 to 3 keeps these empty pitches, so -1 for no choice does not reach
    // setPreset.
    TPitchRange range(TPitch(TNoteNameNS::nnNone, 0), TPitch(TNoteNameNS::nnNone, 0));
    if (voiceType >= 0 && voiceType <= 3)
        range.setPreset(voiceType);
    lowNotes.clear();
    lowNotes.addPitch(range.low, WholeNote, 0);
    highNotes.clear();
    highNotes.addPitch(range.high, WholeNote, 0);
}

// Puts the note lists on the staves, skipping a part that does not exist. The layout is redone
// once, after both staves have their notes.
void TEditUser::showVoiceRange()
{
    TNotation *range = ui->voiceRange;
    if (TNotationPart *treble = range->Part(TreblePart))
        treble->PlayNotesLoad(highNotes, range, 0, TNotationStemDirectionNS::StemEither, true);
    if (TNotationPart *bass = range->Part(BassPart))
        bass->PlayNotesLoad(lowNotes, range, 0, TNotationStemDirectionNS::StemEither, true);
    range->Relayout();
}

void TEditUser::readVoiceRange()
{
    TNotation *range = ui->voiceRange;
    // Both lists are emptied first, so a missing part leaves its list empty instead of holding old
    // notes.
    highNotes.clear();
    lowNotes.clear();
    if (const TNotationPart *treble = range->Part(TreblePart))
        treble->PlayNotesGet(highNotes, 0);
    if (const TNotationPart *bass = range->Part(BassPart))
        bass->PlayNotesGet(lowNotes, 0);
}

// Writes the form into the record. Most fields go through the helpers above, so the record is
// marked as modified when a value really differs.
void TEditUser::scrapeUser(TUserPtr &user)
{
    if (!user)
        return;
    TUser &record = *user;
    // A login name the form only shows stays as stored: the service keeps names in the case
    // they were given, and the field shows them as they are. Only a name typed anew is
    // upper-cased, so that a name left as shown is no change.
    const QString loginName = ui->leLoginName->text().trimmed();
    // Typing "abc" over a stored "XYZ" gives "ABC". Typing "abc" over a stored "ABC" differs here,
    // but is equal again once upper-cased, so nothing is marked.
    if (ui->leLoginName->isEnabled() && !ui->leLoginName->isHidden() && loginName != record.loginName)
        setUserField(record, record.loginName, loginName.toUpper());
    // These four are written even when their fields are hidden or disabled. The record must
    // therefore be the one last shown, or it would take over another user's text.
    setUserField(record, record.firstName, ui->leFirstName->text().trimmed());
    setUserField(record, record.lastName, ui->leLastName->text().trimmed());
    setUserField(record, record.email, ui->leEmail->text().trimmed());
    setUserField(record, record.externalId, ui->leExternalID->text().trimmed());

    ui->classes->scrapeUser(user, keptHiddenClasses);

    // With no entry selected the index is -1 and the record keeps its access level.
    const int accessIndex = ui->comboAccess->currentIndex();
    if (accessIndex >= 0 && accessIndex < accessLevels.size())
        setUserValue(record, record.access, accessLevels.at(accessIndex)->level);

    // Stores -1 when no voice has been chosen.
    setUserValue(record, record.voiceType, currentVoiceType());
    setUserValue(record, record.rangeCustom, ui->rbVoiceRangeCustom->isChecked());
    // The notes are read back for a custom range alone, so a switch to the default range leaves
    // the stored strings in the record.
    if (record.rangeCustom) {
        readVoiceRange();
        setUserField(record, record.rangeStart, lowNotes.toNoteString(false));
        setUserField(record, record.rangeFinish, highNotes.toNoteString(false));
    }

    // A hidden box may not show this user's flag, so the record's own value stands.
    if (!ui->cbShowCorrectFeedback->isHidden())
        setUserValue(record, record.showCorrectFeedback, ui->cbShowCorrectFeedback->isChecked());
    // A box left partly checked (several users) keeps each user's own flag.
    if (!ui->mustChangePassword->isHidden() && ui->mustChangePassword->checkState() != Qt::PartiallyChecked)
        setUserValue(record, record.mustChangePassword, ui->mustChangePassword->isChecked());
    if (!ui->useInstrumentForDrills->isHidden() && ui->useInstrumentForDrills->checkState() != Qt::PartiallyChecked)
        setUserValue(record, record.useInstrumentForDrills, ui->useInstrumentForDrills->isChecked());

    // The set is rebuilt from the two boxes when at least one differs from it. With 1 stored and
    // both boxes checked, it is emptied and becomes 1 and 2. If neither differs, the set is left
    // alone.
    const bool yarvela = ui->cbAppYarvela->isChecked();
    const bool zentoria = ui->cbAppZentoria->isChecked();
    if (yarvela != record.applications.contains(YarvelaApp) || zentoria != record.applications.contains(ZentoriaApp)) {
        record.applications.clear();
        if (yarvela)
            record.applications.insert(YarvelaApp);
        if (zentoria)
            record.applications.insert(ZentoriaApp);
        record.setApplicationsChanged();
        record.setModified();
    }

    if (!ui->comboInstrument->isHidden()) {
        const int instrument = ui->comboInstrument->currentValue(0);
        // The blank entry of several users stands for no decision.
        if (instrument != NoInstrument)
            record.instrumentKeyRangeNum = instrument;
    }

    // The forms without password fields leave the password alone. A blank entry does not raise
    // havePassword.
    if (!ui->lePassword->isHidden()) {
        record.setNewPassword(ui->lePassword->text().trimmed());
        if (!record.newPassword().isEmpty())
            record.havePassword = true;
    }
}

// Decides which fields of the administrator's form can be edited; other form types return at once.
// It uses frozen from the last shown user, so it has to run after showUser.
void TEditUser::applyFieldLocks(bool multi, bool mustChangeDiffers, bool instrumentDiffers, bool useInstrumentDiffers)
{
    if (mFormType != eufAdminEdit)
        return;
    const bool lti = isLtiSession();
    // For a single frozen user the login name can be edited just while it is empty; the two name
    // fields below follow the same rule and are also locked in LTI sessions.
    ui->leLoginName->setEnabled(!multi && !(frozen && !ui->leLoginName->text().isEmpty()));
    ui->leFirstName->setEnabled(!multi && !lti && !(frozen && !ui->leFirstName->text().isEmpty()));
    ui->leLastName->setEnabled(!multi && !lti && !(frozen && !ui->leLastName->text().isEmpty()));
    // These fields hold one person's values, so they are locked while several users are selected.
    for (QWidget *widget : {static_cast<QWidget *>(ui->btnChangePassword), static_cast<QWidget *>(ui->leEmail),
                            static_cast<QWidget *>(ui->comboVoice), static_cast<QWidget *>(ui->rbVoiceRangeCustom),
                            static_cast<QWidget *>(ui->rbVoiceRangeDefault), static_cast<QWidget *>(ui->leExternalID),
                            static_cast<QWidget *>(ui->cbShowCorrectFeedback)})
        widget->setEnabled(!multi);
    ui->comboAccess->setEnabled(!multi && !frozen && !accessLocked && !lti);
    ui->cbAppYarvela->setEnabled(!multi && !frozen);
    ui->cbAppZentoria->setEnabled(!multi && !frozen);

    // The blank entry and the partly checked states set off the change slots, which would
    // otherwise report them as edits.
    QScopedValueRollback<bool> guard(showingData, true);
    if (!ui->comboInstrument->isHidden())
        ui->comboInstrument->showBlankItem(instrumentDiffers, NoInstrument);
    // Partly checked means that the users differ. scrapeUser skips such a box, and its slot ends
    // the state once the user decides.
    if (mustChangeDiffers) {
        ui->mustChangePassword->setTristate(true);
        ui->mustChangePassword->setCheckState(Qt::PartiallyChecked);
    }
    if (!ui->useInstrumentForDrills->isHidden() && useInstrumentDiffers) {
        ui->useInstrumentForDrills->setTristate(true);
        ui->useInstrumentForDrills->setCheckState(Qt::PartiallyChecked);
    }
}

void TEditUser::refreshChoices()
{
    QScopedValueRollback<bool> guard(showingData, true);
    // The choices are saved by value, because the lists are filled again below and their selection
    // would be lost.
    const int access = ui->comboAccess->currentValue(-1);
    const int voice = ui->comboVoice->currentValue(-1);
    const int instrument = ui->comboInstrument->currentValue(0);
    ui->retranslateUi(this);
    const TEditUserForm type = mFormType;
    mFormType = eufUnspecified;
    // retranslateUi puts the form's own texts back, so the type is applied again to restore labels
    // such as "New Password:".
    setFormType(type);
    // The names must be translated before the combo and the class rows are filled from them.
    for (const TUserAccessPtr &level : std::as_const(accessLevels))
        level->name.retranslate();
    classList.retranslate();
    fillAccessCombo();
    ui->comboAccess->setCurrentValue(access);
    ui->comboVoice->setValueList(TUser::voiceTypeValues(true), 0, 0);
    ui->comboVoice->setCurrentValue(voice);
    ui->comboInstrument->setValueList(TInstrumentData::instance().values(), 0, 0);
    ui->comboInstrument->setCurrentValueOrFirst(instrument);
    fillClassRows(classList.values(mFormType == eufAdminEdit));
}

void TEditUser::refresh_class_combos(const TClassList &list)
{
    QScopedValueRollback<bool> guard(showingData, true);
    classList.clear();
    // Copies the classes, so that later changes to the caller's objects do not reach this form's
    // list.
    for (const TClassPtr &item : list)
        classList.append(TClassPtr::create(*item));
    // A temporary user holds the ticked classes while the rows are replaced; it has to be scraped
    // before setClassNames and shown after it.
    TUserPtr kept = TUserPtr::create();
    ui->classes->scrapeUser(kept);
    QSet<int> classes = kept->classes;
    int classNum = kept->classNum;
    // A main class that is no longer in the list gives way to the default class.
    if (!classList.findByNum(classNum))
        classNum = TClass::DefaultClassNum;
    kept->setClasses(classes, classNum);
    qCDebug(lcEditUser) << "refresh_class_combos: showingData" << showingData << "classes.count" << list.size();
    TIntTextList names = classList.values(true);
    ui->classes->setClassNames(names);
    ui->classes->showUser(kept);
    if (shownOnce)
        fitClassesHeight();
}

void TEditUser::class_name_edited(int classNum, const QString &name)
{
    renameClass(classNum, name);
}

void TEditUser::renameClass(int classNum, const QString &name)
{
    ui->classes->renameValue(classNum, name);
}

void TEditUser::resetMustChangePassword()
{
    ui->mustChangePassword->setChecked(false);
}

// Trimmed like the new password in scrapeUser, so spaces at the ends are treated alike in both.
QString TEditUser::currentPasswordText() const
{
    return ui->leCurPassword->text().trimmed();
}

void TEditUser::disableChangePassword()
{
    ui->btnChangePassword->setEnabled(false);
}

// All three fields switch together; otherwise the same password could differ in case between the
// current and the new field.
void TEditUser::setForceUppercasePasswords(bool on)
{
    ui->leCurPassword->setForceUppercase(on);
    ui->lePassword->setForceUppercase(on);
    ui->lePassword2->setForceUppercase(on);
}

void TEditUser::removeMargins()
{
    ui->layout->setContentsMargins(0, 0, 0, 0);
}

void TEditUser::focusUserName()
{
    // A disabled field cannot take the focus, so the focus stays where it is.
    if (ui->leLoginName->isEnabled()) {
        ui->leLoginName->setFocus();
        ui->leLoginName->selectAll();
    }
}

void TEditUser::showEvent(QShowEvent *event)
{
    // Once this is set, refilling the class rows adjusts the table's height by itself.
    shownOnce = true;
    fitClassesHeight();
    QFrame::showEvent(event);
}

void TEditUser::name_textEdited()
{
    if (showingData)
        return;
    // nameUser just serves to format the name that is announced; the record being edited does not
    // change until scrapeUser.
    nameUser.loginName = ui->leLoginName->text().trimmed();
    nameUser.firstName = ui->leFirstName->text().trimmed();
    nameUser.lastName = ui->leLastName->text().trimmed();
    Q_EMIT nameTextEdited(nameUser.formattedName(TProgramSettings::instance()->mFormsOnlyLoginName, false));
}

// setupUi connects the slots named on_ by widget and signal, so renaming the widget or the slot
// breaks the connection.
void TEditUser::on_classes_detailsChanged()
{
    qCDebug(lcEditUser) << "classes_detailsChanged: showingData" << showingData;
    if (showingData)
        return;
    // The temporary user collects the table's state for the signal, and no record is changed.
    TUserPtr scraped = TUserPtr::create();
    ui->classes->scrapeUser(scraped);
    Q_EMIT userClassChanged(scraped->classes, scraped->classNum);
}

void TEditUser::on_comboAccess_currentIndexChanged(int index)
{
    // Clearing or refilling the combo can send -1, so the index is checked before the level is
    // looked up.
    qCDebug(lcEditUser) << "comboAccess_currentIndexChanged:" << index
                        << (index >= 0 && index < accessLevels.size() ? accessKey(int(accessLevels.at(index)->level))
                                                                      : "")
                        << "showingData" << showingData;
    if (!showingData)
        Q_EMIT userAccessChanged();
}

void TEditUser::on_comboInstrument_currentIndexChanged(int index)
{
    // An index without an entry falls back to NoInstrument, the same value as the blank entry.
    const int value = ui->comboInstrument->valueAt(index, NoInstrument);
    qCDebug(lcEditUser) << "comboInstrument_currentIndexChanged:" << index << value << "multi"
                        << ui->comboInstrument->firstValueIs(NoInstrument) << "showingData" << showingData;
    if (!showingData)
        Q_EMIT userInstrumentChanged(value);
}

void TEditUser::on_comboVoice_currentIndexChanged(int index)
{
    qCDebug(lcEditUser) << "comboVoice_currentIndexChanged:" << index << "showingData" << showingData;
    // No check of showingData is needed here, as voice_changed makes it.
    voice_changed();
}

// A new voice moves the range just while the default range is chosen; a custom range stays as the
// user set it.
void TEditUser::voice_changed()
{
    if (showingData || !ui->rbVoiceRangeDefault->isChecked())
        return;
    setDefaultVoiceRange(currentVoiceType());
    showVoiceRange();
}

void TEditUser::on_mustChangePassword_stateChanged(int value)
{
    qCDebug(lcEditUser) << "mustChangePassword_stateChanged:" << value << "showingData" << showingData;
    if (showingData)
        return;
    // The user's first decision ends the partly checked state, so further clicks switch between on
    // and off. The guard keeps this change from being reported as a second edit.
    if (ui->mustChangePassword->isTristate() && value != Qt::PartiallyChecked) {
        QScopedValueRollback<bool> guard(showingData, true);
        ui->mustChangePassword->setTristate(false);
    }
    Q_EMIT mustChangePasswordStateChanged(value);
}

void TEditUser::on_useInstrumentForDrills_stateChanged(int value)
{
    qCDebug(lcEditUser) << "useInstrumentForDrills_stateChanged:" << value << "showingData" << showingData;
    if (showingData)
        return;
    // Ends the mixed state in the same way as for the password box.
    if (ui->useInstrumentForDrills->isTristate() && value != Qt::PartiallyChecked) {
        QScopedValueRollback<bool> guard(showingData, true);
        ui->useInstrumentForDrills->setTristate(false);
    }
    Q_EMIT useInstrumentForDrillsStateChanged(value);
}

void TEditUser::on_rbVoiceRangeDefault_clicked()
{
    ui->voiceRange->setEnabled(false);
    // Going back to the default replaces the notes on the staves with the range of the current
    // voice.
    setDefaultVoiceRange(currentVoiceType());
    showVoiceRange();
}

void TEditUser::on_rbVoiceRangeCustom_clicked()
{
    // The notes on the staves stay, so editing starts from the range that is shown.
    ui->voiceRange->setEnabled(true);
}

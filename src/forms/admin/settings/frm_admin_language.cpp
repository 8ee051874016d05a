/*
 * Shows the language and terminology settings on four shared pages and stores them when the form
 * closes. The pages write clicks straight into TProgramSettings and set mChanged, so this form
 * collects no values itself. It keeps a snapshot of three terminology values in mTerminology and
 * compares it with the live settings in save(), to learn what the syllabi need. closeEvent calls
 * save() only when mChanged is set, and a failed save keeps the form open. Signals to the rest of
 * the program go out after the commit.
 */
#include "forms/admin/settings/frm_admin_language.h"

#include "ui_frm_admin_language.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/reference/cadence_terminology.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/settings/settings_form_registration.h"
#include "forms/admin/settings/settings_forms_logging_p.h"
#include "widget/admin/admin_ids.h"
#include "widget/help/help_system.h"

#include <QtGui/QCloseEvent>

namespace {

// TfrmAdminLanguage has the four-argument constructor that createAdmin of the base template looks
// for, so it is built directly with the registered id.
class TfrmAdminLanguageADMIN_LANG_TERM : public TSettingsFormRegistration<TfrmAdminLanguage>
{
public:
    TfrmAdminLanguageADMIN_LANG_TERM()
        : TSettingsFormRegistration(ADMIN_LANG_TERM, 4)
    {
    }
};

const TfrmAdminLanguageADMIN_LANG_TERM languageRegistration;

} // namespace

// The snapshot is taken in the initialiser list, before the pages exist and can change the live
// settings.
TfrmAdminLanguage::TfrmAdminLanguage(int formId, qulonglong showPage, TAdminSession *session, QWidget *parent)
    : TAdminForm(formId, session, parent, settingsFormFlags)
    , ui(std::make_unique<Ui::frmAdminLanguage>())
    , mTerminology(currentTerminology())
{
    Q_UNUSED(showPage)
    const TProgramSettings *settings = TProgramSettings::instance();
    qCDebug(lcSettingsForms) << "adm_language: lang_current" << settings->mLangCurrent;
    setObjectName(QStringLiteral("frmAdminLanguage"));
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));
    ui->btnHelp->setVisible(settings->mShowHelp);
    ui->settingsLanguage->fillLanguages();
    ui->settingsLanguage->setLanguageCode(settings->mLangCurrent);
    ui->settingsNotenames->showNameStyle(settings->mLangRhythm);
    ui->settingsNotenames->setGermanNotation(settings->mLangGermanNotation);
    // The setting is a flag and the page takes a number: true becomes 1, letters, and false
    // becomes 0, figured bass.
    ui->settingsHarmony->setLabelling(settings->mLangChopro ? 1 : 0);
    ui->settingsCadence->setCadenceTerms(settings->mLangCadence);
    // Connected after the pages are filled. Selecting the language above can already emit this
    // signal, and an earlier connection would let it override the stored German notation.
    connect(ui->settingsLanguage, &TSettingsLanguage::setGermanNotation, ui->settingsNotenames,
            &TSettingsNoteNames::setGermanNotation);
}

TfrmAdminLanguage::~TfrmAdminLanguage() = default;

TAppSession *TfrmAdminLanguage::mainSession() const
{
    return qobject_cast<TAppSession *>(appSession());
}

// Reads the live settings on each call, so the result changes as soon as a page stores a click.
TfrmAdminLanguage::TTerminology TfrmAdminLanguage::currentTerminology()
{
    const TProgramSettings *settings = TProgramSettings::instance();
    return TTerminology{settings->mLangChopro, settings->mLangRhythm, settings->mLangCadence};
}

void TfrmAdminLanguage::retranslateUi()
{
    if (!ui)
        return;
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    // The list is refilled and the live code selected again; both calls suppress the language
    // switch that a change of entry would otherwise start.
    ui->settingsLanguage->fillLanguages();
    ui->settingsLanguage->setLanguageCode(TProgramSettings::instance()->mLangCurrent);
    ui->settingsHarmony->retranslate();
    ui->settingsNotenames->retranslate();
    ui->settingsCadence->retranslate();
    // The user cannot resize this dialog, so it must fit itself to texts whose length changes with
    // the language.
    adjustSize();
}

void TfrmAdminLanguage::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/admin/language.html"), QString());
}

// Writes the settings row first, then the syllabi if the terminology differs from the snapshot,
// and commits both together. Each failure shows its message and returns before the commit, with
// mTerminology unchanged.
bool TfrmAdminLanguage::save()
{
    TProgramSettings *settings = TProgramSettings::instance();
    TTaskResult result;
    // Tested before anything else because the database connection comes from the session.
    if (!mainSession()) {
        result.setError(QStringLiteral("The form has no database session."), TErrorTypeNS::etClientLogic);
        errorResult(tr("We couldn't save language/terminology details."), result, false);
        return false;
    }
    const QSqlDatabase database = mainSession()->database();
    TSqlTransaction transaction(database);
    // A rolled-back write marks the settings changed again, so the next close writes them.
    if (!settings->writeDB(result, database)) {
        errorResult(tr("We couldn't save language/terminology details."), result, false);
        return false;
    }
    // With a snapshot of chords false, rhythm 0, cadence 0 and live values of false, 0, 2, the
    // terminology has changed but neither flag below is set. The cadence change travels as the old
    // and new terms, 0 and 2, passed to the call.
    const TTerminology terminology = currentTerminology();
    const bool terminologyChanged = !(terminology == mTerminology);
    if (terminologyChanged) {
        using TCadenceTerminologyNS::TCadenceTerminology;
        const QSharedPointer<TSyllabusList> syllabi = mainSession()->syllabi();
        // Only what changed is rewritten: the rhythm setting a school never chose (filled
        // from the locale of its first sign-in) stays off the syllabi when the chord
        // symbols or the cadences change.
        TSyllabusList::TerminologyParts parts;
        parts.setFlag(TSyllabusList::RhythmNames, terminology.rhythm != mTerminology.rhythm);
        parts.setFlag(TSyllabusList::ChordSymbols, terminology.chordProgressions != mTerminology.chordProgressions);
        // Without a syllabus list this step is skipped and the settings are still committed.
        if (syllabi
            && !syllabi->changeSyllabiTerminology(result, database, terminology.rhythm, terminology.chordProgressions,
                                                  TCadenceTerminology(mTerminology.cadence),
                                                  TCadenceTerminology(terminology.cadence), parts)) {
            errorResult(tr("We couldn't save your terminology for appropriate syllabi."), result, false);
            return false;
        }
    }
    if (!transaction.commit(result)) {
        errorResult(tr("We couldn't commit language/terminology details."), result, false);
        return false;
    }
    if (terminologyChanged) {
        // Kept only once stored: a refused close compares with the stored terminology again.
        mTerminology = terminology;
        // Announced only after the commit, so a save that fails tells nobody of a new terminology.
        mainSession()->chordsUpdated();
        emit mainSession()->languageOptionsChanged();
    }
    return true;
}

void TfrmAdminLanguage::closeEvent(QCloseEvent *event)
{
    // Without a change the form closes without touching the database, and the missing session is
    // then no obstacle either.
    if (TProgramSettings::instance()->mChanged && !save()) {
        event->ignore();
        return;
    }
    TAdminForm::closeEvent(event);
}

#include "forms/admin/pages/scoring_system_settings.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "core/settings_column_rights.h"
#include "widget/controls/button_group.h"

#include "ui_scoring_system_settings.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

TScoringSystemSettings::TScoringSystemSettings(int formId, TAdminSession *session, QWidget *parent)
    : TAdminPage(formId, session, parent)
    , ui(std::make_unique<Ui::ScoringSystemSettings>())
{
    ui->setupUi(this);
    mScoreDisplay = new TButtonGroup(this);
    mScoreDisplay->addButton(ui->rbScoreDisplayQuestion, 0);
    mScoreDisplay->addButton(ui->rbScoreDisplayQuestionDetailedFull, 1);
    mScoreDisplay->addButton(ui->rbScoreDisplayQuestionQtyDetailedFull, 2);
    mBandBoxes = {ui->scoreBand1, ui->scoreBand2, ui->scoreBand3, ui->scoreBand4,
                  ui->scoreBand5, ui->scoreBand6, ui->scoreBand7};
    mBandLabels = {ui->scoreBandLabel1, ui->scoreBandLabel2, ui->scoreBandLabel3, ui->scoreBandLabel4,
                   ui->scoreBandLabel5, ui->scoreBandLabel6, ui->scoreBandLabel7};
    const TAppSession *appSession = this->session();
    const int maxLength = appSession ? TScoringBand::textMaxLength(appSession->database()) : 0;
    if (maxLength > 0) {
        for (QLineEdit *box : std::as_const(mBandBoxes))
            box->setMaxLength(maxLength);
        ui->scoreRetryText->setMaxLength(maxLength);
    }
    showSettings();
}

TScoringSystemSettings::~TScoringSystemSettings() = default;

TAdminForm *TScoringSystemSettings::createForm(int formId, TAdminSession *session, QWidget *mainWindow)
{
    auto *page = new TScoringSystemSettings(formId, session, nullptr);
    return new TAdminFormGeneric(page, mainWindow,
                                 Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                     | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
}

TAppSession *TScoringSystemSettings::session() const
{
    return qobject_cast<TAppSession *>(appSession());
}

QString TScoringSystemSettings::helpUrl() const
{
    return QStringLiteral("/admin/scoring_system_settings.html");
}

void TScoringSystemSettings::refreshPage()
{
    ui->retranslateUi(this);
    showBandLabels();
}

qsizetype TScoringSystemSettings::shownBands() const
{
    return qMin(mBands.size(), mBandBoxes.size());
}

void TScoringSystemSettings::showBandLabels()
{
    for (qsizetype i = 0; i < shownBands(); ++i) {
        const TScoringBand &band = *mBands.at(i);
        mBandLabels.at(i)->setText(band.fromPercent == band.toPercent
                                       ? QString::number(band.fromPercent)
                                       : tr("%1 - %2").arg(band.fromPercent).arg(band.toPercent));
    }
}

void TScoringSystemSettings::showSettings()
{
    const TProgramSettings *settings = TProgramSettings::instance();
    ui->score_retry_wrong->setChecked(settings->mScoreRetryWrong);
    ui->score_content_per_note->setChecked(settings->mScoreContentPerNote);
    mScoreDisplay->setCheckedId(settings->mScoreDisplay);
    ui->scoreRetryText->setText(settings->questionRetryText());

    mBands.clear();
    if (TAppSession *appSession = session()) {
        if (const QSharedPointer<TScoringBandList> bands = appSession->scoringBands()) {
            for (const QSharedPointer<TScoringBand> &band : std::as_const(*bands))
                mBands.append(QSharedPointer<TScoringBand>::create(*band));
        }
    }
    // Rows beyond the bands held show nothing and take nothing.
    for (qsizetype i = 0; i < mBandBoxes.size(); ++i) {
        const bool shown = i < shownBands();
        mBandBoxes.at(i)->setVisible(shown);
        mBandLabels.at(i)->setVisible(shown);
        mBandBoxes.at(i)->setText(shown ? mBands.at(i)->text.text() : QString());
    }
    showBandLabels();
}

bool TScoringSystemSettings::scrapePage()
{
    // The texts that differ from the page's bands, taken into them only once the save is
    // allowed; bands a failed save left marked are written again.
    QList<std::pair<qsizetype, QString>> bandTexts;
    for (qsizetype i = 0; i < shownBands(); ++i) {
        const QString text = mBandBoxes.at(i)->text().trimmed();
        if (text.isEmpty()) {
            error(tr("You must specify a text in each scoring band."));
            return false;
        }
        if (text != mBands.at(i)->text.text())
            bandTexts.append({i, text});
    }
    const bool bandsChanged = !bandTexts.isEmpty() || mBands.isModified();

    const QString retryText = ui->scoreRetryText->text().trimmed();
    if (retryText.isEmpty()) {
        error(tr("You must specify the retry text."));
        return false;
    }
    TProgramSettings *settings = TProgramSettings::instance();
    const bool retryChanged = retryText != settings->questionRetryText();
    const bool retryWrong = ui->score_retry_wrong->isChecked();
    const bool contentPerNote = ui->score_content_per_note->isChecked();
    const int display = mScoreDisplay->checkedId();
    QList<std::pair<QString, std::pair<QVariant, QVariant>>> differences;
    if (retryChanged)
        differences.append({QStringLiteral("QUESTION_RETRY_TEXT"), {settings->mQuestionRetryText.source(), retryText}});
    if (retryWrong != settings->mScoreRetryWrong)
        differences.append({QStringLiteral("SCORE_RETRY_WRONG"), {settings->mScoreRetryWrong, retryWrong}});
    if (contentPerNote != settings->mScoreContentPerNote)
        differences.append({QStringLiteral("SCORE_CONTENT_PER_NOTE"), {settings->mScoreContentPerNote, contentPerNote}});
    if (display != settings->mScoreDisplay)
        differences.append({QStringLiteral("SCORE_DISPLAY"), {settings->mScoreDisplay, display}});

    TAppSession *appSession = session();
    // A row a failed save left to be written is written with the next save, when it is the
    // user's to write.
    const bool pending = settings->mChanged && (!appSession || appSession->userHasAccess(TUserAccessLevel::Admin));
    if (!bandsChanged && differences.isEmpty() && !pending)
        return true;
    if (!appSession) {
        error(tr("We couldn't save options details."));
        return false;
    }
    // The bands are an administrator's, like the options of this page; nothing is taken
    // into the settings before the change is allowed.
    TUserAccessLevel needed = bandsChanged ? TUserAccessLevel::Admin : TUserAccessLevel::Student;
    for (const auto &difference : std::as_const(differences))
        needed = qMax(needed, TSettingsColumnRights::required(difference.first, difference.second.first,
                                                              difference.second.second));
    if (!appSession->userHasAccess(needed)) {
        error(tr("Changing the scoring system needs the access of an administrator."));
        return false;
    }
    for (const auto &[i, text] : std::as_const(bandTexts)) {
        mBands.at(i)->text.setText(text);
        mBands.at(i)->setModified();
    }
    if (retryChanged)
        settings->mQuestionRetryText.setText(retryText);
    settings->mScoreRetryWrong = retryWrong;
    settings->mScoreContentPerNote = contentPerNote;
    settings->mScoreDisplay = display;
    if (!differences.isEmpty())
        settings->mChanged = true;

    const QSqlDatabase database = appSession->database();
    TTaskResult result;
    TSqlTransaction transaction(database);
    if (settings->mChanged && !settings->writeDB(result, database)) {
        errorResult(tr("We couldn't save options details."), result, false);
        return false;
    }
    if (bandsChanged) {
        TSqlQuery query(database);
        if (!mBands.writeDB(result, query)) {
            errorResult(tr("We couldn't save scoring band details."), result, false);
            return false;
        }
    }
    if (!transaction.commit(result)) {
        errorResult(tr("We couldn't commit options details."), result, false);
        return false;
    }
    if (bandsChanged) {
        auto bands = QSharedPointer<TScoringBandList>::create();
        for (const QSharedPointer<TScoringBand> &band : std::as_const(mBands))
            bands->append(QSharedPointer<TScoringBand>::create(*band));
        appSession->setScoringBands(bands);
    }
    return true;
}

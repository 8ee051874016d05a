/*
 * Shows the topic groups in a list and edits the name of the selected one, saving when the
 * selection moves on. Leaving a row for another runs scrapePage(), which checks and saves the
 * group that mShownNum still names; then show() takes over the new number, fills the controls and
 * emits groupSelected for the topic page. A rejected edit instead brings the old row back through
 * a short timer. mShowing marks changes made by the code itself, and the slots for typing and
 * selection do nothing while it is set.
 */
#include "forms/admin/pages/admin_topic_group_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/pages/admin_list_rows.h"
#include "forms/admin/pages/admin_topic_page.h"
#include "sound/audio/audio_system.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_registration.h"
#include "widget/value/item_view_helpers.h"

#include "ui_admin_topic_group_page.h"

#include <QtCore/QTimer>

Q_LOGGING_CATEGORY(lcAdminTopicGroupPage, "kd.admin.topic_group_page")

namespace {

// A wrong edit keeps its row: the row is selected again once the selection change is over.
constexpr int GroupReselectDelay = 10;

class TAdminTopicGroupPageADMIN_TOPIC_GROUP : public TAdminPageRegistration<TAdminTopicGroupPage>
{
    using TAdminPageRegistration::TAdminPageRegistration;
};

// Built during static initialization, before a translator can be installed, so the title is only
// marked for translation and passed on untranslated.
const TAdminTopicGroupPageADMIN_TOPIC_GROUP topicGroupPageRegistration(ADMIN_TOPIC_GROUP, QStringLiteral("topic_group"),
                                                                       QT_TRANSLATE_NOOP("TAdminPage", "Topic Groups"));

// The name as typed, with a literal ampersand doubled as the stored names hold it.
QString storedName(const QString &typed)
{
    // shownName() undoes the doubling: "A&&B" as typed is stored as "A&&&&B" and shown as "A&&B"
    // again.
    QString name = typed;
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    return name;
}

QString shownName(const QString &stored)
{
    QString name = stored;
    name.replace(QLatin1String("&&"), QLatin1String("&"));
    return name;
}

} // namespace

TAdminTopicGroupPage::TAdminTopicGroupPage(int pageId, TAdminSession *session, QWidget *parent)
    : TAdminPage(pageId, session, parent)
    , mAppNum(TProgramSettings::instance()->appNum())
    , ui(std::make_unique<Ui::adminTopicGroupPage>())
{
    // mShowing is still true from its initializer, so the slots that setupUi() connects by name
    // ignore signals until the constructor ends.
    ui->setupUi(this);
    // The parameter hides the method of the same name, hence this->; qMax leaves room for one
    // character when the length comes back as 0 or less.
    if (TAppSession *appSession = this->session())
        ui->edtName->setMaxLength(qMax(1, TTopicGroup::nameMaxLength(appSession->database())));
    mShowing = false;
}

// Defined here because unique_ptr needs the complete Ui class, which the header only declares.
TAdminTopicGroupPage::~TAdminTopicGroupPage() = default;

TTopicGroup *TAdminTopicGroupPage::findGroup(int groupNum) const
{
    TTopicGroupList *list = groups();
    return list && groupNum > 0 ? list->findByKeyPair(mAppNum, groupNum) : nullptr;
}

// Null without a TAppSession or its topic manager; refreshList() then shows an empty list and
// saveChanges() reports success.
TTopicGroupList *TAdminTopicGroupPage::groups() const
{
    TAppSession *appSession = session();
    return appSession && appSession->topicManager() ? &appSession->topicManager()->groups() : nullptr;
}

void TAdminTopicGroupPage::moveGroup(int direction)
{
    TAudioSystem::instance()->stopAll();
    // Pending edits are saved first, on the topic page too, and a refusal stops the move. The
    // group is looked up afterwards, since saving announces reloaded topics.
    if (mShownNum <= 0 || !scrapePage() || !findGroup(mShownNum))
        return;
    TAppSession *appSession = session();
    if (!appSession->swapTopicGroupIndexes(mAppNum, mShownNum, direction)) {
        errorResult(direction < 0 ? tr("Unable to move group up.") : tr("Unable to move group down."),
                    appSession->taskResult());
        return;
    }
    // mShownNum is unchanged, so the selection follows the moved group and show() sets the arrow
    // buttons for its new row.
    refreshList();
}

void TAdminTopicGroupPage::on_btnDown_clicked()
{
    moveGroup(+1);
}

void TAdminTopicGroupPage::on_btnUp_clicked()
{
    moveGroup(-1);
}

void TAdminTopicGroupPage::on_edtName_textEdited(const QString &text)
{
    if (mShowing || mShownNum <= 0)
        return;
    // Only the list text and the topic page follow the typing; the record itself changes in
    // scrapeDetails().
    ui->list->replaceValueName(mShownNum, text);
    Q_EMIT groupRenamed(mAppNum, mShownNum, text);
}

void TAdminTopicGroupPage::on_list_itemSelectionChanged()
{
    if (mShowing)
        return;
    if (!ui->list->currentItem() || scrapePage()) {
        show();
        return;
    }
    qCDebug(lcAdminTopicGroupPage) << "on_list_itemSelectionChanged: keeping group" << mShownNum;
    // Stays set until reselectShown() has run, so selection changes in between are ignored.
    mShowing = true;
    QTimer::singleShot(GroupReselectDelay, this, &TAdminTopicGroupPage::reselectShown);
}

void TAdminTopicGroupPage::refreshList()
{
    TTopicGroupList *list = groups();
    mShowing = true;
    const int row = TAdminListRows::refill(ui->list, list ? list->values() : TIntTextList(), mShownNum);
    // Cleared before makeCurrent(), because the slot that shows a newly current row returns at
    // once while it is set.
    mShowing = false;
    qCDebug(lcAdminTopicGroupPage) << "refreshList: shownNum" << mShownNum << "row" << row;
    if (!TAdminListRows::makeCurrent(ui->list, row))
        show();
}

void TAdminTopicGroupPage::refreshPage()
{
    // The generated texts include the edit's designer text; what the edit shows stays.
    const QString shown = ui->edtName->text();
    ui->retranslateUi(this);
    ui->edtName->setText(shown);
}

bool TAdminTopicGroupPage::reloadList()
{
    if (!saveChanges())
        return false;
    refreshList();
    return true;
}

void TAdminTopicGroupPage::reselectShown()
{
    // mShowing is still set, so the signal from makeCurrent() shows nothing and the rejected name
    // stays in the edit to be corrected.
    if (!TAdminListRows::makeCurrent(ui->list, TAdminListRows::clearSelection(ui->list, mShownNum)))
        show();
    mShowing = false;
    resetHover(ui->list);
}

bool TAdminTopicGroupPage::saveChanges()
{
    TTopicGroupList *list = groups();
    if (!list)
        return true;
    bool modified = false;
    for (const TTopicGroup *group : std::as_const(*list))
        modified = modified || group->modified();
    if (!modified)
        return true;
    TAppSession *appSession = session();
    TTaskResult result;
    TSqlTransaction transaction(appSession->database());
    TSqlQuery query(appSession->database());
    if (!list->writeDB(result, query)) {
        errorResult(tr("We couldn't save group details."), result);
        return false;
    }
    if (!transaction.commit(result)) {
        errorResult(tr("We couldn't commit group details."), result);
        return false;
    }
    // Emitted on the session's behalf only after the commit, so listeners do not act on a failed
    // write.
    Q_EMIT appSession->topicsReloaded();
    return true;
}

bool TAdminTopicGroupPage::scrapeDetails()
{
    // True means that nothing holds the caller back: no group is shown, not exactly one row is
    // selected, or the controls are being filled.
    if (mShownNum <= 0 || ui->list->selectedItems().size() != 1 || mShowing)
        return true;
    TTopicGroup *group = findGroup(mShownNum);
    if (!group)
        return true;
    const QString formatted = storedName(ui->edtName->text());
    if (formatted != group->nameFormatted.text()) {
        group->nameFormatted.setSource(formatted, false);
        group->name.setSource(TAdminListRows::unwrapped(formatted), false);
        group->setModified();
    }
    // The typed name is already in the record because check() and the search for duplicates read
    // it from there.
    QString problem = group->check();
    if (problem.isEmpty() && groups()->indexOfName(group->appNum, group->groupNum, group->name.text()) >= 0)
        problem = tr("You cannot have two or more groups with the same Name");
    if (!problem.isEmpty()) {
        warning(problem);
        ui->edtName->setFocus();
        return false;
    }
    return saveChanges();
}

bool TAdminTopicGroupPage::scrapePage()
{
    if (!scrapeDetails())
        return false;
    return mTopicPage ? mTopicPage->scrapePage() : true;
}

TAppSession *TAdminTopicGroupPage::session() const
{
    return qobject_cast<TAppSession *>(appSession());
}

void TAdminTopicGroupPage::setTopicPage(TAdminTopicPage *topicPage)
{
    mTopicPage = topicPage;
    if (topicPage) {
        // Connected before reloadList(), whose show() emits the first groupSelected.
        connect(this, &TAdminTopicGroupPage::groupSelected, topicPage, &TAdminTopicPage::groupSelected);
        connect(this, &TAdminTopicGroupPage::groupRenamed, topicPage, &TAdminTopicPage::groupRenamed);
    }
    reloadList();
}

void TAdminTopicGroupPage::show()
{
    mShownNum = TAdminListRows::shownValue(ui->list, mSelectedNums);
    mShowing = true;
    const TTopicGroup *found = findGroup(mShownNum);
    const TTopicGroup empty;
    // A default group stands in when none is found, so the controls are reset instead of keeping
    // the previous name.
    const TTopicGroup &group = found ? *found : empty;
    ui->edtName->setText(shownName(group.nameFormatted.text()));
    const int row = ui->list->currentRow();
    const bool current = ui->list->currentItem() != nullptr;
    ui->edtName->setEnabled(current && group.customGroup);
    ui->btnUp->setEnabled(current && row > 0);
    // With three rows, row 0 can only go down and row 2 only up. Without a current item the row is
    // -1, which would pass this comparison, hence the test of current.
    ui->btnDown->setEnabled(current && row < ui->list->count() - 1);
    mShowing = false;
    qCDebug(lcAdminTopicGroupPage) << "show: shownNum" << mShownNum;
    Q_EMIT groupSelected(group.appNum, group.groupNum);
}

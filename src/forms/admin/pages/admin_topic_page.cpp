/*
 * Edits the topics of one group: name, default marks, MIDI mixer choice, order and group
 * membership. The group page drives it through groupSelected(), which points mTopics at the
 * group's topics and refills the list; showDetails() then fills the controls for mShownNum. Edits
 * travel back through scrapeDetails(), which copies them into the topic, checks it and saves the
 * whole group, and which runs before a topic is left, moved or joined by a new one. While mShowing
 * is set, the slots for typing, selection and group choice do nothing, as the change comes from
 * the code.
 */
#include "forms/admin/pages/admin_topic_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "forms/admin/pages/admin_list_rows.h"
#include "core/int_text_list.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "sound/audio/audio_system.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_registration.h"
#include "widget/progress/long_running_task.h"
#include "widget/value/item_view_helpers.h"

#include "ui_admin_topic_page.h"

#include <QtCore/QTimer>

Q_LOGGING_CATEGORY(lcAdminTopicPage, "kd.admin.topic_page")

namespace {

constexpr int TopicReselectDelay = 10;

// The topics whose MIDI mixer applies to all their questions, not only to library ones.
const QList<int> AllQuestionsMixerTopics{213, 219, 248, 249};

class TAdminTopicPageADMIN_TOPIC : public TAdminPageRegistration<TAdminTopicPage>
{
    using TAdminPageRegistration::TAdminPageRegistration;
};

const TAdminTopicPageADMIN_TOPIC topicPageRegistration(ADMIN_TOPIC, QStringLiteral("topic"),
                                                       QT_TRANSLATE_NOOP("TAdminPage", "Topics"));

QString mixerLabel(int topicNum)
{
    // Topic 213 gets the first label, 214 the second, and so does 0 when no topic is shown.
    return AllQuestionsMixerTopics.contains(topicNum) ? TAdminTopicPage::tr("All questions:")
                                                      : TAdminTopicPage::tr("Library questions:");
}

QString shownGroupName(const QString &name)
{
    return name.isEmpty() ? TAdminTopicPage::tr("Unnamed group") : name;
}

} // namespace

TAdminTopicPage::TAdminTopicPage(int pageId, TAdminSession *session, QWidget *parent)
    : TAdminPage(pageId, session, parent)
    , mAppNum(TProgramSettings::instance()->appNum())
    , ui(std::make_unique<Ui::adminTopicPage>())
{
    ui->setupUi(this);
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    if (TAppSession *appSession = this->session())
        ui->edtName->setMaxLength(qMax(1, TTopic::nameMaxLength(appSession->database())));
    mShowing = false;
    // Runs after mShowing is cleared, since a row made current by the refill is shown through the
    // selection slot.
    reloadList();
}

TAdminTopicPage::~TAdminTopicPage() = default;

TTopicGroup *TAdminTopicPage::currentGroup() const
{
    TAppSession *appSession = session();
    if (mGroupNum == 0 || !appSession || !appSession->topicManager())
        return nullptr;
    return appSession->topicManager()->groups().findByKeyPair(mAppNum, mGroupNum);
}

TTopic *TAdminTopicPage::findTopic(int topicNum) const
{
    if (!mTopics || topicNum == 0)
        return nullptr;
    // The pointer is only lent by the topic list. Methods keep the number and look the topic up
    // again after calls that may save or change topics.
    return mTopics->findTopic(topicNum).data();
}

// Receives each keystroke of a rename on the group page, and is also called by refreshList(). A
// group that the combo does not list is ignored.
void TAdminTopicPage::groupRenamed(int app_num, int group_num, const QString &name)
{
    Q_UNUSED(app_num)
    const int index = ui->comboGroup->indexOfValue(group_num);
    if (index >= 0)
        ui->comboGroup->setItemText(index, shownGroupName(name));
}

void TAdminTopicPage::groupSelected(int appNum, int groupNum)
{
    // Both numbers must be set before currentGroup() is called below, as it searches by them.
    mAppNum = appNum;
    mGroupNum = groupNum;
    mShowing = true;
    {
        // Filling the combo changes its index, and the slot for that would move the shown topic to
        // another group.
        const QSignalBlocker blocker(ui->comboGroup);
        TAppSession *appSession = session();
        const TIntTextList groups = appSession && appSession->topicManager()
            ? appSession->topicManager()->groups().values()
            : TIntTextList();
        ui->comboGroup->setValueList(groups, groupNum);
    }
    mShowing = false;
    TTopicGroup *group = currentGroup();
    // Points into the group held by the session's topic manager and is not owned here; null
    // without a group, which empties the list.
    mTopics = group ? &group->topics : nullptr;
    qCDebug(lcAdminTopicPage) << "groupSelected: appNum" << appNum << "groupNum" << groupNum;
    refreshList();
}

QString TAdminTopicPage::helpUrl() const
{
    return QStringLiteral("/admin/topics_groups.html");
}

void TAdminTopicPage::moveTopic(int direction)
{
    TAudioSystem::instance()->stopAll();
    // An edit that fails its check stops the move. The topic is looked up after the scrape, which
    // may have saved and refreshed the topics.
    if (mShownNum <= 0 || !scrapeDetails() || !findTopic(mShownNum))
        return;
    TAppSession *appSession = session();
    if (!appSession->swapTopicIndexes(mAppNum, mGroupNum, mShownNum, direction)) {
        errorResult(direction < 0 ? tr("Unable to move topic up.") : tr("Unable to move topic down."),
                    appSession->taskResult());
        return;
    }
    refreshList();
}

void TAdminTopicPage::on_btnDelete_clicked()
{
    TAudioSystem::instance()->stopAll();
    const QList<int> selected = ui->list->selectedValues();
    if (selected.isEmpty())
        return;
    // Asked for while the rows still exist; after the removal the list could no longer tell which
    // row came next.
    const int showAfter = ui->list->valueAfterRemoval(selected.constFirst());
    QList<int> topicNums;
    for (int topicNum : selected) {
        // Numbers without a topic are dropped here, which is why the loop below can use
        // findTopic() without a null test.
        if (findTopic(topicNum))
            topicNums.append(topicNum);
    }
    if (topicNums.isEmpty())
        return;
    TAppSession *appSession = session();
    // Every topic is checked and confirmed before the first is removed: if the third of three is
    // refused or answered with No, none is deleted.
    for (int topicNum : std::as_const(topicNums)) {
        const TTopic *topic = findTopic(topicNum);
        const QString text = ui->list->textOfValue(topicNum);
        // The delete button is enabled for the shown topic alone, so a multiple selection can
        // still contain predefined ones.
        if (!topic->customTopic) {
            warning(tr("You cannot delete predefined topic '%1'.").arg(text));
            return;
        }
        const QString syllabus = appSession->syllabi() ? appSession->syllabi()->syllabusUsingTopic(topicNum) : QString();
        if (!syllabus.isEmpty()) {
            warning(tr("You cannot delete topic '%1' as it is used by syllabus '%2'.").arg(text, syllabus));
            return;
        }
        if (!askYesNo(tr("Are you sure you wish to delete the '%1' topic?").arg(text)))
            return;
    }
    bool removed = false;
    {
        // The inner block ends the progress object before an error message is shown.
        TLongRunningTask progress(this, tr("Deleting topics"), true, 500);
        removed = appSession->removeTopics(mAppNum, mGroupNum, topicNums);
    }
    if (!removed) {
        errorResult(tr("Deleting topics"), appSession->taskResult());
        return;
    }
    // refreshList() selects by mShownNum; if this topic is not listed either, the refill falls
    // back to row 0.
    mShownNum = showAfter;
    refreshList();
}

void TAdminTopicPage::on_btnDown_clicked()
{
    moveTopic(+1);
}

void TAdminTopicPage::on_btnHelp_clicked()
{
    TAudioSystem::instance()->stopAll();
    helpRequested();
}

void TAdminTopicPage::on_btnNew_clicked()
{
    TAudioSystem::instance()->stopAll();
    // The shown topic is saved first, because mShownNum is about to name the new one.
    if (!scrapeDetails())
        return;
    TAppSession *appSession = session();
    int topicNum = 0;
    if (!appSession->newTopic(mAppNum, mGroupNum, topicNum)) {
        errorResult(tr("Unable to create new topic."), appSession->taskResult());
        return;
    }
    mShownNum = topicNum;
    refreshList();
    // Comes after refreshList(), which has filled and enabled the edit, so that typing replaces
    // the initial name.
    ui->edtName->selectAll();
    ui->edtName->setFocus();
}

void TAdminTopicPage::on_btnUp_clicked()
{
    moveTopic(-1);
}

// Moves the shown topic to the picked group, after its pending edits are saved in the old one.
// Refilling the combo sets mShowing and so moves nothing.
void TAdminTopicPage::on_comboGroup_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    if (mShowing || mShownNum <= 0 || !scrapeDetails())
        return;
    const int target = ui->comboGroup->currentValue();
    // No group picked, or the one the topic is already in, leaves nothing to do.
    if (target <= 0 || target == mGroupNum)
        return;
    TAppSession *appSession = session();
    if (!appSession->moveTopic(mShownNum, mAppNum, mGroupNum, target)) {
        errorResult(tr("Unable to move topic."), appSession->taskResult());
        return;
    }
    qCDebug(lcAdminTopicPage) << "on_comboGroup_currentIndexChanged: topic" << mShownNum << "to group" << target;
    refreshList();
}

void TAdminTopicPage::on_edtName_textEdited(const QString &text)
{
    if (mShowing || mShownNum <= 0)
        return;
    // Only the list row follows the typing; the topic changes in scrapeDetails().
    ui->list->replaceValueName(mShownNum, text);
}

void TAdminTopicPage::on_list_itemSelectionChanged()
{
    if (mShowing)
        return;
    // mShownNum still names the topic being left, so its edits are the ones checked and saved
    // before showDetails() replaces the number.
    if (!ui->list->currentItem() || scrapeDetails()) {
        showDetails();
        return;
    }
    qCDebug(lcAdminTopicPage) << "on_list_itemSelectionChanged: keeping topic" << mShownNum;
    // The row is put back later, once the list has finished its own selection change; until then
    // this flag keeps the slot quiet.
    mShowing = true;
    QTimer::singleShot(TopicReselectDelay, this, &TAdminTopicPage::reselectShown);
}

void TAdminTopicPage::refreshList()
{
    mShowing = true;
    const int row = TAdminListRows::refill(ui->list, mTopics ? mTopics->formattedValues() : TIntTextList(), mShownNum);
    const TTopicGroup *group = currentGroup();
    // Puts the stored group name back into the combo, whose text may have followed a rename still
    // being typed.
    groupRenamed(mAppNum, mGroupNum, group ? group->name.text() : QString());
    mShowing = false;
    qCDebug(lcAdminTopicPage) << "refreshList: shownNum" << mShownNum << "row" << row;
    if (!TAdminListRows::makeCurrent(ui->list, row))
        showDetails();
}

void TAdminTopicPage::refreshPage()
{
    // The generated texts include the edit's designer text; what the edit shows stays.
    const QString shown = ui->edtName->text();
    ui->retranslateUi(this);
    ui->edtName->setText(shown);
    // The label depends on the shown topic, so the designer text that retranslateUi() restores has
    // to be replaced again.
    ui->label_mixer->setText(mixerLabel(mShownNum));
}

bool TAdminTopicPage::reloadList()
{
    if (!saveChanges())
        return false;
    refreshList();
    return true;
}

void TAdminTopicPage::reselectShown()
{
    // mShowing is still set, so making the row current does not call showDetails() and the
    // rejected entries stay in the controls. Only an empty list leads to showDetails().
    if (!TAdminListRows::makeCurrent(ui->list, TAdminListRows::clearSelection(ui->list, mShownNum)))
        showDetails();
    mShowing = false;
    resetHover(ui->list);
}

bool TAdminTopicPage::saveChanges()
{
    TTopicGroup *group = currentGroup();
    // The group is the unit of saving: its modified() decides whether a transaction is opened at
    // all, and no group counts as nothing to save.
    if (!group || !group->modified())
        return true;
    TAppSession *appSession = session();
    TTaskResult result;
    TSqlTransaction transaction(appSession->database());
    TSqlQuery query(appSession->database());
    if (!group->writeDB(result, query)) {
        errorResult(tr("We couldn't save topic details."), result);
        return false;
    }
    if (!transaction.commit(result)) {
        errorResult(tr("We couldn't commit topic details."), result);
        return false;
    }
    // Reached only after a successful commit, so a failed save does not trigger the refresh.
    appSession->refreshTopics();
    return true;
}

bool TAdminTopicPage::scrapeDetails()
{
    // With several rows selected the controls are not read, and the caller may go on.
    if (mShownNum <= 0 || ui->list->selectedItems().size() != 1 || mShowing)
        return true;
    // After a change of group mShownNum can still name a topic of the previous one; it is not
    // found in mTopics and there is nothing to save.
    TTopic *topic = findTopic(mShownNum);
    if (!topic)
        return true;
    const QString typed = ui->edtName->text();
    // Each value is compared first, so a topic that was merely looked at is not marked modified
    // and causes no write.
    if (typed != topic->nameFormatted.text()) {
        topic->nameFormatted.setSource(typed, false);
        topic->name.setSource(TAdminListRows::unwrapped(typed), false);
        topic->setModified();
    }
    if (topic->defaultMarks != ui->default_marks->value()) {
        topic->defaultMarks = ui->default_marks->value();
        topic->setModified();
    }
    if (topic->libraryMidiMixer != ui->library_midi_mixer->isChecked()) {
        topic->libraryMidiMixer = ui->library_midi_mixer->isChecked();
        topic->setModified();
    }
    QString problem = topic->check();
    // The topic's own number goes along with the name, since the topic is in the list and already
    // bears that name.
    if (problem.isEmpty() && mTopics->indexOfName(topic->topicNum, topic->name.text()) >= 0)
        problem = tr("You cannot have two or more topics with the same Name");
    if (!problem.isEmpty()) {
        warning(problem);
        ui->edtName->setFocus();
        return false;
    }
    return saveChanges();
}

bool TAdminTopicPage::scrapePage()
{
    return scrapeDetails();
}

TAppSession *TAdminTopicPage::session() const
{
    return qobject_cast<TAppSession *>(appSession());
}

void TAdminTopicPage::showDetails()
{
    mShownNum = TAdminListRows::shownValue(ui->list, mSelectedNums);
    mShowing = true;
    const TTopic *found = findTopic(mShownNum);
    const TTopic empty;
    // A default topic fills the controls when none is found, so nothing of the previous one
    // remains.
    const TTopic &topic = found ? *found : empty;
    ui->edtName->setText(topic.nameFormatted.text());
    ui->default_marks->setValue(topic.defaultMarks);
    ui->library_midi_mixer->setChecked(topic.libraryMidiMixer);
    ui->label_mixer->setText(mixerLabel(mShownNum));
    const int row = ui->list->currentRow();
    const bool current = ui->list->currentItem() != nullptr;
    // Built-in topics can be moved up and down, but not renamed, deleted or put into another
    // group.
    const bool custom = current && !isBuiltInNum(topic.topicNum);
    ui->edtName->setEnabled(custom);
    ui->comboGroup->setEnabled(custom);
    // Depends on the group alone, so that an empty group can receive its first topic.
    ui->btnNew->setEnabled(mGroupNum != 0 && currentGroup());
    ui->btnDelete->setEnabled(custom);
    ui->btnUp->setEnabled(current && row > 0);
    ui->btnDown->setEnabled(current && row < ui->list->count() - 1);
    mShowing = false;
    qCDebug(lcAdminTopicPage) << "showDetails: shownNum" << mShownNum;
}

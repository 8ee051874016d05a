/*
 * Shows a filtered, name-sorted list of library questions and keeps one of them as the shown
 * question, whose state decides which actions are enabled. The host calls showFileQuestions, which
 * stores the numbers and runs refreshList; that rebuilds the tree and ends in show(), which
 * derives mSelected and mShownNum from the tree. A selection change by the user first saves
 * pending library changes and then calls show(), or puts the old row back if the save failed.
 * mShowing is the shared guard: while it is true, selection signals are ignored, so code that
 * changes the tree sets it first.
 */
#include "forms/admin/question_list/admin_content_question_list_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/library/content_question_data.h"
#include "content/users/user.h"
#include "core/int_text_list.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "sound/audio/audio_system.h"
#include "widget/forms/form_properties.h"
#include "widget/value/item_view_helpers.h"

#include "ui_admin_content_question_list_page.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtWidgets/QMenu>

Q_LOGGING_CATEGORY(lcAdminContentQuestionListPage, "kd.admin.content_question_list_page")

namespace {

// A failed save keeps its row: the row is selected again once the selection change is over.
constexpr int ReselectDelay = 10;

} // namespace

TAdminContentQuestionListPage::TAdminContentQuestionListPage(int pageId, TAdminSession *session, QWidget *parent)
    : TAdminPage(pageId, session, parent)
    , ui(std::make_unique<Ui::adminContentQuestionListPage>())
{
    // setupUi also connects slots by their on_object_signal names, which is how
    // on_questions_itemSelectionChanged gets its signal. mShowing is still true from its
    // initializer here, so a selection signal during construction does nothing.
    ui->setupUi(this);
    if (TAppSession *appSession = this->session()) {
        connect(appSession, &TAppSession::questionRenamed, this, &TAdminContentQuestionListPage::questionRenamed);
        connect(appSession, &TAppSession::questionsChanged, this, &TAdminContentQuestionListPage::refreshList);
    }
    const bool signedIn = currentUserNum() > 0;
    ui->btnFavourite->setVisible(signedIn);
    ui->questions->setupColumns(true, false, signedIn);

    ui->questions->setContextMenuPolicy(Qt::ActionsContextMenu);
    ui->questions->addAction(ui->actionEditQuestion);
    // The context menu entry and a double click have no slot of their own name, so both are
    // connected by hand to the slot of the edit button.
    connect(ui->actionEditQuestion, &QAction::triggered, this, &TAdminContentQuestionListPage::on_btnEdit_clicked);
    connect(ui->questions, &QTreeWidget::itemDoubleClicked, this, &TAdminContentQuestionListPage::on_btnEdit_clicked);

    if (hasAccess(TUserAccessLevel::Teacher)) {
        auto *newMenu = new QMenu(ui->btnNew);
        newMenu->addAction(ui->actionNewQuestion);
        newMenu->addAction(ui->actionImportQuestion);
        ui->btnNew->setMenu(newMenu);
    }
    connect(ui->btnNew, &QToolButton::clicked, this, &TAdminContentQuestionListPage::on_actionNewQuestion_triggered);

    // These two actions are made in code, so the form's retranslateUi does not know them. Their
    // object names let refreshPage find them again and renew their texts; changing a name here
    // means changing it there too.
    auto *usageMenu = new QMenu(this);
    usageMenu->setObjectName(QStringLiteral("usageMenu"));
    QAction *display = usageMenu->addAction(tr("Display..."));
    display->setObjectName(QStringLiteral("actionUsageDisplay"));
    connect(display, &QAction::triggered, this, [this] { showUsage(true); });
    QAction *copy = usageMenu->addAction(tr("Copy to clipboard"));
    copy->setObjectName(QStringLiteral("actionUsageCopy"));
    connect(copy, &QAction::triggered, this, [this] { showUsage(false); });
    ui->actionUsage->setMenu(usageMenu);
    ui->questions->addAction(ui->actionUsage);

    auto *miscMenu = new QMenu(ui->btnMiscMenu);
    miscMenu->addAction(ui->actionExportQuestion);
    ui->btnMiscMenu->setMenu(miscMenu);
    auto *filterMenu = new QMenu(ui->btnFilterMenu);
    filterMenu->setProperty("style", QStringLiteral("checkable"));
    for (QAction *action : {ui->actionShowKoldar, ui->actionShowCustom, ui->actionShowFavourites}) {
        filterMenu->addAction(action);
        // toggled also fires when code changes the check mark, so setChecked on a filter rebuilds
        // the list unless its signals are blocked.
        connect(action, &QAction::toggled, this, &TAdminContentQuestionListPage::refreshList);
    }
    ui->btnFilterMenu->setMenu(filterMenu);

    // From here on selection changes are handled. Everything above ran with the guard still set.
    mShowing = false;
    addButtonImages(this);
}

TAdminContentQuestionListPage::~TAdminContentQuestionListPage() = default;

TAppSession *TAdminContentQuestionListPage::session() const
{
    // Gives null when there is no session or it is of another type, so callers test the result
    // before using it.
    return qobject_cast<TAppSession *>(appSession());
}

int TAdminContentQuestionListPage::currentUserNum() const
{
    // Returns 0 both without a session and without a signed-in user; callers take only numbers
    // above 0 as a user.
    const TAppSession *appSession = session();
    const QSharedPointer<TUser> user = appSession ? appSession->currentUser() : QSharedPointer<TUser>();
    return user ? user->userNum : 0;
}

bool TAdminContentQuestionListPage::hasAccess(TUserAccessLevel level) const
{
    const TAppSession *appSession = session();
    return appSession && appSession->userHasAccess(level);
}

QSet<int> TAdminContentQuestionListPage::favourites() const
{
    const TAppSession *appSession = session();
    return appSession && currentUserNum() > 0 ? appSession->favouriteQuestionNums() : QSet<int>();
}

bool TAdminContentQuestionListPage::listsFavouritesOnly() const
{
    // There is no separate field for this mode: showFileQuestions disables the filter action, and
    // the disabled, checked action is what marks it. Enabling or disabling that action elsewhere
    // would change the answer.
    return !ui->actionShowFavourites->isEnabled() && ui->actionShowFavourites->isChecked();
}

void TAdminContentQuestionListPage::showFileQuestions(const QList<int> &questionNums, bool favouritesOnly, int fileNum,
                                                      int extractNum)
{
    ui->actionShowFavourites->setEnabled(!favouritesOnly);
    if (favouritesOnly) {
        // Without the blocker, checking the filter would emit toggled and run refreshList while
        // mFileQuestions still holds the previous item's numbers. The call at the end then
        // refreshes once, with all fields set.
        const QSignalBlocker blocker(ui->actionShowFavourites);
        ui->actionShowFavourites->setChecked(true);
    }
    mFileQuestions = questionNums;
    mFileNum = fileNum;
    mExtractNum = extractNum;
    refreshList();
}

void TAdminContentQuestionListPage::refreshPage()
{
    ui->retranslateUi(this);
    if (QAction *display = findChild<QAction *>(QStringLiteral("actionUsageDisplay")))
        display->setText(tr("Display..."));
    if (QAction *copy = findChild<QAction *>(QStringLiteral("actionUsageCopy")))
        copy->setText(tr("Copy to clipboard"));
    // Has to follow retranslateUi, which can put the form's own text back; the wording depends on
    // how many questions are selected.
    ui->btnDelete->setToolTip(mSelected.size() < 2 ? tr("Delete question") : tr("Delete questions"));
}

bool TAdminContentQuestionListPage::scrapePage()
{
    return saveQuestions(true);
}

// Rebuilds the tree from mFileQuestions and the three filters. The guard stays set while rows are
// replaced, so on_questions_itemSelectionChanged neither saves nor overwrites mShownNum, which is
// needed afterwards to find the old row again.
void TAdminContentQuestionListPage::refreshList()
{
    qCDebug(lcAdminContentQuestionListPage) << "refreshList: showing" << mShowing << "shownNum" << mShownNum
                                            << "fileQuestions" << mFileQuestions;
    mShowing = true;
    const QSet<int> favouriteNums = favourites();
    const bool showIncluded = ui->actionShowKoldar->isChecked();
    const bool showCustom = ui->actionShowCustom->isChecked();
    const bool showFavourites = ui->actionShowFavourites->isChecked();
    QList<int> listed;
    if (showIncluded && showCustom && showFavourites) {
        listed = mFileQuestions;
    } else {
        for (int questionNum : std::as_const(mFileQuestions)) {
            // The favourites filter only hides: switched off it removes favourites, switched on it
            // does not limit the list to them. With built-in questions on, custom off and
            // favourites on, a built-in question is listed whether or not it is a favourite, and a
            // custom one is dropped even if it is. Without a signed-in user the set is empty and
            // this filter changes nothing.
            const bool kindShown = isBuiltInNum(questionNum) ? showIncluded : showCustom;
            if (kindShown && (showFavourites || !favouriteNums.contains(questionNum)))
                listed.append(questionNum);
        }
    }
    TIntTextList values =
        TContentQuestionData::instance()->values(listed, TProgramSettings::instance()->appNum(), true);
    // The rows go to the tree by text, so the host's order in mFileQuestions does not decide the
    // order handed over.
    values.sortByText();
    ui->questions->setQuestionList(values, favouriteNums);
    // The previously shown question may have been filtered out. Then no item is found, the tree
    // keeps whatever current row it has, and show() takes the shown number from that.
    if (mShownNum > 0) {
        QTreeWidgetItem *item = ui->questions->findItem(mShownNum, 0);
        if (item && item != ui->questions->currentItem())
            ui->questions->setCurrentItem(item);
    }
    mShowing = false;
    show();
}

// Reads the tree's selection into mSelected and mShownNum and sets the actions to match. It hides
// the show() of QWidget, so a plain show() inside this class updates the actions and does not make
// the page visible.
void TAdminContentQuestionListPage::show()
{
    mSelected = ui->questions->selectedValues();
    qCDebug(lcAdminContentQuestionListPage) << "show:" << ui->questions->currentValue() << ui->questions->currentText()
                                            << "showing" << mShowing << "old shown" << mShownNum << "selected"
                                            << mSelected;
    int candidate = ui->questions->currentValue();
    // The current row need not be selected, for instance after it was deselected in a multiple
    // selection. The last selected number is used then: current 7 with 3 and 5 selected shows 5,
    // and with nothing selected the result is 0, meaning no question.
    if (candidate > 0 && !mSelected.contains(candidate))
        candidate = mSelected.isEmpty() ? 0 : mSelected.constLast();
    mShownNum = candidate;
    mShowing = true;

    const TContentQuestionPtr question =
        mShownNum > 0 ? TContentQuestionData::instance()->findQuestion(mShownNum) : TContentQuestionPtr();
    const qsizetype count = mSelected.size();
    const bool one = ui->questions->topLevelItemCount() > 0 && count == 1;
    const bool teacher = hasAccess(TUserAccessLevel::Teacher);
    const bool mayCreate = count <= 1 && teacher;
    ui->btnNew->setEnabled(mayCreate);
    ui->actionNewQuestion->setEnabled(mayCreate);
    ui->actionImportQuestion->setEnabled(mayCreate);
    ui->btnDelete->setEnabled(question && question->isDeletable() && hasAccess(TUserAccessLevel::Admin) && count >= 1);
    const bool oneTeacher = one && teacher;
    // The casts give the braced list a single element type, which the range-based for needs to
    // deduce it.
    for (QWidget *widget : {static_cast<QWidget *>(ui->btnCopy), static_cast<QWidget *>(ui->btnEdit),
                            static_cast<QWidget *>(ui->btnFavourite)})
        widget->setEnabled(oneTeacher);
    ui->actionEditQuestion->setEnabled(oneTeacher);
    ui->actionExportQuestion->setEnabled(oneTeacher);
    ui->btnRunDrill->setEnabled(one);
    ui->actionUsage->setEnabled(one);
    // setChecked emits toggled but not clicked, so updating the button here does not run
    // on_btnFavourite_clicked.
    ui->btnFavourite->setChecked(question && favourites().contains(question->questionNum));
    ui->btnDelete->setToolTip(count < 2 ? tr("Delete question") : tr("Delete questions"));
    mShowing = false;
}

void TAdminContentQuestionListPage::on_questions_itemSelectionChanged()
{
    qCDebug(lcAdminContentQuestionListPage) << "questions_selectionChanged: showing" << mShowing;
    if (mShowing)
        return;
    TAudioSystem::instance()->stopAll();
    // mShownNum still names the question being left at this point. With no valid current row the
    // save is skipped; otherwise show() may move on only when scrapePage has succeeded.
    if (ui->questions->currentValue() < 1 || scrapePage()) {
        show();
        return;
    }
    // The guard stays set until reselectShown clears it, so selection signals in between cannot
    // start another save. With this page as the context object, the timer call is dropped if the
    // page is destroyed first.
    mShowing = true;
    QTimer::singleShot(ReselectDelay, this, &TAdminContentQuestionListPage::reselectShown);
}

// Goes back to mShownNum, which a failed save left unchanged because show() was not called. If its
// row is gone, nothing is selected again and show() works from the empty selection.
void TAdminContentQuestionListPage::reselectShown()
{
    qCDebug(lcAdminContentQuestionListPage) << "reselectShown: showing" << mShowing;
    {
        const QSignalBlocker blocker(ui->questions->selectionModel());
        ui->questions->selectionModel()->reset();
    }
    QTreeWidgetItem *item = mShownNum > 0 ? ui->questions->findItem(mShownNum, 0) : nullptr;
    if (item && item != ui->questions->currentItem()) {
        // This slot is public and can run without the guard set, so the tree's own signals are
        // blocked while the row is put back.
        const QSignalBlocker blocker(ui->questions);
        ui->questions->setCurrentItem(item);
    } else if (item) {
        const QSignalBlocker blocker(ui->questions);
        item->setSelected(true);
    }
    mShowing = false;
    show();
    resetHover(ui->questions);
}

// Rows are sorted by text, so a new name can move a row; the list is rebuilt as a whole, and the
// question number and name are not used.
void TAdminContentQuestionListPage::questionRenamed(int questionNum, const QString &name)
{
    Q_UNUSED(questionNum)
    Q_UNUSED(name)
    if (mShownNum > 0)
        refreshList();
}

bool TAdminContentQuestionListPage::saveQuestions(bool emitChanged)
{
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    // An unmodified library counts as success, needs no session and emits nothing, so
    // questionsChanged always follows a real write.
    if (!library->isModified())
        return true;
    TAppSession *appSession = session();
    TTaskResult result;
    if (!appSession || !library->saveQuestions(result, appSession->database())) {
        errorResult(tr("We couldn't save question details."), result);
        return false;
    }
    // This page is connected to the signal too, so refreshList runs before saveQuestions returns
    // and may change mShownNum.
    if (emitChanged)
        Q_EMIT appSession->questionsChanged(mShownNum, mFileNum, mExtractNum);
    return true;
}

bool TAdminContentQuestionListPage::reloadList(int questionNum, bool reread)
{
    qCDebug(lcAdminContentQuestionListPage) << "reloadList: showing" << mShowing;
    if (!saveQuestions(true))
        return false;
    if (questionNum > 0) {
        if (!mFileQuestions.contains(questionNum))
            mFileQuestions.append(questionNum);
        // Set only after the save, because the refresh a save can trigger would overwrite it. The
        // number is added to the list just once: 4 and 9 stay as they are for 9, and become 4, 9,
        // 12 for 12. With 0, the method only saves and refreshes.
        mShownNum = questionNum;
        if (reread) {
            TAppSession *appSession = session();
            TTaskResult result;
            if (!appSession
                || !TContentQuestionData::instance()->readFromDatabases(
                    result, appSession->database(), TProgramSettings::instance()->appNum(), QSet<int>{questionNum})) {
                errorResult(tr("We couldn't read custom question and category details."), result);
                return false;
            }
        }
    }
    refreshList();
    return true;
}

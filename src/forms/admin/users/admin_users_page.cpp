/*
 * Lists the users of one class or of all classes and shows the selected ones in an editor, with
 * actions enabled by the access level of the signed-in user. A reload of classes fills the class
 * filter and the editor's class combos; the user list is then rebuilt for that filter, and its
 * current row leads to showUser. Before the selection or the filter changes, scrapeUser has to
 * accept the edited details, or the earlier selection is put back. showingUser silences the slots
 * while the page fills its controls, and filterRecurse does so while a filter change is handled.
 */
#include "forms/admin/users/admin_users_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/topics/class_list.h"
#include "content/users/user_list.h"
#include "core/guards/duration_logger.h"
#include "core/task_result.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_registration.h"
#include "widget/forms/dpi_scale.h"
#include "widget/forms/form_properties.h"
#include "widget/value/item_view_helpers.h"

#include "ui_admin_users_page.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QActionGroup>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include <cmath>

Q_LOGGING_CATEGORY(lcAdminUsersPage, "kd.admin.users_page")

namespace {

// A refused change of selection goes back to the user whose details failed after this.
constexpr int ReselectDelay = 100;
constexpr int SecuredLevel = 2;
// Used when the wanted class is not in the list, and as the class of the blank user shown when no
// record is found.
constexpr int DefaultClassNum = 1;

class TAdminUsersPageADMIN_USER : public TAdminPageRegistration<TAdminUsersPage>
{
    using TAdminPageRegistration::TAdminPageRegistration;
};

// Constructing this object at program start registers the page under ADMIN_USER. The title is just
// marked for translation here, since no translator is loaded that early.
const TAdminUsersPageADMIN_USER usersPageRegistration(ADMIN_USER, QStringLiteral("user"),
                                                      QT_TRANSLATE_NOOP("TAdminPage", "Users"));

// Joins the numbers for the log: 3 and 7 give "3,7", an empty list gives an empty text.
QString numbersText(const QList<int> &numbers)
{
    QStringList parts;
    for (const int number : numbers)
        parts.append(QString::number(number));
    return parts.join(QLatin1Char(','));
}

} // namespace

TAdminUsersPage::TAdminUsersPage(int formId, TAdminSession *session, QWidget *parent)
    : TAdminPage(formId, session, parent)
    , ui(std::make_unique<Ui::adminUsersPage>())
{
    // The slots are connected in setupUi, and the flag keeps them from treating the set-up below
    // as the user's input.
    showingUser = true;
    ui->setupUi(this);
    const double scale = dpiScaleForDevice(this);
    ui->userList->setMinimumSize(int(std::lround(250 * scale)), 0);
    // eventFilter uses this to follow the size of the scrolled contents.
    ui->editUserContents->installEventFilter(this);
    ui->editUser->removeMargins();

    TAppSession *appSession = this->session();
    const TProgramSettings *settings = TProgramSettings::instance();
    // Without a signed-in user, currentAccessLevel keeps its initial value.
    if (appSession && appSession->currentUser())
        currentAccessLevel = int(appSession->currentUser()->access);
    ui->userClassFilter->hide();

    usersMenu = new QMenu(ui->btnMiscUserMenu);
    resultsMenu = new QMenu(usersMenu);
    resultsMenu->addAction(ui->actionResClearUserAllPrac);
    resultsMenu->addAction(ui->actionResClearUserAllCourses);
    resultsMenu->addAction(ui->actionResClearUserAllTests);
    resultsMenu->addSeparator();
    resultsMenu->addAction(ui->actionResClearUserSelectedCourses);
    resultsMenu->addAction(ui->actionResClearUserSelectedTests);
    resultsMenu->setTitle(tr("Clear results for this user"));
    const bool lti = settings->mLtiSession;
    // In an LTI session the menu stays empty: import, export and clearing results are not added.
    if (!lti) {
        usersMenu->addAction(ui->actionImport);
        usersMenu->addAction(ui->actionExport);
        usersMenu->addSeparator();
        usersMenu->addMenu(resultsMenu);
    }
    ui->btnMiscUserMenu->setMenu(usersMenu);

    filterMenu = new QMenu(ui->btnFilterUserMenu);
    filterGroup = new QActionGroup(this);
    filterGroup->setExclusive(true);
    filterGroup->addAction(ui->actionShowUsersCurrentClass);
    filterGroup->addAction(ui->actionShowUsersAllClasses);
    filterMenu->addAction(ui->actionShowUsersCurrentClass);
    filterMenu->addAction(ui->actionShowUsersAllClasses);
    ui->actionShowUsersCurrentClass->setChecked(true);
    // The triggered signal comes from a user's click and not from setChecked, so the handler can
    // put the old choice back without calling itself.
    connect(filterGroup, &QActionGroup::triggered, this, &TAdminUsersPage::classUserFilterType_triggered);
    filterMenu->setProperty("style", QStringLiteral("checkable"));
    ui->btnFilterUserMenu->setMenu(filterMenu);

    addButtonImages(this);
    if (appSession)
        ui->editUser->setDatabase(appSession->database());

    ui->ltiMessage->setVisible(lti);
    if (lti) {
        const TLtiLaunch &launch = settings->mLtiLaunch;
        const QString text = launch.editClasses()
            ? tr("User accounts are controlled in %1.\n\nYou may only change user voice types and classes within "
                 "%2. ")
            : tr("Classes and user accounts are controlled in %1.\n\nYou may only change user voice types within "
                 "%2. To allow you to modify 'practice' settings, within %2 all students are automatically members "
                 "of the Default Class.");
        // Both names go into one arg call, so a percent sign in the first is not taken for the
        // second's place marker.
        ui->ltiMessage->setText(text.arg(launch.lmsName(), settings->appName()) + QLatin1Char('\n'));
    }
    // The button is hidden when three conditions meet: an LTI session, the cloud, and frozen users
    // that may not be deleted. Outside LTI it stays visible, and updateUserActions decides whether
    // it can be used.
    ui->btnDeleteUser->setVisible(!(lti && settings->isCloud() && !settings->mDeleteFrozenUsers));
    ui->btnNewUser->setVisible(!lti);
    showingUser = false;

    if (!appSession)
        return;
    // Classes come before users because the user list is filtered by the class chosen in the
    // combo. If either read fails, the page reports it and stays unconnected to the session's
    // signals.
    if (!appSession->reloadClasses(false)) {
        errorResult(tr("We couldn't read class details."), appSession->taskResult());
        return;
    }
    refreshClassList(0);
    if (!appSession->reloadUsers(false, -1)) {
        errorResult(tr("We couldn't read user details."), appSession->taskResult());
        return;
    }
    // Connected after both reloads, so those do not run the refresh slots; the page calls the
    // refreshes itself.
    connect(appSession, &TAppSession::classesReloaded, this, qOverload<>(&TAdminUsersPage::refreshClassList));
    connect(appSession, &TAppSession::usersReloaded, this, qOverload<int>(&TAdminUsersPage::refreshUserList));
    connect(appSession, &TAppSession::classRenamed, this, &TAdminUsersPage::classRenamed);
    connect(appSession, &TAppSession::userRenamed, this, &TAdminUsersPage::userRenamed);
    refreshUserList(-1);
}

TAdminUsersPage::~TAdminUsersPage() = default;

TAppSession *TAdminUsersPage::session() const
{
    // Null when the base class holds no session or one of another type, so callers test the result
    // before use.
    return qobject_cast<TAppSession *>(appSession());
}

bool TAdminUsersPage::hasAccess(int level) const
{
    const TAppSession *appSession = session();
    return appSession && appSession->userHasAccess(TUserAccessLevel(level));
}

bool TAdminUsersPage::isSecured() const
{
    return TProgramSettings::instance()->mSecurityLevel == SecuredLevel;
}

// Gives 0 when nobody is signed in.
int TAdminUsersPage::signedInUserNum() const
{
    const TAppSession *appSession = session();
    return appSession && appSession->currentUser() ? appSession->currentUser()->userNum : 0;
}

int TAdminUsersPage::helpTabIndex() const
{
    return 0;
}

QString TAdminUsersPage::helpUrl() const
{
    return QString();
}

// The generated call resets the form's texts. refreshClassList(0) then keeps the chosen class and,
// while the class filter is on, rebuilds the user list, after which showUser sets the texts that
// depend on the selection.
void TAdminUsersPage::refreshPage()
{
    ui->retranslateUi(this);
    ui->editUser->refreshChoices();
    refreshClassList(0);
}

bool TAdminUsersPage::scrapePage()
{
    return scrapeUser();
}

bool TAdminUsersPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->editUserContents && event->type() == QEvent::Resize) {
        // Makes the scroll area wide enough for the contents plus a vertical scroll bar, so that
        // the bar does not cover the fields or force sideways scrolling.
        ui->editUserScrollArea->setMinimumWidth(ui->editUserContents->minimumSizeHint().width()
                                                + ui->editUserScrollArea->verticalScrollBar()->width()
                                                + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
    // The resize is just observed here; the event still goes on to its usual handling.
    return TAdminPage::eventFilter(watched, event);
}

// Gives 0 when all classes are shown, whatever class the disabled combo still holds.
int TAdminUsersPage::currentClassFilter() const
{
    return ui->actionShowUsersCurrentClass->isChecked() ? ui->userClassFilter->currentValue(0) : 0;
}

void TAdminUsersPage::refreshClassList()
{
    refreshClassList(0);
}

void TAdminUsersPage::refreshClassList(int selectNum)
{
    TAppSession *appSession = session();
    if (!appSession)
        return;
    showingUser = true;
    // Zero or less means keeping the class chosen now. It has to be read before setValueList
    // replaces the rows.
    if (selectNum <= 0)
        selectNum = ui->userClassFilter->currentValue(0);
    const TIntTextList classes = appSession->classValues();
    // If class 4 was chosen and has since been deleted, its index is negative and the filter falls
    // back to class 1.
    ui->userClassFilter->setValueList(classes, classes.indexOfValue(selectNum) >= 0 ? selectNum : DefaultClassNum);
    // Row numbers may have shifted with the new list, so the row to return to after a refused
    // change is taken afresh.
    lastClassIndex = ui->userClassFilter->currentIndex();
    showingUser = false;
    if (appSession->classes())
        ui->editUser->refresh_class_combos(*appSession->classes());
    // With all classes shown, the user list does not depend on the filter and is left alone.
    if (ui->actionShowUsersCurrentClass->isChecked())
        refreshUserList(-1);
}

void TAdminUsersPage::refreshUserList()
{
    refreshUserList(-1);
}

void TAdminUsersPage::refreshUserList(int selectNum)
{
    TAppSession *appSession = session();
    if (!appSession)
        return;
    // The set stays empty when all classes are shown.
    QSet<int> classes;
    const int filterNum = ui->userClassFilter->currentValue(0);
    if (ui->actionShowUsersCurrentClass->isChecked() && filterNum > 0)
        classes.insert(filterNum);
    qCDebug(lcAdminUsersPage) << "refreshUserList: showingUser" << showingUser << "shownUserNum" << shownUserNum
                              << "classFilterNum" << QList<int>(classes.cbegin(), classes.cend()) << "selectNum"
                              << selectNum;
    const TDurationLogger duration(QStringLiteral("refreshUserList"), &lcAdminUsersPage());
    showingUser = true;
    refreshListLabel();
    const TIntTextList values = appSession->userValues(classes, 0);
    // Without a wanted user, the one in the editor stays selected across the refresh.
    if (selectNum <= 0)
        selectNum = shownUserNum;
    const int row = ui->userList->setValueList(values, selectNum, 0);
    securityOfferArmed = !appSession->users().findSysAdmin(TProgramSettings::instance()->appNum());
    // The remembered copies belong to the list before this refresh; showUser collects new ones
    // from the current records.
    storedUsers.clear();
    // Has to be cleared before the current cell is set below, or the selection slot would return
    // at once and the editor would keep the earlier user.
    showingUser = false;
    // Setting a cell that is already current sends no selection signal, so the editor is then
    // filled by a direct call.
    if (row == ui->userList->currentRow())
        showUser();
    else
        ui->userList->setCurrentCell(row, 0);
}

void TAdminUsersPage::refreshListLabel()
{
    if (ui->labelUserList->isHidden())
        return;
    QString className = ui->userClassFilter->currentText();
    if (className.isEmpty())
        className = tr("Class");
    ui->labelUserList->setText(ui->actionShowUsersCurrentClass->isChecked() ? tr("%1 Users").arg(className)
                                                                            : tr("All Users"));
}

void TAdminUsersPage::on_userList_itemSelectionChanged()
{
    if (showingUser)
        return;
    // Without a current row there is nothing to save, and showUser shows the blank, disabled
    // editor.
    if (ui->userList->currentRow() < 0 || scrapeUser()) {
        showUser();
        return;
    }
    // Stays set until reselectUser clears it, so selection changes during the delay neither save
    // nor show anything.
    showingUser = true;
    selectUserLater(shownUserNum);
}

void TAdminUsersPage::selectUserLater(int userNum)
{
    qCDebug(lcAdminUsersPage) << "selectUserLater: userNum" << userNum;
    userToShowLater = userNum;
    QTimer::singleShot(ReselectDelay, this, &TAdminUsersPage::reselectUser);
}

void TAdminUsersPage::reselectUser()
{
    qCDebug(lcAdminUsersPage) << "reselectUser: userToShowLater" << userToShowLater;
    if (savingUsers) {
        // A write over the network lets timers run: select once the write is over.
        QTimer::singleShot(ReselectDelay, this, &TAdminUsersPage::reselectUser);
        return;
    }
    // A number below 1 means that no user was asked for, and the shown one is taken.
    const int userNum = userToShowLater < 1 ? shownUserNum : userToShowLater;
    userToShowLater = 0;
    ui->userList->selectionModel()->clearSelection();
    // showingUser is still set, so showUser does not run and the editor keeps the refused input
    // for the user to correct.
    ui->userList->setCurrentCell(ui->userList->rowOfValue(userNum), 0);
    showingUser = false;
    resetHover(ui->userList);
}

void TAdminUsersPage::showUser()
{
    TAppSession *appSession = session();
    if (!appSession)
        return;
    selectedUserNums = ui->userList->selectedValues(0);
    shownUserNum = ui->userList->currentValue();
    // The current row need not be selected. With users 4 and 7 selected, a Ctrl-click on 7
    // deselects it but leaves it current; the editor then shows 4, the last of the remaining
    // selection, or nobody if none is left.
    if (shownUserNum > 0 && !selectedUserNums.contains(shownUserNum))
        shownUserNum = selectedUserNums.isEmpty() ? 0 : selectedUserNums.constLast();
    qCDebug(lcAdminUsersPage) << "showUser: shownUserNum" << shownUserNum << "selectedUserNums"
                              << numbersText(selectedUserNums);
    showingUser = true;

    const TUserList &users = appSession->users();
    TUserPtr user = users.findUser(shownUserNum);
    if (!user) {
        const int classNum = ui->actionShowUsersCurrentClass->isChecked()
            ? ui->userClassFilter->currentValue(DefaultClassNum)
            : DefaultClassNum;
        // An unsaved blank record gives the disabled editor something to show, in the filtered
        // class if there is one.
        user = TUser::createNew(0, classNum);
        ui->editUser->setEnabled(false);
    } else {
        rememberStored(user);
        ui->editUser->setEnabled(true);
    }
    const bool isSelf = user->isSelfSecured(signedInUserNum());
    const int appNum = TProgramSettings::instance()->appNum();
    // True when both the signed-in user and the shown one are system administrators and this
    // program has just that one.
    const bool lastSystemAdministrator = currentAccessLevel == int(TUserAccessLevel::SysAdmin)
        && user->access == TUserAccessLevel::SysAdmin && users.sysAdminCount(appNum) == 1;
    ui->editUser->updateAccessChoices(currentAccessLevel, int(user->access), lastSystemAdministrator);

    const bool multiple = selectedUserNums.size() >= 2;
    bool mustChangeDiffers = false;
    bool instrumentDiffers = false;
    bool useInstrumentDiffers = false;
    if (!multiple) {
        ui->editUser->showUser(user, false);
    } else {
        // False for the first record, which starts the display afresh, and true for those added to
        // it.
        bool following = false;
        for (const TUserPtr &record : users.usersByNumbers(selectedUserNums)) {
            rememberStored(record);
            ui->editUser->showUser(record, following);
            following = true;
            // Comparing with the shown user is enough: if all records equal that one, they equal
            // one another. With the values on, off, on, the second sets the flag, and the third
            // does not clear it.
            mustChangeDiffers = mustChangeDiffers || record->mustChangePassword != user->mustChangePassword;
            instrumentDiffers = instrumentDiffers || record->instrumentKeyRangeNum != user->instrumentKeyRangeNum;
            useInstrumentDiffers = useInstrumentDiffers || record->useInstrumentForDrills != user->useInstrumentForDrills;
        }
    }
    ui->editUser->applyFieldLocks(multiple, mustChangeDiffers, instrumentDiffers, useInstrumentDiffers);
    updateUserActions(multiple, user, isSelf);
    // showingUser is a plain flag without nesting, so this ends the silence whoever began it.
    showingUser = false;
}

void TAdminUsersPage::updateUserActions(bool multiple, const TUserPtr &user, bool isSelf)
{
    const TProgramSettings *settings = TProgramSettings::instance();
    const bool hasRows = ui->userList->rowCount() > 0;
    // Someone with a higher level than the signed-in user can be looked at but neither edited nor
    // deleted.
    const bool higher = user && user->hasHigherAccess(TUserAccessLevel(currentAccessLevel));
    const bool frozenBlock = settings->isCloud() && !settings->mDeleteFrozenUsers && user && user->isFrozen(true);
    const TAppSession *appSession = session();
    const bool students = appSession && appSession->users().hasStudentInApp(settings->appNum());

    resultsMenu->setEnabled(hasRows && hasAccess(int(TUserAccessLevel::Admin)));
    resultsMenu->menuAction()->setEnabled(resultsMenu->isEnabled());
    // Clearing selected courses or tests works on one user at a time, unlike the clearing of all
    // results.
    ui->actionResClearUserSelectedCourses->setEnabled(hasRows && !multiple);
    ui->actionResClearUserSelectedTests->setEnabled(hasRows && !multiple);
    ui->btnDeleteUser->setEnabled(hasRows && !higher && !isSelf && !frozenBlock
                                  && hasAccess(int(TUserAccessLevel::Teacher)));
    // The test for one's own record comes first, so that record stays editable whatever the other
    // conditions say.
    ui->userDetailsFrame->setEnabled(isSelf || (hasRows && !higher));
    // Depends on the program having a student at all, not on the rows the filter shows.
    ui->actionExport->setEnabled(!multiple && students);
    const bool create = !multiple && hasAccess(int(TUserAccessLevel::Teacher));
    ui->btnNewUser->setEnabled(create);
    ui->actionImport->setEnabled(create);
    ui->btnDeleteUser->setToolTip(multiple ? tr("Delete Users") : tr("Delete User"));
    resultsMenu->setTitle(multiple ? tr("Clear results for these users") : tr("Clear results for this user"));
}

void TAdminUsersPage::classUserFilterType_triggered(QAction *action)
{
    Q_UNUSED(action)
    if (showingUser || filterRecurse)
        return;
    // Keeps a change of the class combo from starting a second pass while scrapeUser and the
    // reload are running.
    filterRecurse = true;
    if (scrapeUser()) {
        // The combo has a meaning just for the current class, so it is locked while all classes
        // are shown.
        ui->userClassFilter->setEnabled(ui->actionShowUsersCurrentClass->isChecked());
        refreshListLabel();
        reloadUserList(ui->userList->currentValue());
    } else {
        // The choice before the click is the one not now checked.
        if (ui->actionShowUsersCurrentClass->isChecked())
            ui->actionShowUsersAllClasses->setChecked(true);
        else
            ui->actionShowUsersCurrentClass->setChecked(true);
    }
    filterRecurse = false;
}

void TAdminUsersPage::on_userClassFilter_currentIndexChanged(int index)
{
    qCDebug(lcAdminUsersPage) << "userClassFilter_currentIndexChanged:" << index << "filterRecurse" << filterRecurse;
    if (showingUser || filterRecurse)
        return;
    filterRecurse = true;
    if (scrapeUser()) {
        // Moves on after a successful save, so it still names the previous row whenever a change
        // is refused.
        lastClassIndex = index;
        refreshUserList(-1);
    } else {
        // This calls the slot again, and filterRecurse ends that call at once. For a refused
        // change from row 2 to row 5, the combo returns to row 2 and the list stays as it was.
        ui->userClassFilter->setCurrentIndex(lastClassIndex);
    }
    filterRecurse = false;
}

void TAdminUsersPage::classSelected(int classNum, bool multipleSelected)
{
    qCDebug(lcAdminUsersPage) << "classSelected: classNum" << classNum << "showingUser" << showingUser
                              << "multipleSelected" << multipleSelected;
    // With several classes selected there is no single class to show, so the whole page is
    // disabled.
    setEnabled(!multipleSelected);
    // Choosing the class already shown would send no signal, so the slot is called directly to
    // save and rebuild the list.
    if (ui->userClassFilter->currentValue(0) == classNum)
        on_userClassFilter_currentIndexChanged(ui->userClassFilter->currentIndex());
    else
        ui->userClassFilter->setCurrentValue(classNum);
}

void TAdminUsersPage::classRenamed(int classNum, const QString &name)
{
    ui->userClassFilter->replaceValueName(classNum, name);
    ui->editUser->renameClass(classNum, name);
    // Comes after the combo's update, because the label is made from the combo's current text.
    refreshListLabel();
}

void TAdminUsersPage::userRenamed(int userNum, const QString &name)
{
    ui->userList->replaceValueName(userNum, name);
}

void TAdminUsersPage::on_editUser_nameTextEdited(const QString &text)
{
    // Ignores text set by the page itself and a blank editor, which has no user number.
    if (showingUser || shownUserNum <= 0)
        return;
    // Sent while the user types, before anything is saved; the page's own userRenamed is connected
    // to it and changes the row in the list.
    if (TAppSession *appSession = session())
        Q_EMIT appSession->userRenamed(shownUserNum, text);
}

void TAdminUsersPage::setFocusToLoginName()
{
    ui->editUser->focusUserName();
}

// Keeps a copy by value of a record as it was before editing, so later changes to the shared
// record do not reach it. Changed and newly inserted records are left out, and the first copy
// stays: showing the same user again does not replace it.
void TAdminUsersPage::rememberStored(const TUserPtr &user)
{
    if (user && !user->modified() && !user->insertedFlag() && !storedUsers.contains(user->userNum))
        storedUsers.insert(user->userNum, *user);
}

// Gives back the given user itself when no copy was kept, as for a newly inserted one.
TUser TAdminUsersPage::storedCopy(const TUser &user) const
{
    return storedUsers.value(user.userNum, user);
}

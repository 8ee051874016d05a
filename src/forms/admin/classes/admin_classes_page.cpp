/*
 * Shows the session's cached classes in a list and the selected class's details beside it, and
 * copies edits back into the cache before writing them. A selection change first runs scrapeClass
 * for the class being left, then showClass for the new selection, which ends with classSelected so
 * that the users page follows. The flag showingClass is set while the page fills its own widgets,
 * and the edit handlers that check it then do nothing. With one class selected, edits wait for
 * scrapeClass; with several, an option or syllabus change goes to the selected classes at once.
 * Session signals refresh the lists after a reload or rename.
 */
#include "forms/admin/classes/admin_classes_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/topics/class_list.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/admin/users/admin_users_page.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_registration.h"
#include "widget/forms/dpi_scale.h"
#include "widget/forms/form_properties.h"
#include "widget/value/item_view_helpers.h"

#include "ui_admin_classes_page.h"

#include <QtCore/QTimer>
#include <QtGui/QShowEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>

#include <cmath>

// The category's name is what a Qt logging rule uses to switch the page's debug traces on or off.
Q_LOGGING_CATEGORY(lcAdminClassesPage, "kd.admin.classes_page")

namespace {

// A refused save keeps its row: the row is selected again once the selection change is over.
constexpr int ReselectDelay = 10;

// Adds nothing to the registration template but a type of its own, taking over the base's
// constructors.
class TAdminClassesPageADMIN_USER_CLASS : public TAdminPageRegistration<TAdminClassesPage>
{
    using TAdminPageRegistration::TAdminPageRegistration;
};

// A namespace-scope constant, so its constructor runs during static initialisation and no code
// here has to call it. QT_TRANSLATE_NOOP only marks the title for translation; the text passed on
// is still the untranslated one.
const TAdminClassesPageADMIN_USER_CLASS classesPageRegistration(ADMIN_USER_CLASS, QStringLiteral("people"),
                                                                QT_TRANSLATE_NOOP("TAdminPage", "People"));

// Sets a minimum height of one row more than the list holds, counting at most four rows. With rows
// of 20 pixels, two rows give 60 and ten rows give 100, after which the list has to scroll or be
// stretched by the layout.
void fitListHeight(QTableWidget *list)
{
    // An empty list has no row 0 to measure, so its limits go back to none at all.
    const int rows = list->rowCount();
    if (rows == 0) {
        list->setMinimumHeight(0);
        list->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    list->setMinimumHeight(list->rowHeight(0) * (qMin(rows, 4) + 1));
}

} // namespace

// The order matters here: the flag is set before the widgets exist, signals are connected before
// the first reads, and syllabi and users are loaded before the classes whose details refer to
// them.
TAdminClassesPage::TAdminClassesPage(int pageId, TAdminSession *session, QWidget *parent)
    : TAdminPage(pageId, session, parent)
    , ui(std::make_unique<Ui::adminClassesPage>())
{
    // Set before setupUi, which also connects the on_ slots by name, so signals sent during the
    // setup aren't taken for edits.
    showingClass = true;
    // The parameter named session hides the method of that name, hence the explicit this.
    TAppSession *appSession = this->session();
    // Starting from the user's own class makes the first refreshClassList select it if the list
    // has it.
    if (appSession && appSession->currentUser())
        shownClassNum = appSession->currentUser()->classNum;
    newClassCaption = tr(" < NEW CLASS > ");

    ui->setupUi(this);
    // The sizes are for a scale of 1; at 1.5 the syllabus list gets at least 375 by 180.
    const double scale = dpiScaleForDevice(this);
    ui->classSyllabus->setMinimumSize(int(std::lround(250 * scale)), int(std::lround(120 * scale)));
    ui->classList->horizontalHeader()->setStretchLastSection(true);
    addButtonImages(this);

    classMenu = new QMenu(this);
    resultsMenu = classMenu->addMenu(tr("Clear results for this class"));
    resultsMenu->addAction(ui->actionResClearPractice);
    resultsMenu->addAction(ui->actionResClearCourses);
    resultsMenu->addAction(ui->actionResClearTests);
    ui->btnMiscClassMenu->setMenu(classMenu);
    ui->btnMiscClassMenu->setPopupMode(QToolButton::InstantPopup);
    settingsMenu = new QMenu(this);
    settingsMenu->addAction(ui->actionClassMetro);
    settingsMenu->addAction(ui->actionClassTopics);
    settingsMenu->addAction(ui->actionClassProfessor);
    ui->btnSettingsClassMenu->setMenu(settingsMenu);
    ui->btnSettingsClassMenu->setPopupMode(QToolButton::InstantPopup);
    syllabusMenu = new QMenu(this);
    syllabusMenu->addAction(ui->actionClassSyllabusDefault);
    syllabusMenu->addAction(ui->actionClassSyllabusAll);
    ui->btnMiscClassDetailsMenu->setMenu(syllabusMenu);
    ui->btnMiscClassDetailsMenu->setPopupMode(QToolButton::InstantPopup);

    const TProgramSettings *settings = TProgramSettings::instance();
    // Outside an LTI session the class buttons are shown; inside one the launch decides. This
    // governs only visibility, while showClass and the click handlers check the access level.
    const bool classEdits = !settings->mLtiSession || settings->mLtiLaunch.editClasses();
    for (QWidget *button : {static_cast<QWidget *>(ui->btnMiscClassMenu), static_cast<QWidget *>(ui->btnNewClass),
                            static_cast<QWidget *>(ui->btnDeleteClass), static_cast<QWidget *>(ui->btnCopyClass)})
        button->setVisible(classEdits);
    // Its state follows the record and is written back unchanged; no one changes it here.
    ui->adminHidden->hide();
    // The position in this array is the option number passed to hidden and setHidden: 0 for
    // studentHidden, 1 for adminHidden.
    optionCheckBoxes = {ui->studentHidden, ui->adminHidden};
    // Both boxes share one slot, which finds out from sender which of them changed.
    for (QCheckBox *box : optionCheckBoxes)
        connect(box, &QCheckBox::stateChanged, this, &TAdminClassesPage::checkbox_stateChanged);
    if (appSession)
        ui->class_name->setMaxLength(TClass::nameMaxLength(appSession->database()));

    // The users page gets the session as it was passed in, and this page as parent, which owns it.
    // The QPointer becomes null if it is destroyed earlier.
    usersPage = new TAdminUsersPage(ADMIN_USER, session, this);
    usersPage->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Ignored);
    ui->mainLayout->addWidget(usersPage);
    ui->mainLayout->setStretch(0, 1);
    ui->mainLayout->setStretch(1, 2);

    // The two pages depend on each other: the selected class goes out to the users page, and a
    // change of user access comes back to renew the staff names.
    connect(this, &TAdminClassesPage::classSelected, usersPage.data(), &TAdminUsersPage::classSelected);
    connect(usersPage.data(), &TAdminUsersPage::userAccessChanged, this, &TAdminClassesPage::refreshStaffList);
    if (!appSession)
        return;
    connect(appSession, &TAppSession::classesReloaded, this, &TAdminClassesPage::refreshClassList);
    connect(appSession, &TAppSession::syllabiReloaded, this, &TAdminClassesPage::refreshSyllabusList);
    connect(appSession, &TAppSession::usersReloaded, this, &TAdminClassesPage::refreshStaffList);
    connect(appSession, &TAppSession::classRenamed, this, &TAdminClassesPage::classRenamed);
    connect(appSession, &TAppSession::syllabusRenamed, this, &TAdminClassesPage::syllabusRenamed);
    connect(appSession, &TAppSession::userRenamed, this, &TAdminClassesPage::refreshStaffList);

    // Returning early here or after the users' read leaves showingClass set, so scrapeClass takes
    // nothing from details that were never filled in.
    if (!appSession->reloadSyllabi(false, true)) {
        errorResult(tr("We couldn't read syllabus details."), appSession->taskResult());
        return;
    }
    refreshSyllabusList();
    if (!appSession->reloadUsers(false, -1)) {
        errorResult(tr("We couldn't read user details."), appSession->taskResult());
        return;
    }
    refreshStaffList();
    showingClass = false;
    if (!appSession->reloadClasses(false)) {
        errorResult(tr("We couldn't read class details."), appSession->taskResult());
        return;
    }
    // A read that found the classes already held sends no signal.
    refreshClassList();
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TAdminClassesPage::~TAdminClassesPage() = default;

// Null when the page was given no session or one of another type, so callers test the result
// before using it.
TAppSession *TAdminClassesPage::session() const
{
    return qobject_cast<TAppSession *>(appSession());
}

// Without a session there is no access at any level.
bool TAdminClassesPage::hasAccess(int level) const
{
    const TAppSession *appSession = session();
    return appSession && appSession->userHasAccess(TUserAccessLevelNS::TUserAccessLevel(level));
}

// Null for numbers below 1, such as the 0 that stands for no selection, and when the session holds
// no class list.
TClassPtr TAdminClassesPage::findClass(int classNum) const
{
    const TAppSession *appSession = session();
    if (!appSession || !appSession->classes() || classNum < 1)
        return {};
    return appSession->classes()->findByNum(classNum);
}

TAdminUsersPage *TAdminClassesPage::usersPageWidget() const
{
    return usersPage.data();
}

QString TAdminClassesPage::helpUrl() const
{
    return QStringLiteral("/main/people.html");
}

// The form's fixed texts are reset first, because refreshClassList ends in showClass, which then
// sets the texts that depend on the selection, such as the delete button's tooltip.
void TAdminClassesPage::refreshPage()
{
    ui->retranslateUi(this);
    if (usersPage)
        usersPage->refreshPage();
    refreshSyllabusList();
    refreshClassList();
    refreshStaffList();
    newClassCaption = tr(" < NEW CLASS > ");
}

// The result passes on a refusal from either the users page or the class's own check.
bool TAdminClassesPage::scrapePage()
{
    return scrapeClass();
}

// Heights are fitted from the first show on; wasShown tells the refresh methods that they may fit
// them too.
void TAdminClassesPage::showEvent(QShowEvent *event)
{
    wasShown = true;
    fitClassListHeight();
    fitSyllabusListHeight();
    // Must follow the syllabus fit, whose minimum it halves: 100 pixels there give the staff list
    // 50.
    ui->staffList->setMinimumHeight(ui->classSyllabus->minimumHeight() / 2);
    TAdminPage::showEvent(event);
}

void TAdminClassesPage::fitClassListHeight()
{
    fitListHeight(ui->classList);
}

void TAdminClassesPage::fitSyllabusListHeight()
{
    fitListHeight(ui->classSyllabus);
}

// Works from the list's selection alone and overwrites whatever the details hold, so edits have to
// be scraped before it is called.
void TAdminClassesPage::showClass()
{
    selectedClassNums = ui->classList->selectedValues();
    // The current row need not be selected. With 7 current and 3 and 5 selected, the last selected
    // class, 5, is shown; with nothing selected the number is 0.
    shownClassNum = ui->classList->currentValue();
    if (shownClassNum <= 0 || !selectedClassNums.contains(shownClassNum))
        shownClassNum = selectedClassNums.isEmpty() ? 0 : selectedClassNums.constLast();
    qCDebug(lcAdminClassesPage) << "showClass: shownClassNum" << shownClassNum << "selectedCount"
                                << selectedClassNums.size();
    showingClass = true;
    // A number without a record gets a blank one, so the code below can fill the widgets without
    // testing for null.
    TClassPtr shown = findClass(shownClassNum);
    if (!shown)
        shown = TClassPtr::create();
    const bool several = selectedClassNums.size() > 1;

    optionMixed = {false, false};
    if (!several) {
        ui->classSyllabus->showClass(shown);
    } else {
        // The first class found fills the syllabus list and serves as the reference; the others
        // are merged into it. If the first hides the class from students and the second doesn't,
        // option 0 becomes mixed. Selected numbers without a record are skipped.
        bool first = true;
        for (const int classNum : std::as_const(selectedClassNums)) {
            const TClassPtr other = findClass(classNum);
            if (!other)
                continue;
            if (first) {
                shown = other;
                ui->classSyllabus->showClass(other);
                first = false;
                continue;
            }
            ui->classSyllabus->mergeClass(other);
            for (int option = 0; option < 2; ++option) {
                if (other->hidden(option) != shown->hidden(option))
                    optionMixed[option] = true;
            }
        }
    }
    ui->classSyllabus->ensureDefaultRow();

    ui->class_name->setText(shown->name.text());
    // One name can't be given to several classes, and a class that may not be deleted may not be
    // renamed here either.
    const bool nameEditable = shown->canDelete && !several;
    ui->class_name->setEnabled(nameEditable);
    // A class still carrying the new-class caption has its name selected, so typing replaces it.
    if (nameEditable && shown->name.text() == newClassCaption) {
        ui->class_name->selectAll();
        ui->class_name->setFocus();
    }
    // Reads shownClassNum, so it has to come after the choice made above.
    refreshStaffList();

    for (int option = 0; option < 2; ++option) {
        QCheckBox *box = optionCheckBoxes[option];
        // Only a mixed option has the third state; otherwise a click just switches between checked
        // and unchecked.
        box->setTristate(optionMixed[option]);
        box->setCheckState(optionMixed[option] ? Qt::PartiallyChecked
                                               : (shown->hidden(option) ? Qt::Checked : Qt::Unchecked));
        box->update();
    }

    // Deleting and clearing results work on several classes, while creating, copying and opening
    // the settings need a single selection.
    const bool hasClass = ui->classList->rowCount() > 0 && shown->classNum >= 1;
    const bool teacher = hasAccess(int(TUserAccessLevel::Teacher));
    ui->classDetailsFrame->setEnabled(hasClass);
    ui->btnNewClass->setEnabled(!several && teacher);
    ui->btnCopyClass->setEnabled(hasClass && !several && teacher);
    ui->btnDeleteClass->setEnabled(hasClass && teacher);
    ui->btnDeleteClass->setToolTip(several ? tr("Delete Classes") : tr("Delete Class"));
    resultsMenu->setEnabled(hasClass && hasAccess(int(TUserAccessLevel::Admin)));
    resultsMenu->setTitle(several ? tr("Clear results for these classes") : tr("Clear results for this class"));
    ui->btnSettingsClassMenu->setEnabled(hasClass && !several);

    // Cleared before the signal, so whatever the signal sets off finds the page in its normal
    // state.
    showingClass = false;
    Q_EMIT classSelected(shownClassNum, several);
}

// Returns false only when something was refused or couldn't be written, which callers take as a
// reason to stay on this class.
bool TAdminClassesPage::scrapeClass()
{
    qCDebug(lcAdminClassesPage) << "scrapeClass: shownClassNum" << shownClassNum << "showingClass" << showingClass;
    // With several classes selected there is nothing to collect, as their changes were written
    // when they were made.
    if (shownClassNum < 1 || selectedClassNums.size() != 1 || showingClass)
        return true;
    // The users page goes first, and its refusal stops the move before this class's record is
    // touched.
    if (usersPage && !usersPage->scrapePage())
        return false;
    TClassPtr shown = findClass(shownClassNum);
    if (!shown)
        return true;

    // Spaces around the name are dropped before comparing, so adding only those doesn't mark the
    // class as modified.
    const QString name = ui->class_name->text().trimmed();
    if (name != shown->name.text()) {
        shown->name.setText(name);
        shown->setModified();
    }
    for (int option = 0; option < 2; ++option) {
        const Qt::CheckState state = optionCheckBoxes[option]->checkState();
        // A partly checked box stands for no single value, so the record keeps its own.
        if (state != Qt::PartiallyChecked)
            shown->setHidden(option, state == Qt::Checked);
    }
    ui->classSyllabus->scrapeClass(shown);

    // The check returns the problem as text for the user; an empty text means the class may be
    // written.
    const QString problem = shown->check();
    if (!problem.isEmpty()) {
        warning(problem);
        ui->class_name->setFocus();
        return false;
    }
    return saveClasses();
}

// Covers the session's whole class list, not just the shown class. A failed write is reported
// here, so callers need no message of their own.
bool TAdminClassesPage::saveClasses()
{
    TAppSession *appSession = session();
    if (!appSession)
        return false;
    if (appSession->writeClasses())
        return true;
    errorResult(tr("We couldn't save class details."), appSession->taskResult());
    return false;
}

void TAdminClassesPage::reloadClassList(int selectNum)
{
    qCDebug(lcAdminClassesPage) << "reloadClassList: selectNum" << selectNum;
    // New, changed and deleted classes exist only in the cache until they are written, so the
    // re-read has to wait for a successful save.
    if (!saveClasses())
        return;
    // Set before the reload, because refreshClassList, which runs on the reload's signal, selects
    // the row of shownClassNum.
    if (selectNum > 0)
        shownClassNum = selectNum;
    // Not null here: saveClasses returns false when there is no session.
    TAppSession *appSession = session();
    if (!appSession->reloadClasses(true))
        errorResult(tr("We couldn't read class details."), appSession->taskResult());
}

// While this runs, shownClassNum and selectedClassNums still name the class being left, which is
// what scrapeClass needs. Only showClass moves them on to the new selection.
void TAdminClassesPage::on_classList_itemSelectionChanged()
{
    if (showingClass)
        return;
    qCDebug(lcAdminClassesPage) << "on_classList_itemSelectionChanged: shownClassNum" << shownClassNum;
    if (!scrapeClass()) {
        // Keeps the handler quiet until the timer has put the old selection back; reselectClass
        // clears the flag.
        showingClass = true;
        QTimer::singleShot(ReselectDelay, this, &TAdminClassesPage::reselectClass);
        return;
    }
    showClass();
}

// Puts the selection back on the class whose details were refused.
void TAdminClassesPage::reselectClass()
{
    qCDebug(lcAdminClassesPage) << "reselectClass: shownClassNum" << shownClassNum;
    ui->classList->clearSelection();
    const int row = ui->classList->rowOfValue(shownClassNum);
    // Taken before the current cell is set below, since afterwards the answer would be yes
    // whenever the row exists.
    const bool wasCurrent = row >= 0 && row == ui->classList->currentRow();
    if (row >= 0) {
        // The selection changes while showingClass is set, so the details keep the typed values.
        ui->classList->setCurrentCell(row, 0);
        ui->classList->selectRow(row);
        // The selection handler was held back, so the list of selected classes is renewed here;
        // scrapeClass needs it to hold exactly the one class.
        selectedClassNums = ui->classList->selectedValues();
    }
    // If the class has left the list, or its row was current all along, the details are filled
    // again from the selection.
    if (row < 0 || wasCurrent) {
        showingClass = false;
        showClass();
    }
    showingClass = false;
    resetHover(ui->classList);
}

// Rebuilds the list and keeps the shown class selected if it is still there. It doesn't scrape, so
// the details afterwards come from the cached records.
void TAdminClassesPage::refreshClassList()
{
    TAppSession *appSession = session();
    if (!appSession)
        return;
    qCDebug(lcAdminClassesPage) << "refreshClassList: showingClass" << showingClass << "shownClassNum"
                                << shownClassNum;
    showingClass = true;
    ui->classList->clearSelection();
    // Every class, hidden ones included, sorted by name.
    const TIntTextList classes = appSession->classes() ? appSession->classes()->values(true) : TIntTextList();
    ui->classList->setValueList(classes, shownClassNum);
    // A class that is gone, for instance after deletion, gives a negative row; the first row then
    // takes its place. An empty list selects nothing.
    int row = ui->classList->rowOfValue(shownClassNum);
    if (row < 0 && ui->classList->rowCount() > 0)
        row = 0;
    for (int i = 0; i < ui->classList->rowCount(); ++i) {
        if (QTableWidgetItem *item = ui->classList->item(i, 0))
            item->setForeground(Qt::black);
    }
    if (row >= 0) {
        ui->classList->setCurrentCell(row, 0);
        ui->classList->selectRow(row);
    }
    if (wasShown)
        fitClassListHeight();
    // The selection changes above were ignored by the handler, so the details have to be filled
    // explicitly.
    showingClass = false;
    showClass();
}

void TAdminClassesPage::refreshSyllabusList()
{
    TAppSession *appSession = session();
    if (!appSession || !appSession->syllabi())
        return;
    const TProgramSettings *settings = TProgramSettings::instance();
    TSyllabusList::Filter filter;
    filter.country = appSession->systemIso();
    // A language code beginning with "en" turns the translation check off; "fr", for example,
    // turns it on.
    filter.checkTranslation = !settings->mLangCurrent.startsWith(QLatin1String("en"));
    ui->classSyllabus->loadSyllabi(appSession->syllabi()->getValuesAllowed(filter));
    if (wasShown)
        fitSyllabusListHeight();
}

// Depends only on shownClassNum, so with several classes selected it lists the staff of that one
// class.
void TAdminClassesPage::refreshStaffList()
{
    TAppSession *appSession = session();
    if (!appSession)
        return;
    const TIntTextList staff = appSession->userValues({shownClassNum}, 1);
    QStringList names;
    // The names go into an HTML text, where unescaped special characters would be read as markup.
    for (const QString &name : staff.texts())
        names.append(name.toHtmlEscaped());
    const QString text = names.isEmpty() ? tr("None - add by enabling this class for relevant staff")
                                         : names.join(QStringLiteral(";&nbsp; "));
    ui->staffList->setHtml(QStringLiteral("<i>") + text + QStringLiteral("</i>"));
}

// Moving the current cell lets the selection handler scrape and show. If the row is already
// current no change would be signalled, so showClass is called directly, as it is for a row past
// the end.
void TAdminClassesPage::selectClassRow(int row)
{
    if (row == ui->classList->currentRow() || row >= ui->classList->rowCount()) {
        showClass();
        return;
    }
    ui->classList->setCurrentCell(row, 0);
}

void TAdminClassesPage::selectClassNum(int classNum)
{
    const int row = ui->classList->rowOfValue(classNum);
    // An unknown class becomes the row count, for example 5 in a list of five, which
    // selectClassRow treats as past the end.
    selectClassRow(row < 0 ? ui->classList->rowCount() : row);
}

// Changes only the text in the list; the record gets its name in scrapeClass.
void TAdminClassesPage::classRenamed(int classNum, const QString &name)
{
    ui->classList->replaceValueName(classNum, name, 0);
}

void TAdminClassesPage::syllabusRenamed(int syllabusNum, const QString &name)
{
    ui->classSyllabus->renameValue(syllabusNum, name);
}

// Qt sends textEdited for typing but not for setText, so showClass doesn't set it off. The
// session's signal comes back to this page's classRenamed, so the list row follows each keystroke
// while the record stays as it was.
void TAdminClassesPage::on_class_name_textEdited(const QString &text)
{
    if (showingClass || shownClassNum <= 0)
        return;
    if (TAppSession *appSession = session())
        Q_EMIT appSession->classRenamed(shownClassNum, text);
}

void TAdminClassesPage::on_classSyllabus_itemSelectionChanged()
{
    const TAppSession *appSession = session();
    if (!appSession || !appSession->syllabi())
        return;
    setCopyright(appSession->syllabi()->copyrightMessage(ui->classSyllabus->currentSyllabus()));
}

// For a single class the change waits for scrapeClass; for several it is copied into each record
// and saved now.
void TAdminClassesPage::on_classSyllabus_detailsChanged()
{
    if (showingClass || selectedClassNums.size() < 2)
        return;
    qCDebug(lcAdminClassesPage) << "on_classSyllabus_detailsChanged: selectedCount" << selectedClassNums.size();
    for (const int classNum : std::as_const(selectedClassNums)) {
        TClassPtr record = findClass(classNum);
        if (record)
            ui->classSyllabus->scrapeClass(record);
    }
    saveClasses();
}

void TAdminClassesPage::checkbox_stateChanged(int state)
{
    // The partly checked state isn't a choice to apply, and a single class is left to scrapeClass.
    if (showingClass || selectedClassNums.size() < 2 || state == Qt::PartiallyChecked)
        return;
    auto *box = qobject_cast<QCheckBox *>(sender());
    const auto found = std::find(optionCheckBoxes.cbegin(), optionCheckBoxes.cend(), box);
    if (!box || found == optionCheckBoxes.cend())
        return;
    // The distance from the array's start is the option number, so adminHidden gives 1.
    const int option = int(found - optionCheckBoxes.cbegin());
    qCDebug(lcAdminClassesPage) << "checkbox_stateChanged: option" << option << "state" << state;
    // The box leaves the partly checked state once the user has chosen for every class.
    box->setTristate(false);
    for (const int classNum : std::as_const(selectedClassNums)) {
        if (const TClassPtr record = findClass(classNum))
            record->setHidden(option, state == Qt::Checked);
    }
    saveClasses();
}

void TAdminClassesPage::showOptionsForm(int tab)
{
    // The class is scraped first, so a refusal keeps the user on this page instead of opening the
    // settings.
    if (shownClassNum <= 0 || !scrapeClass())
        return;
    Q_EMIT showAdmin(13, qulonglong(tab), shownClassNum);
}

void TAdminClassesPage::on_actionClassMetro_triggered()
{
    showOptionsForm(0);
}

void TAdminClassesPage::on_actionClassTopics_triggered()
{
    showOptionsForm(1);
}

void TAdminClassesPage::on_actionClassProfessor_triggered()
{
    showOptionsForm(2);
}

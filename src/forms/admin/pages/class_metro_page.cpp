/*
 * Shows seven yes-or-no switches of one class as check boxes and puts them back into the class
 * record. One table pairs each box with its TClass member, and the fill, the comparison and the
 * store all walk that table, so a new switch needs one entry there. The constructor fills the page
 * once through showMetroPage; scrapePage later reads the boxes, checks the rights and writes the
 * class list.
 */
#include "forms/admin/pages/class_metro_page.h"

#include "application/session/app_session.h"
#include "content/topics/class_list.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/class_page_rights.h"

#include "ui_class_metro_page.h"

#include <QtWidgets/QCheckBox>

#include <array>

namespace {

// Each box and the switch of the class it stores, in the order they are stored.
using TSwitch = bool TClass::*;
struct TBoxSwitch
{
    // Both entries are pointers to members, so the constant table names no page and no class. They
    // are applied to the page's ui and to a record at the point of use.
    QCheckBox *Ui::classMetroPage::*box;
    TSwitch field;
};

constexpr std::array<TBoxSwitch, 7> BoxSwitches{{
    {&Ui::classMetroPage::use_metro_rhy, &TClass::useMetro},
    {&Ui::classMetroPage::user_chg_metro, &TClass::userChangesMetro},
    {&Ui::classMetroPage::use_keyboard, &TClass::useKeyboard},
    {&Ui::classMetroPage::use_midi_keyboard, &TClass::useMidiKeyboard},
    {&Ui::classMetroPage::use_guitar, &TClass::useGuitar},
    {&Ui::classMetroPage::use_solfege, &TClass::useSolfege},
    {&Ui::classMetroPage::usePianoRoll, &TClass::usePianoRoll},
}};

} // namespace

TClassMetroPage::TClassMetroPage(int formId, TAdminSession *session, int recordNum)
    : TAdminPage(formId, session, nullptr)
    , ui(std::make_unique<Ui::classMetroPage>())
    , mRecordNum(recordNum)
{
    ui->setupUi(this);
    showMetroPage();
}

TClassMetroPage::~TClassMetroPage() = default;

TAdminForm *TClassMetroPage::createForm(int formId, TAdminSession *session, QWidget *mainWindow, int recordNum)
{
    auto *page = new TClassMetroPage(formId, session, recordNum);
    return new TAdminFormGeneric(page, mainWindow,
                                 Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                     | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
}

TAppSession *TClassMetroPage::session() const
{
    return qobject_cast<TAppSession *>(appSession());
}

QSharedPointer<TClass> TClassMetroPage::findClass() const
{
    const TAppSession *appSession = session();
    // Zero and negative numbers end here and are never looked up in the list.
    if (mRecordNum <= 0 || !appSession || !appSession->classes())
        return {};
    return appSession->classes()->findByNum(mRecordNum);
}

QString TClassMetroPage::helpUrl() const
{
    return QStringLiteral("/admin/class_metro.html");
}

void TClassMetroPage::refreshPage()
{
    // The window title keeps the language it was built in.
    const QString title = windowTitle();
    ui->retranslateUi(this);
    setWindowTitle(title);
}

void TClassMetroPage::showMetroPage()
{
    mShowing = true;
    QSharedPointer<TClass> shown = findClass();
    const bool found = !shown.isNull();
    // The blank class only supplies default values for the boxes. It lives in this method and is
    // not added to the class list.
    if (!found)
        shown = QSharedPointer<TClass>::create();
    setWindowTitle(tr("Metronome & Controllers Settings - %1").arg(found ? shown->name.text() : QString()));
    for (const TBoxSwitch &entry : BoxSwitches)
        (ui.get()->*entry.box)->setChecked((*shown).*entry.field);
    // A class that exists but may not be changed still shows its real switches, greyed out.
    const bool editable = found && mayChangeClassSettings(appSession());
    ui->metronomeGroup->setEnabled(editable);
    ui->controllerGroup->setEnabled(editable);
    mShowing = false;
}

bool TClassMetroPage::scrapePage()
{
    if (mRecordNum <= 0 || mShowing)
        return true;
    const QSharedPointer<TClass> shown = findClass();
    if (!shown)
        return true;
    TAppSession *appSession = session();
    bool changed = false;
    // The first box that differs settles the answer; the boxes after it are no longer read.
    for (const TBoxSwitch &entry : BoxSwitches)
        changed = changed || (ui.get()->*entry.box)->isChecked() != (*shown).*entry.field;
    // The rights are checked again before anything is written: a user below them keeps
    // the class as it is.
    if (changed && !mayChangeClassSettings(appSession)) {
        warning(tr("Changing the settings of a class needs the access of an assistant."));
        return true;
    }
    // The record is marked as modified only for a switch that really differs, so an untouched page
    // leaves it unmarked.
    for (const TBoxSwitch &entry : BoxSwitches) {
        const bool checked = (ui.get()->*entry.box)->isChecked();
        if (checked != (*shown).*entry.field) {
            (*shown).*entry.field = checked;
            shown->setModified();
        }
    }
    // appSession needs no null check here, because findClass finds a class only through a valid
    // session.
    if (appSession->writeClasses())
        return true;
    errorResult(tr("We couldn't save class details."), appSession->taskResult());
    return false;
}

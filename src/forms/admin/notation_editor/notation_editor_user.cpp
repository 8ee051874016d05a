/*
 * Builds the notation editor page, ties its parts together and takes them apart again. The
 * notation widget holds the score; the controller, note palette, chord palettes and play controls
 * all work on that one widget. The constructor therefore creates the score reference and the
 * controller first, then applies terminology and options, and loads last. Afterwards this code
 * follows outside changes: new chord texts from the session, a new language, and the page being
 * shown. mHostForm decides whether titles and text entry are handled for a form window or for a
 * main page.
 */
#include "forms/admin/notation_editor/notation_editor_user.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/notation_editor/notation_editor_logging_p.h"
#include "notation/controls/chopro_palettes.h"
#include "notation/controls/notation_controller.h"
#include "notation/controls/note_palette.h"
#include "notation/model/chord_symbol_map.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/play_controls.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_registration.h"
#include "widget/controls/button_group.h"
#include "widget/forms/form_properties.h"

#include "ui_notation_editor_user.h"

#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtWidgets/QMenu>

Q_LOGGING_CATEGORY(lcNotationEditorUser, "kd.admin.notation_editor_user")

namespace {

// Every button of the palette but the zoom and the rest toggle.
constexpr quint64 EditorPaletteMask = 0x7FFFFF7FULL & ~quint64(TNotePaletteFlags::Rest);

class TNotationEditorUserADMIN_NOTATION_EDITOR : public TAdminPageRegistration<TNotationEditorUser>
{
    using TAdminPageRegistration::TAdminPageRegistration;
};

const TNotationEditorUserADMIN_NOTATION_EDITOR notationEditorPageRegistration(
    ADMIN_NOTATION_EDITOR, QStringLiteral("notation"), QT_TRANSLATE_NOOP("TAdminPage", "Notation"));

} // namespace

TNotationEditorUser::TNotationEditorUser(int /*pageId*/, TAdminSession *session, QWidget *parent)
    : TAdminPage(ADMIN_NOTATION_EDITOR, session, parent)
    , ui(std::make_unique<Ui::NotationEditorUser>())
    , mHasParent(parent != nullptr)
{
    ui->setupUi(this);
    // The deleter captures the widget as TNotation and deletes it through that type, although the
    // pointer is held as TNotationScore.
    TNotation *widget = ui->Notation;
    // The score lives as long as its last holder (this page or the play controls); the
    // holder that lets it go last deletes the widget.
    mScore = QSharedPointer<TNotationScore>(widget, [widget](TNotationScore *) { delete widget; });
    ui->playControls->setNotation(mScore);
    ui->btnHelp->hide();

    mController = new TNotationController(widget, this);
    mController->setModeCombo(ui->editMode);
    mController->setChoProPalettes(ui->chordGroup);
    connect(mController, &TNotationController::mouseModeChanged, this, &TNotationEditorUser::mouseModeChanged);
    widget->LabelEditorSet(ui->htmlEditor);

    addButtonImages(this);
    // Must come after the controller is created, which applyChordTerminology uses without a null
    // test.
    applyChordTerminology();
    if (TAppSession *appSession = session ? qobject_cast<TAppSession *>(session) : nullptr) {
        connect(appSession, &TAppSession::chordsChanged, this, [this] {
            applyChordTerminology();
            mController->figuredCombosUpdate();
        });
    }

    PrepareFiguredParams params;
    params.firstChordGiven = false;
    params.clearAnswers = false;
    params.allowDirect = true;
    params.allowPivot = true;
    params.symbolsEdit = true;
    params.assessInversions = true;
    params.startKeyAction = TFiguredChordsSelectionTypeNS::Edit;
    params.modsAction = TFiguredChordsSelectionTypeNS::Edit;
    mController->setOptions(params);

    ui->editMode->setValueList(TNotationScore::EntryModeNames(true));
    mDeleteButtons = new TButtonGroup(this);
    // In an exclusive Qt button group a click cannot release the checked button; without
    // exclusivity both delete buttons can be off.
    mDeleteButtons->setExclusive(false);
    mDeleteButtons->addButton(ui->btnDeleteBar);
    mDeleteButtons->addButton(ui->btnDeleteClear);

    setFileName(QString());
    buildFileMenu(mHasParent);
    setupNotePalette();
    updateControls();
    loadFile(QString());
}

// The score may outlive the page through another holder, so it must let go of the page's palette
// here. Without setParent(nullptr) the page would also delete the widget as its child, a second
// time after the score reference. Deleting the controller early is allowed, as a QObject leaves
// its parent's list when destroyed.
TNotationEditorUser::~TNotationEditorUser()
{
    // The controller works on the widget, so it goes first; the widget leaves the tree so
    // that only the score reference deletes it.
    delete mController;
    mController = nullptr;
    ui->Notation->NotePaletteSet(nullptr);
    ui->Notation->hide();
    ui->Notation->setParent(nullptr);
    mScore.reset();
}

// A QPointer, so this turns null by itself once the window is destroyed.
TAdminFormGeneric *TNotationEditorUser::hostForm() const
{
    return mHostForm;
}

TNotation *TNotationEditorUser::notation() const
{
    return ui->Notation;
}

TAppSession *TNotationEditorUser::session() const
{
    return appSession() ? qobject_cast<TAppSession *>(appSession()) : nullptr;
}

int TNotationEditorUser::mode() const
{
    return ui->Notation->mouseMode;
}

QString TNotationEditorUser::helpUrl() const
{
    return QStringLiteral("/main/notation.html");
}

void TNotationEditorUser::refreshPage()
{
    ui->retranslateUi(this);
    // The current mode is read as an argument, before the list is replaced, so the chosen entry
    // mode survives a language change.
    ui->editMode->setValueList(TNotationScore::EntryModeNames(true), ui->editMode->currentValue(0));
    if (mHostForm)
        showTitle(mFileName.isEmpty() ? QString() : QFileInfo(mFileName).fileName());
    else
        setFileName(mFileName);
}

bool TNotationEditorUser::event(QEvent *event)
{
    const bool handled = TAdminPage::event(event);
    // Runs after the base class has handled the show event; a page inside a host form is left out.
    if (event->type() == QEvent::Show && !mHostForm && mode() == TNotationMouseModeNS::EditingFiguredBass)
        startFiguredTextEntry();
    return handled;
}

// The texts are assigned into the score, so a later change in the session reaches it through
// another call here, which chordsChanged triggers. Without a session the score keeps the texts it
// has, and the keys are still updated.
void TNotationEditorUser::applyChordTerminology()
{
    mController->resetEditing(false);
    TNotation *score = ui->Notation;
    if (TAppSession *appSession = session()) {
        score->jazzSymbolMap = *appSession->chordSymbolTexts();
        score->chordLabelOptions = appSession->defaultTerminology();
    }
    score->ChordKeysUpdate(true);
    mController->jazzKeyUpdate();
}

// Without a parent the menu holds just Transpose and the two text row actions, with no way to open
// or save files. With a parent but no session, the library entry and its separator are left out.
// The button is the menu's parent and deletes it.
void TNotationEditorUser::buildFileMenu(bool withParent)
{
    auto *menu = new QMenu(ui->btnMiscFile);
    if (withParent) {
        menu->addAction(ui->actionNew);
        menu->addAction(ui->actionOpenXML);
        menu->addSeparator();
        if (appSession()) {
            menu->addAction(ui->actionSaveXMLLibrary);
            menu->addSeparator();
        }
        const int appNum = TProgramSettings::instance()->appNum();
        if (appNum == 0 || appNum == 3)
            menu->addAction(ui->actionSaveAsXMLReadable);
        menu->addAction(ui->actionSaveAsXML);
        menu->addAction(ui->actionExportMusicXML);
        menu->addSeparator();
    }
    menu->addAction(ui->actionTranspose);
    menu->addSeparator();
    menu->addAction(ui->actionSwitchUpperTextRow);
    menu->addAction(ui->actionSwitchLowerTextRow);
    ui->btnMiscFile->setMenu(menu);
    ui->btnMiscFile->setPopupMode(QToolButton::InstantPopup);
}

// One mask serves the shown buttons, the enabled buttons and the score's libraryPalette, so the
// three agree.
void TNotationEditorUser::setupNotePalette()
{
    const TNotePaletteFlags mask(EditorPaletteMask);
    ui->notePalette->setButtons(mask);
    ui->notePalette->setEnabledButtons(mask);
    ui->Notation->libraryPalette = mask;
    ui->Notation->NotePaletteSet(ui->notePalette);
}

// Keeps the full path and shows its last part: for "scores/waltz.xml" the title is "waltz.xml".
void TNotationEditorUser::setFileName(const QString &name)
{
    mFileName = name;
    const QString shown = name.isEmpty() ? tr("(Untitled)") : QFileInfo(name).fileName();
    Q_EMIT setFormTitle(shown, true);
}

// Changes the title alone and leaves mFileName as it is, so a form window can show a title that is
// not a file name.
void TNotationEditorUser::showTitle(const QString &title)
{
    Q_EMIT setFormTitle(title.isEmpty() ? tr("(Untitled)") : title, true);
}

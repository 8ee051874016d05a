/*
 * Builds a sorted map of ready-made icons when the shared table is first asked for, and afterwards
 * only looks names up in it. Each row goes from the constructor to addImage, which picks the key,
 * and to makeImage, which gathers the picture's state variants through imageFile. A lookup tests a
 * single row, the first whose key is not below the name, so the result depends on how the keys
 * sort. Files are chosen while the table is built: TSkinning::setImageSuffix has to run before the
 * first instance() call, or the table must be destroyed and built again.
 */
#include "widget/skin/button_image_table.h"

#include "widget/skin/skinning.h"

#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>

namespace {

// Returns the pointer by reference, so that instance() can store a new table in it and
// destroyInstance() can clear it.
TButtonImageTable *&tableInstance()
{
    static TButtonImageTable *table = nullptr;
    return table;
}

} // namespace

// The order of the rows doesn't matter, since the map sorts them by key. Overlapping names do
// matter: a name that begins another row's name has to be an exact row, or a lookup of it would
// stop at the longer name's row and find nothing.
TButtonImageTable::TButtonImageTable()
{
    const bool exact = true;
    // Tool buttons
    addImage(QStringLiteral("btnAdd"), QStringLiteral("tool_buttons/btn_add"));
    addImage(QStringLiteral("btnAllExclude"), QStringLiteral("tool_buttons/btn_all_exclude"));
    addImage(QStringLiteral("btnContinue"), QStringLiteral("tool_buttons/btn_next"));
    addImage(QStringLiteral("btnCopy"), QStringLiteral("tool_buttons/btn_copy"));
    addImage(QStringLiteral("btnCustomLevel"), QStringLiteral("tool_buttons/btn_custom"));
    addImage(QStringLiteral("btnDelete"), QStringLiteral("tool_buttons/btn_delete"));
    addImage(QStringLiteral("btnDown"), QStringLiteral("tool_buttons/btn_down"));
    addImage(QStringLiteral("btnEdit"), QStringLiteral("tool_buttons/btn_edit"));
    addImage(QStringLiteral("btnExclude"), QStringLiteral("tool_buttons/btn_previous"));
    addImage(QStringLiteral("btnEye"), QStringLiteral("tool_buttons/btn_eye"));
    addImage(QStringLiteral("btnFavList"), QStringLiteral("tool_buttons/btn_favlist"));
    addImage(QStringLiteral("btnFavourite"), QStringLiteral("tool_buttons/btn_favourite"));
    addImage(QStringLiteral("btnFilter"), QStringLiteral("tool_buttons/btn_filter"));
    addImage(QStringLiteral("btnHelp"), QStringLiteral("tool_buttons/btn_help"));
    // Several names may share one picture, as btnContinue, btnInclude and btnNext do; each row
    // still builds an icon of its own.
    addImage(QStringLiteral("btnInclude"), QStringLiteral("tool_buttons/btn_next"));
    addImage(QStringLiteral("btnInfo"), QStringLiteral("tool_buttons/btn_info"));
    addImage(QStringLiteral("btnInsert"), QStringLiteral("tool_buttons/btn_add"));
    addImage(QStringLiteral("btnLesson"), QStringLiteral("tool_buttons/btn_lesson"));
    addImage(QStringLiteral("btnMisc"), QStringLiteral("tool_buttons/btn_misc"));
    addImage(QStringLiteral("btnMoveDown"), QStringLiteral("tool_buttons/btn_down"));
    addImage(QStringLiteral("btnMoveUp"), QStringLiteral("tool_buttons/btn_up"));
    addImage(QStringLiteral("btnNext"), QStringLiteral("tool_buttons/btn_next"));
    addImage(QStringLiteral("btnNew"), QStringLiteral("tool_buttons/btn_add"));
    // Names are matched from their start, so the "btnDown" row doesn't cover "btnPartDown",
    // although both show the same picture.
    addImage(QStringLiteral("btnPartDown"), QStringLiteral("tool_buttons/btn_down"));
    addImage(QStringLiteral("btnPartUp"), QStringLiteral("tool_buttons/btn_up"));
    addImage(QStringLiteral("btnPrevious"), QStringLiteral("tool_buttons/btn_previous"));
    addImage(QStringLiteral("btnPrint"), QStringLiteral("tool_buttons/btn_print"));
    addImage(QStringLiteral("btnRun"), QStringLiteral("tool_buttons/btn_run"));
    addImage(QStringLiteral("btnSettings"), QStringLiteral("tool_buttons/btn_cog"));
    addImage(QStringLiteral("btnSpeaker"), QStringLiteral("tool_buttons/btn_speaker"));
    addImage(QStringLiteral("btnUp"), QStringLiteral("tool_buttons/btn_up"));
    // Buttons of a notation part
    addImage(QStringLiteral("btnPartAssess"), QStringLiteral("part_buttons/tick"));
    addImage(QStringLiteral("btnPartEdit"), QStringLiteral("part_buttons/edit"));
    addImage(QStringLiteral("btnPartHighlight"), QStringLiteral("part_buttons/highlight"));
    addImage(QStringLiteral("btnPartPercussion"), QStringLiteral("part_buttons/percussion"));
    addImage(QStringLiteral("btnPartPlay"), QStringLiteral("part_buttons/speaker2"));
    addImage(QStringLiteral("btnPartView"), QStringLiteral("part_buttons/eye"));
    // Transport
    addImage(QStringLiteral("btnPause"), QStringLiteral("transport_buttons/btn_pause"));
    addImage(QStringLiteral("btnPlay"), QStringLiteral("transport_buttons/btn_play"));
    addImage(QStringLiteral("btnRangeStart"), QStringLiteral("transport_buttons/btn_range_start"));
    addImage(QStringLiteral("btnRangeEnd"), QStringLiteral("transport_buttons/btn_range_end"));
    addImage(QStringLiteral("btnSkipBack"), QStringLiteral("transport_buttons/btn_skip_back"));
    addImage(QStringLiteral("btnSkipForward"), QStringLiteral("transport_buttons/btn_skip_fwd"));
    addImage(QStringLiteral("btnStop"), QStringLiteral("transport_buttons/btn_stop"));
    addImage(QStringLiteral("btnZoomIn"), QStringLiteral("transport_buttons/btn_zoomin"));
    addImage(QStringLiteral("btnZoomOut"), QStringLiteral("transport_buttons/btn_zoomout"));
    // Question and content kinds
    addImage(QStringLiteral("question_figureChords"), QStringLiteral("content_icons/figurechords"));
    addImage(QStringLiteral("question_highlight"), QStringLiteral("content_icons/highlight"));
    addImage(QStringLiteral("question_jazzChords"), QStringLiteral("content_icons/jazzchords"));
    addImage(QStringLiteral("question_multChoice"), QStringLiteral("content_icons/multchoice"));
    addImage(QStringLiteral("question_notation"), QStringLiteral("content_icons/notation"));
    addImage(QStringLiteral("question_presentation"), QStringLiteral("content_icons/presentation"));
    addImage(QStringLiteral("question_tap"), QStringLiteral("content_icons/tap"));
    addImage(QStringLiteral("question_text"), QStringLiteral("content_icons/text"));
    addImage(QStringLiteral("question_record"), QStringLiteral("content_icons/record"));
    addImage(QStringLiteral("content_audio"), QStringLiteral("content_icons/btn_mediatype_audio"));
    addImage(QStringLiteral("content_image"), QStringLiteral("content_icons/btn_mediatype_image"));
    addImage(QStringLiteral("content_midi"), QStringLiteral("content_icons/btn_mediatype_midi"));
    addImage(QStringLiteral("content_notation"), QStringLiteral("content_icons/btn_mediatype_notation"));
    addImage(QStringLiteral("content_web_video"), QStringLiteral("content_icons/btn_mediatype_youtube"));
    addImage(QStringLiteral("content_lock"), QStringLiteral("content_icons/btn_lock"));
    // Course navigation
    addImage(QStringLiteral("coursenav_attempted"), QStringLiteral("coursenav_icons/btn_attempted"), exact);
    // This longer name is why "coursenav_attempted" is exact. As a prefix row that one would have
    // the key "coursenav_attemptedz", which sorts after "coursenav_attemptedTimedOutz" because "T"
    // is below "z"; a lookup of "coursenav_attempted" would then stop here and fail the name
    // check.
    addImage(QStringLiteral("coursenav_attemptedTimedOut"), QStringLiteral("coursenav_icons/btn_attempted_timedout"));
    addImage(QStringLiteral("coursenav_display"), QStringLiteral("coursenav_icons/btn_text"));
    addImage(QStringLiteral("coursenav_drill"), QStringLiteral("coursenav_icons/btn_drill"));
    addImage(QStringLiteral("coursenav_lesson"), QStringLiteral("coursenav_icons/btn_lesson"));
    addImage(QStringLiteral("coursenav_notAttempted"), QStringLiteral("coursenav_icons/btn_notattempted"), exact);
    addImage(QStringLiteral("coursenav_notAttemptedTimedOut"), QStringLiteral("coursenav_icons/btn_notattempted_timedout"));
    addImage(QStringLiteral("coursenav_test"), QStringLiteral("coursenav_icons/btn_test"));
    // Notation palette
    addImage(QStringLiteral("btnDblFlat"), QStringLiteral("notation/btn_dblflat"));
    addImage(QStringLiteral("btnDblSharp"), QStringLiteral("notation/btn_dblsharp"));
    addImage(QStringLiteral("btnFlat"), QStringLiteral("notation/btn_flat"));
    addImage(QStringLiteral("btnSharp"), QStringLiteral("notation/btn_sharp"));
    addImage(QStringLiteral("btnNatural"), QStringLiteral("notation/btn_natural"));
    // Exact because "btnDur16" begins with the same text: with the key "btnDur1z", a lookup of
    // "btnDur1" would stop at "btnDur16" and get no icon.
    addImage(QStringLiteral("btnDur1"), QStringLiteral("notation/btn_dur_1"), exact);
    addImage(QStringLiteral("btnDur2"), QStringLiteral("notation/btn_dur_2"), exact);
    addImage(QStringLiteral("btnDur4"), QStringLiteral("notation/btn_dur_4"), exact);
    addImage(QStringLiteral("btnDur5"), QStringLiteral("notation/btn_dur_5"));
    addImage(QStringLiteral("btnDur8"), QStringLiteral("notation/btn_dur_8"), exact);
    addImage(QStringLiteral("btnDur16"), QStringLiteral("notation/btn_dur_16"), exact);
    addImage(QStringLiteral("btnDur32"), QStringLiteral("notation/btn_dur_32"), exact);
    // Exact because of "btnRest16". The other numbered rests begin no other row's name and can be
    // prefix rows.
    addImage(QStringLiteral("btnRest1"), QStringLiteral("notation/btn_dur_1_rest"), exact);
    addImage(QStringLiteral("btnRest2"), QStringLiteral("notation/btn_dur_2_rest"));
    addImage(QStringLiteral("btnRest4"), QStringLiteral("notation/btn_dur_4_rest"));
    addImage(QStringLiteral("btnRest5"), QStringLiteral("notation/btn_breverest"));
    addImage(QStringLiteral("btnRest8"), QStringLiteral("notation/btn_dur_8_rest"));
    addImage(QStringLiteral("btnRest16"), QStringLiteral("notation/btn_dur_16_rest"));
    addImage(QStringLiteral("btnRest32"), QStringLiteral("notation/btn_dur_32_rest"));
    // This name begins that of every numbered rest. As an exact key it sorts before them and is
    // hit directly; "btnRestz" would sort after them, and the lookup would end at "btnRest1".
    addImage(QStringLiteral("btnRest"), QStringLiteral("notation/btn_rest"), exact);
    addImage(QStringLiteral("btnTie"), QStringLiteral("notation/btn_tie"));
    addImage(QStringLiteral("btnDot1"), QStringLiteral("notation/btn_dur_dot1"));
    addImage(QStringLiteral("btnDot2"), QStringLiteral("notation/btn_dur_dot2"));
    addImage(QStringLiteral("btnVoice1"), QStringLiteral("notation/btn_voice1"));
    addImage(QStringLiteral("btnVoice2"), QStringLiteral("notation/btn_voice2"));
    addImage(QStringLiteral("btnTuplet"), QStringLiteral("notation/btn_tuplet"));
    addImage(QStringLiteral("btnSlurAbove"), QStringLiteral("notation/btn_slurabove"));
    addImage(QStringLiteral("btnSlurBelow"), QStringLiteral("notation/btn_slurbelow"));
    addImage(QStringLiteral("btnPinCres"), QStringLiteral("notation/btn_cres"));
    addImage(QStringLiteral("btnPinDecres"), QStringLiteral("notation/btn_decres"));
    addImage(QStringLiteral("btnEraser"), QStringLiteral("notation/btn_eraser"));
    addImage(QStringLiteral("btnPalText"), QStringLiteral("notation/btn_text"));
    // Rich text editor
    addImage(QStringLiteral("htmled_align_center"), QStringLiteral("html_editor/format_align_center_black_24dp"));
    addImage(QStringLiteral("htmled_align_justify"), QStringLiteral("html_editor/format_align_justify_black_24dp"));
    addImage(QStringLiteral("htmled_align_left"), QStringLiteral("html_editor/format_align_left_black_24dp"));
    addImage(QStringLiteral("htmled_align_right"), QStringLiteral("html_editor/format_align_right_black_24dp"));
    addImage(QStringLiteral("htmled_bold"), QStringLiteral("html_editor/format_bold_black_24dp"));
    addImage(QStringLiteral("htmled_indent_decrease"), QStringLiteral("html_editor/format_indent_decrease_black_24dp"));
    addImage(QStringLiteral("htmled_indent_increase"), QStringLiteral("html_editor/format_indent_increase_black_24dp"));
    addImage(QStringLiteral("htmled_italic"), QStringLiteral("html_editor/format_italic_black_24dp"));
    addImage(QStringLiteral("htmled_link"), QStringLiteral("html_editor/link_black_24dp"));
    addImage(QStringLiteral("htmled_list_bulleted"), QStringLiteral("html_editor/format_list_bulleted_black_24dp"));
    addImage(QStringLiteral("htmled_list_numbered"), QStringLiteral("html_editor/format_list_numbered_black_24dp"));
    addImage(QStringLiteral("htmled_strikethrough"), QStringLiteral("html_editor/format_strikethrough_black_24dp"));
    addImage(QStringLiteral("htmled_subscript"), QStringLiteral("html_editor/subscript_black_24dp"));
    addImage(QStringLiteral("htmled_superscript"), QStringLiteral("html_editor/superscript_black_24dp"));
    addImage(QStringLiteral("htmled_underlined"), QStringLiteral("html_editor/format_underlined_black_24dp"));
    // Other
    addImage(QStringLiteral("alarm_clock"), QStringLiteral("misc_icons/alarmclock"));
    // This name and the next share a beginning, but neither begins the other, so both work as
    // prefix rows. A plain "btnRecord" would match neither.
    addImage(QStringLiteral("btnRecordPlayTempo"), QStringLiteral("misc_icons/btn_metronome"));
    addImage(QStringLiteral("btnRecordPlayStartingPitch"), QStringLiteral("misc_icons/btn_tuner"));
}

// Looks for the image files at once. A row without files is stored all the same, with a null icon,
// and callers can't tell it from an unknown name. A second row with the same key would replace the
// first.
void TButtonImageTable::addImage(const QString &objectName, const QString &imageName, bool exact)
{
    // "btnAdd" is stored as "btnAddz", so that "btnAdd" and "btnAddFile" both sort just below it.
    // The row keeps the bare object name, which the check in buttonIcon needs.
    const QString key = exact ? objectName : objectName + QLatin1Char('z');
    mImages.insert(key, makeImage(objectName, imageName, exact));
}

// Gives a null icon when no row answers to the name. Comparison is case-sensitive, both in the key
// order and in the final check.
QIcon TButtonImageTable::buttonIcon(const QString &name) const
{
    // For "btnAddFile" this is "btnAddz", as "F" sorts below "z". An empty name lands on the first
    // key, "alarm_clockz", and then fails the check.
    const auto found = mImages.lowerBound(name);
    // A name that sorts after the last key, such as "zoom", leaves no row to read.
    if (found == mImages.cend())
        return QIcon();
    const TButtonImage &image = found.value();
    // The key found is only the nearest one and may belong to an unrelated name, so the row's own
    // object name decides.
    const bool matches = image.exact ? image.objectName == name : name.startsWith(image.objectName);
    return matches ? image.icon : QIcon();
}

// Does nothing when no table exists. Pointers taken from instance() earlier are invalid
// afterwards, while icons already handed out stay usable, because QIcon shares its data by
// reference counting.
void TButtonImageTable::destroyInstance()
{
    delete tableInstance();
    // Without this reset instance() would return the deleted table; with it the next call builds a
    // new one.
    tableInstance() = nullptr;
}

// With the suffix "_x", "tool_buttons/btn_add" is tried as "btn_add_x.svg", "btn_add.svg" and
// "btn_add.png" in that folder. The suffix follows a state ending, as in "btn_add_disabled_x.svg",
// and each state falls back separately, so one icon may mix coloured and plain files.
QString TButtonImageTable::imageFile(const QString &imageName)
{
    const QString base = QStringLiteral(":/images/") + imageName;
    const QString suffix = TSkinning::imageSuffix();
    // With an empty suffix this would only repeat the plain SVG test below.
    if (!suffix.isEmpty()) {
        const QString product = base + suffix + QStringLiteral(".svg");
        if (QFile::exists(product))
            return product;
    }
    for (const QLatin1String extension : {QLatin1String(".svg"), QLatin1String(".png")}) {
        const QString candidate = base + extension;
        if (QFile::exists(candidate))
            return candidate;
    }
    return QString();
}

TButtonImageTable *TButtonImageTable::instance()
{
    // Has to be a reference: with a copy of the pointer the static one would stay null, and each
    // call would build another table.
    TButtonImageTable *&table = tableInstance();
    if (!table)
        table = new TButtonImageTable;
    return table;
}

// Looks for every state variant under the image name plus an ending. A missing variant only leaves
// its entries out, and QIcon then picks or derives a picture from those it has.
TButtonImage TButtonImageTable::makeImage(const QString &objectName, const QString &imageName, bool exact)
{
    TButtonImage image;
    image.objectName = objectName;
    image.exact = exact;
    const auto add = [&image](const QString &file, QIcon::Mode mode, QIcon::State state) {
        image.icon.addFile(file, QSize(), mode, state);
    };
    if (const QString normal = imageFile(imageName); !normal.isEmpty())
        add(normal, QIcon::Normal, QIcon::Off);
    // Without a "_disabled" file nothing is added for that mode, and a "_disabled_on" file isn't
    // even looked for.
    if (const QString disabled = imageFile(imageName + QStringLiteral("_disabled")); !disabled.isEmpty()) {
        add(disabled, QIcon::Disabled, QIcon::Off);
        const QString disabledOn = imageFile(imageName + QStringLiteral("_disabled_on"));
        // The On state gets an entry in either case; otherwise QIcon could fall back to the normal
        // On picture for a button that is checked but disabled.
        add(disabledOn.isEmpty() ? disabled : disabledOn, QIcon::Disabled, QIcon::On);
    }
    // On is the state of a checked button or action.
    if (const QString click = imageFile(imageName + QStringLiteral("_click")); !click.isEmpty())
        add(click, QIcon::Normal, QIcon::On);
    // Selected is the mode for selected items in views. Filling both states keeps a checked item
    // from falling back to another mode's picture.
    if (const QString white = imageFile(imageName + QStringLiteral("_white")); !white.isEmpty()) {
        add(white, QIcon::Selected, QIcon::Off);
        add(white, QIcon::Selected, QIcon::On);
    }
    // Active applies while the pointer is over the button, checked or not.
    if (const QString over = imageFile(imageName + QStringLiteral("_over")); !over.isEmpty()) {
        add(over, QIcon::Active, QIcon::Off);
        add(over, QIcon::Active, QIcon::On);
    }
    return image;
}

// The caller supplies the name; the action's own object name isn't consulted.
void TButtonImageTable::setActionIcon(QAction *action, const QString &name) const
{
    if (!action)
        return;
    const QIcon icon = buttonIcon(name);
    // An unknown name leaves the action with the icon it already has.
    if (!icon.isNull())
        action->setIcon(icon);
}

void TButtonImageTable::setButtonIcon(QAbstractButton *button) const
{
    if (!button)
        return;
    // The object name must be set before this call, since it is the lookup key.
    const QIcon icon = buttonIcon(button->objectName());
    // Leaves a button that has no row untouched, including its icon and its mouse tracking.
    if (icon.isNull())
        return;
    button->setIcon(icon);
    // Lets the button receive move events while no mouse button is held down.
    button->setMouseTracking(true);
}

/*
 * Builds the table that tells the generator which button images exist, which variants each gets
 * and how it is painted. The functions ahead of the table come in two forms: some return a Paint
 * closure that keeps its arguments for later, the others take a TIconPainter and paint straight
 * away. Building the table therefore paints nothing; writeImages in main.cpp runs each closure
 * once per scale. Coordinates are logical units of the 32 x 32 canvas, whatever the size of the
 * file.
 */
#include "image_recipes.h"

#include "drawn_pictures.h"

namespace {

using Paint = std::function<void(TIconPainter &)>;
namespace Drawn = DrawnPictures;

// SMuFL code points of the Bravura glyphs used below.
namespace Smufl {
// These code points lie in Unicode's private use area, so they mean these symbols just in a font
// that follows SMuFL. checkMusicFont in main.cpp tests six of them before any image is painted.
constexpr char32_t repeatLeft = 0xE040;
constexpr char32_t repeatRight = 0xE041;
constexpr char32_t gClef = 0xE050;
constexpr char32_t unpitchedPercussionClef1 = 0xE069;
constexpr char32_t noteheadBlack = 0xE0A4;
constexpr char32_t noteDoubleWhole = 0xE1D0;
constexpr char32_t noteWhole = 0xE1D2;
constexpr char32_t noteHalfUp = 0xE1D3;
constexpr char32_t noteQuarterUp = 0xE1D5;
constexpr char32_t noteQuarterDown = 0xE1D6;
constexpr char32_t note8thUp = 0xE1D7;
constexpr char32_t note16thUp = 0xE1D9;
constexpr char32_t note32ndUp = 0xE1DB;
constexpr char32_t augmentationDot = 0xE1E7;
constexpr char32_t accidentalFlat = 0xE260;
constexpr char32_t accidentalNatural = 0xE261;
constexpr char32_t accidentalSharp = 0xE262;
constexpr char32_t accidentalDoubleSharp = 0xE263;
constexpr char32_t accidentalDoubleFlat = 0xE264;
constexpr char32_t restDoubleWhole = 0xE4E2;
constexpr char32_t restWhole = 0xE4E3;
constexpr char32_t restHalf = 0xE4E4;
constexpr char32_t restQuarter = 0xE4E5;
constexpr char32_t rest8th = 0xE4E6;
constexpr char32_t rest16th = 0xE4E7;
constexpr char32_t rest32nd = 0xE4E8;
constexpr char32_t dynamicCrescendoHairpin = 0xE53E;
constexpr char32_t dynamicDiminuendoHairpin = 0xE53F;
constexpr char32_t csymMajorSeventh = 0xE873;
constexpr char32_t figbass4 = 0xEA55;
constexpr char32_t figbass6 = 0xEA5B;
} // namespace Smufl

Paint tango(const QString &path)
{
    // The path is relative to the theme and has no extension. It is captured by value because the
    // closure outlives this call.
    return [path](TIconPainter &icon) { icon.tango(path); };
}

// em is an upper limit, since glyph() keeps the symbol inside content(). The stemmed notes and the
// rests from quarter to 32nd all pass 30, so they keep their relative sizes unless the box shrinks
// one.
Paint music(char32_t codePoint, qreal em = 34)
{
    return [codePoint, em](TIconPainter &icon) { icon.glyph(codePoint, TIconPainter::content(), em); };
}

// Whole, half and breve rests mean little without the staff line they hang from or sit on.
Paint restOnLines(char32_t codePoint, bool lineAbove, bool lineBelow)
{
    // A whole rest hangs from the line above, a half rest sits on the line below, and a double
    // whole rest fills the space between two lines, so it asks for both.
    return [=](TIconPainter &icon) {
        // The glyph goes first because the lines take their height from the rectangle it really
        // covered, which can be smaller than the box passed in.
        const QRectF placed = icon.glyph(codePoint, QRectF(6, 6, 20, 20), 50);
        QPainter &p = icon.painter();
        p.setPen(QPen(TangoColour::aluminium5, 1.2));
        // The 0.4 shift makes line and rest touch: with a pen 1.2 wide the stroke runs from 0.2
        // above the glyph's top edge to 1.0 below it. The lower line mirrors this.
        if (lineAbove)
            p.drawLine(QPointF(4, placed.top() + 0.4), QPointF(28, placed.top() + 0.4));
        if (lineBelow)
            p.drawLine(QPointF(4, placed.bottom() - 0.4), QPointF(28, placed.bottom() - 0.4));
    };
}

// Wraps another Paint function, so that a picture can get a badge without a change to the function
// that draws it.
Paint withBadge(Paint base)
{
    return [base](TIconPainter &icon) {
        // The base comes first; painted second, it could cover the badge.
        base(icon);
        Drawn::badgeClock(icon);
    };
}

void notationStaff(TIconPainter &icon)
{
    // Top 9 and spacing 3.5 put the five lines at y = 9, 12.5, 16, 19.5 and 23. The other staff
    // pictures use the same numbers, and the heights given to glyphAt are worked out from them.
    icon.staff(9, 3.5);
    // In SMuFL fonts one em spans four staff spaces, hence 4 x 3.5 = 14; another size would not
    // fit the lines. The clef's origin is on its G line, the second from the bottom, at 9 + 3 x
    // 3.5 = 19.5.
    icon.glyphAt(Smufl::gClef, QPointF(5, 19.5), 14);
}

void notationNotes(TIconPainter &icon)
{
    icon.staff(9, 3.5);
    // A notehead is centred on the height of its origin, so 21.25 = 9 + 3.5 x 3.5 puts the first
    // note in the lowest space and 16 puts the second on the middle line.
    icon.glyphAt(Smufl::noteQuarterUp, QPointF(8, 21.25), 14);
    icon.glyphAt(Smufl::noteQuarterUp, QPointF(18, 16), 14);
}

void percussionStaff(TIconPainter &icon)
{
    icon.staff(9, 3.5);
    // The clef is centred on the middle line at 16; the noteheads sit one line below and one line
    // above it.
    icon.glyphAt(Smufl::unpitchedPercussionClef1, QPointF(6, 16), 14);
    icon.glyphAt(Smufl::noteheadBlack, QPointF(15, 19.5), 14);
    icon.glyphAt(Smufl::noteheadBlack, QPointF(22, 12.5), 14);
}

void figuredBass(TIconPainter &icon)
{
    // The boxes span y 2 to 15 and 17 to 30, which leaves a gap of 2 between the digits. An em as
    // large as 80 lets the box, not the font size, decide how big they get.
    icon.glyph(Smufl::figbass6, QRectF(9, 2, 14, 13), 80);
    icon.glyph(Smufl::figbass4, QRectF(9, 17, 14, 13), 80);
}

void jazzChord(TIconPainter &icon)
{
    // The letter's box ends at x = 19, where the symbol's box begins, and the symbol's box starts
    // 4 units higher to give a superscript.
    icon.text(QStringLiteral("C"), QRectF(2, 8, 17, 20), false, true);
    icon.glyph(Smufl::csymMajorSeventh, QRectF(19, 4, 10, 10), 30);
}

void dotted(TIconPainter &icon, int dots)
{
    // With one dot the head's box spans x 2.5 to 14.5 and the dot 17 to 22. With two the head ends
    // at 12.5 and the dots span 15 to 20 and 22 to 27. A third dot would reach 34, beyond the
    // canvas.
    const qreal headWidth = dots == 1 ? 12 : 10;
    icon.glyph(Smufl::noteheadBlack, QRectF(2.5, 10, headWidth, 12), 40);
    for (int i = 0; i < dots; ++i)
        icon.glyph(Smufl::augmentationDot, QRectF(headWidth + 5 + i * 7, 13, 5, 5), 40);
}

void voice(TIconPainter &icon, int number)
{
    // Two voices on one staff are told apart by their stems: up for the first, down for the
    // second. Any number other than 1 gets the stem down.
    icon.glyph(number == 1 ? Smufl::noteQuarterUp : Smufl::noteQuarterDown, QRectF(3, 3, 16, 26), 30);
    icon.text(QString::number(number), QRectF(20, 3, 9, 12), false, true, false, TangoColour::skyBlue2);
}

void twoRests(TIconPainter &icon)
{
    // Both rests use the same em, so they keep their natural proportions unless a box limits one.
    // The two boxes share the middle height y = 16.
    icon.glyph(Smufl::restQuarter, QRectF(4, 5, 10, 22), 30);
    icon.glyph(Smufl::rest8th, QRectF(18, 9, 10, 14), 30);
}

void alignLines(TIconPainter &icon, Qt::Alignment alignment)
{
    QPainter &p = icon.painter();
    // Flat caps end each line exactly at its end points. Qt's default square cap would add half
    // the pen width, 1.3, at both ends.
    p.setPen(QPen(icon.ink(), 2.6, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 5; ++i) {
        const qreal y = 6 + i * 5;
        // Rows 0, 2 and 4 span x 4 to 28 under every alignment, so it is the short rows between
        // them that show the alignment. Justified text has no short rows.
        const qreal width = (alignment == Qt::AlignJustify || i % 2 == 0) ? 24 : 15;
        // This value serves left-aligned and justified text. A short row starts at 16 - 7.5 = 8.5
        // when centred and at 28 - 15 = 13 when right-aligned.
        qreal left = 4;
        if (alignment == Qt::AlignHCenter)
            left = 16 - width / 2;
        else if (alignment == Qt::AlignRight)
            left = 28 - width;
        p.drawLine(QPointF(left, y), QPointF(left + width, y));
    }
}

void favouriteList(TIconPainter &icon)
{
    // The page keeps to the upper left and is drawn first, so that the emblem lies over its lower
    // right corner.
    icon.tango(QStringLiteral("mimetypes/text-x-generic"), QRectF(2, 2, 22, 24));
    icon.tango(QStringLiteral("emblems/emblem-favorite"), QRectF(14, 14, 16, 16));
}

void notationText(TIconPainter &icon)
{
    // The two flags select the serif face and bold; italic keeps its default of false.
    icon.text(QStringLiteral("Aa"), QRectF(3, 7, 26, 18), true, true);
}

} // namespace

// Each entry fills TImageRecipe in field order: name, variants, paint. A name becomes a path below
// images/ and must be unique: with a repeat, the later picture would overwrite the earlier one and
// the path would be listed twice in the collection.
QList<TImageRecipe> imageRecipes()
{
    // Gives 8 files per image: normal, disabled, click and over, each at both scales.
    const auto button = VariantSetNS::States;
    // Adds the white silhouette, which makes 10 files per image.
    const auto inLists = VariantSetNS::StatesAndWhite;
    const auto action = VariantSetNS::Plain;
    // The order of the entries does not affect the collection file, which is sorted before it is
    // written. Entries may share a painting function, as the two eye buttons do, and still get
    // files of their own. A name need not describe the symbol: notation/btn_dur_5 paints the
    // double whole note.
    return {
        // Tool buttons
        {"tool_buttons/btn_add", button, tango("actions/list-add")},
        {"tool_buttons/btn_all_exclude", button, tango("actions/go-first")},
        {"tool_buttons/btn_copy", button, tango("actions/edit-copy")},
        {"tool_buttons/btn_custom", button, tango("categories/preferences-system")},
        {"tool_buttons/btn_delete", button, tango("places/user-trash")},
        {"tool_buttons/btn_down", button, tango("actions/go-down")},
        {"tool_buttons/btn_edit", button, tango("apps/accessories-text-editor")},
        {"tool_buttons/btn_eye", button, Drawn::eye},
        {"tool_buttons/btn_favlist", button, favouriteList},
        {"tool_buttons/btn_favourite", button, tango("emblems/emblem-favorite")},
        {"tool_buttons/btn_filter", button, Drawn::filter},
        {"tool_buttons/btn_help", button, tango("apps/help-browser")},
        {"tool_buttons/btn_info", button, Drawn::info},
        {"tool_buttons/btn_lesson", button, Drawn::book},
        {"tool_buttons/btn_misc", button, tango("categories/applications-other")},
        {"tool_buttons/btn_next", button, tango("actions/go-next")},
        {"tool_buttons/btn_previous", button, tango("actions/go-previous")},
        {"tool_buttons/btn_print", button, tango("actions/document-print")},
        {"tool_buttons/btn_run", button, tango("actions/go-jump")},
        {"tool_buttons/btn_cog", button, tango("emblems/emblem-system")},
        {"tool_buttons/btn_speaker", button, tango("status/audio-volume-high")},
        {"tool_buttons/btn_up", button, tango("actions/go-up")},
        // Buttons of a notation part
        {"part_buttons/tick", button, Drawn::tick},
        {"part_buttons/edit", button, tango("apps/accessories-text-editor")},
        {"part_buttons/highlight", button, Drawn::highlighter},
        {"part_buttons/percussion", button, percussionStaff},
        {"part_buttons/speaker2", button, tango("status/audio-volume-medium")},
        {"part_buttons/eye", button, Drawn::eye},
        // Transport
        {"transport_buttons/btn_pause", button, Drawn::transportPause},
        {"transport_buttons/btn_play", button, Drawn::transportPlay},
        {"transport_buttons/btn_range_start", button, music(Smufl::repeatLeft, 28)},
        {"transport_buttons/btn_range_end", button, music(Smufl::repeatRight, 28)},
        {"transport_buttons/btn_skip_back", button, [](TIconPainter &i) { Drawn::transportSkip(i, false); }},
        {"transport_buttons/btn_skip_fwd", button, [](TIconPainter &i) { Drawn::transportSkip(i, true); }},
        {"transport_buttons/btn_stop", button, Drawn::transportStop},
        {"transport_buttons/btn_zoomin", button, [](TIconPainter &i) { Drawn::magnifier(i, true); }},
        {"transport_buttons/btn_zoomout", button, [](TIconPainter &i) { Drawn::magnifier(i, false); }},
        // Question and content kinds
        {"content_icons/figurechords", inLists, figuredBass},
        {"content_icons/highlight", inLists, Drawn::highlighter},
        {"content_icons/jazzchords", inLists, jazzChord},
        {"content_icons/multchoice", inLists, Drawn::multipleChoice},
        {"content_icons/notation", inLists, notationStaff},
        {"content_icons/presentation", inLists, tango("mimetypes/x-office-presentation")},
        {"content_icons/tap", inLists, Drawn::tapRipple},
        {"content_icons/text", inLists, tango("mimetypes/text-x-generic")},
        {"content_icons/record", inLists, tango("actions/media-record")},
        {"content_icons/btn_mediatype_audio", inLists, tango("mimetypes/audio-x-generic")},
        {"content_icons/btn_mediatype_image", inLists, tango("mimetypes/image-x-generic")},
        {"content_icons/btn_mediatype_midi", inLists, Drawn::pianoKeys},
        {"content_icons/btn_mediatype_notation", inLists, notationNotes},
        {"content_icons/btn_mediatype_youtube", inLists, tango("mimetypes/video-x-generic")},
        {"content_icons/btn_lock", inLists, Drawn::padlock},
        // Course navigation
        {"coursenav_icons/btn_attempted", inLists, [](TIconPainter &i) { Drawn::disc(i, true); }},
        {"coursenav_icons/btn_attempted_timedout", inLists, withBadge([](TIconPainter &i) { Drawn::disc(i, true); })},
        {"coursenav_icons/btn_text", inLists, tango("mimetypes/text-x-generic")},
        {"coursenav_icons/btn_drill", inLists, Drawn::target},
        {"coursenav_icons/btn_lesson", inLists, Drawn::book},
        {"coursenav_icons/btn_notattempted", inLists, [](TIconPainter &i) { Drawn::disc(i, false); }},
        {"coursenav_icons/btn_notattempted_timedout", inLists, withBadge([](TIconPainter &i) { Drawn::disc(i, false); })},
        {"coursenav_icons/btn_test", inLists, Drawn::checklist},
        // Notation palette
        {"notation/btn_dblflat", button, music(Smufl::accidentalDoubleFlat)},
        {"notation/btn_dblsharp", button, music(Smufl::accidentalDoubleSharp, 48)},
        {"notation/btn_flat", button, music(Smufl::accidentalFlat)},
        {"notation/btn_sharp", button, music(Smufl::accidentalSharp)},
        {"notation/btn_natural", button, music(Smufl::accidentalNatural)},
        {"notation/btn_dur_1", button, music(Smufl::noteWhole, 40)},
        {"notation/btn_dur_2", button, music(Smufl::noteHalfUp, 30)},
        {"notation/btn_dur_4", button, music(Smufl::noteQuarterUp, 30)},
        {"notation/btn_dur_5", button, music(Smufl::noteDoubleWhole, 40)},
        {"notation/btn_dur_8", button, music(Smufl::note8thUp, 30)},
        {"notation/btn_dur_16", button, music(Smufl::note16thUp, 30)},
        {"notation/btn_dur_32", button, music(Smufl::note32ndUp, 30)},
        {"notation/btn_dur_1_rest", button, restOnLines(Smufl::restWhole, true, false)},
        {"notation/btn_dur_2_rest", button, restOnLines(Smufl::restHalf, false, true)},
        {"notation/btn_dur_4_rest", button, music(Smufl::restQuarter, 30)},
        {"notation/btn_breverest", button, restOnLines(Smufl::restDoubleWhole, true, true)},
        {"notation/btn_dur_8_rest", button, music(Smufl::rest8th, 30)},
        {"notation/btn_dur_16_rest", button, music(Smufl::rest16th, 30)},
        {"notation/btn_dur_32_rest", button, music(Smufl::rest32nd, 30)},
        {"notation/btn_rest", button, twoRests},
        {"notation/btn_tie", button, Drawn::tie},
        {"notation/btn_dur_dot1", button, [](TIconPainter &i) { dotted(i, 1); }},
        {"notation/btn_dur_dot2", button, [](TIconPainter &i) { dotted(i, 2); }},
        {"notation/btn_voice1", button, [](TIconPainter &i) { voice(i, 1); }},
        {"notation/btn_voice2", button, [](TIconPainter &i) { voice(i, 2); }},
        {"notation/btn_tuplet", button, Drawn::tuplet},
        {"notation/btn_slurabove", button, [](TIconPainter &i) { Drawn::slur(i, true); }},
        {"notation/btn_slurbelow", button, [](TIconPainter &i) { Drawn::slur(i, false); }},
        {"notation/btn_cres", button, music(Smufl::dynamicCrescendoHairpin)},
        {"notation/btn_decres", button, music(Smufl::dynamicDiminuendoHairpin)},
        {"notation/btn_eraser", button, Drawn::eraser},
        {"notation/btn_text", button, notationText},
        // Rich text editor
        {"html_editor/format_align_center_black_24dp", button, [](TIconPainter &i) { alignLines(i, Qt::AlignHCenter); }},
        {"html_editor/format_align_justify_black_24dp", button, [](TIconPainter &i) { alignLines(i, Qt::AlignJustify); }},
        {"html_editor/format_align_left_black_24dp", button, [](TIconPainter &i) { alignLines(i, Qt::AlignLeft); }},
        {"html_editor/format_align_right_black_24dp", button, [](TIconPainter &i) { alignLines(i, Qt::AlignRight); }},
        {"html_editor/format_bold_black_24dp", button, tango("actions/format-text-bold")},
        {"html_editor/format_indent_decrease_black_24dp", button, tango("actions/format-indent-less")},
        {"html_editor/format_indent_increase_black_24dp", button, tango("actions/format-indent-more")},
        {"html_editor/format_italic_black_24dp", button, tango("actions/format-text-italic")},
        {"html_editor/link_black_24dp", button, Drawn::link},
        {"html_editor/format_list_bulleted_black_24dp", button, Drawn::listBulleted},
        {"html_editor/format_list_numbered_black_24dp", button, Drawn::listNumbered},
        {"html_editor/format_strikethrough_black_24dp", button, tango("actions/format-text-strikethrough")},
        {"html_editor/subscript_black_24dp", button, [](TIconPainter &i) { Drawn::scriptText(i, false); }},
        {"html_editor/superscript_black_24dp", button, [](TIconPainter &i) { Drawn::scriptText(i, true); }},
        {"html_editor/format_underlined_black_24dp", button, tango("actions/format-text-underline")},
        // Actions of the rich text editor window
        {"win/editundo", action, tango("actions/edit-undo")},
        {"win/editredo", action, tango("actions/edit-redo")},
        {"win/editcut", action, tango("actions/edit-cut")},
        {"win/editcopy", action, tango("actions/edit-copy")},
        {"win/editpaste", action, tango("actions/edit-paste")},
        {"win/textbold", action, tango("actions/format-text-bold")},
        {"win/textitalic", action, tango("actions/format-text-italic")},
        {"win/textunder", action, tango("actions/format-text-underline")},
        {"win/textsub", action, [](TIconPainter &i) { Drawn::scriptText(i, false); }},
        {"win/textsuper", action, [](TIconPainter &i) { Drawn::scriptText(i, true); }},
        {"win/textleft", action, tango("actions/format-justify-left")},
        {"win/textcenter", action, tango("actions/format-justify-center")},
        {"win/textright", action, tango("actions/format-justify-right")},
        {"win/textjustify", action, tango("actions/format-justify-fill")},
        {"win/texthtml", action, Drawn::markup},
        // Other
        {"misc_icons/alarmclock", button, Drawn::alarmClock},
        {"misc_icons/btn_metronome", button, Drawn::metronome},
        {"misc_icons/btn_tuner", button, Drawn::tuningFork},
    };
}

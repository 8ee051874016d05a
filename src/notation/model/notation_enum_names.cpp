/*
 * Translates between enumeration values and their stored names. Most pairs of functions share one
 * name table, in which a name's position is the enumeration's number, and go through nameAt and
 * parseInto. Font roles, mouse modes and select modes add special texts before the table lookup.
 * Palette identifiers carry their bit numbers explicitly, and play modes are sets of bits written
 * as several words. The tables are constant, so calls depend on nothing but their arguments.
 */
#include "notation/model/notation_enum_names.h"

#include <QtCore/QLatin1StringView>
#include <QtCore/QStringList>

#include <array>
#include <iterator>

namespace {

// N is written out by hand for each table. Too many names do not compile, but too few do, and
// leave null pointers at the end.
template<std::size_t N>
using NameTable = std::array<const char *, N>;

// The index is checked while still signed, because a negative number cast to size_t would become a
// huge position.
template<std::size_t N>
QString nameAt(const NameTable<N> &names, int index)
{
    if (index < 0 || index >= int(N))
        return {};
    return QString::fromLatin1(names[std::size_t(index)]);
}

// Scans from the front and compares whole texts, so of two equal names in one table only the first
// could ever be found.
template<std::size_t N>
int indexOf(const NameTable<N> &names, QStringView text)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (text == QLatin1StringView(names[i]))
            return int(i);
    }
    return -1;
}

// Casts the position straight to E without a further check, so a table must list its names in the
// order of the enumerators, counted from 0 without gaps. For example "Alto" is found at 2 in
// clefNames and becomes the clef with value 2.
template<class E, std::size_t N>
bool parseInto(const NameTable<N> &names, QStringView text, E &value)
{
    const int index = indexOf(names, text);
    if (index < 0)
        return false;
    value = E(index);
    return true;
}

// In this and the following tables the order is part of the meaning. A name inserted in the middle
// shifts the number of each name after it, so the enumeration has to change in step.
const NameTable<6> clefNames = {"Treble", "Bass", "Alto", "Tenor", "None", "Percussion"};
const NameTable<5> barLineNames = {"Single", "Double", "DoubleThickLeft", "DoubleThickRight", "None"};
const NameTable<8> barWidgetTypeNames = {"Unknown", "ChordSymbol", "Label", "LibraryCombo",
                                         "LibraryEdit", "LibraryRadio", "LibraryCheckBox", "LabelFiguredBass"};
// A second spelling of the enumeration behind barWidgetTypeNames, in the same order. Value 2 is
// "Label" there and "barLabel" here, so a new type needs an entry in both tables.
const NameTable<8> barWidgetElementNames = {"unknown", "chord", "barLabel", "libraryCombo",
                                            "libraryEdit", "libraryRadio", "libraryCheckBox", "barLabelFiguredBass"};
const NameTable<4> selectModeNames = {"HighlightNotes", "HighlightMeasures", "HighlightBars", "HighlightParts"};
const NameTable<7> figuredSelectionNames = {"TonalityAll", "QuestionRequired", "QuestionSelected", "LevelRequired",
                                            "LevelSelected", "CourseRequired", "CourseSelected"};
// The same word can have another number in another table: "None" is 0 here but 4 in clefNames and
// barLineNames.
const NameTable<6> accidentalNames = {"None", "DoubleFlat", "Flat", "Natural", "Sharp", "DoubleSharp"};
const NameTable<3> stemDirectionNames = {"Either", "Down", "Up"};
const NameTable<3> alignNames = {"Left", "Center", "Right"};
const NameTable<3> vAlignNames = {"Top", "Middle", "Bottom"};
const NameTable<3> keySigEditModeNames = {"Normal", "Editable", "Highlight"};
const NameTable<5> tupletPositionNames = {"None", "Only", "Start", "Middle", "End"};
const NameTable<2> textPlacementNames = {"Above", "Below"};
const NameTable<5> justifyNames = {"SingleNone", "SingleLeft", "SingleMiddle", "Single", "Multi"};
const NameTable<7> fontRoleNames = {"ClefOctaveTop", "ClefOctaveBottom", "PartName", "PartLabel",
                                    "TupletAbove", "TupletBelow", "TupletStem"};
const NameTable<4> feedbackEndsNames = {"None", "StartOnly", "EndOnly", "Both"};
const NameTable<6> feedbackKindNames = {"LineBetweenNotes", "NoteColor", "ShortHorizLine",
                                        "ShortHorizLineLeft", "FilledCircleAbove", "LabelColor"};
const NameTable<5> lineStyleNames = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot"};
const NameTable<27> mouseModeNames = {
    "Nothing", "HighlightEventFG", "HighlightEventBG", "EditingNotes", "EditingChords", "EditingBarLines",
    "EditingKeySig", "EditingBeamingHard", "EditingBeamingEasy", "SelectTimeSig", "SelectToPlay",
    "SelectToDelete", "SelectToClear", "SelectSticky", "EditingFiguredChords", "EditingJazzChords",
    "DrillFiguredChords", "DrillJazzChords", "DrillSelectAnswerPart", "EditingLibraryEdits",
    "EditingLibraryCombos", "FourPartChecking", "EditingLibraryRadios", "EditingLibraryCheckboxes",
    "DrillLibraryRadios", "DrillLibraryCheckboxes", "EditingFiguredBass"};
// Bit i of a play-mode set.
const NameTable<8> playModeNames = {"All", "Part", "Bar", "Measure", "Voice", "Event", "Note", "Pitch"};

// The bit is stored with the name because the bits have a gap and a table position could not stand
// for them.
struct PaletteIdentifier
{
    const char *name;
    int bit;
};

// Bits 0 to 30 are in use, 31 is left out and "empty" has 32. A mask that is to hold "empty"
// therefore needs more than 32 bits, and shifting a plain 32-bit 1 by this number is undefined.
const std::array<PaletteIdentifier, 32> paletteIdentifiers = {{
    {"rest", 0},         {"dot-1", 1},        {"dot-2", 2},         {"voice-1", 3},       {"voice-2", 4},
    {"tie", 5},          {"tuplet", 6},       {"zoom", 7},          {"natural", 8},       {"sharp", 9},
    {"flat", 10},        {"double-sharp", 11}, {"double-flat", 12}, {"note-5", 13},       {"note-1", 14},
    {"note-2", 15},      {"note-4", 16},      {"note-8", 17},       {"note-16", 18},      {"note-32", 19},
    {"slur-above", 20},  {"slur-below", 21},  {"eraser", 22},       {"text", 23},         {"rest-5", 24},
    {"rest-1", 25},      {"rest-2", 26},      {"rest-4", 27},       {"rest-8", 28},       {"rest-16", 29},
    {"rest-32", 30},     {"empty", 32},
}};

} // namespace

// Like the other name functions it takes a plain int, so a number that is no enumerator can be
// passed and ends as the empty text in nameAt.
QString accidentalTypeName(int type)
{
    return nameAt(accidentalNames, type);
}

bool accidentalTypeParse(QStringView text, TNotationAccidentalTypeNS::TNotationAccidentalType &type)
{
    return parseInto(accidentalNames, text, type);
}

QString alignName(int align)
{
    return nameAt(alignNames, align);
}

bool alignParse(QStringView text, TNotationAlignNS::TNotationAlign &align)
{
    return parseInto(alignNames, text, align);
}

// The flags are only added, never cleared. If other already held a horizontal flag, the result
// would hold two, so callers pass vertical flags alone.
Qt::Alignment alignQtFlags(TNotationAlignNS::TNotationAlign align, Qt::Alignment other)
{
    switch (align) {
    case TNotationAlignNS::AlignLeft:
        return other | Qt::AlignLeft;
    case TNotationAlignNS::AlignCenter:
        return other | Qt::AlignHCenter;
    case TNotationAlignNS::AlignRight:
        return other | Qt::AlignRight;
    }
    // Reached only by a value that is none of the three enumerators; it adds no horizontal flag.
    return other;
}

QString barLineTypeName(int type)
{
    return nameAt(barLineNames, type);
}

bool barLineTypeParse(QStringView text, TBarLineTypeNS::TBarLineType &type)
{
    return parseInto(barLineNames, text, type);
}

QString barWidgetElementName(int type)
{
    return nameAt(barWidgetElementNames, type);
}

// Not interchangeable with barWidgetTypeParse: "chord" is read here and "ChordSymbol" there, and
// each rejects the other's word.
bool barWidgetElementParse(QStringView text, TNotationBarWidgetTypeNS::TNotationBarWidgetType &type)
{
    return parseInto(barWidgetElementNames, text, type);
}

QString barWidgetTypeName(int type)
{
    return nameAt(barWidgetTypeNames, type);
}

bool barWidgetTypeParse(QStringView text, TNotationBarWidgetTypeNS::TNotationBarWidgetType &type)
{
    return parseInto(barWidgetTypeNames, text, type);
}

QString feedbackEndsName(int ends)
{
    return nameAt(feedbackEndsNames, ends);
}

bool feedbackEndsParse(QStringView text, TNotationFeedbackEndsNS::TNotationFeedbackEnds &ends)
{
    return parseInto(feedbackEndsNames, text, ends);
}

QString feedbackKindName(int kind)
{
    return nameAt(feedbackKindNames, kind);
}

bool feedbackKindParse(QStringView text, TNotationFeedbackKindNS::TNotationFeedbackKind &kind)
{
    return parseInto(feedbackKindNames, text, kind);
}

QString figuredSelectionTypeName(int type)
{
    return nameAt(figuredSelectionNames, type);
}

bool figuredSelectionTypeParse(QStringView text, TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType &type)
{
    return parseInto(figuredSelectionNames, text, type);
}

QString fontRoleName(int role)
{
    // User fonts are tested before the table, which ends far below them and would give the empty
    // text. Role 103 becomes "USER3", while roles 7 to 99 have no name.
    if (role >= TNotationFontRoleNS::FontUser)
        return QStringLiteral("USER") + QString::number(role - TNotationFontRoleNS::FontUser);
    return nameAt(fontRoleNames, role);
}

// The result is an int because user fonts have no enumerator of their own.
bool fontRoleParse(QStringView text, int &role)
{
    const QLatin1StringView user("USER");
    // A text with this prefix is decided entirely in this block. No name in fontRoleNames may
    // start with "USER", since it could not be reached.
    if (text.startsWith(user)) {
        const QStringView digits = text.mid(user.size());
        // At least one digit is required, so "USER" alone fails. Six digits at most keep the
        // number, and its sum with FontUser, well inside an int.
        if (digits.isEmpty() || digits.size() > 6)
            return false;
        // Checked by hand because toInt also takes a sign: "USER-1" would otherwise give 99, a
        // role below the user fonts.
        for (QChar c : digits) {
            if (c < u'0' || c > u'9')
                return false;
        }
        // Leading zeros are accepted but not kept: "USER007" gives role 107, which fontRoleName
        // writes as "USER7".
        role = TNotationFontRoleNS::FontUser + digits.toInt();
        return true;
    }
    const int index = indexOf(fontRoleNames, text);
    if (index < 0)
        return false;
    role = index;
    return true;
}

QString justifyName(int justify)
{
    return nameAt(justifyNames, justify);
}

bool justifyParse(QStringView text, TNotationJustifyNS::TNotationJustify &justify)
{
    return parseInto(justifyNames, text, justify);
}

QString keySigEditModeName(int mode)
{
    return nameAt(keySigEditModeNames, mode);
}

bool keySigEditModeParse(QStringView text, TNotationKeySigEditModeNS::TNotationKeySigEditMode &mode)
{
    return parseInto(keySigEditModeNames, text, mode);
}

QString lineStyleName(int style)
{
    return nameAt(lineStyleNames, style);
}

bool lineStyleParse(QStringView text, TNotationLineStyleNS::TNotationLineStyle &style)
{
    return parseInto(lineStyleNames, text, style);
}

QString mouseModeName(int mode)
{
    return nameAt(mouseModeNames, mode);
}

// The special texts are read only in this direction. They are not in mouseModeNames, so
// mouseModeName never gives them back, and a mode read from one of them is written under its table
// name.
bool mouseModeParse(QStringView text, TNotationMouseModeNS::TNotationMouseMode &mode)
{
    if (text.isEmpty()) {
        mode = TNotationMouseModeNS::Nothing;
        return true;
    }
    if (text == QLatin1StringView("FiguredEdit")) {
        mode = TNotationMouseModeNS::EditingFiguredChords;
        return true;
    }
    if (text == QLatin1StringView("JazzChordEdit")) {
        mode = TNotationMouseModeNS::EditingJazzChords;
        return true;
    }
    return parseInto(mouseModeNames, text, mode);
}

QString notationClefName(int clef)
{
    return nameAt(clefNames, clef);
}

bool notationClefParse(QStringView text, TClefTypeNS::TClefType &clef)
{
    return parseInto(clefNames, text, clef);
}

// Searches by bit number instead of indexing, so the gap at 31 gives the empty text like any other
// unknown bit.
QString notePaletteIdentifierName(int bit)
{
    for (const PaletteIdentifier &identifier : paletteIdentifiers) {
        if (identifier.bit == bit)
            return QString::fromLatin1(identifier.name);
    }
    return {};
}

bool notePaletteIdentifierParse(QStringView text, int &bit)
{
    for (const PaletteIdentifier &identifier : paletteIdentifiers) {
        if (text == QLatin1StringView(identifier.name)) {
            bit = identifier.bit;
            return true;
        }
    }
    return false;
}

// Sets one bit per word, by the word's position in playModeNames: "Bar Note" gives 4 + 64 = 68.
// "All" is simply bit 0 and does not switch on the others. An empty text succeeds with an empty
// set, 0.
bool playModeParse(QStringView text, int &mode)
{
    // Collected apart from mode, so that an unknown word late in the text leaves the caller's
    // value as it was.
    int parsed = 0;
    for (QStringView word : text.split(u' ', Qt::SkipEmptyParts)) {
        const int index = indexOf(playModeNames, word);
        if (index < 0)
            return false;
        // Or-ing makes a repeated word harmless, where adding would carry into the next bit.
        parsed |= 1 << index;
    }
    mode = parsed;
    return true;
}

// The order comes from the table, so a set read from "Note Bar" is written as "Bar Note". Bits
// from 8 up have no name and are dropped silently.
QString playModeText(int mode)
{
    QStringList names;
    for (std::size_t i = 0; i < playModeNames.size(); ++i) {
        if (mode & (1 << i))
            names.append(QString::fromLatin1(playModeNames[i]));
    }
    return names.join(u' ');
}

QString selectModeName(int mode)
{
    return nameAt(selectModeNames, mode);
}

bool selectModeParse(QStringView text, TNotationSelectModeNS::TNotationSelectMode &mode)
{
    // Two texts lead to the same mode, and selectModeName writes only the one in the table.
    if (text == QLatin1StringView("DisableNotes")) {
        mode = TNotationSelectModeNS::SelectModeHighlightNotes;
        return true;
    }
    return parseInto(selectModeNames, text, mode);
}

QString stemDirectionName(int direction)
{
    return nameAt(stemDirectionNames, direction);
}

// Builds each full name and compares it whole, so a text that merely starts alike, or has a voice
// number above 4, is not matched. "voice-2-stem-dir" gives 1.
int voiceStemDirAttributeIndex(QStringView name)
{
    for (int v = 0; v < 4; ++v) {
        if (name == QStringLiteral("voice-%1-stem-dir").arg(v + 1))
            return v;
    }
    return -1;
}

bool stemDirectionParse(QStringView text, TNotationStemDirectionNS::TNotationStemDirection &direction)
{
    return parseInto(stemDirectionNames, text, direction);
}

QString textPlacementName(int placement)
{
    return nameAt(textPlacementNames, placement);
}

bool textPlacementParse(QStringView text, TNotationTextPlacementNS::TNotationTextPlacement &placement)
{
    return parseInto(textPlacementNames, text, placement);
}

QString tupletPositionName(int position)
{
    return nameAt(tupletPositionNames, position);
}

bool tupletPositionParse(QStringView text, TNotationTupletPositionNS::TNotationTupletPosition &position)
{
    return parseInto(tupletPositionNames, text, position);
}

QString vAlignName(int align)
{
    return nameAt(vAlignNames, align);
}

// The empty text is refused here, as in the other parsers except mouseModeParse and playModeParse,
// so a caller with an optional attribute keeps its default by ignoring the failure.
bool vAlignParse(QStringView text, TNotationVAlignNS::TNotationVAlign &align)
{
    return parseInto(vAlignNames, text, align);
}

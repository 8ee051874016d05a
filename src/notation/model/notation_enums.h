#pragma once

#include "content/harmony/figured_chords_selection_type.h"

// Enumerations of the score model. Most are stored in notation documents and content
// options by name (see notation_enum_names.h), so their values never change. Which
// figured chords a figured-bass answer may choose from is the content records' own
// TFiguredChordsSelectionTypeNS.

namespace TBarLineTypeNS {
enum TBarLineType {
    blSingle = 0,
    blDouble,
    blDoubleThickLeft,
    blDoubleThickRight,
    blNone,
    BarLineTypeMax = blNone
};
} // namespace TBarLineTypeNS

// The accidental of a note; the type is the note name's accidental offset plus one.
namespace TNotationAccidentalTypeNS {
enum TNotationAccidentalType {
    accNone = 0,
    accDoubleFlat,
    accFlat,
    accNatural,
    accSharp,
    accDoubleSharp
};
} // namespace TNotationAccidentalTypeNS

namespace TNotationStemDirectionNS {
enum TNotationStemDirection {
    StemEither = 0,
    StemDown,
    StemUp
};
} // namespace TNotationStemDirectionNS

namespace TNotationAlignNS {
enum TNotationAlign {
    AlignLeft = 0,
    AlignCenter,
    AlignRight
};
} // namespace TNotationAlignNS

namespace TNotationVAlignNS {
enum TNotationVAlign {
    VAlignTop = 0,
    VAlignMiddle,
    VAlignBottom
};
} // namespace TNotationVAlignNS

namespace TNotationKeySigEditModeNS {
enum TNotationKeySigEditMode {
    KeySigEditNormal = 0,
    KeySigEditEditable,
    KeySigEditHighlight
};
} // namespace TNotationKeySigEditModeNS

namespace TNotationTupletPositionNS {
enum TNotationTupletPosition {
    TupletNone = 0,
    TupletOnly,
    TupletStart,
    TupletMiddle,
    TupletEnd
};
} // namespace TNotationTupletPositionNS

// Where note texts go: above or below the staff.
namespace TNotationTextPlacementNS {
enum TNotationTextPlacement {
    TextAbove = 0,
    TextBelow
};
} // namespace TNotationTextPlacementNS

namespace TNotationJustifyNS {
enum TNotationJustify {
    JustifySingleNone = 0,
    JustifySingleLeft,
    JustifySingleMiddle,
    JustifySingle,
    JustifyMulti
};
} // namespace TNotationJustifyNS

// Text-font roles: the built-in fonts, then user font n as FontUser + n.
namespace TNotationFontRoleNS {
enum TNotationFontRole {
    FontClefOctaveTop = 0,
    FontClefOctaveBottom,
    FontPartName,
    FontPartLabel,
    FontTupletAbove,
    FontTupletBelow,
    FontTupletStem,
    FontRoleBuiltInCount,
    FontUser = 100
};
} // namespace TNotationFontRoleNS

// Which ends of a feedback line carry an arrowhead.
namespace TNotationFeedbackEndsNS {
enum TNotationFeedbackEnds {
    EndsNone = 0,
    EndsStartOnly,
    EndsEndOnly,
    EndsBoth
};
} // namespace TNotationFeedbackEndsNS

namespace TNotationFeedbackKindNS {
enum TNotationFeedbackKind {
    KindLineBetweenNotes = 0,
    KindNoteColor,
    KindShortHorizLine,
    KindShortHorizLineLeft,
    KindFilledCircleAbove,
    KindLabelColor
};
} // namespace TNotationFeedbackKindNS

namespace TNotationLineStyleNS {
enum TNotationLineStyle {
    LineSolid = 0,
    LineDash,
    LineDot,
    LineDashDot,
    LineDashDotDot
};
} // namespace TNotationLineStyleNS

// The editing mode of a score: what the mouse does.
namespace TNotationMouseModeNS {
enum TNotationMouseMode {
    Nothing = 0,
    HighlightEventFG,
    HighlightEventBG,
    EditingNotes,
    EditingChords,
    EditingBarLines,
    EditingKeySig,
    EditingBeamingHard,
    EditingBeamingEasy,
    SelectTimeSig,
    SelectToPlay,
    SelectToDelete,
    SelectToClear,
    SelectSticky,
    EditingFiguredChords,
    EditingJazzChords,
    DrillFiguredChords,
    DrillJazzChords,
    DrillSelectAnswerPart,
    EditingLibraryEdits,
    EditingLibraryCombos,
    FourPartChecking,
    EditingLibraryRadios,
    EditingLibraryCheckboxes,
    DrillLibraryRadios,
    DrillLibraryCheckboxes,
    EditingFiguredBass,
    MouseModeMax = EditingFiguredBass
};
} // namespace TNotationMouseModeNS

// What a play request covers; a set of these bits.
namespace TNotationPlayModeNS {
enum TNotationPlayMode {
    PlayAll = 1,
    PlayPart = 2,
    PlayBar = 4,
    PlayMeasure = 8,
    PlayVoice = 16,
    PlayEvent = 32,
    PlayNote = 64,
    PlayPitch = 128
};
} // namespace TNotationPlayModeNS

#pragma once

#include "content/music/clef_type.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_select_mode.h"

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <Qt>

// The stored names of the score model's enumerations. A name function gives the empty
// text for a value outside its table; a parser accepts exactly one of the names (letter
// case counts), and on failure returns false and leaves the value untouched.

QString notationClefName(int clef);
bool notationClefParse(QStringView text, TClefTypeNS::TClefType &clef);

QString barLineTypeName(int type);
bool barLineTypeParse(QStringView text, TBarLineTypeNS::TBarLineType &type);

// The names of bar-widget types in content options and widget lists...
QString barWidgetTypeName(int type);
bool barWidgetTypeParse(QStringView text, TNotationBarWidgetTypeNS::TNotationBarWidgetType &type);
// ... and the element names of bar widgets in notation documents.
QString barWidgetElementName(int type);
bool barWidgetElementParse(QStringView text, TNotationBarWidgetTypeNS::TNotationBarWidgetType &type);

// Also reads "DisableNotes", the name of older documents, as highlighting notes.
QString selectModeName(int mode);
bool selectModeParse(QStringView text, TNotationSelectModeNS::TNotationSelectMode &mode);

QString figuredSelectionTypeName(int type);
bool figuredSelectionTypeParse(QStringView text, TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType &type);

QString accidentalTypeName(int type);
bool accidentalTypeParse(QStringView text, TNotationAccidentalTypeNS::TNotationAccidentalType &type);

QString stemDirectionName(int direction);
bool stemDirectionParse(QStringView text, TNotationStemDirectionNS::TNotationStemDirection &direction);
// The voice of a "voice-%1-stem-dir" attribute name for voices 1 to 4, counted from 0;
// -1 for any other name.
int voiceStemDirAttributeIndex(QStringView name);

QString alignName(int align);
bool alignParse(QStringView text, TNotationAlignNS::TNotationAlign &align);
// The Qt horizontal alignment flag of align combined with other (vertical) flags.
Qt::Alignment alignQtFlags(TNotationAlignNS::TNotationAlign align, Qt::Alignment other);

QString vAlignName(int align);
bool vAlignParse(QStringView text, TNotationVAlignNS::TNotationVAlign &align);

QString keySigEditModeName(int mode);
bool keySigEditModeParse(QStringView text, TNotationKeySigEditModeNS::TNotationKeySigEditMode &mode);

QString tupletPositionName(int position);
bool tupletPositionParse(QStringView text, TNotationTupletPositionNS::TNotationTupletPosition &position);

QString textPlacementName(int placement);
bool textPlacementParse(QStringView text, TNotationTextPlacementNS::TNotationTextPlacement &placement);

QString justifyName(int justify);
bool justifyParse(QStringView text, TNotationJustifyNS::TNotationJustify &justify);

// User font n (role 100 + n) is named "USER" followed by n in decimal.
QString fontRoleName(int role);
bool fontRoleParse(QStringView text, int &role);

QString feedbackEndsName(int ends);
bool feedbackEndsParse(QStringView text, TNotationFeedbackEndsNS::TNotationFeedbackEnds &ends);

QString feedbackKindName(int kind);
bool feedbackKindParse(QStringView text, TNotationFeedbackKindNS::TNotationFeedbackKind &kind);

QString lineStyleName(int style);
bool lineStyleParse(QStringView text, TNotationLineStyleNS::TNotationLineStyle &style);

// Also reads the empty text as Nothing, and "FiguredEdit" and "JazzChordEdit", the
// names of older documents.
QString mouseModeName(int mode);
bool mouseModeParse(QStringView text, TNotationMouseModeNS::TNotationMouseMode &mode);

// A play-mode set as the names of its bits, in bit order, joined by single spaces.
QString playModeText(int mode);
// Reads names separated by spaces (repeated spaces allowed); fails at an unknown name.
bool playModeParse(QStringView text, int &mode);

// The note palette's button identifiers and their bits in the palette's button masks.
QString notePaletteIdentifierName(int bit);
bool notePaletteIdentifierParse(QStringView text, int &bit);

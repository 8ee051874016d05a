/*
 * Orders feedback marks and passes the name conversions on to the enum name helpers.
 */
#include "notation/feedback/notation_feedback_item.h"

#include "notation/model/notation_enum_names.h"

// Zero does not mean identical: colour, text and ids are not compared, and two coloured notes with
// one start address match whatever their ends. Kinds are compared first, so addresses matter only
// between marks of one kind.
int TNotationFeedbackItem::compare(const TNotationFeedbackItem &other) const
{
    if (itemType != other.itemType)
        return int(itemType) - int(other.itemType);
    const int starts = start.Compare(other.start);
    if (starts != 0 || !feedbackItemUsesEnd(itemType))
        return starts;
    return end.Compare(other.end);
}

bool feedbackEndsFromName(QStringView text, TNotationFeedbackEndsNS::TNotationFeedbackEnds &ends)
{
    return feedbackEndsParse(text, ends);
}

bool feedbackItemUsesEnd(int kind)
{
    return kind != TNotationFeedbackKindNS::KindFilledCircleAbove && kind != TNotationFeedbackKindNS::KindNoteColor;
}

bool feedbackKindFromName(QStringView text, TNotationFeedbackKindNS::TNotationFeedbackKind &kind)
{
    return feedbackKindParse(text, kind);
}

bool feedbackLineStyleFromName(QStringView text, TNotationLineStyleNS::TNotationLineStyle &style)
{
    return lineStyleParse(text, style);
}

QString feedbackLineStyleName(int style)
{
    return lineStyleName(style);
}

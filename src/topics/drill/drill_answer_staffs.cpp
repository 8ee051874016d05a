#include "topics/drill/drill_answer_staffs.h"

#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_colors.h"

namespace {

constexpr int AnswerPart = 1;

} // namespace

void chooseClickedAnswerStaff(TNotationScore &score, int count, int &chosen)
{
    if (!score.cursor.part)
        return;
    const int clicked = score.cursor.partIndex - AnswerPart;
    if (clicked < 0 || clicked >= count || clicked == chosen)
        return;
    const int before = chosen;
    if (before >= 0 && before + AnswerPart < score.PartCount())
        score.Part(before + AnswerPart)->backgroundColor = QColorConstants::Transparent;
    chosen = clicked;
    score.Part(clicked + AnswerPart)->backgroundColor = notationHighlightColor();
    score.Relayout();
}

void clearAnswerStaff(TNotationScore &score)
{
    if (score.PartCount() > AnswerPart)
        score.Part(AnswerPart)->Clear();
    score.Relayout();
}

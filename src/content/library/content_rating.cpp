#include "content/library/content_rating.h"

TIntTextList TContentRatingList::values(int nameType) const
{
    TIntTextList list(static_cast<int>(size()));
    for (const TContentRatingPtr &rating : *this) {
        QString text = QString::number(rating->ratingNum);
        if (!rating->name.isEmpty()) {
            switch (nameType) {
            case NumberName:
                text += QStringLiteral(" - %1").arg(rating->name.text());
                break;
            case NumberNameEduUK:
                text += QStringLiteral(" - %1").arg(rating->nameEduUK.text());
                break;
            case NumberNameEduUS:
                text += QStringLiteral(" - %1").arg(rating->nameEduUS.text());
                break;
            default:
                break;
            }
        }
        list.add(rating->ratingNum, text);
    }
    return list;
}

void TContentRatingList::retranslate()
{
    for (const TContentRatingPtr &rating : std::as_const(*this)) {
        rating->name.retranslate();
        rating->nameEduUK.retranslate();
        rating->nameEduUS.retranslate();
    }
}

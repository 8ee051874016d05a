#pragma once

#include "core/int_text_list.h"
#include "database/translated/translated_field.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

// A content rating (C_CONTENT_RATING): how advanced a question is, with the names of the
// matching stage of schooling in the UK and the US.
struct TContentRating
{
    int ratingNum = 0;
    TTranslatedField<19> name;
    TTranslatedField<20> nameEduUK;
    TTranslatedField<21> nameEduUS;
};

using TContentRatingPtr = QSharedPointer<TContentRating>;

// The content ratings in RATING_NUM order.
class TContentRatingList : public QList<TContentRatingPtr>
{
public:
    enum TRatingNameType { Number = 0, NumberName = 1, NumberNameEduUK = 2, NumberNameEduUS = 3 };
    static constexpr int MAX_RATING_NAME_TYPE = NumberNameEduUS;

    // One item per rating: its number, with " - " and the name of the style when the
    // rating has a name.
    TIntTextList values(int nameType) const;
    void retranslate();
};

#pragma once

#include "database/translated/translated_field_context.h"
#include "database/translated/translated_string_base.h"

// The stored text of translatable column number N (see translatedFieldContext), as a
// record class holds it.
template<int N>
class TTranslatedField : public TTranslatedStringBase
{
    static_assert(N >= 0 && N < TRANSLATED_FIELD_COUNT, "not a translatable column number");

public:
    TTranslatedField() = default;
    TTranslatedField(const TTranslatedStringBase &other)
        : TTranslatedStringBase(other)
    {
    }

    TTranslatedField &operator=(const TTranslatedStringBase &other)
    {
        TTranslatedStringBase::operator=(other);
        return *this;
    }

    const char *context() const override
    {
        static const char *const fieldContext = translatedFieldContext(N);
        return fieldContext;
    }
};

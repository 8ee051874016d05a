#pragma once

#include "database/translated/translated_string_base.h"

// A translated text whose context is a fixed text of its owner rather than a database
// column: the owner declares `static constexpr char trContext[] = "...";` and holds a
// TTranslatedString<Owner::trContext>.
template<const char *Context>
class TTranslatedString : public TTranslatedStringBase
{
public:
    TTranslatedString() = default;
    TTranslatedString(const TTranslatedStringBase &other)
        : TTranslatedStringBase(other)
    {
    }

    TTranslatedString &operator=(const TTranslatedStringBase &other)
    {
        TTranslatedStringBase::operator=(other);
        return *this;
    }

    const char *context() const override { return Context; }
};

#pragma once

#include "core/user_access_level.h"
#include "database/translated/translated_field.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QSharedPointer>

// One access level a user editor offers, with its name shown translated.
class TUserAccess
{
public:
    TUserAccess() = default;
    TUserAccess(TUserAccessLevel level, const QString &name);

    TUserAccessLevel level = TUserAccessLevel::Student;
    TTranslatedField<45> name;
};

using TUserAccessPtr = QSharedPointer<TUserAccess>;

Q_DECLARE_METATYPE(TUserAccess)
Q_DECLARE_METATYPE(TUserAccessPtr)

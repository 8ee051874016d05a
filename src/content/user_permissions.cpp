#include "content/user_permissions.h"

#include "core/json/json_registry.h"

#include <QtCore/QCoreApplication>

namespace {

template<class T>
void registerPermissionType()
{
    // By name too, so that QMetaType::fromName finds it before any value was made.
    qRegisterMetaType<T>();
    registerJsonConverters<T>();
}

} // namespace

void registerUserPermissionTypes()
{
    registerPermissionType<TUserPermissions::UserFields>();
    registerPermissionType<TUserPermissions::ClassFields>();
    registerPermissionType<TUserPermissions::CourseFields>();
    registerPermissionType<TUserPermissions::QuestionFields>();
    registerPermissionType<TUserPermissions::SyllabusFields>();
}

Q_COREAPP_STARTUP_FUNCTION(registerUserPermissionTypes)

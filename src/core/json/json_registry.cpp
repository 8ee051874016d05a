/*
 * Registers the core types that have a JSON form and keeps a list of the types noted as
 * registered. The list is reached only under the mutex, by noteRegistered to append and by
 * registeredJsonTypes to copy.
 */
#include "core/json/json_registry.h"

#include "core/int_text.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "core/user_access_level.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>

#include <optional>

namespace {

QMutex registeredMutex;

QList<QMetaType> &registeredTypes()
{
    // Created on first use. Callers get a reference, so they must hold registeredMutex for as long
    // as they use it.
    static QList<QMetaType> types;
    return types;
}

} // namespace

void JsonKind::noteRegistered(QMetaType type)
{
    const QMutexLocker locker(&registeredMutex);
    // Appends without looking for duplicates, so a type noted twice is listed twice.
    registeredTypes().append(type);
}

void registerJsonMetaTypes()
{
    qRegisterMetaType<TIntText>("TIntText");
    qRegisterMetaType<TIntTextList>("TIntTextList");

    registerJsonConverters<TErrorTypeNS::TErrorType>();
    registerJsonConverters<TUserAccessLevelNS::TUserAccessLevel>();

    registerJsonConverters<TIntText>();
    registerJsonConverters<TIntTextList>();

    registerJsonConverters<QList<int>>();
    registerJsonConverters<QList<qlonglong>>();
    registerJsonConverters<QSet<int>>();
    registerJsonConverters<std::optional<int>>();
    registerJsonConverters<std::optional<float>>();
    registerJsonConverters<std::optional<QString>>();
}

QList<QMetaType> registeredJsonTypes()
{
    const QMutexLocker locker(&registeredMutex);
    // The copy is made before the lock is released, so the caller can walk it while other threads
    // register types.
    return registeredTypes();
}

// Runs inside the application object's constructor, before any value is converted.
Q_COREAPP_STARTUP_FUNCTION(registerJsonMetaTypes)

// The question library's value types in the JSON value registry.

#include "content/library/content_question.h"
#include "core/json/json_registry.h"

#include <QtCore/QCoreApplication>

namespace {

void registerContentLibraryJsonTypes()
{
    registerJsonConverters<TContentQuestion::IconType>();
}

} // namespace

// Runs inside the application object's constructor, before any value is converted.
Q_COREAPP_STARTUP_FUNCTION(registerContentLibraryJsonTypes)

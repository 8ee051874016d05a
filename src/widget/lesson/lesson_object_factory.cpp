#include "widget/lesson/lesson_object_factory.h"

#include <QtCore/QHash>

namespace {

QHash<QString, TLessonObjectCreator> &creators()
{
    static QHash<QString, TLessonObjectCreator> table;
    return table;
}

} // namespace

namespace TLessonObjectFactory {

void registerCreator(const QString &type, TLessonObjectCreator creator)
{
    if (!creator) {
        creators().remove(type);
        return;
    }
    creators().insert(type, std::move(creator));
}

void unregisterCreator(const QString &type)
{
    creators().remove(type);
}

bool hasCreator(const QString &type)
{
    return creators().contains(type);
}

QWidget *create(const TLessonObjectRequest &request)
{
    const auto it = creators().constFind(request.type);
    if (it == creators().constEnd())
        return nullptr;
    return (*it)(request);
}

} // namespace TLessonObjectFactory

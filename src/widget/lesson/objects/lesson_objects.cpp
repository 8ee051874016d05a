#include "widget/lesson/objects/lesson_objects.h"

void registerLessonObjects()
{
}

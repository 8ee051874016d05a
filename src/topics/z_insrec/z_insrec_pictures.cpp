/*
 * Asks the installed reader on every call and caches nothing; the root must end with a slash, as
 * none is added.
 */
#include "topics/z_insrec/z_insrec_pictures.h"

namespace {

TZInsRecPictures::LessonRootReader lessonRootReader = nullptr;

} // namespace

void TZInsRecPictures::setLessonRootReader(LessonRootReader reader)
{
    lessonRootReader = reader;
}

QString TZInsRecPictures::folder()
{
    return (lessonRootReader ? lessonRootReader() : QString()) + QStringLiteral("images/instruments/");
}

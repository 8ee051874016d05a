// The instrument pictures of the recognition topic lie under the current language's lesson
// resource root, which the language system above the topics knows; this area hands the
// topic the reader of it when the application object is created.

#include "application/i18n/i18n_system.h"
#include "topics/z_insrec/z_insrec_pictures.h"

#include <QtCore/QCoreApplication>

namespace {

QString lessonRoot()
{
    return Ti18nSystem::instance()->lessonsPath();
}

void installLessonRootReader()
{
    TZInsRecPictures::setLessonRootReader(&lessonRoot);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installLessonRootReader)

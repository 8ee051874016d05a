#pragma once

#include <QtCore/QString>

// Where the instrument pictures of the lessons are: the current language's lesson resource
// root followed by "images/instruments/". The languages live above the topics, so the
// program installs the reader of the root at start-up; without one the folder is relative.
namespace TZInsRecPictures {

using LessonRootReader = QString (*)();

void setLessonRootReader(LessonRootReader reader);
QString folder();

} // namespace TZInsRecPictures

/*
 * Fills a label with an SVG from the application's resources; a failed open leaves the label
 * untouched.
 */
#include "application/course_runner/professor_picture.h"

#include "widget/controls/label_widget.h"

#include <QtCore/QFile>

void showProfessorPicture(TLabelWidget *label)
{
    QFile file(QStringLiteral(":/images/prof.svg"));
    if (file.open(QIODevice::ReadOnly))
        label->setImageData(file.readAll());
}

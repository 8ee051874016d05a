#pragma once

#include <QtCore/QString>
#include <QtGui/QIcon>

// One row of the button image table: the object name (or name prefix) it answers to
// and the icon built from its image and the image's state variants.
struct TButtonImage
{
    QString objectName;
    // Only that very name matches; otherwise every name that begins with it.
    bool exact = false;
    // Null when no file of the image was found.
    QIcon icon;
};

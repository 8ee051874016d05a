#pragma once

#include "widget/skin/button_image.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtGui/QIcon>

class QAbstractButton;
class QAction;

// Buttons and actions get their pictures by name, not from their forms: the table
// maps object names (or name prefixes) to images under ":/images" and builds every
// icon once, up front, so that polishing a form costs one lookup a button.
class TButtonImageTable
{
public:
    static TButtonImageTable *instance();
    static void destroyInstance();

    QIcon buttonIcon(const QString &name) const;
    // The resource path of an image name such as "tool_buttons/btn_add", preferring
    // the product-coloured SVG, then SVG, then PNG; empty when no file exists.
    static QString imageFile(const QString &imageName);
    static TButtonImage makeImage(const QString &objectName, const QString &imageName, bool exact);
    void setActionIcon(QAction *action, const QString &name) const;
    // Gives the button the picture of its object name, if the table has one.
    void setButtonIcon(QAbstractButton *button) const;
    qsizetype size() const { return mImages.size(); }

private:
    TButtonImageTable();
    Q_DISABLE_COPY_MOVE(TButtonImageTable)

    void addImage(const QString &objectName, const QString &imageName, bool exact = false);

    // A prefix row's key is its object name followed by "z", so that names continuing
    // the prefix with anything that sorts below "z" find it as their lower bound.
    QMap<QString, TButtonImage> mImages;
};

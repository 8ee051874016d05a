#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>

// The program-wide skin: the colours that code paints with, by numbered role, and the
// product image suffix. Both are set once at start-up. The object itself exists to
// announce skin changes and to carry the skin size.
class TSkinning : public QObject
{
    Q_OBJECT

public:
    // The application number the colour table was built for (0 before it is built):
    // widgets outside the application area choose product images by it.
    static int appNum();
    // Fills the colour table for the running product's application number, and keeps
    // the number.
    static void buildColorTable(int appNum);
    // The colour of a role; invalid for a role that is not in the table.
    static QColor color(int role);
    // The suffix of product-coloured image variants ("_zen"), empty for none.
    static QString imageSuffix();
    static TSkinning *instance();
    // Must be set before the button image table is built.
    static void setImageSuffix(const QString &suffix);
    int skinSize() const { return mSkinSize; }

Q_SIGNALS:
    void skinChanged();

private:
    TSkinning();

    int mSkinSize = 0;
};

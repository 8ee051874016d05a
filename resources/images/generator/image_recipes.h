#pragma once

#include "icon_painter.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

// One button image: its name under the images folder (with its own folder) and how
// it is painted. Images shown in lists also get a white variant for selected rows.
struct TImageRecipe
{
    QString name;
    bool whiteVariant = false;
    std::function<void(TIconPainter &)> paint;
};

QList<TImageRecipe> imageRecipes();

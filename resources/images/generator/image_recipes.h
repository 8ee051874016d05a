#pragma once

#include "icon_painter.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

// Which files an image gets beside its own picture. Button images carry the state
// pictures their icons are built from, and images shown in lists also a white one
// for selected rows. Plain action icons get none: the toolkit derives their states.
namespace VariantSetNS {
enum VariantSet { Plain, States, StatesAndWhite };
}

// One button image: its name under the images folder (with its own folder), its
// variants and how it is painted.
struct TImageRecipe
{
    QString name;
    VariantSetNS::VariantSet variants = VariantSetNS::States;
    std::function<void(TIconPainter &)> paint;
};

QList<TImageRecipe> imageRecipes();

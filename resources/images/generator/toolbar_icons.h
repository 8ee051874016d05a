#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

// The main toolbar's button pictures: one simple line drawing per button, written as SVG in
// each of the four states the toolbar uses (white for normal, the product's blue or green for
// checked and hovered, grey for disabled).
struct TToolbarIcon
{
    QString name;     // the button's icon name
    QByteArray shape; // SVG elements on a 32 x 32 canvas; "currentColor" stands for the state colour
};

struct TToolbarColour
{
    const char *name;
    const char *value;
};

namespace ToolbarIcons {

const QList<TToolbarIcon> &table();
const QList<TToolbarColour> &colours();
// The drawing as a complete SVG document in the given colour.
QByteArray svg(const TToolbarIcon &icon, const char *colour);

} // namespace ToolbarIcons

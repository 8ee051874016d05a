/*
 * Describes a symbol's picture by address and size without loading it; number 12 gives
 * /static/img/guisym/guisym12.svg.
 */
#include "topics/z_guisym/z_guisym_image.h"

TDrill::Image guitarSymbolImage(int symbolNum)
{
    TDrill::Image image;
    image.extractNum = 0;
    image.url = QStringLiteral("/static/img/guisym/guisym%1.svg").arg(symbolNum);
    image.width = 140;
    image.height = 130;
    image.zoom = 100;
    image.shrink = true;
    image.alignment = TDrill::Image::AlignCenter;
    return image;
}

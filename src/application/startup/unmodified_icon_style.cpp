/*
 * Overrides two hooks of QProxyStyle and leaves other drawing and hints to the base style.
 */
#include "application/startup/unmodified_icon_style.h"

// QProxyStyle takes ownership of the base style.
TUnmodifiedIconStyle::TUnmodifiedIconStyle(QStyle *baseStyle)
    : QProxyStyle(baseStyle)
{
}

QPixmap TUnmodifiedIconStyle::generatedIconPixmap(QIcon::Mode iconMode, const QPixmap &pixmap,
                                                  const QStyleOption *option) const
{
    Q_UNUSED(iconMode)
    Q_UNUSED(option)
    return pixmap;
}

int TUnmodifiedIconStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                    QStyleHintReturn *returnData) const
{
    // Zero switches the underline off, whatever the base style would answer.
    if (hint == SH_UnderlineShortcut)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

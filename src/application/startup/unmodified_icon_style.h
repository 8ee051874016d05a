#pragma once

#include <QtWidgets/QProxyStyle>

// The application style: Qt's fusion style whose icons are shown as drawn in every mode
// (disabled and selected icons are never greyed or tinted) and whose shortcut letters are
// never underlined.
class TUnmodifiedIconStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit TUnmodifiedIconStyle(QStyle *baseStyle);

    QPixmap generatedIconPixmap(QIcon::Mode iconMode, const QPixmap &pixmap,
                                const QStyleOption *option) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};

#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

// How the visible labels of a shown window read, measured on the window as drawn: the text of
// each stands out from what lies behind it by a contrast ratio of at least 4.5 (the rule for
// body text), its links too, and no line of a picture behind runs through it. Header-only.
namespace TLabelContrast {

inline double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

inline double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The colour most pixels have, of those counted.
inline QRgb mostCommon(const QHash<QRgb, int> &counts)
{
    QRgb found = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            found = it.key();
        }
    }
    return found;
}

// Empty when every visible label of window reads well, else what does not; checked counts
// the labels looked at.
inline QString problem(QWidget &window, int *checked)
{
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    *checked = 0;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->isVisible())
            continue;
        ++*checked;
        const QImage part = shown.copy(QRect(label->mapTo(&window, QPoint(0, 0)), label->size()));
        QHash<QRgb, int> counts;
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x)
                ++counts[part.pixel(x, y)];
        }
        const QRgb background = mostCommon(counts);
        // The text: the colour that stands out most from the background.
        QRgb text = background;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (contrast(it.key(), background) > contrast(text, background))
                text = it.key();
        }
        const QString name = label->objectName();
        if (contrast(text, background) < 4.5)
            return QStringLiteral("%1: %2 on %3").arg(name, QColor(text).name(), QColor(background).name());
        // A link: the colour most pixels have that are neither the background nor the text.
        if (label->text().contains(QLatin1String("<a "))) {
            QHash<QRgb, int> others;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
                if (distance(it.key(), background) > 90 && distance(it.key(), text) > 90)
                    others[it.key()] += it.value();
            }
            const QRgb link = others.isEmpty() ? background : mostCommon(others);
            if (contrast(link, background) < 4.5)
                return QStringLiteral("%1 link: %2 on %3").arg(name, QColor(link).name(), QColor(background).name());
        }
        // A line of the picture across the label: a row of pixels nearly all unlike the background.
        for (int y = 0; y < part.height(); ++y) {
            int unlike = 0;
            for (int x = 0; x < part.width(); ++x)
                unlike += distance(part.pixel(x, y), background) > 90 ? 1 : 0;
            if (unlike >= part.width() * 8 / 10)
                return QStringLiteral("%1: a line through row %2").arg(name).arg(y);
        }
    }
    return QString();
}

} // namespace TLabelContrast

#pragma once

#include <QtCore/QObject>

// A question of the content library.
class TContentQuestion
{
    Q_GADGET

public:
    // The icon that shows a question's kind in lists.
    enum class IconType { Unknown, FigureChords, Highlight, JazzChords, MultChoice, Notation, Tap, Text, Record, Presentation };
    Q_ENUM(IconType)
};

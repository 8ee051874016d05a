#pragma once

class QWidget;

// Kinds of editor the score places over its drawing.
enum TEventWidgetKind {
    ewkChordFrame = 3,
};

// A new, shown editor of the kind on parent, width x zoom by height x zoom pixels; null
// for a kind that has none. A chord frame starts with a transparent base colour, not jazz
// and not selected.
QWidget *eventWidgetCreate(QWidget *parent, int kind, int height, int width, double zoom);

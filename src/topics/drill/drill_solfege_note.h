#pragma once

#include "topics/drill/drill.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

// One solfege button offered by a question.
class TDrill::SolfegeNote
{
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString style MEMBER style)
    Q_PROPERTY(QString pitch MEMBER pitch)
    Q_PROPERTY(int midi MEMBER midi)

public:
    // A button stands for its note: texts do not make two buttons different.
    friend bool operator==(const SolfegeNote &a, const SolfegeNote &b) { return a.midi == b.midi; }

    QString text;
    QString style;
    QString pitch;
    int midi = 0;
};

Q_DECLARE_METATYPE(TDrill::SolfegeNote)

#pragma once

#include "topics/drill/drill.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

// How a free-text answer is entered.
class TDrill::TextEntryParams
{
    Q_GADGET
    Q_PROPERTY(bool singleLine MEMBER singleLine)
    Q_PROPERTY(QString singleAllowedChars MEMBER singleAllowedChars)
    Q_PROPERTY(int singleMWidth MEMBER singleMWidth)
    Q_PROPERTY(QString singlePre MEMBER singlePre)
    Q_PROPERTY(QString singlePost MEMBER singlePost)
    Q_PROPERTY(int charLimit MEMBER charLimit)
    Q_PROPERTY(int wordLimit MEMBER wordLimit)
    Q_PROPERTY(bool phonetic MEMBER phonetic)
    Q_PROPERTY(QString phoneticHidden MEMBER phoneticHidden)
    Q_PROPERTY(bool hideCounts MEMBER hideCounts)

public:
    friend bool operator==(const TextEntryParams &a, const TextEntryParams &b) = default;

    bool singleLine = false;
    QString singleAllowedChars; // what a single-line entry accepts
    int singleMWidth = 0;
    QString singlePre;  // text before the field
    QString singlePost; // text after the field
    int charLimit = 0;
    int wordLimit = 0;
    bool phonetic = false; // offer the phonetic symbol palette
    QString phoneticHidden; // palette symbols left out
    bool hideCounts = false;
};

Q_DECLARE_METATYPE(TDrill::TextEntryParams)

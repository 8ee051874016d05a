#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

// A number with its display text: one entry of a choice list (a record number, an
// enumerator or an index, and what the user sees for it). A gadget, so that the JSON
// value registry reads and writes it through its properties.
class TIntText
{
    Q_GADGET
    // MEMBER properties assign only when the written value differs.
    Q_PROPERTY(int value MEMBER value)
    Q_PROPERTY(QString text MEMBER text)

public:
    TIntText() = default;
    TIntText(int value, const QString &text);

    friend bool operator==(const TIntText &a, const TIntText &b) = default;

    int value = 0;
    QString text;
};

Q_DECLARE_METATYPE(TIntText)
Q_DECLARE_TYPEINFO(TIntText, Q_RELOCATABLE_TYPE);

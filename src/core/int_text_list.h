#pragma once

#include "core/int_text.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <initializer_list>

class QAction;
class QObject;

// An ordered list of number-text entries behind every choice a user makes from a list.
// The order is the display order; values need not be unique and every lookup takes the
// first match. Lookups are linear: the lists are short.
class TIntTextList : public QList<TIntText>
{
public:
    TIntTextList() = default;
    explicit TIntTextList(int reserveCount);
    TIntTextList(std::initializer_list<TIntText> entries);
    TIntTextList(const QList<TIntText> &entries);

    void add(int value, const QString &text);
    void fillRange(int from, int to, const QString &format);
    qsizetype indexOfText(const QString &text) const;
    qsizetype indexOfValue(int value) const;
    void removeValue(int value);
    void setText(int value, const QString &text);
    void sortByText();
    QString textOf(int value) const;
    QStringList texts() const;
    QList<QAction *> toActions(QObject *parent) const;
    int valueOfText(const QString &text, int defaultValue) const;
    QList<int> values() const;
    QSet<int> valueSet() const;
};

Q_DECLARE_METATYPE(TIntTextList)

#pragma once

#include <QtWidgets/QComboBox>

class TIntTextList;

// The program's drop-down list. Every item carries an int value in Qt::UserRole beside
// its text (a record key, an enumerator, a plain number), and forms read and write those
// values, never indexes or texts. A refill rewrites the items in place without flicker
// and without change signals; the mouse wheel never changes the current item, so that
// scrolling a form cannot alter a choice by accident.
class TComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TComboBox(QWidget *parent = nullptr);

    // The value of the current item; noValue when no item is current.
    int currentValue(int noValue = 0) const;
    bool firstValueIs(int value) const;
    // The first item holding value, in row order; -1 when none does.
    int indexOfValue(int value) const;
    int indexOfValueOrFirst(int value) const;
    void removeValue(int value);
    int setCurrentValueOrFirst(int value);
    // Refills the box from the list and returns the index made current. A value above
    // noValue is selected; otherwise the value current before the refill is kept. When
    // no item holds the value to select, the first item becomes current.
    int setValueList(const TIntTextList &list, int value = 0, int noValue = 0);
    // A blank first item carrying value, for "no choice"; showing it makes it current.
    void showBlankItem(bool show, int value);
    int valueAt(int index, int noValue = 0) const;

public Q_SLOTS:
    void replaceValueName(int value, const QString &text);
    void setCurrentValue(int value);
    void setValueAt(int index, int value);

Q_SIGNALS:
    // Every current-index change except those of a refill, which runs with signals blocked.
    void currentIndexChangedInt(int index);

protected:
    void wheelEvent(QWheelEvent *event) override;
};

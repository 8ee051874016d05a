#pragma once

#include "widget/controls/group_box.h"

#include <QtCore/QString>

// The chord panel of lesson pages: the chords a page names, with their notation, voiced
// notation and jazz symbols.
// The numbers are decimal record numbers separated by commas.
// For now the panel keeps what the page sets; its contents come with its topic.
class TZChoInfoWidget : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString chordNumbers READ chordNumbers WRITE setChordNumbers)
    Q_PROPERTY(bool showVoiced READ showVoiced WRITE setShowVoiced)
    Q_PROPERTY(bool showJazzSymbols READ showJazzSymbols WRITE setShowJazzSymbols)
    Q_PROPERTY(bool onlyJazzSymbols READ onlyJazzSymbols WRITE setOnlyJazzSymbols)
    Q_PROPERTY(bool onlyChoRec READ onlyChoRec WRITE setOnlyChoRec)

public:
    explicit TZChoInfoWidget(QWidget *parent = nullptr);

    QString chordNumbers() const { return mChordNumbers; }
    void setChordNumbers(const QString &numbers) { mChordNumbers = numbers; }
    bool showVoiced() const { return mShowVoiced; }
    void setShowVoiced(bool on) { mShowVoiced = on; }
    bool showJazzSymbols() const { return mShowJazzSymbols; }
    void setShowJazzSymbols(bool on) { mShowJazzSymbols = on; }
    bool onlyJazzSymbols() const { return mOnlyJazzSymbols; }
    void setOnlyJazzSymbols(bool on) { mOnlyJazzSymbols = on; }
    bool onlyChoRec() const { return mOnlyChoRec; }
    void setOnlyChoRec(bool on) { mOnlyChoRec = on; }

private:
    QString mChordNumbers;
    bool mShowVoiced = false;
    bool mShowJazzSymbols = false;
    bool mOnlyJazzSymbols = false;
    bool mOnlyChoRec = false;
};

#pragma once

#include "widget/controls/group_box.h"

#include <QtCore/QList>

#include <memory>

class QCheckBox;
class TButtonGroup;
class TLevelClefs;

namespace Ui {
class clefs_widget;
}

// The clef check boxes of level pages and question options: treble, alto, tenor, bass
// and percussion, each with its clef type (TClefType) as id, so callers exchange plain
// clef type numbers. Which boxes show, where percussion stands and what it is called,
// single or multiple choice and one column or a two-column grid are properties.
class TSelectClefs : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(bool trebleClef READ trebleClef WRITE setTrebleClef)
    Q_PROPERTY(bool altoClef READ altoClef WRITE setAltoClef)
    Q_PROPERTY(bool tenorClef READ tenorClef WRITE setTenorClef)
    Q_PROPERTY(bool bassClef READ bassClef WRITE setBassClef)
    Q_PROPERTY(bool percussionClef READ percussionClef WRITE setPercussionClef)
    Q_PROPERTY(bool percussionFirst READ percussionFirst WRITE setPercussionFirst)
    Q_PROPERTY(QString percussionLabel READ percussionLabel WRITE setPercussionLabel)
    Q_PROPERTY(bool selectSingle READ selectSingle WRITE setSelectSingle)
    Q_PROPERTY(bool verticalLayout READ verticalLayout WRITE setVerticalLayout)

public:
    explicit TSelectClefs(QWidget *parent = nullptr);
    ~TSelectClefs() override;

    // False for a clef without a box.
    bool isClefChecked(int clef) const;
    void setClefChecked(int clef, bool checked);
    // The checked clefs, ascending, hidden boxes included.
    QList<int> selectedClefs() const;
    // The first checked clef; ctNone when none is.
    int selectedClef() const;
    void setSelectedClefs(const QList<int> &clefs);
    void setSelectedClef(int clef);
    // The percussion flag takes part only where the level offers that clef.
    void showClefs(const TLevelClefs &clefs);
    void scrapeClefs(TLevelClefs &clefs) const;
    // Texts in the current language; the percussion label returns to "Percussion".
    void retranslate();

    bool trebleClef() const;
    void setTrebleClef(bool shown);
    bool altoClef() const;
    void setAltoClef(bool shown);
    bool tenorClef() const;
    void setTenorClef(bool shown);
    bool bassClef() const;
    void setBassClef(bool shown);
    bool percussionClef() const;
    void setPercussionClef(bool shown);
    bool percussionFirst() const { return mPercussionFirst; }
    void setPercussionFirst(bool first);
    QString percussionLabel() const;
    void setPercussionLabel(const QString &label);
    bool selectSingle() const;
    void setSelectSingle(bool single);
    bool verticalLayout() const { return mVerticalLayout; }
    void setVerticalLayout(bool vertical);

Q_SIGNALS:
    // The user clicked the box of this clef.
    void buttonClicked(int clef);

private:
    QCheckBox *box(int clef) const;
    bool boxShown(int clef) const;
    void setBoxShown(int clef, bool shown);
    void updateLayout();

    std::unique_ptr<Ui::clefs_widget> ui;
    TButtonGroup *mGroup;
    bool mVerticalLayout = true;
    bool mPercussionFirst = false;
};

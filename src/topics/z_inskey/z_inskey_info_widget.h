#pragma once

#include "widget/controls/group_box.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class QListWidgetItem;
class TListWidget;
class TNotation;

namespace Ui {
class TZInsKeyInfoWidget;
}

// The instrument keys panel of lesson pages: the instruments a page names (every
// instrument with a key range when it names none), sorted by name, the keys the chosen one
// is built in, and for the chosen key either a passage as it sounds and as it is written
// for the instrument, or (showRange) its ordinary and professional ranges. The numbers are
// decimal instrument numbers separated by commas; numbers of no instrument are dropped.
class TZInsKeyInfoWidget : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString insNumbers READ insNumbers WRITE setInsNumbers)
    Q_PROPERTY(bool showRange READ showRange WRITE setShowRange)

public:
    explicit TZInsKeyInfoWidget(QWidget *parent = nullptr);
    ~TZInsKeyInfoWidget() override;

    QString insNumbers() const;
    void setInsNumbers(const QString &numbers);
    bool showRange() const { return mShowRange; }
    void setShowRange(bool on);

    TListWidget *instrumentList() const;
    TListWidget *keyList() const;
    // The sounding passage or the ordinary range.
    TNotation *soundsGeneralView() const;
    // The written passage or the professional range.
    TNotation *writtenProView() const;

private Q_SLOTS:
    void on_instrumentList_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_keyList_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);

private:
    void fillInstruments();
    void draw();

    std::unique_ptr<Ui::TZInsKeyInfoWidget> ui;
    QList<int> mNumbers;
    bool mShowRange = false;
};

#pragma once

#include "widget/controls/group_box.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class QLineEdit;
class QListWidgetItem;
class TListWidget;

namespace Ui {
class TZInsKnoInfoWidget;
}

// The instrument facts panel of lesson pages: the instruments a page names (every
// instrument with a knowledge answer when it names none), sorted by name, with the nine
// knowledge answers of the one chosen. The numbers are decimal instrument numbers
// separated by commas; numbers of no instrument are dropped.
class TZInsKnoInfoWidget : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString insNumbers READ insNumbers WRITE setInsNumbers)

public:
    explicit TZInsKnoInfoWidget(QWidget *parent = nullptr);
    ~TZInsKnoInfoWidget() override;

    QString insNumbers() const;
    void setInsNumbers(const QString &numbers);

    TListWidget *instrumentList() const;
    // In question-type order.
    const QList<QLineEdit *> &answerFields() const { return mFields; }

private Q_SLOTS:
    void on_instrumentList_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);

private:
    void fillInstruments();

    std::unique_ptr<Ui::TZInsKnoInfoWidget> ui;
    QList<QLineEdit *> mFields;
    QList<int> mNumbers;
};

#pragma once

#include <QtCore/QList>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>

#include <memory>

class TComboBox;
class TTableWidget;

namespace Ui {
class formSelectAllSingle;
}

// Asks the user for a scope: everything (choice 0), one value of a first list (choice 1)
// or one value of a second list (choice 2). The lists show as drop-down combos or as
// one-column tables; only the lists of the checked choice are enabled.
class TSelectAllSingle : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString titleGroup READ titleGroup WRITE setTitleGroup)
    Q_PROPERTY(QString titleRadio0 READ titleRadio0 WRITE setTitleRadio0)
    Q_PROPERTY(QString titleRadio1 READ titleRadio1 WRITE setTitleRadio1)
    Q_PROPERTY(QString titleRadio2 READ titleRadio2 WRITE setTitleRadio2)
    Q_PROPERTY(bool radio2Visible READ radio2Visible WRITE setRadio2Visible)
    Q_PROPERTY(bool useListBoxes READ useListBoxes WRITE setUseListBoxes)

public:
    explicit TSelectAllSingle(QWidget *parent = nullptr);
    ~TSelectAllSingle() override;

    // The value of the checked choice's list; 0 for choice 0.
    int currentValue() const;
    // The id of the checked choice: 0, 1 or 2.
    int mode() const;
    bool radio2Visible() const;
    void setRadio2Visible(bool visible);
    void setTitleGroup(const QString &title);
    void setTitleRadio0(const QString &title);
    void setTitleRadio1(const QString &title);
    void setTitleRadio2(const QString &title);
    void setUseListBoxes(bool on);
    TComboBox *singleCombo() const;
    QString titleGroup() const;
    QString titleRadio0() const;
    QString titleRadio1() const;
    QString titleRadio2() const;
    void updateEnabled();
    bool useListBoxes() const { return mUseListBoxes; }

signals:
    void radioClicked(int value);

public slots:
    void radioButton_clicked();

private:
    QList<TComboBox *> mCombos;
    QList<TTableWidget *> mTables;
    QButtonGroup mRadioGroup;
    bool mUseListBoxes = false;
    std::unique_ptr<Ui::formSelectAllSingle> ui;
};

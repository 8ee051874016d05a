#pragma once

#include <QtWidgets/QWidget>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class TLabelWidget;

// A check box followed by a word-wrapped caption, so that long option texts wrap instead
// of widening the form. A click on the caption toggles the box. A rich-text caption opens
// its links only through the link policy and shows images only from the program's
// resources and inline data.
class TCheckBoxWrap : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked)
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit TCheckBoxWrap(QWidget *parent = nullptr);
    ~TCheckBoxWrap() override;

    void installEventFilters(QObject *filter);
    bool isChecked() const;
    bool isTristate() const;
    Qt::CheckState checkState() const;
    void setChecked(bool checked);
    void setCheckState(Qt::CheckState state);
    void setText(const QString &text);
    void setTristate(bool on);
    QString text() const;

signals:
    void clicked();
    void stateChanged(int state);

private slots:
    void on_label_clicked();

private:
    void retranslateUi();
    void setupUi();

    QGridLayout *gridLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QCheckBox *checkBox = nullptr;
    TLabelWidget *label = nullptr;
};

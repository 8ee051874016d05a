#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class QRadioButton;

namespace Ui {
class radioHTML;
}

// A radio button followed by a word-wrapped label that shows rich text, for choices whose
// texts carry formatting or run long. A click on the label selects the button. The texts
// come from the content library: links in them open only through the program's link
// policy, and images load only from the program's resources and inline data.
class TRadioHTML : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked)
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit TRadioHTML(QWidget *parent = nullptr);
    ~TRadioHTML() override;

    // Installs the filter on this widget, its radio button and its label, in that order.
    void installEventFilters(QObject *filter);
    bool isChecked() const;
    void setChecked(bool checked);
    QString text() const;
    void setText(const QString &text);
    // The button that joins the choice's button group.
    QRadioButton *radioButton() const;

signals:
    void clicked();

private slots:
    void on_label_clicked();

private:
    std::unique_ptr<Ui::radioHTML> ui;
};

#pragma once

#include <QtWidgets/QTextEdit>

// A text edit whose size the form's layout alone decides, and whose read-only state the
// stylesheet can select on.
class TTextEdit : public QTextEdit
{
    Q_OBJECT
    Q_PROPERTY(bool readonly READ isReadOnly)

public:
    explicit TTextEdit(QWidget *parent = nullptr);

    // Hides QTextEdit::setReadOnly so that style rules on the readonly property apply at once.
    void setReadOnly(bool on);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
};

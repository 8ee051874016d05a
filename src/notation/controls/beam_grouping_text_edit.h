#pragma once

#include <QtWidgets/QPlainTextEdit>

// The one-line, read-only editor of a bar's beam grouping written in letters ("QQQ QQQ").
// The user can only split a group (Space between two letters of it) or join two
// neighbouring groups (Delete before, Backspace after the space between them), so the
// number of letters never changes. Its size, fixed when it is polished, fits a line of
// twelve letters.
class TBeamGroupingTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TBeamGroupingTextEdit(QWidget *parent = nullptr);

    // Both invalid until the editor is polished.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;

private:
    // Applies the split and join keys; false when the key is not one of them or its rule
    // does not apply here.
    bool groupKey(const QKeyEvent *event);
    void sizeFromSample();

    QSize mSize;
};

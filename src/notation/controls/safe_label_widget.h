#pragma once

#include "widget/controls/label_widget.h"

class TSafeTextDocument;

// A picture label that shows its text through a document that loads nothing from files
// or the network: label texts come from documents and from users, and a label that
// rendered their HTML itself would open any file an image tag names. The label's own
// text engine only ever sees plain text; rich text is laid out and drawn here.
class TSafeLabelWidget : public TLabelWidget
{
    Q_OBJECT

public:
    explicit TSafeLabelWidget(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // The height of the text laid out as this label shows it: rich text by its document,
    // so that line breaks in the markup count.
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The document for the current text and font, rebuilt when either changed.
    TSafeTextDocument *document() const;
    QSize textSize() const;

    TSafeTextDocument *mDocument;
    mutable QString mDocumentText;
    mutable bool mDocumentValid = false;
};

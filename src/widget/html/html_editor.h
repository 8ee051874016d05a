#pragma once

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtGui/QTextListFormat>
#include <QtWidgets/QWidget>

#include <memory>

class HtmlTextEdit;
class QButtonGroup;
class QTextCharFormat;
class QTextList;
class QTimer;

namespace Ui {
class HtmlEditor;
}

// The rich-text editor of formatted texts: a formatting tool bar above the document.
// Hosts load HTML with setHtml and store bodyHtml, the body content without the style
// declarations the text engine writes by default, which loads back the same. In
// single-line mode it edits one-line labels; a host may then move the text edit into a
// widget of its own, and the editor keeps serving it.
class HtmlEditor : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString placeholdText READ placeholdText WRITE setPlaceholdText)
    Q_PROPERTY(bool readonly READ isReadonly WRITE setReadonly)
    Q_PROPERTY(bool delayedTextChangedSignal READ isDelayedTextChangedSignal WRITE setDelayedTextChangedSignal)
    Q_PROPERTY(bool singleLine READ isSingleLine WRITE setSingleLine)
    Q_PROPERTY(bool onlyNormal READ isOnlyNormal WRITE setOnlyNormal)

public:
    explicit HtmlEditor(QWidget *parent = nullptr);
    ~HtmlEditor() override;

    // The document's body content, cleaned of default style declarations; empty for an
    // empty document.
    QString bodyHtml() const;
    // The value of the font combo's current item; 0 when none is current.
    int currentFontValue() const;
    bool isDelayedTextChangedSignal() const { return delayedTextChangedSignal; }
    bool isModified() const;
    bool isOnlyNormal() const { return onlyNormal; }
    bool isReadonly() const;
    bool isSingleLine() const { return singleLine; }
    QString placeholdText() const;
    QString plainText() const;
    void selectAll();
    // The "Music Analysis" font when on, the default font when off.
    void setAlternateFont(bool on);
    void setDelayInterval(int milliseconds);
    void setDelayedTextChangedSignal(bool on);
    void setFitToContents(bool on);
    void setFontValue(int value);
    // Loads a document; style is the text edit's "style" property for the style sheet,
    // empty for none. Plain text with line feeds keeps its line breaks.
    void setHtml(const QString &html, const QString &style);
    void setModified(bool modified);
    void setOnlyNormal(bool on);
    void setPlaceholdText(const QString &text);
    void setReadonly(bool on);
    void setSingleLine(bool on);
    HtmlTextEdit *textEdit() const;

Q_SIGNALS:
    // Once after a burst of text changes, when delayedTextChangedSignal is on.
    void textChangedDelayed();

protected:
    void focusInEvent(QFocusEvent *event) override;

private Q_SLOTS:
    void clearSource();
    void forceNormal();
    void textAlign(int id);
    void textBgColor();
    void textBold();
    void textFamily(int index);
    void textFgColor();
    void textItalic();
    void textLink(bool checked);
    void textRemoveFormat();
    void textRemoveAllFormat();
    void textStrikeout();
    void textSubscript();
    void textSuperscript();
    void textUnderline();
    void listBullet(bool checked);
    void listOrdered(bool checked);
    void slotCurrentCharFormatChanged(const QTextCharFormat &format);
    void slotCursorPositionChanged();
    void slotClipboardDataChanged();
    void increaseIndentation();
    void decreaseIndentation();
    void textSource();
    void textChangedSlot();
    void timerSlot();

private:
    friend class HtmlTextEdit;

    // Merges the format into the selection, or the word under the cursor, and into the
    // format of the text typed next.
    void applyCharFormat(const QTextCharFormat &format, bool alsoBlock);
    void applyFontFamily(int index, bool alsoBlock);
    void applyList(bool on, QTextListFormat::Style style);
    void applyParagraphStyle(int index, bool resetCharacters);
    void changeIndentation(int delta);
    QIcon colorSwatch(const QColor &color) const;
    void showBackgroundColor(const QColor &color);
    void showFontState(const QFont &font);
    void showForegroundColor(const QColor &color);
    void showListState(const QTextList *list);

    std::unique_ptr<Ui::HtmlEditor> ui;
    QButtonGroup *alignGroup = nullptr;
    int swatchSize = 0;
    bool delayedTextChangedSignal = false;
    bool fitToContents = false;
    QTimer *delayTimer = nullptr;
    int delayInterval = 500;
    bool singleLine = false;
    bool onlyNormal = false;
    QMap<int, QStringList> fontTable;
    QPointer<QTextList> lastList;
};

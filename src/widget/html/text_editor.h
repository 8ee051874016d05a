#pragma once

#include <QtGui/QTextCharFormat>
#include <QtWidgets/QMainWindow>

class QAction;
class QActionGroup;
class QComboBox;
class QFontComboBox;
class QTextEdit;

// A compact formatted-text pane for short labels, used as a child widget. In rich mode
// formatting applies to the selection and the owner stores HTML; in plain mode every
// change applies to the whole text, which so keeps one character format and one
// alignment that the owner stores beside the plain text.
class TTextEditor : public QMainWindow
{
    Q_OBJECT

public:
    explicit TTextEditor(QWidget *parent = nullptr);
    ~TTextEditor() override;

    Qt::Alignment alignment() const;
    QTextCharFormat currentCharFormat() const;
    // The document as HTML, in either mode.
    QString html() const;
    bool isRichText() const;
    void mergeFormat(const QTextCharFormat &format);
    QString plainText() const;
    void selectAllText();
    void setAlignmentValue(Qt::Alignment alignment);
    // Enters rich mode and loads the HTML; the document counts as unmodified.
    void setHtml(const QString &html);
    // Enters plain mode and loads the text; the document counts as unmodified.
    void setPlainText(const QString &text);
    // Leaving rich mode gives the whole text the format at the cursor.
    void setRichText(bool on);
    // The text alone; the tool bars stay as they are.
    void setTextEnabled(bool on);

private Q_SLOTS:
    void textBold();
    void textUnderline();
    void textItalic();
    void textFamily(const QString &f);
    void textSize(const QString &p);
    void textColor();
    void textAlignment(QAction *a);
    void textHtml();
    void textSuper();
    void textSub();
    void currentCharFormatChanged(const QTextCharFormat &format);
    void cursorPositionChanged();
    void clipboardDataChanged();

private:
    void applyAlignment(Qt::Alignment alignment);
    void mergeIntoWholeText(const QTextCharFormat &format);
    void setupEditActions();
    void setupTextActions();
    void syncAlignmentAction(Qt::Alignment alignment);
    void syncColorIcon(const QColor &color);
    void syncFontControls(const QFont &font);

    QTextEdit *textEdit = nullptr;
    QAction *actionTextBold = nullptr;
    QAction *actionTextItalic = nullptr;
    QAction *actionTextUnderline = nullptr;
    QAction *actionTextSub = nullptr;
    QAction *actionTextSuper = nullptr;
    QAction *actionTextColor = nullptr;
    QActionGroup *alignGroup = nullptr;
    QAction *actionAlignLeft = nullptr;
    QAction *actionAlignCenter = nullptr;
    QAction *actionAlignRight = nullptr;
    QAction *actionAlignJustify = nullptr;
    QAction *actionUndo = nullptr;
    QAction *actionRedo = nullptr;
    QAction *actionCut = nullptr;
    QAction *actionCopy = nullptr;
    QAction *actionPaste = nullptr;
    QAction *actionHtml = nullptr;
    QFontComboBox *comboFont = nullptr;
    QComboBox *comboSize = nullptr;
};

#pragma once

#include <QtWidgets/QToolButton>

// A checkable, auto-exclusive tool button that shows a chord symbol drawn by
// TChordPainter instead of text, always in black.
class TChordButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QString chord READ chord WRITE setChord)
    Q_PROPERTY(bool jazz READ isJazz WRITE setJazz)

public:
    explicit TChordButton(QWidget *parent = nullptr);

    QString chord() const { return mChord; }
    bool isJazz() const { return mJazz; }
    void setChord(const QString &text);
    void setJazz(bool on);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString mChord;
    bool mJazz = false;
};

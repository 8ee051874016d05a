#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <array>

// A guitar chord box drawn from six short texts, one per string: "O" open, "U" not
// played, "P" and a fret digit for a fretted note, "B" with a fret digit and a string
// digit for a barre from this string to that one. The grid shows four frets from the nut;
// a shape that reaches past them is drawn from its lowest fret, whose number stands
// beside the grid's first row, as chord charts do, and one wider than four frets lengthens
// the grid.
class TGuitarTab : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString string1EHigh READ string1EHigh WRITE setString1EHigh)
    Q_PROPERTY(QString string2B READ string2B WRITE setString2B)
    Q_PROPERTY(QString string3G READ string3G WRITE setString3G)
    Q_PROPERTY(QString string4D READ string4D WRITE setString4D)
    Q_PROPERTY(QString string5A READ string5A WRITE setString5A)
    Q_PROPERTY(QString string6ELow READ string6ELow WRITE setString6ELow)

public:
    explicit TGuitarTab(QWidget *parent = nullptr);

    QString string1EHigh() const { return mStrings[0]; }
    QString string2B() const { return mStrings[1]; }
    QString string3G() const { return mStrings[2]; }
    QString string4D() const { return mStrings[3]; }
    QString string5A() const { return mStrings[4]; }
    QString string6ELow() const { return mStrings[5]; }
    void setString1EHigh(const QString &text) { setString(0, text); }
    void setString2B(const QString &text) { setString(1, text); }
    void setString3G(const QString &text) { setString(2, text); }
    void setString4D(const QString &text) { setString(3, text); }
    void setString5A(const QString &text) { setString(4, text); }
    void setString6ELow(const QString &text) { setString(5, text); }
    // Texts in string order 1 (high E) to 6 (low E).
    void setStrings(const QString &s1, const QString &s2, const QString &s3, const QString &s4, const QString &s5,
                    const QString &s6);
    void clear();

    // The left edge of string n's column (1 high E .. 6 low E).
    static int columnLeft(int string) { return 132 - 20 * string; }
    // The fret of the grid's first row: 1 while the shape lies within the four frets from
    // the nut, else its lowest stopped fret.
    int firstFret() const;
    // How many frets the grid shows: four, or the shape's span when it is wider.
    int shownFrets() const;
    // The top of the marker of a note stopped at fret (counted from the nut).
    int fretTop(int fret) const;
    void drawTab(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setString(int index, const QString &text);
    void stringsChanged();

    std::array<QString, 6> mStrings;
};

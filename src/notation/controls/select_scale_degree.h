#pragma once

#include "content/music/key.h"
#include "content/music/sca_deg.h"

#include <QtWidgets/QWidget>

#include <memory>

class QShortcut;
class QToolButton;
class TButtonGroup;

namespace Ui {
class select_scale_degree;
}

// A compact picker of one note: seven letter buttons C to B and the flat, natural and
// sharp. The choice is held as a degree of C major with an accidental, and read and
// shown as a scale degree of any key. A letter always comes with an accidental (natural
// unless one was chosen first); clicking the chosen letter again clears the choice.
// With letter keys on, typing a letter acts as a click on it.
class TSelectScaleDegree : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int degree READ degree WRITE setDegree)
    Q_PROPERTY(int accidental READ accidental WRITE setAccidental)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(bool useLetterKeys READ useLetterKeys WRITE setUseLetterKeys)

public:
    explicit TSelectScaleDegree(QWidget *parent = nullptr);
    ~TSelectScaleDegree() override;

    // The checked letter, 1 (C) to 7 (B); 0 when none.
    int degree() const;
    // Checks the letter with a natural; any other value clears the choice.
    void setDegree(int degree);
    // -1, 0 or +1; 0 when none is checked.
    int accidental() const;
    // Without a letter, clears the accidentals; otherwise checks the accidental, or the
    // natural for a value outside -1..1.
    void setAccidental(int accidental);
    QString title() const;
    void setTitle(const QString &title);
    bool useLetterKeys() const { return mUseLetterKeys; }
    void setUseLetterKeys(bool on);

    void clear();
    // The choice as a degree of the key (double accidentals allowed); degree 0 for none.
    TScaDeg scaDeg(const TKey &key) const;
    // Shows a degree of the key; a note two steps from its letter shows with the single
    // accidental. Reports nothing.
    void setScaDeg(const TKey &key, const TScaDeg &degree);

signals:
    // The user changed the choice.
    void scaDegChanged();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void accidentalClicked(int id);
    void degreeClicked(int id);
    void degreePressed(int id);
    void degreeReleased(int id);
    void shortcutActivated();

private:
    // Paints a music-font accidental as the button's icon, centred, moved down by offset.
    void paintAccidentalIcon(QToolButton *button, int glyph, int offset);

    std::unique_ptr<Ui::select_scale_degree> ui;
    TButtonGroup *letters;
    TButtonGroup *accidentals;
    // C major: the letters are its degrees.
    TKey reference;
    int pressedId = -1;
    bool mUseLetterKeys = false;
    QList<QShortcut *> shortcuts;
};

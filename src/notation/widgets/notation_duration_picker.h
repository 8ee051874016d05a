#pragma once

#include <QtCore/QSize>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <memory>

class TNotationEvent;
class TNotationEventDivision;
struct TNotationRect;

// One rhythmic symbol beside the numbers of tempo controls and duration headers: a single
// music-font glyph, or a note or rest laid out as a real event so that it looks exactly
// like the notes of a score. It takes no input; optionally it keeps itself centred at the
// bottom of its parent.
class TNotationDuration : public QWidget
{
    Q_OBJECT

public:
    // glyph 0 draws the event (a note of noteValue); scale is in percent, below 1 meaning
    // 100.
    explicit TNotationDuration(QWidget *parent = nullptr, int glyph = 0, int bottomMargin = 4, int scale = 100,
                               int noteValue = 4, bool followParent = true);
    ~TNotationDuration() override;

    // Glyphs are drawn in the event's colour as well.
    void colorSet(const QColor &colour);
    void setDuration(int noteValue, int dots, bool rest);
    QSize SizeHintCompute() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void EventLayout();
    TNotationRect SymbolRect() const;
    void SizeApply();

    qint32 mGlyph = 0;
    std::unique_ptr<TNotationEvent> mEvent;
    // Declared after the event so that it goes first: it refers to the event.
    std::unique_ptr<TNotationEventDivision> mColumn;
    qint32 mScale = 100;
};

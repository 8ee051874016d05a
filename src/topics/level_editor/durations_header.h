#pragma once

#include <QtCore/QList>
#include <QtWidgets/QHeaderView>

class TNotationDuration;

// The column header of the duration grid: each of its seven sections carries the picture of
// its note value (breve, whole, half, quarter, eighth, sixteenth, thirty-second) at the
// header's zoom, centred above the section's bottom edge.
class TDurationsHeader : public QHeaderView
{
    Q_OBJECT
    Q_PROPERTY(int zoom READ zoom WRITE setZoom)

public:
    static constexpr int ColumnCount = 7;

    explicit TDurationsHeader(QWidget *parent = nullptr);
    ~TDurationsHeader() override;

    int zoom() const { return mZoom; }
    // A new zoom replaces the pictures.
    void setZoom(int zoom);
    // Null outside the seven columns.
    TNotationDuration *picture(int column) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    void createPictures();

    int mZoom = 60;
    QList<TNotationDuration *> mPictures;
};

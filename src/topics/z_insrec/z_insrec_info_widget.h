#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QFrame>

#include <memory>

class QListWidgetItem;
class TLabelWidget;
class TListWidget;

namespace Ui {
class TZInsRecInfoWidget;
}

// The instrument recording panel of lesson pages: the instruments a page names (else every
// instrument with recordings), sorted by name, beside the picture of the one selected; a
// click on the picture plays one of its recordings, drawn anew each time.
// The numbers are decimal instrument numbers separated by commas; parts that name no
// instrument are dropped, repeats kept.
class TZInsRecInfoWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString insNumbers READ insNumbers WRITE setInsNumbers)

public:
    explicit TZInsRecInfoWidget(QWidget *parent = nullptr);
    ~TZInsRecInfoWidget() override;

    QString insNumbers() const;
    void setInsNumbers(const QString &numbers);

    TListWidget *instrumentList() const;
    TLabelWidget *image() const;
    // The recording last played.
    const QByteArray &lastSound() const { return mSound; }

    // Plays a recording of the current instrument; the picture's click calls it. Not a
    // named slot: the form has no button for the automatic connections to find.
    void on_btnPlay_clicked();

public Q_SLOTS:
    void on_instrumentList_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);

private:
    void fillList();
    void showPicture();

    QList<int> mNumbers;
    QByteArray mSound;
    std::unique_ptr<Ui::TZInsRecInfoWidget> ui;
};

#pragma once

#include <QtCore/QString>
#include <QtWidgets/QFrame>

// The instrument recording panel of lesson pages: the instruments a page names, with the picture
// of the one chosen and a recording of it to play.
// The numbers are decimal record numbers separated by commas.
// For now the panel keeps what the page sets; its contents come with its topic.
class TZInsRecInfoWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString insNumbers READ insNumbers WRITE setInsNumbers)

public:
    explicit TZInsRecInfoWidget(QWidget *parent = nullptr);

    QString insNumbers() const { return mInsNumbers; }
    void setInsNumbers(const QString &numbers) { mInsNumbers = numbers; }

private:
    QString mInsNumbers;
};

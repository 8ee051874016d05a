#pragma once

#include <QtCore/QObject>

class QWidget;
class TDrill;

// The owner of the on-screen instrument windows (piano, guitar and the others) that a
// drill form offers beside itself for the answer. The question runner hands it to the
// form; the form tells it which window the instruments belong to and which drill's
// question decides the instruments on offer.
class TScreenDevices : public QObject
{
    Q_OBJECT

public:
    explicit TScreenDevices(QObject *parent = nullptr);
    ~TScreenDevices() override;

    // The widget the instrument windows belong to.
    virtual void setParentWidget(QWidget *parent) = 0;
    // Takes the instruments the drill's current question allows; not owned.
    virtual void setControllerSource(TDrill *drill) = 0;
    // Selects the current instrument type again, showing its window.
    virtual void reselectController() = 0;
    // Hides every instrument window; true when one was shown.
    virtual bool hideAll() = 0;
};

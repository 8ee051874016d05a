#pragma once

#include <QtCore/QObject>

// Keeps a non-modal window on top of the others while the application is active and
// lets it drop back when another application comes forward. It acts only while it is
// installed as the event filter of its parent window; the form bases create one with
// their window flags but leave installing it to the forms that want the behaviour.
class TWindowFlagsHelper : public QObject
{
    Q_OBJECT

public:
    TWindowFlagsHelper(QObject *parent, Qt::WindowFlags flags);

    bool eventFilter(QObject *watched, QEvent *event) override;
    Qt::WindowFlags flags() const { return mFlags; }

public Q_SLOTS:
    void applicationStateChanged(Qt::ApplicationState state);

private:
    Qt::WindowFlags mFlags;
    bool mVisible = true;
};

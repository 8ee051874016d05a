#pragma once

#include "widget/forms/koldar_show_form.h"

class TDrill;

// The window in which a drill shows its questions and takes the answers. Each topic's
// form builds its own widgets on it; the topic's factory makes one for a drill and hands
// it to the parent widget.
class TDrillForm : public TKoldarShowForm
{
    Q_OBJECT

public:
    TDrillForm(TDrill *drill, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~TDrillForm() override;

    // The drill whose questions the form shows; not owned.
    TDrill *drill() const { return mDrill; }

private:
    TDrill *mDrill = nullptr;
};

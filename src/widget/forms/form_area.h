#pragma once

class QWidget;

// A main window that names the part of it over which its forms are fitted
// (fitToMainWindow): its pages' area below its own tool bar, so that a form over the pages
// leaves the tool bar and the status line in sight.
class IFormArea
{
public:
    virtual ~IFormArea() = default;
    // The widget whose area forms are fitted into; null for the whole window.
    virtual QWidget *formArea() const = 0;
};

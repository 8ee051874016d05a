#pragma once

#include <QtCore/QList>

// The browser-content switches of a cloud session, as its start response gives them. One
// process-wide value, set at start-up; GUI thread only.
struct TBrowserContent
{
    static TBrowserContent &current();

    // The library question types a browser may play; empty when no browser content was
    // loaded.
    QList<int> libraryQuestionTypes;
};

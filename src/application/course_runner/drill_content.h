// The library questions a drill asks and the media they need, loaded before the drill runs.

#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>

class QWidget;
class TAppSession;
class TTaskResult;

class TDrillContent
{
    Q_DECLARE_TR_FUNCTIONS(TPractiseRunner)

public:
    // Loads the questions not yet in memory and fetches their missing media from the content
    // store, showing the progress over parent. On failure sets result and returns false.
    static bool fetch(TAppSession &session, const QSet<int> &questionNums, QWidget *parent, TTaskResult &result);
};

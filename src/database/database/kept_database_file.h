#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

class TTaskResult;

// An earlier database file that holds values the file now in its place has no room for,
// kept beside that file for good: moved from where it was set aside to a name of its own,
// "<file>.kept" (then "<file>.kept-2" and on), which no later start or replacement removes.
class TKeptDatabaseFile
{
    Q_DECLARE_TR_FUNCTIONS(TKeptDatabaseFile)

public:
    // The path the set-aside file was kept at; empty, with the reason in the result, when it
    // cannot be moved (it then stays where it was).
    static QString keep(TTaskResult &result, const QString &setAsidePath, const QString &path);
};

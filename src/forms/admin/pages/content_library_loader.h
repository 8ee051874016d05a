#pragma once

class QSqlDatabase;
class QWidget;
class TTaskResult;

// Loads the question library for the administration screens once: nothing is read while it
// is loaded. False with result filled when it cannot be read.
bool loadContentLibrary(TTaskResult &result, const QSqlDatabase &database, int dbVersion, QWidget *parent);

#pragma once

class QSqlDatabase;
class QWidget;
class TTaskResult;

// Reads the content library for the administration screens once: the composers, the library
// items with their extracts and then the library questions, under a progress display. True
// at once when the library is read already (the questions' full read marks it); false with
// result filled when a part cannot be read, and a later call reads it all again.
bool loadContentLibrary(TTaskResult &result, const QSqlDatabase &database, int dbVersion, QWidget *parent);

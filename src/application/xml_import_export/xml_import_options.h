#pragma once

#include "application/xml_import_export/xml_import_export.h"

#include <QtCore/QMap>
#include <QtCore/QString>

// What the user chose in the import dialog: per kind the action (0 Skip, 1 Add copy,
// 2 Replace) and whether duplicate names get the import's timestamp, the custom tags for
// library items and library questions, and the kind of the document.
struct TXmlImportOptions
{
    QMap<int, int> actions;
    QMap<int, bool> appendTimestamp;
    QString fileTags;
    QString questionTags;
    int type = TXmlImportExport::LibraryFile;

    // The action of a kind; Add copy when the dialog gave none.
    int action(int kind) const { return actions.value(kind, 1); }
};

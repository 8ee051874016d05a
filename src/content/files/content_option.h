#pragma once

#include "database/translated/translated_field.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

class QSqlDatabase;
class TTaskResult;

// An optional content pack recorded in G_CONTENT_OPTION.
struct TContentOption
{
    int number = 0;
    QDateTime added;
    TTranslatedField<48> description;
};

// The content packs of the database, by number; read once after sign-in, shown by the
// about box.
class TContentOptionList : public QList<QSharedPointer<TContentOption>>
{
public:
    static TContentOptionList &instance();

    // Replaces the list with the rows of G_CONTENT_OPTION.
    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    QStringList descriptions() const;
};

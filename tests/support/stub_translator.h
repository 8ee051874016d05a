#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QTranslator>

// A translator that knows only the texts it is given, by context and source; every other
// text stays untranslated. Install it with QCoreApplication::installTranslator.
class TStubTranslator : public QTranslator
{
public:
    using Key = QPair<QByteArray, QByteArray>;

    explicit TStubTranslator(const QHash<Key, QString> &translations)
        : mTranslations(translations)
    {
    }

    bool isEmpty() const override { return mTranslations.isEmpty(); }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return mTranslations.value(Key(context, source));
    }

private:
    QHash<Key, QString> mTranslations;
};

#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSharedData>
#include <QtCore/QString>

// A text read from the database together with the text to show: the translation of the
// stored source in the subclass's context, or the source itself for texts that are not
// translated (a school's own rows). Copies share their data until one of them changes, so
// records holding thousands of texts copy cheaply, also on worker threads.
class TTranslatedStringBase
{
public:
    TTranslatedStringBase();
    TTranslatedStringBase(const TTranslatedStringBase &other);
    TTranslatedStringBase &operator=(const TTranslatedStringBase &other);
    virtual ~TTranslatedStringBase();

    // Empties source and text; whether the text is translated stays as it was.
    void clear();
    virtual const char *context() const = 0;
    bool isEmpty() const { return d->text.isEmpty(); }
    qsizetype length() const { return d->text.length(); }
    // Translates the source again with the translations now installed (after a language
    // change); texts that are not translated stay as they are.
    void retranslate();
    void setSource(const QString &source, bool translate);
    void setSourceUtf8(const QByteArray &source, bool translate);
    // Shows the text as it is; a later retranslate translates it when the flag is set.
    void setText(const QString &text);
    QString source() const { return QString::fromUtf8(d->source); }
    QString text() const { return d->text; }
    bool translateFlag() const { return d->translate; }
    QString trimmed() const { return d->text.trimmed(); }

private:
    struct Data : QSharedData
    {
        QByteArray source;
        QString text;
        bool translate = true;
    };

    QString translatedSource() const;

    QSharedDataPointer<Data> d;
};

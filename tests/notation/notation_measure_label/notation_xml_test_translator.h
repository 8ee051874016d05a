#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QTranslator>

// A translator installed for its lifetime that knows a few texts of the context
// "notation_xml", where notation documents translate the texts users see; texts of other
// contexts and unknown texts stay as they are.
class TNotationXmlTestTranslator : public QTranslator
{
public:
    explicit TNotationXmlTestTranslator(const QHash<QString, QString> &texts)
        : mTexts(texts)
    {
        QCoreApplication::installTranslator(this);
    }
    ~TNotationXmlTestTranslator() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char * = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "notation_xml") != 0)
            return QString();
        return mTexts.value(QString::fromUtf8(sourceText));
    }

private:
    QHash<QString, QString> mTexts;
};

#pragma once

#include <QtCore/QString>

class QIODevice;
class QXmlStreamReader;
class QXmlStreamWriter;
class TTaskResult;

// Data derived from a content file that is slow to compute and kept on disk: the
// identity of the content it came from (UUID and a hash of its data), its type label
// (also the cache file's extension) and its own XML, which subclasses supply.
class TDerivedDataItem
{
public:
    explicit TDerivedDataItem(const QString &typeLabel);
    virtual ~TDerivedDataItem() = default;

    virtual bool writeContent(QXmlStreamWriter &writer, TTaskResult &result) const = 0;
    virtual bool readContent(QXmlStreamReader &reader, TTaskResult &result) = 0;

    const QString &originalContentUuid() const { return mOriginalContentUuid; }
    const QString &originalContentHash() const { return mOriginalContentHash; }
    const QString &typeLabel() const { return mTypeLabel; }
    bool isValid() const { return mValid; }
    void setOriginalContentUuid(const QString &uuid) { mOriginalContentUuid = uuid; }
    void setOriginalContentHash(const QString &hash) { mOriginalContentHash = hash; }
    void setValid(bool valid) { mValid = valid; }

    // The cache file's name: the UUID, rewritten from its parsed value, and the type
    // label; empty when the UUID text does not parse, so that no other text names a file.
    QString cacheFileName() const;

    bool readXml(QIODevice &device, TTaskResult &result);
    bool writeXml(QIODevice &device, TTaskResult &result) const;

protected:
    TDerivedDataItem(const TDerivedDataItem &) = default;
    TDerivedDataItem &operator=(const TDerivedDataItem &) = default;

private:
    bool readHeader(QXmlStreamReader &reader, TTaskResult &result);
    void writeHeader(QXmlStreamWriter &writer) const;

    QString mOriginalContentUuid;
    QString mOriginalContentHash;
    bool mValid = false;
    QString mTypeLabel;
};

#pragma once

#include "report/report_output.h"

#include <memory>

class QTextCursor;
class QTextTable;
class TSafeTextDocument;

// The report as an HTML document: the first page header, then every band in order; the
// rows of each run of detail bands make one table, other bands make paragraphs. Images
// are written as data: addresses; the document holds no scripts and no outside addresses.
// With a file name, finish writes the HTML there (the file takes its place only when
// complete).
class TReportHtmlOutput : public TReportOutput
{
    Q_OBJECT

public:
    explicit TReportHtmlOutput(const QString &fileName = QString(), QObject *parent = nullptr);
    ~TReportHtmlOutput() override;

    TSafeTextDocument *document() const { return mDocument.get(); }
    QString html() const;

    bool begin(QString &error) override;
    bool addPage(const TReportPage &page, QString &error) override;
    bool finish(QString &error) override;

private:
    void addParagraph(QTextCursor &cursor, const TReportBandInstance &band);
    void addRow(QTextCursor &cursor, const TReportBandInstance &band);
    QString imageName(const QImage &image);

    QString mFileName;
    std::unique_ptr<TSafeTextDocument> mDocument;
    QTextTable *mTable = nullptr;
    int mImageCount = 0;
};

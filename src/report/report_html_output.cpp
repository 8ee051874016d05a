/*
 * Turns report pages into one continuous HTML document without page breaks. begin creates the
 * document that addPage appends to, so it must run first; finish then writes the file. Detail
 * bands become table rows and the other bands paragraphs. The open table is kept in mTable between
 * bands and pages.
 */
#include "report/report_html_output.h"

#include "report/report_table_rows_p.h"
#include "widget/html/safe_text_document.h"

#include <QtCore/QBuffer>
#include <QtGui/QTextCursor>
#include <QtGui/QTextTable>

TReportHtmlOutput::TReportHtmlOutput(const QString &fileName, QObject *parent)
    : TReportOutput(parent)
    , mFileName(fileName)
{
}

TReportHtmlOutput::~TReportHtmlOutput() = default;

bool TReportHtmlOutput::addPage(const TReportPage &page, QString &error)
{
    QTextCursor cursor(mDocument.get());
    cursor.movePosition(QTextCursor::End);
    for (const TReportBandInstance &band : page.bands) {
        // Skipped before mTable is touched, so a table runs on across pages: 40 detail rows on
        // page 1 and 10 on page 2, with equal cell counts and only page footers and headers
        // between, make one table of 50 rows.
        if (band.kind == TReportNS::bkPageFooter || (band.kind == TReportNS::bkPageHeader && page.number > 1))
            continue;
        if (band.kind == TReportNS::bkDetail) {
            addRow(cursor, band);
        } else {
            // Any other band closes the table, even one without cells, so the next detail row
            // starts a new one.
            mTable = nullptr;
            addParagraph(cursor, band);
        }
    }
    error.clear();
    return true;
}

void TReportHtmlOutput::addParagraph(QTextCursor &cursor, const TReportBandInstance &band)
{
    // insertTable leaves the cursor in the table's first cell, so it has to be moved out before a
    // paragraph is added.
    cursor.movePosition(QTextCursor::End);
    const QList<const TReportElement *> cells = TReportTableRows::cells(band);
    if (cells.isEmpty())
        return;
    // A new document already holds one empty block; the first band fills it instead of leaving a
    // blank line on top.
    if (!mDocument->isEmpty())
        cursor.insertBlock();
    bool first = true;
    for (const TReportElement *cell : cells) {
        if (!first)
            cursor.insertText(QStringLiteral("  "));
        first = false;
        if (cell->kind == TReportElement::Image) {
            QTextImageFormat format;
            format.setName(imageName(cell->image));
            format.setWidth(cell->rect.width());
            format.setHeight(cell->rect.height());
            cursor.insertImage(format);
        } else {
            QTextCharFormat format;
            format.setFontWeight(cell->bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(cell->italic);
            cursor.insertText(TReportTableRows::cellText(*cell), format);
        }
    }
}

void TReportHtmlOutput::addRow(QTextCursor &cursor, const TReportBandInstance &band)
{
    const QList<const TReportElement *> cells = TReportTableRows::cells(band);
    if (cells.isEmpty())
        return;
    // A table has a fixed column count here, so a row of 4 cells after rows of 3 opens a new
    // table.
    if (!mTable || mTable->columns() != cells.size()) {
        cursor.movePosition(QTextCursor::End);
        QTextTableFormat format;
        format.setBorder(0);
        format.setCellPadding(2);
        format.setCellSpacing(0);
        mTable = cursor.insertTable(1, int(cells.size()), format);
    } else {
        mTable->appendRows(1);
    }
    // The row to fill is the last one in both cases; in a new table that is row 0.
    const int row = mTable->rows() - 1;
    for (int column = 0; column < cells.size(); ++column) {
        QTextCursor cellCursor = mTable->cellAt(row, column).firstCursorPosition();
        const TReportElement *cell = cells.at(column);
        if (cell->kind == TReportElement::Image) {
            QTextImageFormat format;
            format.setName(imageName(cell->image));
            cellCursor.insertImage(format);
        } else {
            cellCursor.insertText(TReportTableRows::cellText(*cell));
        }
    }
}

bool TReportHtmlOutput::begin(QString &error)
{
    mDocument = std::make_unique<TSafeTextDocument>();
    // The old table belonged to the document just replaced, so the pointer must not outlive it.
    mTable = nullptr;
    mImageCount = 0;
    return TReportOutput::begin(error);
}

bool TReportHtmlOutput::finish(QString &error)
{
    error.clear();
    // Without a file name nothing is written, and the result is available from html().
    if (mFileName.isEmpty())
        return true;
    const std::unique_ptr<QSaveFile> file = openSaveFile(mFileName, error);
    if (!file)
        return false;
    // QSaveFile writes to a temporary file; the target is replaced only on commit.
    file->write(html().toUtf8());
    return commitSaveFile(*file, error);
}

QString TReportHtmlOutput::html() const
{
    return mDocument ? mDocument->toHtml() : QString();
}

// Images travel inside the document as data: addresses.
QString TReportHtmlOutput::imageName(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QString name = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    // Registered under the same address the HTML carries, so the document can find the image by
    // its name.
    mDocument->addResource(QTextDocument::ImageResource, QUrl(name), image);
    ++mImageCount;
    return name;
}

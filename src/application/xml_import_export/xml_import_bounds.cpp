#include "application/xml_import_export/xml_import_bounds.h"

#include <QtCore/QCoreApplication>

TXmlImportBounds::TXmlImportBounds(Limits limits)
    : mLimits(limits)
{
}

bool TXmlImportBounds::add(const QByteArray &piece)
{
    if (!mError.isEmpty())
        return false;
    if (mDone)
        return true;
    mReader.addData(piece);
    while (!mReader.atEnd()) {
        const QXmlStreamReader::TokenType token = mReader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++mElements;
            ++mDepth;
            if (mLimits.elements > 0 && mElements > mLimits.elements) {
                mError = QCoreApplication::translate("TXmlImportBase",
                                                     "The document has more than %1 elements, the most the import "
                                                     "reads (the setting import_elements_max).")
                             .arg(mLimits.elements);
                return false;
            }
            if (mLimits.depth > 0 && mDepth > mLimits.depth) {
                mError = QCoreApplication::translate("TXmlImportBase",
                                                     "The document nests elements deeper than %1 levels, the most the "
                                                     "import reads (the setting import_depth_max).")
                             .arg(mLimits.depth);
                return false;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --mDepth;
        } else if (token == QXmlStreamReader::Invalid) {
            // The piece ends inside a token: the next piece goes on from there.
            if (mReader.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                return true;
            mDone = true;
            return true;
        }
    }
    return true;
}

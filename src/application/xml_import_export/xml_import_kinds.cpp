#include "application/xml_import_export/xml_error.h"
#include "application/xml_import_export/xml_import.h"
#include "content/files/content_file_store.h"
#include "core/record_numbers.h"

#include <QtCore/QBuffer>
#include <QtCore/QScopeGuard>
#include <QtCore/QUuid>
#include <QtXml/QDomElement>

namespace {

bool isTag(const QDomElement &element, const char *tag)
{
    return element.tagName() == QLatin1String(tag);
}

} // namespace

void TXmlImport::inputKeyedRecord(QDomElement &element, bool uniqueName)
{
    const QString keyColumn = tableInfo(element.tagName()).keyColumn;
    const int found = findUuid(element);
    if (found > 0) {
        mapExistingKey(element, keyColumn, found);
    } else {
        const int oldKey = element.attribute(keyColumn, QStringLiteral("0")).toInt();
        mapKey(element, keyColumn, keyMap(keyColumn), oldKey, getID(element.tagName()));
        ensureUuid(element);
        if (uniqueName)
            fixupName(element, TXmlImportExport::Other);
        insertRecord(element, TSqlQuery::uoiInsert);
    }
    checkNoSubNodes(element);
}

void TXmlImport::inputChordSymbol(QDomElement &element)
{
    const QString keyColumn = QStringLiteral("SYMBOL_NUM");
    const int found = findUuid(element);
    if (found > 0) {
        mapExistingKey(element, keyColumn, found);
        return;
    }
    const int oldKey = element.attribute(keyColumn, QStringLiteral("0")).toInt();
    mapKey(element, keyColumn, keyMap(keyColumn), oldKey, getID(element.tagName()));
    ensureUuid(element);
    insertRecord(element, TSqlQuery::uoiInsert);
    checkNoSubNodes(element);
}

void TXmlImport::inputChord(QDomElement &element)
{
    const QString keyColumn = QStringLiteral("CHORD_NUM");
    const int found = findUuid(element);
    if (found > 0) {
        mapExistingKey(element, keyColumn, found);
        for (QDomElement child = element.firstChildElement(QStringLiteral("C_CHORD_SYMBOL")); !child.isNull();
             child = child.nextSiblingElement(QStringLiteral("C_CHORD_SYMBOL"))) {
            child.setAttribute(keyColumn, QString::number(found));
            inputChordSymbol(child);
        }
        return;
    }
    const int oldKey = element.attribute(keyColumn, QStringLiteral("0")).toInt();
    const int chordNum = getID(element.tagName());
    mapKey(element, keyColumn, keyMap(keyColumn), oldKey, chordNum);
    ensureUuid(element);
    fixupName(element, TXmlImportExport::Other);
    insertRecord(element, TSqlQuery::uoiInsert);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        child.setAttribute(keyColumn, QString::number(chordNum));
        if (isTag(child, "C_CHORD_CONTEXT_L")) {
            insertRecord(child, TSqlQuery::uoiInsert);
        } else if (isTag(child, "C_CHORD_USER")) {
            insertRecord(child, TSqlQuery::uoiUpdateOrInsert);
        } else if (isTag(child, "C_CHORD_SYMBOL")) {
            inputChordSymbol(child);
            continue;
        } else if (isTag(child, "C_CHORD_VOICING")) {
            const QString voicingColumn = QStringLiteral("VOICING_NUM");
            const int voicing = findUuid(child);
            if (voicing > 0) {
                mapExistingKey(child, voicingColumn, voicing);
                continue;
            }
            const int oldVoicing = child.attribute(voicingColumn, QStringLiteral("0")).toInt();
            mapKey(child, voicingColumn, keyMap(voicingColumn), oldVoicing, getID(child.tagName()));
            ensureUuid(child);
            insertRecord(child, TSqlQuery::uoiInsert);
        } else {
            raiseUnexpectedSubNode(child);
        }
        checkNoSubNodes(child);
    }
}

void TXmlImport::inputChordScaleRelation(QDomElement &element)
{
    // A relation whose custom chord or scale this run did not bring has no row to name.
    for (const QString &column : {QStringLiteral("CHORD_NUM"), QStringLiteral("SCALE_NUM")}) {
        const int value = element.attribute(column).toInt();
        if (!isBuiltInNum(value) && !keyMap(column).contains(value))
            return;
    }
    fixupReference(element, QStringLiteral("CHORD_NUM"));
    fixupReference(element, QStringLiteral("SCALE_NUM"));
    insertRecord(element, TSqlQuery::uoiUpdateOrInsert);
    checkNoSubNodes(element);
}

void TXmlImport::inputScale(QDomElement &element)
{
    const QString keyColumn = QStringLiteral("SCALE_NUM");
    const int found = findUuid(element);
    if (found > 0) {
        mapExistingKey(element, keyColumn, found);
        return;
    }
    const int oldKey = element.attribute(keyColumn, QStringLiteral("0")).toInt();
    const int scaleNum = getID(element.tagName());
    mapKey(element, keyColumn, keyMap(keyColumn), oldKey, scaleNum);
    ensureUuid(element);
    fixupName(element, TXmlImportExport::Other);
    insertRecord(element, TSqlQuery::uoiInsert);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (isTag(child, "C_CHORDSCALE_RELATION")) {
            // The row's scale is this one, whatever number the document gave it.
            child.setAttribute(keyColumn, QString::number(oldKey));
            inputChordScaleRelation(child);
            continue;
        }
        child.setAttribute(keyColumn, QString::number(scaleNum));
        if (isTag(child, "C_SCALE_HOMEKEYS"))
            insertRecord(child, TSqlQuery::uoiInsert);
        else if (isTag(child, "C_SCALE_USER"))
            insertRecord(child, TSqlQuery::uoiUpdateOrInsert);
        else
            raiseUnexpectedSubNode(child);
        checkNoSubNodes(child);
    }
}

void TXmlImport::inputTopicGroup(QDomElement &element)
{
    fixupReference(element, QStringLiteral("TOPIC_NUM"));
    insertRecord(element, TSqlQuery::uoiUpdateOrInsert);
    checkNoSubNodes(element);
}

void TXmlImport::inputExtractTags(QDomElement &element)
{
    Q_EMIT message(tr("Importing extract tags"));
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        QDomElement child = node.toElement();
        if (child.isNull() || !isTag(child, "C_CONTENT_EXTRACT_TAGS"))
            raiseUnexpectedSubNode(node);
        fixupReference(child, QStringLiteral("EXTRACT_NUM"));
        insertRecord(child, TSqlQuery::uoiInsert);
        checkNoSubNodes(child);
    }
}

void TXmlImport::inputDrillOptions(QDomElement &element)
{
    const QString keyColumn = QStringLiteral("DRILL_OPTIONS_NUM");
    const int oldKey = element.attribute(keyColumn, QStringLiteral("0")).toInt();
    // A course and a syllabus that share options each bring them; the first one stands.
    if (keyMap(keyColumn).contains(oldKey))
        return;
    const int optionsNum = getID(element.tagName());
    mapKey(element, keyColumn, keyMap(keyColumn), oldKey, optionsNum);
    fixupReference(element, QStringLiteral("PARWRI_RULESET_NUM"), keyMap(QStringLiteral("RULESET_NUM")));
    fixupReference(element, QStringLiteral("COUPOI_RULESET_NUM"), keyMap(QStringLiteral("RULESET_NUM")));
    insertRecord(element, TSqlQuery::uoiUpdateOrInsert);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        child.setAttribute(keyColumn, QString::number(optionsNum));
        if (isTag(child, "G_DRILL_SOLFEGE") || isTag(child, "G_DRILL_TIME_SIG_GROUPING")) {
            insertRecord(child, TSqlQuery::uoiUpdateOrInsert);
        } else if (isTag(child, "G_DRILL_CHORD_SYMBOL")) {
            const int symbol = child.attribute(QStringLiteral("SYMBOL_NUM")).toInt();
            if (!isBuiltInNum(symbol) && !keyMap(QStringLiteral("SYMBOL_NUM")).contains(symbol))
                continue;
            fixupReference(child, QStringLiteral("SYMBOL_NUM"));
            insertRecord(child, TSqlQuery::uoiUpdateOrInsert);
        } else {
            raiseUnexpectedSubNode(child);
        }
        checkNoSubNodes(child);
    }
}

void TXmlImport::inputLibraryExtract(QDomElement &element)
{
    const QString keyColumn = QStringLiteral("EXTRACT_NUM");
    const int oldKey = element.attribute(keyColumn, QStringLiteral("0")).toInt();
    mapKey(element, keyColumn, keyMap(keyColumn), oldKey, getID(element.tagName()));
    fixupName(element, TXmlImportExport::LibraryFile);
    addTags(element, mFileTags, extractTagsLength(), QStringLiteral("TAGS"));
    ensureUuid(element);
    insertRecord(element, TSqlQuery::uoiInsert);
    checkNoSubNodes(element);
}

void TXmlImport::inputLibraryFile(QDomElement &element)
{
    const QString fileColumn = QStringLiteral("FILE_NUM");
    const QString extractColumn = QStringLiteral("EXTRACT_NUM");
    const QString extractTag = QStringLiteral("C_CONTENT_EXTRACT");
    QString name = element.attribute(QStringLiteral("FILE_NAME"));
    for (QDomElement extract = element.firstChildElement(extractTag); !extract.isNull();
         extract = extract.nextSiblingElement(extractTag)) {
        if (attributeFlag(extract, QStringLiteral("IS_DEFAULT"))) {
            name = extract.attribute(QStringLiteral("EXTRACT_NAME"));
            break;
        }
    }
    const int fileNum = element.attribute(fileColumn, QStringLiteral("0")).toInt();
    const bool own = isOwnRecord(TXmlImportExport::LibraryFile);

    if (isBuiltInNum(fileNum)) {
        Q_EMIT message(tr("Skipping matching library file %1").arg(name));
        keepKey(element, fileColumn);
        QList<QDomElement> remembered;
        for (QDomElement extract = element.firstChildElement(extractTag); !extract.isNull();
             extract = extract.nextSiblingElement(extractTag)) {
            const int extractNum = extract.attribute(extractColumn, QStringLiteral("0")).toInt();
            if (isBuiltInNum(extractNum)) {
                keepKey(extract, extractColumn);
                continue;
            }
            if (attributeFlag(extract, QStringLiteral("IS_DEFAULT")))
                throw EXmlError(
                    QStringLiteral("inputLibraryFile: Koldar item file_num %1 has custom extract %2 with is_default = %3.")
                        .arg(element.attribute(fileColumn), extract.attribute(extractColumn),
                             extract.attribute(QStringLiteral("IS_DEFAULT"))));
            const int found = findUuid(extract);
            if (found > 0)
                mapExistingKey(extract, extractColumn, found);
            else
                remembered.append(extract);
        }
        for (QDomElement &extract : remembered)
            inputLibraryExtract(extract);
        if (own)
            mImportedNum = fileNum;
        return;
    }

    const int found = findUuid(element);
    int localNum = 0;
    if (found > 0) {
        Q_EMIT message(tr("Skipping matching library item %1").arg(name));
        mapExistingKey(element, fileColumn, found);
        localNum = found;
        for (QDomElement extract = element.firstChildElement(extractTag); !extract.isNull();
             extract = extract.nextSiblingElement(extractTag)) {
            const int extractFound = findUuid(extract);
            if (extractFound > 0) {
                mapExistingKey(extract, extractColumn, extractFound);
            } else {
                extract.setAttribute(fileColumn, QString::number(found));
                inputLibraryExtract(extract);
            }
        }
    } else if (mOptions.action(TXmlImportExport::LibraryFile) == 1) {
        localNum = getID(element.tagName());
        mapExistingKey(element, fileColumn, localNum);
        fixupReference(element, QStringLiteral("COMPOSER_NUM"));
        Q_EMIT message(tr("Importing library item %1").arg(name));
        insertRecord(element, TSqlQuery::uoiInsert);
        mInsertedFileUuids.insert(element.attribute(QStringLiteral("UUID")));
        for (QDomElement extract = element.firstChildElement(extractTag); !extract.isNull();
             extract = extract.nextSiblingElement(extractTag)) {
            extract.setAttribute(fileColumn, QString::number(localNum));
            inputLibraryExtract(extract);
        }
    }
    if (own)
        mImportedNum = localNum;
}

void TXmlImport::inputLibraryFileBlobs(QDomElement &element)
{
    Q_EMIT message(tr("Importing library blobs"));
    Q_EMIT progressShow();
    TContentFileStore *store = TContentFileStore::global();
    QMetaObject::Connection progress;
    if (store)
        progress = connect(store, &TContentFileStore::transferProgress, this,
                           [this](int percent) { Q_EMIT progressValue(percent, 100); });
    const auto finish = qScopeGuard([&]() {
        disconnect(progress);
        Q_EMIT progressHide();
    });

    TSqlQuery select(database());
    if (!select.prepare(result(), QStringLiteral("select %1, %2 from %3 where %4 = :%4")
                                      .arg(QStringLiteral("FILE_NUM"), QStringLiteral("FILE_NAME"),
                                           QStringLiteral("C_CONTENT_FILE"), QStringLiteral("UUID"))))
        throw EXmlError(QStringLiteral("inputContentFileData: Unable to prepare select."));
    if (!query().prepare(result(), QStringLiteral("update %1 set %2 = :%2 where %3 = :%3")
                                       .arg(QStringLiteral("C_CONTENT_FILE"), QStringLiteral("UUID"),
                                            QStringLiteral("FILE_NUM"))))
        throw EXmlError(QStringLiteral("inputContentFileData: Unable to prepare update."));

    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement child = node.toElement();
        if (child.isNull() || !isTag(child, "C_CONTENT_FILE_DATA"))
            raiseUnexpectedSubNode(node);
        const QString uuid = child.attribute(QStringLiteral("UUID"));
        select.bindString(QStringLiteral(":UUID"), uuid);
        if (!select.exec(result()))
            throw EXmlError(QStringLiteral("inputContentFileData: Unable to execute select."));
        int fileNum = 0;
        QString fileName;
        if (select.next()) {
            fileNum = select.valueIntAt(0);
            fileName = select.valueStringAt(1);
        } else if (!select.fetchEnded(result())) {
            throw EXmlError(QStringLiteral("inputContentFileData: Unable to execute select."));
        }
        select.finish();
        // Only an item this run inserted takes the data; a matched item keeps its own.
        if (fileNum > 0 && !isBuiltInNum(fileNum) && mInsertedFileUuids.contains(uuid)) {
            QByteArray bytes = QByteArray::fromBase64(child.attribute(QStringLiteral("FILE_BLOB")).toLatin1());
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            // The data is stored under the item's own UUID, so that the item stays the one a
            // later import of the same file matches.
            QUuid blobUuid = QUuid::fromString(uuid);
            if (!store || !store->loadBlobFromFile(blobUuid, buffer, fileName, result()) || !result().isOk())
                throw EXmlError(QStringLiteral("inputContentFileData: Unable to upload file data."));
            const QString blobText = blobUuid.toString(QUuid::WithBraces);
            query().bindString(QStringLiteral(":UUID"), blobText);
            query().bindInt(QStringLiteral(":FILE_NUM"), fileNum);
            if (!query().exec(result()))
                throw EXmlError(QStringLiteral("inputContentFileData: Unable to execute update."));
            mInsertedFileUuids.remove(uuid);
            ++mCounts[QStringLiteral("C_CONTENT_FILE_DATA")].inserted;
        }
        checkNoSubNodes(child);
    }
}

void TXmlImport::inputLibraryQuestion(QDomElement &element)
{
    const QString keyColumn = QStringLiteral("QUESTION_NUM");
    const int questionNum = element.attribute(keyColumn, QStringLiteral("0")).toInt();
    const bool own = isOwnRecord(TXmlImportExport::LibraryQuestion);
    if (isBuiltInNum(questionNum)) {
        Q_EMIT message(tr("Skipping matching library question %1").arg(keyExists(element)));
        keepKey(element, keyColumn);
        if (own)
            mImportedNum = questionNum;
        return;
    }
    const int found = findUuid(element);
    if (found > 0) {
        Q_EMIT message(tr("Skipping matching library question %1").arg(element.attribute(QStringLiteral("QUESTION_NAME"))));
        mapExistingKey(element, keyColumn, found);
        if (own)
            mImportedNum = found;
        return;
    }
    const int newNum = getID(element.tagName());
    mapKey(element, keyColumn, keyMap(keyColumn), questionNum, newNum);
    ensureUuid(element);
    fixupName(element, TXmlImportExport::LibraryQuestion);
    addTags(element, mQuestionTags, questionTagsLength(), QStringLiteral("USER_TAGS"));
    Q_EMIT message(tr("Importing library question %1").arg(element.attribute(QStringLiteral("QUESTION_NAME"))));
    insertRecord(element, TSqlQuery::uoiInsert);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        child.setAttribute(keyColumn, QString::number(newNum));
        if (isTag(child, "C_QUESTION_EXTRACT"))
            fixupReference(child, QStringLiteral("EXTRACT_NUM"));
        else if (!isTag(child, "C_CONTENT_QUESTION_TAGS") && !isTag(child, "C_QUESTION_CHOICE")
                 && !isTag(child, "C_QUESTION_RATING"))
            raiseUnexpectedSubNode(child);
        insertRecord(child, TSqlQuery::uoiInsert);
        checkNoSubNodes(child);
    }
    if (own)
        mImportedNum = newNum;
}

/*
 * Reads the library's records into the database: chords, scales, drill options, files with their
 * extracts and data, questions, and the simple keyed tables. The common pattern is to look for a
 * local record by UUID, map the document's number to it or to a new key, translate the references
 * and then insert. Numbers are passed between the methods through the key maps, so extracts have
 * to be handled before the questions and tags that name them. File data takes a second step:
 * inputLibraryFile notes the UUIDs it inserted, and inputLibraryFileBlobs stores data for just
 * those.
 */
#include "application/xml_import_export/xml_error.h"
#include "application/xml_import_export/xml_import.h"
#include "content/files/content_file_store.h"
#include "core/record_numbers.h"

#include <QtCore/QBuffer>
#include <QtCore/QScopeGuard>
#include <QtCore/QUuid>
#include <QtXml/QDomElement>

namespace {

// False for a null element, whose tag name is empty, so text nodes converted with toElement match
// no tag.
bool isTag(const QDomElement &element, const char *tag)
{
    return element.tagName() == QLatin1String(tag);
}

} // namespace

// A record matched by UUID is mapped but not written, so the local values stay. Sub-nodes are
// refused in both cases.
void TXmlImport::inputKeyedRecord(QDomElement &element, bool uniqueName)
{
    if (mapMatchOrNewKey(element, tableInfo(element.tagName()).keyColumn)) {
        if (uniqueName)
            fixupName(element, TXmlImportExport::Other);
        insertRecord(element, TSqlQuery::uoiInsert);
    }
    checkNoSubNodes(element);
}

// Settles the element's key and returns true when the caller still has to insert the record. With
// 70 in the document, a match on local 33 maps 70 to 33 and returns false; without a match 70 is
// mapped to a new key and the element is sure to have a UUID.
bool TXmlImport::mapMatchOrNewKey(QDomElement &element, const QString &keyColumn)
{
    const int found = findUuid(element);
    if (found > 0) {
        mapExistingKey(element, keyColumn, found);
        return false;
    }
    const int oldKey = element.attribute(keyColumn, QStringLiteral("0")).toInt();
    mapKey(element, keyColumn, keyMap(keyColumn), oldKey, getID(element.tagName()));
    ensureUuid(element);
    return true;
}

// What the chord and its rows need of the school (the records of their UUIDs, new keys, a
// unique name) is read before any of them is written: the writes of a transaction reach a
// school on the service only with its commit, and a select sent after them would not see them.
void TXmlImport::inputChord(QDomElement &element)
{
    const QString keyColumn = QStringLiteral("CHORD_NUM");
    const bool isNew = mapMatchOrNewKey(element, keyColumn);
    // Read after the mapping, so that the child rows get the chord's local number and not the
    // document's.
    const QString chordNum = element.attribute(keyColumn);
    if (isNew)
        fixupName(element, TXmlImportExport::Other);
    // The rows to write, in the document's order: of a chord found here only its new symbols.
    QList<QDomElement> rows;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const bool symbol = isTag(child, "C_CHORD_SYMBOL");
        // Voicings, contexts and user rows of a chord that exists here are passed over, so the
        // local ones stay as they are.
        if (!isNew && !symbol)
            continue;
        child.setAttribute(keyColumn, chordNum);
        // Symbols and voicings have keys and UUIDs of their own. A symbol already present is
        // mapped but not listed, which still lets drill options refer to it.
        if (symbol || isTag(child, "C_CHORD_VOICING")) {
            if (mapMatchOrNewKey(child, symbol ? QStringLiteral("SYMBOL_NUM") : QStringLiteral("VOICING_NUM")))
                rows.append(child);
        } else if (isTag(child, "C_CHORD_CONTEXT_L") || isTag(child, "C_CHORD_USER")) {
            // These rows have no key of their own to settle; the chord's number set above is
            // enough.
            rows.append(child);
        } else {
            raiseUnexpectedSubNode(child);
        }
    }
    // The chord is written before its rows, which name it by number.
    if (isNew)
        insertRecord(element, TSqlQuery::uoiInsert);
    for (const QDomElement &row : std::as_const(rows)) {
        // The list holds handles to the document's nodes, so the numbers set in the first loop are
        // in the rows written here.
        insertRecord(row, isTag(row, "C_CHORD_USER") ? TSqlQuery::uoiUpdateOrInsert : TSqlQuery::uoiInsert);
        checkNoSubNodes(row);
    }
}

// Drops the relation quietly when one side is a custom record without a map entry, before
// fixupReference could throw over it. Both numbers must still be the document's when this is
// called.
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

// A matched scale is skipped with all its child rows, unlike a chord, which can still gain new
// symbols.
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
    // The relation rows below are translated through this entry, so it has to be made before them.
    mapKey(element, keyColumn, keyMap(keyColumn), oldKey, scaleNum);
    ensureUuid(element);
    fixupName(element, TXmlImportExport::Other);
    insertRecord(element, TSqlQuery::uoiInsert);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (isTag(child, "C_CHORDSCALE_RELATION")) {
            // The row's scale is this one, whatever number the document gave it.
            child.setAttribute(keyColumn, QString::number(oldKey));
            // The relation is translated inside this call. With a custom scale 70 mapped to 512,
            // the row gets 70 and comes out as 512; setting 512 beforehand would have it looked up
            // as a document number.
            inputChordScaleRelation(child);
            continue;
        }
        // These rows are not translated any further, so they get the new number directly.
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

// Takes no new key: the row just needs the local number of its topic, which has to be built in or
// mapped by an earlier node.
void TXmlImport::inputTopicGroup(QDomElement &element)
{
    fixupReference(element, QStringLiteral("TOPIC_NUM"));
    insertRecord(element, TSqlQuery::uoiUpdateOrInsert);
    checkNoSubNodes(element);
}

// Walks nodes rather than elements, so that stray text between the rows is raised as well. The
// extracts named here must have been mapped earlier in the run.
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

// Matches by document number within the run and not by UUID, so options brought for the first time
// always get a new key.
void TXmlImport::inputDrillOptions(QDomElement &element)
{
    const QString keyColumn = QStringLiteral("DRILL_OPTIONS_NUM");
    const int oldKey = element.attribute(keyColumn, QStringLiteral("0")).toInt();
    // A course and a syllabus that share options each bring them; the first one stands.
    if (keyMap(keyColumn).contains(oldKey))
        return;
    const int optionsNum = getID(element.tagName());
    // From here on a second element with the same number returns at the check above, and courses
    // and syllabuses that follow can be translated.
    mapKey(element, keyColumn, keyMap(keyColumn), oldKey, optionsNum);
    // Both columns name a ruleset under a column of their own, so both are translated through the
    // RULESET_NUM map.
    fixupReference(element, QStringLiteral("PARWRI_RULESET_NUM"), keyMap(QStringLiteral("RULESET_NUM")));
    fixupReference(element, QStringLiteral("COUPOI_RULESET_NUM"), keyMap(QStringLiteral("RULESET_NUM")));
    insertRecord(element, TSqlQuery::uoiUpdateOrInsert);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        child.setAttribute(keyColumn, QString::number(optionsNum));
        if (isTag(child, "G_DRILL_SOLFEGE") || isTag(child, "G_DRILL_TIME_SIG_GROUPING")) {
            insertRecord(child, TSqlQuery::uoiUpdateOrInsert);
        } else if (isTag(child, "G_DRILL_CHORD_SYMBOL")) {
            const int symbol = child.attribute(QStringLiteral("SYMBOL_NUM")).toInt();
            // A setting for a custom symbol that has no map entry is left out, while the other
            // settings are still imported.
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

// First half of adding an extract: it takes the key, checks the name and settles tags and UUID,
// all on the element. Callers run it for the extracts of a file before inputLibraryExtract writes
// the first of them. FILE_NUM is not touched here and must be right before the write.
void TXmlImport::mapLibraryExtract(QDomElement &element)
{
    const QString keyColumn = QStringLiteral("EXTRACT_NUM");
    const int oldKey = element.attribute(keyColumn, QStringLiteral("0")).toInt();
    mapKey(element, keyColumn, keyMap(keyColumn), oldKey, getID(element.tagName()));
    fixupName(element, TXmlImportExport::LibraryFile);
    addTags(element, mFileTags, extractTagsLength(), QStringLiteral("TAGS"));
    ensureUuid(element);
}

void TXmlImport::inputLibraryExtract(QDomElement &element)
{
    insertRecord(element, TSqlQuery::uoiInsert);
    checkNoSubNodes(element);
}

// A built-in file or one matched by UUID is not written, but extracts it lacks are added to it. A
// file that is new here is inserted with its extracts if the action is 1; otherwise nothing of it
// is written or mapped.
void TXmlImport::inputLibraryFile(QDomElement &element)
{
    const QString fileColumn = QStringLiteral("FILE_NUM");
    const QString extractColumn = QStringLiteral("EXTRACT_NUM");
    const QString extractTag = QStringLiteral("C_CONTENT_EXTRACT");
    QString name = element.attribute(QStringLiteral("FILE_NAME"));
    // The messages name the item after its default extract and fall back to the file name when no
    // extract is marked as default.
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
        // Collects the custom extracts that have no local match. Their FILE_NUM can stay as it is,
        // since a built-in number is the same on both sides.
        QList<QDomElement> remembered;
        for (QDomElement extract = element.firstChildElement(extractTag); !extract.isNull();
             extract = extract.nextSiblingElement(extractTag)) {
            const int extractNum = extract.attribute(extractColumn, QStringLiteral("0")).toInt();
            if (isBuiltInNum(extractNum)) {
                keepKey(extract, extractColumn);
                continue;
            }
            // A custom extract may be added to a built-in item but may not be its default; such a
            // document ends the import.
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
        // As for chords: what the new extracts need of the school is read before they are written.
        for (QDomElement &extract : remembered)
            mapLibraryExtract(extract);
        for (QDomElement &extract : remembered)
            inputLibraryExtract(extract);
        if (own)
            mImportedNum = fileNum;
        return;
    }

    const int found = findUuid(element);
    // Stays 0 when there is no match and the action does not ask for an import, and is then what
    // mImportedNum receives.
    int localNum = 0;
    if (found > 0) {
        Q_EMIT message(tr("Skipping matching library item %1").arg(name));
        mapExistingKey(element, fileColumn, found);
        localNum = found;
        QList<QDomElement> added;
        for (QDomElement extract = element.firstChildElement(extractTag); !extract.isNull();
             extract = extract.nextSiblingElement(extractTag)) {
            const int extractFound = findUuid(extract);
            if (extractFound > 0) {
                mapExistingKey(extract, extractColumn, extractFound);
            } else {
                // The extract still names the file by the document's number: for file 70 matched
                // to local 33 it becomes 33, so the extract is added to the local item.
                extract.setAttribute(fileColumn, QString::number(found));
                mapLibraryExtract(extract);
                added.append(extract);
            }
        }
        for (QDomElement &extract : added)
            inputLibraryExtract(extract);
    } else if (mOptions.action(TXmlImportExport::LibraryFile) == 1) {
        localNum = getID(element.tagName());
        // The local key is a new one here, but the mapping is the same as for a match.
        mapExistingKey(element, fileColumn, localNum);
        fixupReference(element, QStringLiteral("COMPOSER_NUM"));
        Q_EMIT message(tr("Importing library item %1").arg(name));
        QList<QDomElement> extracts;
        for (QDomElement extract = element.firstChildElement(extractTag); !extract.isNull();
             extract = extract.nextSiblingElement(extractTag)) {
            extract.setAttribute(fileColumn, QString::number(localNum));
            mapLibraryExtract(extract);
            extracts.append(extract);
        }
        // The file goes in before its extracts, which name it by number.
        insertRecord(element, TSqlQuery::uoiInsert);
        // Marks the file for inputLibraryFileBlobs, which stores data for the UUIDs in this set.
        // Matched files are not added, so their data stays.
        mInsertedFileUuids.insert(element.attribute(QStringLiteral("UUID")));
        for (QDomElement &extract : extracts)
            inputLibraryExtract(extract);
    }
    if (own)
        mImportedNum = localNum;
}

// Works on files whose rows are already in the database: each data element is matched to its row
// by UUID, and the file's number and name come from that row.
void TXmlImport::inputLibraryFileBlobs(QDomElement &element)
{
    Q_EMIT message(tr("Importing library blobs"));
    Q_EMIT progressShow();
    // The store may be null. That does not matter until there is data to store, and then the
    // import ends with an error.
    TContentFileStore *store = TContentFileStore::global();
    QMetaObject::Connection progress;
    if (store)
        progress = connect(store, &TContentFileStore::transferProgress, this,
                           [this](int percent) { Q_EMIT progressValue(percent, 100); });
    // Runs on a throw as well, so the progress connection does not outlive this call.
    const auto finish = qScopeGuard([&]() {
        disconnect(progress);
        Q_EMIT progressHide();
    });

    // The select has a query of its own because the shared one holds the prepared update across
    // the loop.
    TSqlQuery select(database());
    // %4 fills both the column and its placeholder, which gives: select FILE_NUM, FILE_NAME from
    // C_CONTENT_FILE where UUID = :UUID.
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
        // No row is not an error: fileNum stays 0 and the data is passed over. A failed fetch also
        // makes next() false, and fetchEnded separates the two.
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
            // The buffer reads straight from bytes, which therefore has to stay alive and
            // unchanged until the store is done.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            // The data is stored under the item's own UUID, so that the item stays the one a
            // later import of the same file matches.
            QUuid blobUuid = QUuid::fromString(uuid);
            if (!store || !store->loadBlobFromFile(blobUuid, buffer, fileName, result()) || !result().isOk())
                throw EXmlError(QStringLiteral("inputContentFileData: Unable to upload file data."));
            // The row's UUID is written back in the form with braces, the text of the UUID the
            // data was stored under.
            const QString blobText = blobUuid.toString(QUuid::WithBraces);
            query().bindString(QStringLiteral(":UUID"), blobText);
            query().bindInt(QStringLiteral(":FILE_NUM"), fileNum);
            if (!query().exec(result()))
                throw EXmlError(QStringLiteral("inputContentFileData: Unable to execute update."));
            // A second data element with the same UUID finds no entry and is passed over.
            mInsertedFileUuids.remove(uuid);
            ++mCounts[QStringLiteral("C_CONTENT_FILE_DATA")].inserted;
        }
        checkNoSubNodes(child);
    }
}

// A built-in or matched question is mapped and skipped with all its child rows. A new one is
// inserted together with its rows.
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
    // Sent after fixupName, so the message shows the name the question is stored under.
    Q_EMIT message(tr("Importing library question %1").arg(element.attribute(QStringLiteral("QUESTION_NAME"))));
    insertRecord(element, TSqlQuery::uoiInsert);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // The rows belong to the question just inserted, so its new number is set without a
        // lookup.
        child.setAttribute(keyColumn, QString::number(newNum));
        // The extract has to be built in or mapped by a library file earlier in the document;
        // otherwise the import ends here. The other three kinds of row refer to nothing but the
        // question.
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

/*
 * Runs an export from the choice of the file to the saved archive. The public operations differ in
 * record type and texts and share runExport, which collects the keys, writes the document into
 * memory and saves it at the end. Failures arrive there as EXmlError and end up in mResult, so
 * callers look at result() and writtenFile() instead of catching anything.
 */
#include "application/settings/program_settings.h"
#include "application/xml_import_export/xml_error.h"
#include "application/xml_import_export/xml_export.h"
#include "application/xml_import_export/xml_import_export.h"
#include "core/file/file_helpers.h"
#include "core/text/text_helpers.h"
#include "widget/message/scripted_answers.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QWidget>

QString TXmlExport::askExportFileName(const QString &kindWord, const QString &recordName, const QString &caption)
{
    const QString appName = TProgramSettings::instance()->appName();
    const QString proposed = documentsFilePath(kindWord + QLatin1Char('_') + stripPunctuation(recordName)
                                               + QLatin1Char('.') + appName.toLower());
    // An application name of Abc would give "Abc (*.abc);;All files (*.*)", with the same
    // lower-case ending as the proposed path.
    const QString filter = tr("%1 (*.%2);;All files (*.*)").arg(appName, appName.toLower());
    QString chosen;
    const int outcome = TScriptedAnswers::runDialog(
        {QStringLiteral("QFileDialog"), caption, proposed, filter}, [&]() {
            chosen = QFileDialog::getSaveFileName(mParentWidget, caption, proposed, filter);
            return chosen.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted);
        });
    if (outcome != QDialog::Accepted)
        return QString();
    // An accepted outcome with nothing chosen means that the answer was scripted and the dialog
    // code never ran, since that code reports an empty choice as rejected.
    return chosen.isEmpty() ? proposed : chosen;
}

void TXmlExport::runExport(int type, int key, const QString &kindWord, const QString &name, const QString &caption,
                           const QString &progressText)
{
    // Cleared before the question, so that a cancelled dialog does not leave the name of an
    // earlier file behind.
    mWrittenFile.clear();
    const QString fileName = askExportFileName(kindWord, name, caption);
    if (fileName.isEmpty())
        return;
    try {
        mKeysToExport.clear();
        startProgress();
        setProgressMessage(progressText);
        switch (type) {
        case TXmlImportExport::Course:
        case TXmlImportExport::Test:
            checkCourse(key);
            break;
        case TXmlImportExport::Syllabus:
            checkSyllabus(key);
            break;
        // The library kinds add a single key here; outputContent expands it to the files, extracts
        // and composers that belong to it.
        case TXmlImportExport::LibraryFile:
            addKey(QStringLiteral("FILE_NUM"), key);
            break;
        case TXmlImportExport::LibraryQuestion:
            addKey(QStringLiteral("QUESTION_NUM"), key);
            break;
        default:
            break;
        }
        startDocument(TXmlImportExport::groupNames().value(type));
        // The custom records come first in the document, ahead of the course or syllabus rows that
        // refer to them.
        outputContent();
        if (type == TXmlImportExport::Course || type == TXmlImportExport::Test)
            outputCourse(key, true);
        else if (type == TXmlImportExport::Syllabus)
            outputSyllabus(key, true);
        endDocument();
        saveFile(fileName);
        // Reached only when saveFile did not throw, so a name here stands for a completed save.
        mWrittenFile = fileName;
    } catch (const EXmlError &error) {
        // A failed statement has already put its own error into mResult, and that one is kept. The
        // text of the exception is used when nothing has been recorded yet.
        if (mResult.isOk())
            mResult.setError(error.message(), TErrorTypeNS::etGeneralError);
    }
}

void TXmlExport::exportCourse(int courseNum, const QString &name)
{
    runExport(TXmlImportExport::Course, courseNum, tr("course"), name, tr("Export course"), tr("Exporting course"));
}

void TXmlExport::exportTest(int testNum, const QString &name)
{
    runExport(TXmlImportExport::Test, testNum, tr("test"), name, tr("Export test"), tr("Exporting test"));
}

void TXmlExport::exportSyllabus(int syllabusNum, const QString &name)
{
    runExport(TXmlImportExport::Syllabus, syllabusNum, tr("syllabus"), name, tr("Export syllabus"),
              tr("Exporting syllabus"));
}

void TXmlExport::exportLibraryFile(int fileNum, const QString &name)
{
    runExport(TXmlImportExport::LibraryFile, fileNum, tr("library_file"), name, tr("Export library file"),
              tr("Exporting library file"));
}

void TXmlExport::exportLibraryQuestion(int questionNum, const QString &name)
{
    runExport(TXmlImportExport::LibraryQuestion, questionNum, tr("library_question"), name,
              tr("Export library question"), tr("Exporting library question"));
}

// A kind that is not listed ends here before a file is asked for.
void TXmlExport::exportRecord(int kind, int key, const QString &name)
{
    switch (kind) {
    case TXmlImportExport::Course:
        exportCourse(key, name);
        break;
    case TXmlImportExport::LibraryFile:
        exportLibraryFile(key, name);
        break;
    case TXmlImportExport::LibraryQuestion:
        exportLibraryQuestion(key, name);
        break;
    case TXmlImportExport::Syllabus:
        exportSyllabus(key, name);
        break;
    case TXmlImportExport::Test:
        exportTest(key, name);
        break;
    default:
        break;
    }
}

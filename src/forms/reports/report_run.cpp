/*
 * Runs a report from its parameters object, either rendered into a modal preview window or written
 * as a CSV file. For a preview, the definition's XML is loaded and run inside a progress task, and
 * customizeDefinition fits the definition to the program's settings and swaps in the program's own
 * SQL sources. The page and data source signals meanwhile drive a shared progress form, and the
 * finished output is then handed to the window. The CSV path uses neither definition nor engine:
 * it opens a data source directly and streams the rows. In both paths an empty string means
 * success.
 */
#include "forms/reports/report_run.h"

#include "application/settings/program_settings.h"
#include "content/reports/report_params.h"
#include "core/task_result.h"
#include "forms/reports/ncreport_preview_window_kd.h"
#include "forms/reports/ncreport_sql_data_source_kd.h"
#include "report/ncreport_evaluator_kd.h"
#include "report/report_preview_output.h"
#include "widget/forms/dpi_scale.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QTextStream>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

#include <cmath>
#include <memory>

namespace {

// Choice columns that read "Syllabus" or "Disabled" in place of "Yes" or "No".
bool isSyllabusChoiceColumn(const QString &name)
{
    static const QStringList names = {QStringLiteral("USE_KEYBOARD"), QStringLiteral("USE_MIDI_KEYBOARD"),
                                      QStringLiteral("USE_GUITAR"), QStringLiteral("USE_SOLFEGE")};
    return names.contains(name);
}

// Quotes every field, so commas in the text need no care. Inner quotes are doubled and line feeds
// become two spaces, which keeps a record on one line. Trimming comes last and so also removes
// what a trailing line feed left: He said "ok" plus a line feed is written as "He said ""ok""".
void writeCsvField(QTextStream &stream, bool first, QString text)
{
    if (!first)
        stream << ',';
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    text.replace(QLatin1Char('\n'), QStringLiteral("  "));
    stream << '"' << text.trimmed() << '"';
}

} // namespace

bool TReportParams::preview(TTaskResult &result, QWidget *parent)
{
    if (!buildQuery(result))
        return false;
    // The preview is modal, so runReportPreview returns only after the window has closed, and the
    // run can be released right after it.
    auto *run = new TReportRun(this, parent);
    const QString error = run->runReportPreview(parent);
    run->deleteLater();
    if (!error.isEmpty()) {
        result.setError(error, TErrorTypeNS::etGeneralError, QString(), 0);
        return false;
    }
    return true;
}

TReportRun::TReportRun(TReportParams *params, QObject *parent)
    : TReport(parent)
    , params(params)
{
    if (!evaluator())
        setEvaluator(new NCReportEvaluatorKD(this));
    // Only the first two letters count: "de_DE" sets "de", while "en_US" gives "en" and leaves the
    // engine's language untouched.
    const QString language = TProgramSettings::instance()->mLangCurrent.left(2).toLower();
    if (language != QLatin1String("en"))
        setLanguage(language);
    connect(this, &TReport::pageProgress, this, &TReportRun::pageStarted);
    connect(this, &TReport::dataSourceOpen, this, &TReportRun::dataSourceOpening);
}

TReportRun::~TReportRun()
{
    // Deletes whichever evaluator is set, also one that was there before the constructor looked,
    // and clears the pointer so that the base destructor does not meet a deleted object.
    delete evaluator();
    setEvaluator(nullptr);
    progressForm.clear();
}

void TReportRun::adjustDataSources(TReportDef &definition)
{
    // Replacements are collected first and entered into a copy of the map afterwards, because the
    // loop is still iterating over the definition's own map.
    QList<NCReportSQLDataSourceKD *> created;
    for (auto it = definition.dataSources.cbegin(); it != definition.dataSources.cend(); ++it) {
        const auto *source = qobject_cast<const TReportSqlDataSource *>(it.value());
        // Sources that are already of the program's class are passed over, so repeating this on
        // the same definition does not wrap them again.
        if (!source || qobject_cast<const NCReportSQLDataSourceKD *>(source))
            continue;
        if (source->settings().type != QLatin1String("sql") || source->settings().openRole != QLatin1String("begin"))
            continue;
        created.append(NCReportSQLDataSourceKD::fromKitDataSource(source, params));
    }
    QMap<QString, TReportDataSource *> sources = definition.dataSources;
    for (NCReportSQLDataSourceKD *source : std::as_const(created)) {
        // The replacement goes in under its id, which must equal the key of the source it stands
        // for; otherwise both would stay in the map.
        sources.remove(source->id());
        sources.insert(source->id(), source);
    }
    definition.dataSources = sources;
}

void TReportRun::adjustDateFormats(TReportDef &definition)
{
    const QString shortDateTime = QLocale::system().dateTimeFormat(QLocale::ShortFormat);
    for (TReportItem *item : definition.fieldItems()) {
        const bool dateItem = item->dataType == TReportNS::dtDate || item->dataType == TReportNS::dtDateTime;
        // Only this exact pattern gives way to the system's short format; a field with any other
        // date format keeps it.
        if (dateItem && item->dateFormat == QLatin1String("MM/dd/yyyy HH:mm:ss"))
            item->dateFormat = shortDateTime;
    }
}

void TReportRun::adjustFieldFormats(TReportDef &definition)
{
    if (params->dateFormats.isEmpty())
        return;
    for (TReportItem *item : definition.fieldItems()) {
        const bool dateItem = item->dataType == TReportNS::dtDate || item->dataType == TReportNS::dtDateTime;
        // The lookup key is the item's value, and only items fed from data qualify. A field with a
        // non-empty entry in dateFormats becomes plain text, so the format set by
        // adjustDateFormats no longer applies to it.
        if (dateItem && item->source == TReportNS::fsData && !params->dateFormats.value(item->value).isEmpty()) {
            item->dateFormat.clear();
            item->dataType = TReportNS::dtText;
        }
    }
}

void TReportRun::customizeDefinition(TReportDef &definition)
{
    // Kept because runReportPreview needs it after the run to choose the window width.
    orientation = definition.orientation;
    for (auto it = params->reportParameters.cbegin(); it != params->reportParameters.cend(); ++it)
        addParameter(it.key(), QVariant(it.value()));
    const TProgramSettings *settings = TProgramSettings::instance();
    definition.pageSizeId = settings->reportPageSizeId();
    definition.endlessPages = settings->reportEndlessPages();
    adjustDateFormats(definition);
    adjustFieldFormats(definition);
    adjustDataSources(definition);
    if (params->type == int(Reports::Type::ListSyllabus) && !params->syllabusDetails) {
        if (TReportGroup *group = definition.group(QStringLiteral("Syllabus")))
            group->startsOnNewPage = false;
    }
}

void TReportRun::dataSourceOpening()
{
    if (!progressForm || TProgramSettings::instance()->isCloud())
        return;
    // A hidden cancel button also marks that the message has been set, so further sources opening
    // in a row change nothing until pageStarted shows the button again.
    if (!progressForm->isCancelHidden()) {
        progressForm->setCancelHidden(true);
        progressForm->setProgressMessage(tr("Running report"));
    }
}

void TReportRun::pageStarted(int page)
{
    if (!progressForm)
        return;
    if (page == 1) {
        // Page 1 marks the start of a pass. The flag starts false, so the first page 1 turns it
        // true and page messages stay off; the second page 1 turns it false and "Producing page
        // 1", "Producing page 2" and so on appear.
        firstPass = !firstPass;
        if (progressForm->isCancelHidden())
            progressForm->setCancelHidden(false);
    }
    if (!firstPass)
        progressForm->setProgressMessage(tr("Producing page %1").arg(page));
}

QString TReportRun::runReportCsv(const QString &fileName)
{
    return runReportCsv(params, fileName);
}

QString TReportRun::runReportCsv(TReportParams *params, const QString &fileName)
{
    NCReportSQLDataSourceKD source;
    source.setId(QStringLiteral("TReportRun::runReportCsv"));
    source.setSession(params, QString());
    if (!source.open())
        return tr("Unable to execute csv query.  %1").arg(source.errorText());

    // The rows go to a file beside the target that replaces it only once the last row is
    // written, so a failed export leaves the file that was there as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return tr("Unable to open output file %1").arg(fileName);
    QTextStream stream(&file);
    // The byte order mark lets spreadsheet programs recognise the file as Unicode.
    stream.setGenerateByteOrderMark(true);

    enum ColumnKind { ckPlain, ckYesNo, ckSyllabusDisabled };
    // The two lists run in parallel: entry i holds the source column and the conversion of the
    // i-th written field. With ID, NAME, ID, SCORE and NAME excluded, columns becomes 0, 3.
    QList<int> columns;
    QList<ColumnKind> kinds;
    // A column of a joined table that repeats the name of an earlier one (the join's key)
    // is written once.
    QSet<QString> written;
    // The column number cannot tell whether a comma is due, since column 0 may be excluded.
    bool first = true;
    for (int column = 0; column < source.columnCount(); ++column) {
        const QString name = source.columnName(column);
        if (params->csvExcludedColumns.contains(name) || written.contains(name))
            continue;
        written.insert(name);
        columns.append(column);
        kinds.append(!params->booleanColumns.contains(name) ? ckPlain
                     : isSyllabusChoiceColumn(name)         ? ckSyllabusDisabled
                                                            : ckYesNo);
        // Only the heading is reworded; exclusion, duplicates and boolean columns are matched on
        // the name the query returns.
        QString heading = name;
        heading.replace(QStringLiteral("COMPLEX"), QStringLiteral("DETAILED"), Qt::CaseInsensitive);
        writeCsvField(stream, first, heading);
        first = false;
    }
    stream << '\n';

    while (source.next()) {
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant value = source.value(columns.at(i));
            QString text;
            switch (kinds.at(i)) {
            // Anything but the text "1" reads as the negative choice, a null included.
            case ckYesNo:
                text = value.toString() == QLatin1String("1") ? tr("Yes") : tr("No");
                break;
            case ckSyllabusDisabled:
                text = value.toString() == QLatin1String("1") ? tr("Syllabus") : tr("Disabled");
                break;
            case ckPlain:
                // A null stays an empty field; without the null test below, a null fraction would
                // be written as 0.00. A value of 87.5 is written as 87.50. Date-times convert to
                // ISO text, whose T between date and time becomes a space.
                text = value.toString();
                if (value.typeId() == QMetaType::QDateTime)
                    text.replace(QLatin1Char('T'), QLatin1Char(' '));
                // Fractions (the percentages) with the two decimals the printed report shows.
                else if (!value.isNull()
                         && (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float))
                    text = QString::number(value.toDouble(), 'f', 2);
                break;
            }
            writeCsvField(stream, i == 0, text);
        }
        stream << '\n';
    }
    // next() returns false at the end of the rows and on a fetch error alike, so the error is
    // checked here before a partial export can replace the target.
    if (source.query() && source.query()->lastError().isValid()) {
        file.cancelWriting();
        return tr("Unable to fetch on csv query.  %1").arg(source.query()->lastError().text());
    }
    // The stream buffers its text, so it must be flushed before its status is checked and the file
    // committed.
    stream.flush();
    if (stream.status() != QTextStream::Ok || !file.commit())
        return tr("Unable to open output file %1").arg(fileName);
    return QString();
}

void TReportRun::previewWidthAndZoom(int screenWidth, double scale, int orientation, int &minimumWidth, int &zoom)
{
    // A landscape page at scale 1.5 prefers 1270 * 1.5 = 1905 pixels. A screen 1280 wide offers
    // 1152, so the width is 1152 and the zoom 115200 / 1905 = 60. On a screen 1920 wide at scale
    // 1, 1270 fits into 1728 and the zoom stays 100.
    const int available = screenWidth * 90 / 100;
    const int preferred = int(std::floor((orientation == 1 ? 1270 : 930) * scale));
    if (preferred > available) {
        minimumWidth = available;
        zoom = available * 100 / preferred;
    } else {
        minimumWidth = preferred;
        zoom = 100;
    }
}

QString TReportRun::runReportPreview(QWidget *parent)
{
    if (params->reportXml.isEmpty())
        return tr("Report definition is empty.");

    // pageStarted toggles this flag, so each run has to start from false.
    firstPass = false;
    auto *output = new TReportPreviewOutput(this);
    {
        // The block ends the task before the preview window opens. The form is shared and may be
        // null, hence the checks, the disconnect and the hiding once the run is over.
        const bool cloud = TProgramSettings::instance()->isCloud();
        TLongRunningTask task(true, parent, tr("Running report"), !cloud, 0);
        progressForm = TLongRunningTask::sharedForm();
        if (progressForm)
            connect(progressForm.data(), &TProgressForm::cancelled, this, &TReport::cancel);
        if (loadFromXml(params->reportXml)) {
            setOutput(output);
            run();
        }
        if (progressForm) {
            disconnect(progressForm.data(), &TProgressForm::cancelled, this, &TReport::cancel);
            progressForm->hide();
        }
        progressForm.clear();
    }
    QCoreApplication::processEvents();

    // A failed load merely skips run(), so the report's error state is what decides here for
    // loading and running alike.
    if (hasError()) {
        setOutput(nullptr);
        output->deleteLater();
        return lastErrorText();
    }

    auto *window = new NCReportPreviewWindowKD(parent);
    const double scale = dpiScaleForDevice(window);
    QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1280, 1024);
    int minimumWidth = 0;
    int zoom = 100;
    previewWidthAndZoom(screenSize.width(), scale, orientation, minimumWidth, zoom);
    window->setMinimumWidth(minimumWidth);
    window->setMinimumHeight(screenSize.height() * 80 / 100);

    // The output was created as a child of this run. It is detached from the report and its parent
    // before the window receives it, so deleting the run does not delete it too.
    setOutput(nullptr);
    output->setParent(nullptr);
    window->setOutput(output);
    window->setReport(this);
    window->setWindowTitle(tr("%1 Report Preview").arg(TProgramSettings::instance()->appName()));
    window->setZoomPercent(zoom);
    window->exec();
    // The window is deleted later and must not keep pointing to this run, which preview() releases
    // as soon as this returns.
    window->setReport(nullptr);
    window->deleteLater();
    return QString();
}

// Draws the pictures of the 51 rhythm elements with the notation engine and the music font:
// each element's code becomes a one-beat bar of MusicXML, which the score reads, lays out
// and paints into an SVG file; the build compiles the files into the program's resources.
// The score checks and beams each bar by the metre tables, so the time signatures and
// tonalities are read from the content scripts into a database in memory first.
// The folder receives element_<index>.svg and y_rhyele.qrc, which lists them under
// ":/topics/y_rhyele/".
// Usage: kd_rhythm_element_pictures <output folder> <content script>...

#include "content/music/key.h"
#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "content/rhythm_gen/rhythm_elements.h"
#include "notation/canvas/canvas_qt.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/model/notation_score.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtGui/QGuiApplication>
#include <QtCore/QRegularExpression>
#include <QtGui/QPainter>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSvg/QSvgGenerator>

#include <cstdio>

namespace {


QString typeName(int noteType)
{
    return noteType == 4 ? QStringLiteral("quarter") : noteType == 8 ? QStringLiteral("eighth") : QStringLiteral("16th");
}

// A bar of one beat of 2/4 or 6/8 (the shortest metres the score takes), every note on the
// line of a one-line staff.
QByteArray musicXml(const TRhythmElement &element, const QList<TRhythmElementNote> &notes)
{
    // Divisions per crotchet: a crotchet is four semiquavers of SemiquaverParts each.
    const int divisions = 4 * TRhythmElementNote::SemiquaverParts;
    QString xml = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
                      "<score-part id=\"P1\"><part-name></part-name></score-part></part-list><part id=\"P1\">"
                      "<measure number=\"1\"><attributes><divisions>%1</divisions><key><fifths>0</fifths></key>"
                      "<time><beats>%2</beats><beat-type>%3</beat-type></time><clef><sign>G</sign><line>2</line>"
                      "</clef><staff-details><staff-lines>1</staff-lines></staff-details></attributes>")
                      .arg(divisions)
                      .arg(element.compound ? 6 : 2)
                      .arg(element.compound ? 8 : 4);
    int inTuplet = 0;
    for (int i = 0; i < notes.size(); ++i) {
        const TRhythmElementNote &note = notes.at(i);
        xml += QStringLiteral("<note>");
        xml += note.rest ? QStringLiteral("<rest/>")
                         : QStringLiteral("<pitch><step>B</step><octave>4</octave></pitch>");
        xml += QStringLiteral("<duration>%1</duration><type>%2</type>").arg(note.length).arg(typeName(note.noteType));
        if (note.dotted)
            xml += QStringLiteral("<dot/>");
        if (note.tupletActual) {
            xml += QStringLiteral("<time-modification><actual-notes>%1</actual-notes><normal-notes>%2</normal-notes>"
                                  "</time-modification>")
                       .arg(note.tupletActual)
                       .arg(note.tupletNormal);
            const bool first = inTuplet == 0;
            ++inTuplet;
            const bool last = inTuplet == note.tupletActual;
            if (first)
                xml += QStringLiteral("<notations><tuplet type=\"start\" bracket=\"no\"/></notations>");
            else if (last)
                xml += QStringLiteral("<notations><tuplet type=\"stop\"/></notations>");
            if (last)
                inTuplet = 0;
        }
        xml += QStringLiteral("</note>");
    }
    xml += QStringLiteral("</measure></part></score-partwise>\n");
    return xml.toUtf8();
}

// The metre and tonality tables of the scripts: their CREATE TABLE and INSERT statements.
bool readMetres(const QStringList &scripts)
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("metres"));
    database.setDatabaseName(QStringLiteral(":memory:"));
    if (!database.open())
        return false;
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression wanted(QStringLiteral("^(CREATE TABLE|INSERT INTO) (C_METER_TYPE|C_TIME_SIG|C_TIME_SIG_GROUPING|C_TEMPO_RANGE|C_TONALITY)\\b"));
    for (const QString &script : scripts) {
        QFile file(script);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(script));
            return false;
        }
        QString text = QString::fromUtf8(file.readAll());
        text.remove(comments);
        for (const QString &piece : text.split(QStringLiteral(";\n"))) {
            const QString statement = piece.trimmed();
            if (!wanted.match(statement).hasMatch())
                continue;
            QSqlQuery query(database);
            if (!query.exec(statement)) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(statement.left(80)), qPrintable(query.lastError().text()));
                return false;
            }
        }
    }
    TTaskResult result;
    if (!TTimeSigData::readDB(result, database)) {
        std::fprintf(stderr, "%s\n", qPrintable(result.fullMessage()));
        return false;
    }
    return true;
}

bool writePicture(const TRhythmElement &element, const QString &folder)
{
    QString error;
    const QList<TRhythmElementNote> notes = rhythmElementNotes(QString::fromLatin1(element.code), &error);
    if (notes.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    TNotationScore score;
    error = score.MusicXmlLoadData(musicXml(element, notes), TKey());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "element %d: %s\n", element.index, qPrintable(error));
        return false;
    }
    // Only the rhythm: no clef, signatures or names, the bar at its natural width.
    score.clefDraw = false;
    score.keySigDraw = false;
    score.timeSigDraw = false;
    score.partNamesDraw = false;
    score.SizeToContentsSet(true);
    score.layoutValid = true;
    int width = 0;
    int height = 0;
    score.Layout(height, width);
    QSvgGenerator svg;
    svg.setFileName(QDir(folder).filePath(QStringLiteral("element_%1.svg").arg(element.index)));
    svg.setSize(QSize(width, height));
    svg.setViewBox(QRect(0, 0, width, height));
    svg.setTitle(QStringLiteral("%1").arg(QString::fromLatin1(element.code)));
    QPainter painter(&svg);
    TCanvasQt canvas(&painter);
    score.Draw(&canvas, 0, score.PixelsToUnits(height), 0, score.PixelsToUnits(width));
    return painter.end();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    if (argc < 3) {
        std::fprintf(stderr, "usage: kd_rhythm_element_pictures <output folder> <content script>...\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QStringList scripts;
    for (int i = 2; i < argc; ++i)
        scripts.append(QString::fromLocal8Bit(argv[i]));
    if (!QDir().mkpath(folder) || !readMetres(scripts))
        return 1;
    notationFontsLoad();
    QString qrc = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/topics/y_rhyele\">\n");
    for (const TRhythmElement &element : rhythmElements()) {
        if (!writePicture(element, folder))
            return 1;
        qrc += QStringLiteral("<file>element_%1.svg</file>\n").arg(element.index);
    }
    qrc += QStringLiteral("</qresource>\n</RCC>\n");
    QFile list(QDir(folder).filePath(QStringLiteral("y_rhyele.qrc")));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate) || list.write(qrc.toUtf8()) < 0)
        return 1;
    return 0;
}

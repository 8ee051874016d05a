/*
 * Builds the score's MIDI data once and saves it again for each part, changing the volumes in
 * between. The file names are all worked out before the first file is opened, since a name depends
 * on the ones taken before it. Names and parts share one order, so the same index serves both.
 */
#include "forms/admin/notation_window/part_midi_files.h"

#include "core/task_result.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_parts.h"
#include "sound/midi/smf.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>

namespace {

bool breaksTheName(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control
        || c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == QChar(0x0085);
}

} // namespace

QString TPartMidiFiles::nameComponent(const QString &partName, int partNumber)
{
    // Separators are replaced before leading dots are removed: "../Lead" becomes ".._Lead" and
    // then "_Lead".
    QString name = partName;
    for (QChar &c : name) {
        if (breaksTheName(c))
            c = QLatin1Char('_');
    }
    qsizetype dots = 0;
    while (dots < name.size() && name.at(dots) == QLatin1Char('.'))
        ++dots;
    name.remove(0, dots);
    if (name.size() > NameMaxLength) {
        name.truncate(NameMaxLength);
        // The cut counts UTF-16 units and can split a surrogate pair; the leftover high half is
        // dropped, leaving 99 units.
        if (name.back().isHighSurrogate())
            name.chop(1);
    }
    if (name.isEmpty())
        name = QStringLiteral("Part%1").arg(partNumber);
    return name;
}

QStringList TPartMidiFiles::fileNames(const QString &chosenName, const QStringList &partNames)
{
    const QFileInfo chosen(chosenName);
    // completeBaseName keeps inner dots: "dir/song.v2.mid" gives the stem "song.v2_" and the
    // suffix "mid".
    const QString stem = chosen.absolutePath() + QLatin1Char('/') + chosen.completeBaseName() + QLatin1Char('_');
    const QString suffix = chosen.suffix().isEmpty() ? QStringLiteral("mid") : chosen.suffix();
    QStringList names;
    QSet<QString> taken;
    for (int i = 0; i < partNames.size(); ++i) {
        const QString component = nameComponent(partNames.at(i), i + 1);
        QString unique = component;
        // Parts named "Flute", "Flute_2" and "Flute" end as "Flute", "Flute_2" and "Flute_3",
        // because a numbered name is tested against the taken ones too.
        for (int n = 2; taken.contains(unique.toCaseFolded()); ++n)
            unique = component + QStringLiteral("_%1").arg(n);
        taken.insert(unique.toCaseFolded());
        names.append(stem + unique + QLatin1Char('.') + suffix);
    }
    return names;
}

bool TPartMidiFiles::write(TTaskResult &result, const TNotationScore &score, const QString &chosenName,
                           QStringList *written)
{
    QStringList partNames;
    for (int p = 0; p < score.PartCount(); ++p)
        partNames.append(score.Part(p)->partName);
    const QStringList names = fileNames(chosenName, partNames);
    const QString folder = QFileInfo(chosenName).absolutePath();

    // Every part on a channel of its own, so that each channel volume reaches one part.
    TMidiPlayParts parts;
    score.SMFBuild(parts, -1, true);
    for (int p = 0; p < names.size(); ++p) {
        const QString &name = names.at(p);
        if (QFileInfo(name).absolutePath() != folder) {
            result.setError(tr("Unable to save notation."), TErrorTypeNS::etClientLogic,
                            tr("The part file %1 would lie outside the folder %2.").arg(name, folder));
            return false;
        }
        // Each pass sets the volume of every entry, so the part in front in the previous file goes
        // back again. Part numbers count from 1, the index p from 0.
        for (TMidiPlayPart &entry : parts)
            entry.setVolume(entry.partNumber() == p + 1 ? FrontVolume : BackVolume);
        TSMF smf;
        smf.setParts(parts);
        QSaveFile file(name);
        // commit runs only after a successful write; without it QSaveFile discards the new data
        // and leaves an existing file as it was. Files of earlier parts stay, and written lists
        // them.
        if (!file.open(QIODevice::WriteOnly) || !smf.write(&file) || !file.commit()) {
            result.setError(tr("Unable to save notation."), TErrorTypeNS::etGeneralError,
                            tr("Unable to write %1: %2").arg(QDir::toNativeSeparators(name), file.errorString()));
            return false;
        }
        if (written)
            written->append(name);
    }
    return true;
}

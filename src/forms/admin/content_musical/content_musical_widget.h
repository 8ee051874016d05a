#pragma once

#include <QtCore/QSharedPointer>
#include <QtWidgets/QGroupBox>

#include <memory>

class TContentExtract;
class TContentFile;

namespace Ui {
class ContentMusicalWidget;
}

// The "Musical Content" group of the content editors: the tonality, key signature, tonic,
// metre, tempo, tempo term and featured instrument of one extract. These describe the music
// for searches and drills; they do not change how it sounds. showItem shows the stored values
// as they are; while the teacher edits, the tonic follows the key, the tempo's beat note the
// metre and the tempo term the tempo. scrapeItem writes back what differs; the host saves.
class TContentMusicalWidget : public QGroupBox
{
    Q_OBJECT

public:
    explicit TContentMusicalWidget(QWidget *parent = nullptr);
    ~TContentMusicalWidget() override;

    void showItem(const QSharedPointer<TContentFile> &file, const QSharedPointer<TContentExtract> &extract);
    void scrapeItem();
    // The tonic of the key the tonality and key signature make; 35 (no note) when they make
    // no key.
    int tonicFromKey() const;

private Q_SLOTS:
    void on_meter_currentIndexChanged(int index);
    void on_tempo_tempoChanged(int tempo);
    void on_tonality_currentIndexChanged(int index);
    void on_keySignature_currentIndexChanged(int index);

private:
    void followKey();

    QSharedPointer<TContentExtract> extract;
    QSharedPointer<TContentFile> file;
    bool updating = true;
    std::unique_ptr<Ui::ContentMusicalWidget> ui;
};

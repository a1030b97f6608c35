// Each jacket kind composed and written to a PDF by the print code (the whole
// job from "IMPRIMER": settings, paper model, composition, PDF), beside a bare
// QPdfWriter page holding the same content drawn straight with QPainter: the
// same fills, photos (read from their files), texts and outlines at the same
// places, taken from one recorded run of the job; photos read at the size
// they print at, as ours reads them. The goal: ours costs at most twice the
// bare page.
//
//   bench_print [--benchmark_min_time=1] [other Google Benchmark options]

#include "QuestionRecorder.h"
#include "TestSupport.h"

#include "model/AlbumRecord.h"
#include "model/Declarations.h"
#include "core/Traduction.h"
#include "platform/RecordingPrinter.h"
#include "platform/Settings.h"
#include "platform/SystemPrinter.h"
#include "printing/LancerImpression.h"
#include "model/PrintLayout.h"
#include "printing/ScratchPicture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMap>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using platform::RecordingPrinter;
using Kind = RecordingPrinter::Operation::Kind;

struct Setup {
    std::unique_ptr<testsupport::TestEnvironment> env;
    std::unique_ptr<testsupport::QuestionRecorder> questions;
    std::unique_ptr<QTemporaryDir> out;
    QMap<QString, QString> photoBySize; // "w x h" -> file
};

QString sizeKey(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

Setup &setup()
{
    static Setup s = [] {
        Setup x;
        x.env = std::make_unique<testsupport::TestEnvironment>();
        x.questions = std::make_unique<testsupport::QuestionRecorder>();
        x.out = std::make_unique<QTemporaryDir>();
        ChargerTextesFrancais();
        ViderFicheAlbum();
        FicheAlbum[champ::Titre] = QStringLiteral("Lumières du nord");
        FicheAlbum[champ::Annee] = QStringLiteral("2011");
        FicheAlbum[champ::Duree] = QStringLiteral("47:12");
        FicheAlbum[champ::Genre] = QStringLiteral("Chanson");
        QStringList titles, durations;
        for (int i = 1; i <= 12; ++i) {
            titles << QStringLiteral("Titre numéro %1 de l'album").arg(i);
            durations << QStringLiteral("%1:%2").arg(i % 4 + 2).arg(i * 7 % 60, 2, 10, QLatin1Char('0'));
        }
        FicheAlbum[champ::Titres] = titles.join(QStringLiteral("@@"));
        FicheAlbum[champ::Durees] = durations.join(QStringLiteral("@@"));
        // Photos of sizes of their own, so that a recorded photo names its file.
        for (int i = 0; i < 8; ++i) {
            const QSize size(1000 + 10 * i, 800 + 10 * i);
            FicheAlbum[size_t(kChampsPhotos[size_t(i)])] = testsupport::writeSamplePhoto(i + 1, size);
            x.photoBySize.insert(sizeKey(size), FicheAlbum[size_t(kChampsPhotos[size_t(i)])]);
        }
        // Plain colour; photos on the back and front of the boxes.
        platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), QStringLiteral("1"));
        platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0xE8F4FA));
        for (const QString &box : {QStringLiteral("Boitier CD"), QStringLiteral("Boitier Dvd"),
                                   QStringLiteral("Boitier CD Slim")}) {
            platform::SaveSetting(QStringLiteral("Dispo") + box, QStringLiteral("Infos 1"), QStringLiteral("-1"));
            platform::SaveSetting(QStringLiteral("Dispo") + box, QStringLiteral("Infos 0"), QStringLiteral("0"));
            platform::SaveSetting(QStringLiteral("Dispo") + box, QStringLiteral("Options1"), QStringLiteral("1"));
            platform::SaveSetting(QStringLiteral("Dispo") + box, QStringLiteral("Options3"), QStringLiteral("3"));
        }
        return x;
    }();
    return s;
}

// One recorded run of a kind's job: what the bare page redraws.
const std::vector<RecordingPrinter::Operation> &recorded(int kind)
{
    static QMap<int, std::vector<RecordingPrinter::Operation>> runs;
    if (!runs.contains(kind)) {
        setup();
        DefinirJaquetteCourante(kind);
        RecordingPrinter &rec = setup().env->printer();
        platform::setCurrentPrinter(&rec);
        LancerImpression();
        runs.insert(kind, rec.documents().back().operations);
        rec.clear();
    }
    return runs[kind];
}

void BM_Ours(benchmark::State &state, int kind)
{
    Setup &s = setup();
    platform::SystemPrinter pdf(s.out->path());
    pdf.chooseFile();
    platform::setCurrentPrinter(&pdf);
    DefinirJaquetteCourante(kind);
    for (auto _ : state) {
        LancerImpression();
        // Each print keeps the earlier ones: the next one takes a new name.
        state.PauseTiming();
        for (const QString &name : QDir(s.out->path()).entryList({QStringLiteral("*.pdf")}, QDir::Files))
            QFile::remove(s.out->filePath(name));
        state.ResumeTiming();
    }
    platform::setCurrentPrinter(&s.env->printer());
    s.questions->seen.clear();
}

void BM_BarePage(benchmark::State &state, int kind)
{
    Setup &s = setup();
    const auto &ops = recorded(kind);
    const QString path = s.out->filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(kind == JaquetteEtiquette ? QPageLayout::Landscape : QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(1440); // one unit a twip
        QPainter p(&writer);
        for (const auto &op : ops) {
            switch (op.kind) {
            case Kind::Line:
                p.setPen(QPen(op.colour, 0));
                p.drawLine(op.line);
                break;
            case Kind::Box:
                p.fillRect(op.rect, op.colour);
                break;
            case Kind::Tiles:
                p.drawTiledPixmap(op.rect, QPixmap::fromImage(op.tile));
                break;
            case Kind::Picture: {
                const auto *content = static_cast<const ContenuImage *>(op.drawing.get());
                p.fillRect(op.rect, content->fond.couleur);
                for (const auto &image : op.report.images) {
                    // Read as the print reads it: at the pixels the printed
                    // size takes at the print resolution, never more than
                    // the file has.
                    const QString file = s.photoBySize.value(sizeKey(image.source));
                    if (file.isEmpty())
                        continue;
                    QImageReader reader(file);
                    const double pixelsPerTwip = double(platform::kMaxPrintDpi) / 1440.0;
                    const QSize atPrint(int(std::ceil(image.printed.width() * pixelsPerTwip)),
                                        int(std::ceil(image.printed.height() * pixelsPerTwip)));
                    const QSize full = reader.size();
                    if (full.isValid() && (atPrint.width() < full.width() || atPrint.height() < full.height()))
                        reader.setScaledSize(atPrint.boundedTo(full));
                    p.drawImage(image.printed, reader.read());
                }
                for (const auto &text : op.report.texts) {
                    QFont font(text.family);
                    font.setPixelSize(std::max(1, int(text.points * 20)));
                    p.setFont(font);
                    p.setPen(Qt::black);
                    p.drawText(text.cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text.text);
                }
                if (kind == JaquetteEtiquette)
                    p.fillPath(MasqueAnneau(op.rect.width(), op.rect.height()).translated(op.rect.topLeft()),
                               Qt::white);
                break;
            }
            }
        }
        p.end();
    }
}

void registerKind(const char *name, int kind)
{
    benchmark::RegisterBenchmark((std::string(name) + "/ours").c_str(), BM_Ours, kind)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((std::string(name) + "/bare QPdfWriter page").c_str(), BM_BarePage, kind)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testsupport::installSilentDocumentOpener();
    registerKind("cd_inlay", JaquetteCD);
    registerKind("disc_label", JaquetteEtiquette);
    registerKind("booklet", JaquetteLivret);
    registerKind("dvd_cover", JaquetteDvd);
    registerKind("slim_cover", JaquetteSlim);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Each jacket kind composed and written to a PDF by the print code (the whole
// job from "IMPRIMER": settings, paper model, composition, PDF), beside a bare
// QPdfWriter page holding the same content drawn straight with QPainter: the
// same fills, texts and outlines at the same places, and every photo the
// print draws, from the same file, into the same printed rectangle, decoded
// the same way (QImageReader scaled by the decoder to the pixels the print
// decoded, then brought to the pixels it sent); all taken from one recorded
// run of the job. A photo of the recorded run that the reference cannot find
// stops the benchmark with an error: a reference that leaves out photos
// measures nothing.
//
// Two sets of eight photos: small ones (about 1000 x 800, PNG), printed
// larger than they are, and eight 6000 x 4000 JPEG photos as a camera makes
// them, printed far smaller than they are (both generated at the first use
// into a temporary folder). The goal: ours costs at most twice the bare page.
// The sizes of the PDFs are given beside the times (pdf_KB).
//
// The decoding of large photos varies a lot from run to run on a busy
// machine: for figures worth comparing, repeat interleaved and read the
// medians (the ratios printed at the end take them when there are any):
//
//   bench_print --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//               --benchmark_report_aggregates_only=true [other Google Benchmark options]

#include "BenchPhotos.h"
#include "QuestionRecorder.h"
#include "TestSupport.h"

#include "model/AlbumRecord.h"
#include "model/Declarations.h"
#include "core/Traduction.h"
#include "platform/Memoire.h"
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
#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>
#include <QMap>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::RecordingPrinter;
using Kind = RecordingPrinter::Operation::Kind;

constexpr int kPhotos = 8;

enum class Jeu { Petites, Appareil };

const char *nomJeu(Jeu jeu) { return jeu == Jeu::Petites ? "photos about 1000x800" : "photos 6000x4000"; }

struct Setup {
    std::unique_ptr<testsupport::TestEnvironment> env;
    std::unique_ptr<testsupport::QuestionRecorder> questions;
    std::unique_ptr<QTemporaryDir> out;
    std::unique_ptr<QTemporaryDir> grandes;
    std::map<Jeu, QStringList> photos;
};

Setup &setup()
{
    static Setup s = [] {
        Setup x;
        x.env = std::make_unique<testsupport::TestEnvironment>();
        x.questions = std::make_unique<testsupport::QuestionRecorder>();
        x.out = std::make_unique<QTemporaryDir>();
        x.grandes = std::make_unique<QTemporaryDir>();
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
        for (int i = 0; i < kPhotos; ++i)
            x.photos[Jeu::Petites] << testsupport::writeSamplePhoto(i + 1, QSize(1000 + 10 * i, 800 + 10 * i));
        x.photos[Jeu::Appareil] = benchphotos::ecrirePhotos(x.grandes->path(), QSize(6000, 4000), kPhotos);
        if (x.photos[Jeu::Appareil].size() != kPhotos) {
            std::fprintf(stderr, "the 6000 x 4000 photos could not be written in %s\n", qPrintable(x.grandes->path()));
            std::exit(1);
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

// The record names the set's photos.
void prendreJeu(Jeu jeu)
{
    const QStringList &photos = setup().photos.at(jeu);
    for (int i = 0; i < kPhotos; ++i)
        FicheAlbum[size_t(kChampsPhotos[size_t(i)])] = photos.at(i);
}

[[noreturn]] void arreter(const QString &why)
{
    std::fprintf(stderr, "bench_print: %s\n", qPrintable(why));
    std::fflush(stderr);
    std::exit(1);
}

// One recorded run of a kind's job: what the bare page redraws. Every photo
// the run drew names its file, one of the set's.
const std::vector<RecordingPrinter::Operation> &recorded(int kind, Jeu jeu)
{
    static std::map<std::pair<int, Jeu>, std::vector<RecordingPrinter::Operation>> runs;
    const auto key = std::make_pair(kind, jeu);
    if (!runs.count(key)) {
        setup();
        prendreJeu(jeu);
        DefinirJaquetteCourante(kind);
        RecordingPrinter &rec = setup().env->printer();
        platform::setCurrentPrinter(&rec);
        LancerImpression();
        if (rec.documents().empty())
            arreter(QStringLiteral("kind %1 printed nothing").arg(kind));
        for (const auto &op : rec.documents().back().operations)
            for (const auto &image : op.report.images)
                if (!setup().photos.at(jeu).contains(image.file))
                    arreter(QStringLiteral("kind %1 printed a photo (%2 x %3 pixels) from \"%4\", which is not "
                                           "one of the set's files: the reference cannot draw it")
                                .arg(kind)
                                .arg(image.source.width())
                                .arg(image.source.height())
                                .arg(image.file));
        runs[key] = rec.documents().back().operations;
        rec.clear();
    }
    return runs[key];
}

int photosDrawn(const std::vector<RecordingPrinter::Operation> &ops)
{
    int n = 0;
    for (const auto &op : ops)
        n += int(op.report.images.size());
    return n;
}

double kilobytes(const QString &path) { return double(QFileInfo(path).size()) / 1024.0; }

void BM_Ours(benchmark::State &state, int kind, Jeu jeu)
{
    Setup &s = setup();
    const int photos = photosDrawn(recorded(kind, jeu));
    prendreJeu(jeu);
    platform::SystemPrinter pdf(s.out->path());
    pdf.chooseFile();
    platform::setCurrentPrinter(&pdf);
    DefinirJaquetteCourante(kind);
    double taille = 0;
    for (auto _ : state) {
        LancerImpression();
        // Each print keeps the earlier ones: the next one takes a new name.
        state.PauseTiming();
        for (const QString &name : QDir(s.out->path()).entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
            taille = kilobytes(s.out->filePath(name));
            QFile::remove(s.out->filePath(name));
        }
        state.ResumeTiming();
    }
    platform::setCurrentPrinter(&s.env->printer());
    s.questions->seen.clear();
    state.counters["photos"] = photos;
    state.counters["pdf_KB"] = taille;
}

// A photo as the print read it: the same file, scaled by the decoder to the
// pixels the print decoded (its source), then to the pixels it sent.
QImage photoCommeImprimee(const platform::PrintReport::Image &image)
{
    QImageReader reader(image.file);
    reader.setAutoTransform(true);
    const QSize stockee = reader.size();
    const bool tournee = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize naturelle = tournee ? stockee.transposed() : stockee;
    if (naturelle.isValid() && naturelle != image.source)
        reader.setScaledSize(tournee ? image.source.transposed() : image.source);
    QImage photo = reader.read();
    if (photo.isNull())
        arreter(QStringLiteral("the reference cannot read \"%1\": %2").arg(image.file, reader.errorString()));
    if (photo.size() != image.pixels)
        photo = photo.scaled(image.pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return photo;
}

void BM_BarePage(benchmark::State &state, int kind, Jeu jeu)
{
    Setup &s = setup();
    const auto &ops = recorded(kind, jeu);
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
                for (const auto &image : op.report.images)
                    p.drawImage(image.printed, photoCommeImprimee(image));
                for (const auto &text : op.report.texts) {
                    // The face the print drew with: its family, weight and style.
                    QFont font(text.family);
                    font.setPixelSize(std::max(1, int(text.points * 20)));
                    font.setBold(text.bold);
                    font.setItalic(text.italic);
                    font.setUnderline(text.underline);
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
    state.counters["photos"] = photosDrawn(ops);
    state.counters["pdf_KB"] = kilobytes(path);
}

std::vector<std::string> g_noms;

void registerKind(const char *name, int kind)
{
    for (Jeu jeu : {Jeu::Petites, Jeu::Appareil}) {
        const std::string base = std::string(name) + "/" + nomJeu(jeu);
        benchmark::RegisterBenchmark((base + "/ours").c_str(), BM_Ours, kind, jeu)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((base + "/bare QPdfWriter page").c_str(), BM_BarePage, kind, jeu)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        g_noms.push_back(base);
    }
}

// Prints the benchmarks as they run, then each kind's ratio to its reference.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (!run.error_occurred && run.iterations > 0
                && (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                m_temps[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nours / bare page (goal <= 2.0)\n");
        for (const std::string &base : g_noms) {
            const auto ours = m_temps.find(base + "/ours");
            const auto bare = m_temps.find(base + "/bare QPdfWriter page");
            if (ours != m_temps.end() && bare != m_temps.end() && bare->second > 0)
                std::printf("  %-40s %8.1f ms  %8.1f ms  ratio %.2f\n", base.c_str(), ours->second, bare->second,
                            ours->second / bare->second);
        }
    }

private:
    std::map<std::string, double> m_temps;
};

} // namespace

int main(int argc, char **argv)
{
    // The memory the program keeps between prints, as it does.
    platform::reglerMemoire();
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
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

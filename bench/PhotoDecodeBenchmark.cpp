// Photos on the box pages: reading eight 6000 x 4000 JPEG photos for the
// screen through the display-size reader and its cache, and the slim page's
// ChargerUnePhoto in the layout that shows all eight, beside decoding one of
// them at full size with QImageReader, in the same run. The photos are
// generated at the first use, into a temporary folder; the program and
// settings folders are temporary too.
//
// The goal: the slim page's ChargerUnePhoto after one photo choice costs at
// most three times one full-size decode.
//
//   bench_photo_decode [--benchmark_min_time=1] [other Google Benchmark options]

#include "core/Traduction.h"
#include "editors/Uc_JaqSlim.h"
#include "model/Declarations.h"
#include "platform/Settings.h"
#include "widgets/DisplayPictureCache.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <utility>

namespace {

constexpr int kPhotos = 8;
// The slim box panel on screen: 11385 x 5535 twips, 15 twips a pixel.
const QSize kBornePanneau(759, 369);

// A photo-like picture: smooth colour fields, edges and fine grain, so that
// the JPEG is about as large and as slow to decode as a camera's.
QImage photoGeneree(int seed)
{
    QImage img(6000, 4000, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient fond(0, 0, 6000, 4000);
    fond.setColorAt(0, QColor::fromHsv((seed * 45) % 360, 160, 220));
    fond.setColorAt(1, QColor::fromHsv((seed * 45 + 120) % 360, 200, 90));
    p.fillRect(img.rect(), fond);
    QRandomGenerator rng(quint32(seed) + 1);
    for (int i = 0; i < 400; ++i) {
        p.setBrush(QColor::fromHsv(rng.bounded(360), 120 + rng.bounded(120), 80 + rng.bounded(170)));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(rng.bounded(6000), rng.bounded(4000)), 30 + rng.bounded(400), 30 + rng.bounded(300));
    }
    p.end();
    for (int y = 0; y < img.height(); ++y) {
        auto *ligne = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int g = int(rng.bounded(12)) - 6;
            const QRgb c = ligne[x];
            ligne[x] = qRgb(qBound(0, qRed(c) + g, 255), qBound(0, qGreen(c) + g, 255), qBound(0, qBlue(c) + g, 255));
        }
    }
    return img;
}

struct Photos {
    QTemporaryDir dossier;
    QStringList chemins;
};

const Photos &photos()
{
    static std::unique_ptr<Photos> instance = [] {
        auto p = std::make_unique<Photos>();
        for (int i = 0; i < kPhotos; ++i) {
            const QString chemin = p->dossier.filePath(QStringLiteral("photo%1.jpg").arg(i + 1));
            photoGeneree(i).save(chemin, "JPG", 92);
            p->chemins << chemin;
        }
        return p;
    }();
    return *instance;
}

// Gives the file a new modification time: the cache must read it again, as
// it would a photo just chosen.
void renouveler(const QString &chemin, int tour)
{
    QFile f(chemin);
    if (f.open(QIODevice::ReadWrite))
        f.setFileTime(QDateTime::fromSecsSinceEpoch(1700000000 + tour), QFileDevice::FileModificationTime);
}

// The reference: one photo decoded whole, as printing does.
void BM_FullSizeDecode_OnePhoto(benchmark::State &state)
{
    const QString chemin = photos().chemins.first();
    for (auto _ : state) {
        QImageReader reader(chemin);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull())
            state.SkipWithError("photo not decoded");
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FullSizeDecode_OnePhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

// One photo read for the screen, never cached before.
void BM_DisplayDecode_OnePhoto_Cold(benchmark::State &state)
{
    const QString chemin = photos().chemins.first();
    for (auto _ : state) {
        DisplayPictureCache::instance().clear();
        const ImageReduite r = chargerImageReduite(chemin, kBornePanneau);
        if (r.isNull())
            state.SkipWithError("photo not decoded");
    }
}
BENCHMARK(BM_DisplayDecode_OnePhoto_Cold)->Unit(benchmark::kMillisecond)->UseRealTime();

// All eight photos read for the screen from an empty cache (the first
// showing of an album).
void BM_DisplayDecode_EightPhotos_Cold(benchmark::State &state)
{
    for (auto _ : state) {
        DisplayPictureCache::instance().clear();
        for (const QString &chemin : photos().chemins)
            if (chargerImageReduite(chemin, kBornePanneau).isNull())
                state.SkipWithError("photo not decoded");
    }
}
BENCHMARK(BM_DisplayDecode_EightPhotos_Cold)->Unit(benchmark::kMillisecond)->UseRealTime();

// All eight again after one of them changed: a layout pass after a choice.
void BM_DisplayDecode_EightPhotos_OneNew(benchmark::State &state)
{
    DisplayPictureCache::instance().clear();
    for (const QString &chemin : photos().chemins)
        chargerImageReduite(chemin, kBornePanneau);
    int tour = 0;
    for (auto _ : state) {
        state.PauseTiming();
        renouveler(photos().chemins.at(tour % kPhotos), tour);
        ++tour;
        state.ResumeTiming();
        for (const QString &chemin : photos().chemins)
            if (chargerImageReduite(chemin, kBornePanneau).isNull())
                state.SkipWithError("photo not decoded");
    }
}
BENCHMARK(BM_DisplayDecode_EightPhotos_OneNew)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- The slim page, in the layout that shows all eight photos.

// The record fields of the eight photo slots.
constexpr int kChamps[kPhotos] = {9, 10, 11, 12, 15, 16, 17, 18};

Uc_JaqSlim &pageSlim()
{
    static std::unique_ptr<Uc_JaqSlim> page = [] {
        ChargerTextesFrancais();
        const QString dispo = QStringLiteral("DispoBoitier CD Slim");
        for (const auto &[cle, valeur] : {std::pair{"Infos 0", "0"}, {"Options1", "1"}, {"Infos 1", "0"},
                                          {"Options2", "1"}, {"Options3", "3"}})
            platform::SaveSetting(dispo, QString::fromLatin1(cle), QString::fromLatin1(valeur));
        for (int i = 0; i < kPhotos; ++i)
            FicheAlbum[size_t(kChamps[i])] = photos().chemins.at(i);
        auto p = std::make_unique<Uc_JaqSlim>();
        p->resize(877, 643);
        p->ChargerInfos();
        return p;
    }();
    return *page;
}

// One photo choice: the chosen file is new to the cache (a new modification
// time), the seven others were shown before.
void BM_SlimChargerUnePhoto_OneNew(benchmark::State &state)
{
    Uc_JaqSlim &page = pageSlim();
    DisplayPictureCache::instance().clear();
    page.ChargerInfos();
    int tour = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int i = tour % kPhotos;
        renouveler(photos().chemins.at(i), 1000 + tour);
        ++tour;
        state.ResumeTiming();
        page.ChargerUnePhoto(kChamps[i]);
    }
    if (page.Photo1D[3]->Picture().isNull() || page.ImgT2[1]->Picture().isNull())
        state.SkipWithError("a photo is missing on the page");
}
BENCHMARK(BM_SlimChargerUnePhoto_OneNew)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with nothing cached: every photo the layout shows is decoded.
void BM_SlimChargerUnePhoto_Cold(benchmark::State &state)
{
    Uc_JaqSlim &page = pageSlim();
    for (auto _ : state) {
        state.PauseTiming();
        DisplayPictureCache::instance().clear();
        state.ResumeTiming();
        page.ChargerUnePhoto(9);
    }
}
BENCHMARK(BM_SlimChargerUnePhoto_Cold)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing of the user's: a private program folder and settings folder.
    QTemporaryDir racine;
    qputenv("AMBRELO_HOME", racine.filePath(QStringLiteral("programme")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", racine.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication app(argc, argv);
    qint64 octets = 0;
    for (const QString &chemin : photos().chemins)
        octets += QFileInfo(chemin).size();
    fprintf(stderr, "%d generated 6000 x 4000 JPEG photos, %.1f MB each on average\n", kPhotos,
            double(octets) / kPhotos / (1024.0 * 1024.0));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

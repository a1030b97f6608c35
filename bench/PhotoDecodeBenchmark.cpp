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
// The DVD page, in the layout that shows all eight photos, with eight
// 4000 x 3000 JPEG photos: loading an album (ChargerInfos, the photos never
// read before) and taking one newly chosen photo (ChargerUnePhoto), beside
// decoding the same eight files once at full size. Goals: ChargerInfos at
// most 0.5 times that reference, ChargerUnePhoto at most 0.35 times.
//
//   bench_photo_decode [--benchmark_min_time=1] [other Google Benchmark options]

#include "TestSupport.h"

#include "core/Traduction.h"
#include "editors/Uc_JaqDvd.h"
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
QImage photoGeneree(int seed, QSize taille = QSize(6000, 4000))
{
    const int W = taille.width(), H = taille.height();
    QImage img(taille, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient fond(0, 0, W, H);
    fond.setColorAt(0, QColor::fromHsv((seed * 45) % 360, 160, 220));
    fond.setColorAt(1, QColor::fromHsv((seed * 45 + 120) % 360, 200, 90));
    p.fillRect(img.rect(), fond);
    QRandomGenerator rng(quint32(seed) + 1);
    for (int i = 0; i < 400; ++i) {
        p.setBrush(QColor::fromHsv(rng.bounded(360), 120 + rng.bounded(120), 80 + rng.bounded(170)));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(rng.bounded(W), rng.bounded(H)), 30 + rng.bounded(400), 30 + rng.bounded(300));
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

std::unique_ptr<Photos> genererPhotos(QSize taille)
{
    auto p = std::make_unique<Photos>();
    for (int i = 0; i < kPhotos; ++i) {
        const QString chemin = p->dossier.filePath(QStringLiteral("photo%1.jpg").arg(i + 1));
        photoGeneree(i, taille).save(chemin, "JPG", 92);
        p->chemins << chemin;
    }
    return p;
}

const Photos &photos()
{
    static std::unique_ptr<Photos> instance = genererPhotos(QSize(6000, 4000));
    return *instance;
}

// The DVD page's set: eight 4000 x 3000 photos.
const Photos &photosDvd()
{
    static std::unique_ptr<Photos> instance = genererPhotos(QSize(4000, 3000));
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

// One photo decoded whole with QImageReader, as printing does.
void decoderEntiere(benchmark::State &state, const QString &chemin)
{
    QImageReader reader(chemin);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        state.SkipWithError("photo not decoded");
    benchmark::DoNotOptimize(image.constBits());
}

// The reference: one photo decoded whole.
void BM_FullSizeDecode_OnePhoto(benchmark::State &state)
{
    const QString chemin = photos().chemins.first();
    for (auto _ : state)
        decoderEntiere(state, chemin);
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

// The reference of the DVD page: its eight photos decoded once at full size.
void BM_FullSizeDecode_DvdEightPhotos(benchmark::State &state)
{
    for (auto _ : state)
        for (const QString &chemin : photosDvd().chemins)
            decoderEntiere(state, chemin);
}
BENCHMARK(BM_FullSizeDecode_DvdEightPhotos)->Unit(benchmark::kMillisecond)->UseRealTime();

// The record fields of the eight photos, in the order of the files.
const int kChampsDvd[kPhotos] = {9, 10, 11, 12, 15, 16, 17, 18};

// The DVD page with the eight photos in the record, in the layout that shows
// them all, at its size in the main window.
Uc_JaqDvd &pageDvd()
{
    static std::unique_ptr<Uc_JaqDvd> page = [] {
        const QString dispo = QStringLiteral("DispoBoitier Dvd");
        for (const char *kv : {"Infos 0=0", "Options1=1", "Infos 1=0", "Options2=1", "Options3=3"}) {
            const QString t = QLatin1String(kv);
            platform::SaveSetting(dispo, t.section('=', 0, 0), t.section('=', 1));
        }
        for (int i = 0; i < kPhotos; ++i)
            FicheAlbum[kChampsDvd[i]] = photosDvd().chemins.at(i);
        FicheAlbum[0] = QStringLiteral("Les Nuits Bleues");
        FicheAlbum[4] = QStringLiteral("Ouverture@@Valse@@Final");
        FicheAlbum[5] = QStringLiteral("3:10@@4:02@@5:55");
        auto p = std::make_unique<Uc_JaqDvd>();
        p->resize(877, 643);
        p->show();
        return p;
    }();
    return *page;
}

// An album loaded: none of its photos was read before.
void BM_DvdPage_ChargerInfos(benchmark::State &state)
{
    Uc_JaqDvd &page = pageDvd();
    for (auto _ : state) {
        state.PauseTiming();
        DisplayPictureCache::instance().clear();
        state.ResumeTiming();
        page.ChargerInfos();
    }
    if (page.Photo1D[3]->Picture().isNull())
        state.SkipWithError("photos not shown");
}
BENCHMARK(BM_DvdPage_ChargerInfos)->Unit(benchmark::kMillisecond)->UseRealTime();

// One photo chosen anew (a file the page has not read yet), the others shown.
void BM_DvdPage_ChargerUnePhoto(benchmark::State &state)
{
    Uc_JaqDvd &page = pageDvd();
    page.ChargerInfos();
    int tour = 0;
    for (auto _ : state) {
        state.PauseTiming();
        renouveler(photosDvd().chemins.at(tour % kPhotos), tour);
        const int champ = kChampsDvd[tour % kPhotos];
        ++tour;
        state.ResumeTiming();
        page.ChargerUnePhoto(champ);
    }
}
BENCHMARK(BM_DvdPage_ChargerUnePhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- The slim page, in the layout that shows all eight photos.

// The record fields of the eight photo slots.
constexpr int kChamps[kPhotos] = {9, 10, 11, 12, 15, 16, 17, 18};

// The record holds the slim benchmark's photos (the DVD benchmarks put theirs
// in the same fields).
void ficheSlim()
{
    for (int i = 0; i < kPhotos; ++i)
        FicheAlbum[size_t(kChamps[i])] = photos().chemins.at(i);
}

Uc_JaqSlim &pageSlim()
{
    static std::unique_ptr<Uc_JaqSlim> page = [] {
        ChargerTextesFrancais();
        const QString dispo = QStringLiteral("DispoBoitier CD Slim");
        for (const auto &[cle, valeur] : {std::pair{"Infos 0", "0"}, {"Options1", "1"}, {"Infos 1", "0"},
                                          {"Options2", "1"}, {"Options3", "3"}})
            platform::SaveSetting(dispo, QString::fromLatin1(cle), QString::fromLatin1(valeur));
        ficheSlim();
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
    ficheSlim();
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
    ficheSlim();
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
    QApplication app(argc, argv);
    // The box pages read and write their settings in a folder of their own.
    testsupport::TestEnvironment environnement;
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

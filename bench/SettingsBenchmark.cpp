// One cold read of a large settings file: the first Settings::get after the
// cache is forgotten, which parses the whole file (40,000 keys in 200
// sections, under a temporary XDG_CONFIG_HOME). Beside it, on the same file:
// QSettings in IniFormat reading it whole (all its keys), and a plain
// QFile::readAll split into lines, the least any reader must do. The goal: the cold read stays well
// under 0.1 s.
//
//   bench_settings [--benchmark_min_time=1] [other Google Benchmark options]

#include "platform/Settings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr int kSections = 200;
constexpr int kKeysPerSection = 200;
const QString kApp = QStringLiteral("Ambrelo");

// The temporary config folder and the file, written once.
struct SettingsFile {
    QTemporaryDir folder;
    QString path;

    SettingsFile()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
        path = platform::Settings::filePath(kApp);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QByteArray bytes;
        bytes.reserve(kSections * kKeysPerSection * 40);
        for (int s = 0; s < kSections; ++s) {
            bytes += "[Section" + QByteArray::number(s) + "]\n";
            for (int k = 0; k < kKeysPerSection; ++k)
                bytes += "Cle" + QByteArray::number(k) + " = valeur " + QByteArray::number(s * kKeysPerSection + k)
                         + " du réglage\n";
            bytes += '\n';
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }
};

SettingsFile &settingsFile()
{
    static std::unique_ptr<SettingsFile> instance = std::make_unique<SettingsFile>();
    return *instance;
}

void BM_SettingsColdGet(benchmark::State &state)
{
    settingsFile();
    const QString last = QStringLiteral("Section%1").arg(kSections - 1);
    const QString key = QStringLiteral("Cle%1").arg(kKeysPerSection - 1);
    for (auto _ : state) {
        // Freeing what the last round read is no part of reading.
        state.PauseTiming();
        platform::Settings::resetCache();
        state.ResumeTiming();
        const QString value = platform::Settings::get(kApp, last, key);
        if (value.isEmpty())
            state.SkipWithError("key not found");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_SettingsColdGet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QSettingsIniRead(benchmark::State &state)
{
    const QString path = settingsFile().path;
    const QString key = QStringLiteral("Section%1/Cle%2").arg(kSections - 1).arg(kKeysPerSection - 1);
    const QByteArray nativePath = QFile::encodeName(path);
    for (auto _ : state) {
        // QSettings keeps what it parsed while the file's time is unchanged:
        // a new time makes it read the file again, as a first read does.
        state.PauseTiming();
        ::utimensat(AT_FDCWD, nativePath.constData(), nullptr, 0);
        state.ResumeTiming();
        QSettings ini(path, QSettings::IniFormat);
        // It parses a section only when asked for one: its keys make it
        // parse all of them, as ours does.
        benchmark::DoNotOptimize(ini.allKeys().size());
        const QString value = ini.value(key).toString();
        if (value.isEmpty())
            state.SkipWithError("key not found");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_QSettingsIniRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadAllAndSplit(benchmark::State &state)
{
    const QString path = settingsFile().path;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open");
        const QList<QByteArray> lines = file.readAll().split('\n');
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_ReadAllAndSplit)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

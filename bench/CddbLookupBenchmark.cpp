// One exact-match CDDB lookup (query and read of a 12-track entry) through
// uFREEDB against the loopback CDDB server, as the album dialog runs it (with
// a keep-painted callback), beside two plain libcurl GETs of the same two
// URLs (a fresh easy handle each, default options) in the same run. Prints
// the median of each over the repetitions, which alternate between the two,
// and their ratio. The goal: the lookup costs at most 1.2 times the two plain
// GETs.
//
//   bench_cddb_lookup [--benchmark_repetitions=N (9)] [--benchmark_min_time=S]
//                     [other Google Benchmark options]
//
// On a machine busy with other work, pin it to two cores (the server has a
// thread of its own): taskset -c 2,3 bench_cddb_lookup

#include "LoopbackCddbServer.h"
#include "MedianOfRepetitions.h"

#include "discinfo/uFREEDB.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRepetitions = 9;

const QString kToc = QStringLiteral("150 18012 33690 51337 66990 85021 99801 117450 133312 150001 167777 181234 199999");

testsupport::LoopbackCddbServer &server()
{
    static std::unique_ptr<testsupport::LoopbackCddbServer> instance = [] {
        auto s = std::make_unique<testsupport::LoopbackCddbServer>();
        discinfo::uFREEDB probe;
        const QString id = probe.CalMediaID(kToc);
        QStringList lines{QStringLiteral("# xmcd"), QStringLiteral("# Revision: 2"), QStringLiteral("DISCID=") + id,
                          QStringLiteral("DTITLE=Artiste de banc / Album d'essai"), QStringLiteral("DYEAR=2024"),
                          QStringLiteral("DGENRE=Chanson")};
        for (int t = 0; t < 12; ++t)
            lines << QStringLiteral("TTITLE%1=Titre numéro %2 de l'album").arg(t).arg(t + 1);
        lines << QStringLiteral("EXTD=") << QStringLiteral("PLAYORDER=");
        s->reply(QStringLiteral("cddb query"), QStringLiteral("200 misc %1 Artiste de banc / Album d'essai\r\n").arg(id));
        s->reply(QStringLiteral("cddb read"), testsupport::LoopbackCddbServer::entryReply(QStringLiteral("misc"), id, lines));
        return s;
    }();
    return *instance;
}

size_t discard(char *, size_t size, size_t count, void *) { return size * count; }

void plainGet(const QByteArray &url)
{
    CURL *easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_perform(easy);
    curl_easy_cleanup(easy);
}

void configure(discinfo::uFREEDB &client)
{
    client.setCDDBServer(server().host());
    client.setEmailAddress(QStringLiteral("banc@example.org"));
}

void BM_LookupMediaByToc(benchmark::State &state)
{
    discinfo::uFREEDB client;
    configure(client);
    // The dialog keeps its window painted while a lookup waits.
    long painted = 0;
    client.setKeepPainted([&painted] { ++painted; });
    for (auto _ : state) {
        const qint32 result = client.LookupMediaByToc(kToc);
        if (result != 2)
            state.SkipWithError("lookup failed");
        server().http().clearRequests();
    }
}
BENCHMARK(BM_LookupMediaByToc)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The two URLs a lookup asks for, as the server received them: the plain
// GETs fetch exactly these.
QList<QByteArray> lookupUrls()
{
    discinfo::uFREEDB client;
    configure(client);
    server().http().clearRequests();
    QList<QByteArray> urls;
    if (client.LookupMediaByToc(kToc) == 2)
        for (const auto &request : server().http().requests())
            urls << "http://" + server().host().toLatin1() + request.path();
    server().http().clearRequests();
    return urls;
}

void BM_TwoPlainCurlGets(benchmark::State &state)
{
    const QList<QByteArray> urls = lookupUrls();
    if (urls.size() != 2) {
        state.SkipWithError("the lookup did not send two requests");
        return;
    }
    for (auto _ : state) {
        plainGet(urls[0]);
        plainGet(urls[1]);
        server().http().clearRequests();
    }
}
BENCHMARK(BM_TwoPlainCurlGets)->Unit(benchmark::kMicrosecond)->UseRealTime();

class SideBySide : public bench::MedianReporter {
public:
    void Finalize() override
    {
        MedianReporter::Finalize();
        const double ours = median("BM_LookupMediaByToc"), plain = median("BM_TwoPlainCurlGets");
        if (ours <= 0 || plain <= 0)
            return;
        std::printf("\nMedian of %ld repetitions (microseconds):\n", repetitions("BM_LookupMediaByToc"));
        std::printf("  %-34s %10.1f\n", "CDDB lookup (uFREEDB)", ours);
        std::printf("  %-34s %10.1f\n", "two plain libcurl GETs", plain);
        std::printf("  %-34s %10.2f   (goal: at most 1.20)\n", "ours / libcurl", ours / plain);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    qunsetenv("http_proxy");
    qunsetenv("HTTP_PROXY");
    bench::RepeatedArguments arguments(argc, argv, kRepetitions);
    benchmark::Initialize(&arguments.argc(), arguments.argv());
    if (benchmark::ReportUnrecognizedArguments(arguments.argc(), arguments.argv()))
        return 1;
    SideBySide reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

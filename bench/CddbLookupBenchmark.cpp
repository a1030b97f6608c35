// One exact-match CDDB lookup (query and read of a 12-track entry) through
// uFREEDB against the loopback CDDB server, beside two plain libcurl GETs of
// the same two replies (a fresh easy handle each, default options) in the same
// run. The goal: the lookup costs at most 1.2 times the two plain GETs.
//
//   bench_cddb_lookup [--benchmark_min_time=2] [other Google Benchmark options]

#include "LoopbackCddbServer.h"

#include "discinfo/uFREEDB.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QCoreApplication>

#include <memory>

namespace {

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

void BM_LookupMediaByToc(benchmark::State &state)
{
    discinfo::uFREEDB client;
    client.setCDDBServer(server().host());
    client.setEmailAddress(QStringLiteral("banc@example.org"));
    for (auto _ : state) {
        const qint32 result = client.LookupMediaByToc(kToc);
        if (result != 2)
            state.SkipWithError("lookup failed");
        server().http().clearRequests();
    }
}
BENCHMARK(BM_LookupMediaByToc)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TwoPlainCurlGets(benchmark::State &state)
{
    discinfo::uFREEDB probe;
    const QByteArray base = "http://" + server().host().toLatin1() + "/~cddb/cddb.cgi/?cmd=";
    const QByteArray hello = "&hello=banc+example.org+bench+1.0&proto=5";
    const QByteArray query = base + "cddb+query+" + probe.CalMediaID(kToc).toLatin1() + "+12" + hello;
    const QByteArray read = base + "cddb+read+misc+" + probe.CalMediaID(kToc).toLatin1() + hello;
    for (auto _ : state) {
        plainGet(query);
        plainGet(read);
        server().http().clearRequests();
    }
}
BENCHMARK(BM_TwoPlainCurlGets)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    qunsetenv("http_proxy");
    qunsetenv("HTTP_PROXY");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

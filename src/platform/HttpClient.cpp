#include "HttpClient.h"

#include "Modules.h"

// libcurl is loaded at the first request, not linked: the program's start
// does not pay for it and for what it brings (TLS, SSH, LDAP, Kerberos).
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <QElapsedTimer>
#include <QLibrary>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <dirent.h>
#include <fcntl.h>

namespace platform {

namespace {

// The libcurl functions this client calls.
struct Curl {
    CURLcode (*global_init)(long) = nullptr;
    CURL *(*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL *, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL *, CURLINFO, ...) = nullptr;
    void (*easy_cleanup)(CURL *) = nullptr;
    CURLM *(*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM *, CURL *) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM *, CURL *) = nullptr;
    CURLMcode (*multi_perform)(CURLM *, int *) = nullptr;
    CURLMcode (*multi_poll)(CURLM *, curl_waitfd[], unsigned int, int, int *) = nullptr;
    CURLMsg *(*multi_info_read)(CURLM *, int *) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM *) = nullptr;
    curl_slist *(*slist_append)(curl_slist *, const char *) = nullptr;
    void (*slist_free_all)(curl_slist *) = nullptr;
};

// libcurl loaded and initialised once; nullptr when it is not installed.
const Curl *curl()
{
    static const Curl *const loaded = []() -> const Curl * {
        static QLibrary library(QStringLiteral("curl"), 4);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        static Curl c;
        const bool complete = library.load() && resoudre(library, "curl_global_init", c.global_init)
            && resoudre(library, "curl_easy_init", c.easy_init) && resoudre(library, "curl_easy_setopt", c.easy_setopt)
            && resoudre(library, "curl_easy_getinfo", c.easy_getinfo)
            && resoudre(library, "curl_easy_cleanup", c.easy_cleanup)
            && resoudre(library, "curl_multi_init", c.multi_init)
            && resoudre(library, "curl_multi_add_handle", c.multi_add_handle)
            && resoudre(library, "curl_multi_remove_handle", c.multi_remove_handle)
            && resoudre(library, "curl_multi_perform", c.multi_perform)
            && resoudre(library, "curl_multi_poll", c.multi_poll)
            && resoudre(library, "curl_multi_info_read", c.multi_info_read)
            && resoudre(library, "curl_multi_cleanup", c.multi_cleanup)
            && resoudre(library, "curl_slist_append", c.slist_append)
            && resoudre(library, "curl_slist_free_all", c.slist_free_all);
        if (!complete || c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            return nullptr;
        return &c;
    }();
    return loaded;
}

struct Transfer {
    QByteArray body;
    QByteArray statusLine;
    qint64 maxBytes = 0;
    bool tooLarge = false;
};

size_t writeBody(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const size_t bytes = size * count;
    if (qint64(transfer->body.size()) + qint64(bytes) > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    transfer->body.append(data, qsizetype(bytes));
    return bytes;
}

size_t readHeader(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const size_t bytes = size * count;
    // Every response of a redirect chain starts with its status line; the
    // last one is kept.
    if (QByteArrayView(data, qsizetype(bytes)).startsWith("HTTP/"))
        transfer->statusLine = QByteArray(data, qsizetype(bytes)).trimmed();
    return bytes;
}

struct EasyDeleter {
    void operator()(CURL *easy) const { curl()->easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist *list) const { curl()->slist_free_all(list); }
};

bool g_simulatedMissing = false;

// The descriptors the process has open, in order.
std::vector<int> openDescriptors()
{
    std::vector<int> fds;
    if (DIR *dir = ::opendir("/proc/self/fd")) {
        const int own = ::dirfd(dir);
        while (const dirent *entry = ::readdir(dir)) {
            char *end = nullptr;
            const long fd = std::strtol(entry->d_name, &end, 10);
            if (end != entry->d_name && *end == '\0' && fd != own)
                fds.push_back(int(fd));
        }
        ::closedir(dir);
    }
    std::sort(fds.begin(), fds.end());
    return fds;
}

// A multi handle kept for a thread's life. libcurl opens a pair of sockets
// with it, to wake its wait, without close-on-exec: every program started
// meanwhile would get them. They are the descriptors its making opened, and
// are closed on exec.
CURLM *lastingMulti()
{
    const std::vector<int> before = openDescriptors();
    CURLM *handle = curl()->multi_init();
    for (const int fd : openDescriptors())
        if (!std::binary_search(before.begin(), before.end(), fd)) {
            const int flags = ::fcntl(fd, F_GETFD);
            if (flags >= 0)
                ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
        }
    return handle;
}

// libcurl's loop runs in a multi handle. Each thread keeps one between its
// transfers, since making and freeing one for every request costs more than
// the request itself to a near server. Nothing goes from one transfer to the
// next through it: each transfer closes its own connection and keeps no name
// it resolved. A transfer started while the thread's handle is in use (from
// a caller's poll) gets one of its own, freed after it.
class MultiLease {
public:
    MultiLease()
    {
        Kept &kept = thread();
        if (!kept.busy) {
            if (!kept.handle)
                kept.handle = lastingMulti();
            m_handle = kept.handle;
            kept.busy = m_handle != nullptr;
            m_kept = kept.busy;
        }
        if (!m_handle)
            m_handle = curl()->multi_init();
    }
    ~MultiLease()
    {
        if (!m_kept) {
            if (m_handle)
                curl()->multi_cleanup(m_handle);
            return;
        }
        Kept &kept = thread();
        kept.busy = false;
        if (m_spoilt) { // not trusted for the next transfer
            curl()->multi_cleanup(kept.handle);
            kept.handle = nullptr;
        }
    }
    MultiLease(const MultiLease &) = delete;
    MultiLease &operator=(const MultiLease &) = delete;

    CURLM *get() const { return m_handle; }
    void spoil() { m_spoilt = true; }

private:
    struct Kept {
        CURLM *handle = nullptr;
        bool busy = false;
        ~Kept()
        {
            if (handle)
                curl()->multi_cleanup(handle);
        }
    };
    static Kept &thread()
    {
        thread_local Kept kept;
        return kept;
    }
    CURLM *m_handle = nullptr;
    bool m_kept = false;
    bool m_spoilt = false;
};

// How long the wait for libcurl's sockets lasts at most when nobody needs to
// be called meanwhile; libcurl shortens it to its own next timer.
constexpr int kIdleWaitMs = 1000;

// The French cause of a failed transfer. A reply the server broke off
// (connection reset, a body shorter than announced, a broken chunk) is
// incomplete: the server did answer, so it is no silence to look into.
QString failureCause(CURLcode code)
{
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("protocole non pris en charge");
    case CURLE_FAILED_INIT:
        return QStringLiteral("libcurl n'a pas pu démarrer");
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("adresse du serveur incorrecte");
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("proxy introuvable");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("serveur introuvable");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("connexion impossible");
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("le serveur ne répond pas");
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
        return QStringLiteral("réponse incomplète");
    case CURLE_SEND_ERROR:
        return QStringLiteral("connexion interrompue");
    case CURLE_TOO_MANY_REDIRECTS:
        return QStringLiteral("trop de redirections");
    case CURLE_WRITE_ERROR: // only the size cap refuses a body
    case CURLE_FILESIZE_EXCEEDED:
        return QStringLiteral("réponse trop longue");
    case CURLE_OUT_OF_MEMORY:
        return QStringLiteral("mémoire insuffisante");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
        return QStringLiteral("réponse illisible");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
        return QStringLiteral("erreur de chiffrement");
    case CURLE_PROXY:
        return QStringLiteral("le proxy refuse la connexion");
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
        return QStringLiteral("identifiant refusé");
    default:
        return QStringLiteral("erreur réseau (code %1)").arg(int(code));
    }
}

HttpResponse failure(CURLcode code)
{
    HttpResponse r;
    r.curlCode = int(code);
    r.errorText = failureCause(code);
    return r;
}

HttpResponse libraryMissing()
{
    HttpResponse r;
    r.curlCode = int(CURLE_FAILED_INIT);
    r.errorText = QStringLiteral("libcurl n'est pas installée");
    return r;
}

} // namespace

HttpResponse HttpClient::perform(const HttpRequest &request)
{
    const Curl *c = g_simulatedMissing ? nullptr : curl();
    if (!c)
        return libraryMissing();
    if (request.deadlineMs <= 0)
        return failure(CURLE_OPERATION_TIMEDOUT);

    MultiLease multi;
    std::unique_ptr<CURL, EasyDeleter> easy(c->easy_init());
    if (!easy || !multi.get())
        return failure(CURLE_FAILED_INIT);
    CURL *e = easy.get();

    const QByteArray url = request.url.toUtf8();
    Transfer transfer;
    transfer.maxBytes = request.maxBytes;

    c->easy_setopt(e, CURLOPT_URL, url.constData());
    c->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    c->easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    c->easy_setopt(e, CURLOPT_DNS_CACHE_TIMEOUT, 0L);
    c->easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    c->easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
    c->easy_setopt(e, CURLOPT_HEADERFUNCTION, readHeader);
    c->easy_setopt(e, CURLOPT_HEADERDATA, &transfer);
    c->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(qMax(1, request.connectTimeoutMs)));
    c->easy_setopt(e, CURLOPT_TIMEOUT_MS, long(request.deadlineMs));
    c->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    if (request.maxRedirects > 0) {
        c->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        c->easy_setopt(e, CURLOPT_MAXREDIRS, long(request.maxRedirects));
        c->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    if (request.http10)
        c->easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));

    // Any method; a body goes with it as it is.
    const QByteArray method = request.method.toUpper();
    if (method == "POST" || !request.body.isEmpty()) {
        c->easy_setopt(e, CURLOPT_POSTFIELDS, request.body.constData());
        c->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }
    if (method == "HEAD")
        c->easy_setopt(e, CURLOPT_NOBODY, 1L);
    else if (method != "GET" && method != "POST")
        c->easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.constData());
    else if (method == "GET" && !request.body.isEmpty())
        c->easy_setopt(e, CURLOPT_CUSTOMREQUEST, "GET");

    std::unique_ptr<curl_slist, ListDeleter> headers;
    const auto append = [&headers, c](const QByteArray &line) {
        curl_slist *next = c->slist_append(headers.get(), line.constData());
        if (!next)
            return false;
        headers.release();
        headers.reset(next);
        return true;
    };
    // libcurl drops "Name:" lines (its own header is then not sent either);
    // "Name;" sends a header with no value.
    for (const auto &[name, value] : request.headers)
        if (!append(value.isEmpty() ? name + ";" : name + ": " + value))
            return failure(CURLE_OUT_OF_MEMORY);
    for (const QByteArray &name : request.withoutHeaders)
        if (!append(name + ":"))
            return failure(CURLE_OUT_OF_MEMORY);
    if (headers)
        c->easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());

    // Credentials for the proxy only: libcurl sends them to a proxy when one
    // is in use, and to nobody otherwise.
    const QByteArray proxyUser = request.proxyUser.toUtf8();
    const QByteArray proxyPassword = request.proxyPassword.toUtf8();
    if (!proxyUser.isEmpty()) {
        c->easy_setopt(e, CURLOPT_PROXYUSERNAME, proxyUser.constData());
        c->easy_setopt(e, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        c->easy_setopt(e, CURLOPT_PROXYAUTH, long(CURLAUTH_ANY));
    }

    if (c->multi_add_handle(multi.get(), e) != CURLM_OK)
        return failure(CURLE_FAILED_INIT);
    // libcurl's own loop, as curl_easy_perform runs it: work, then block
    // until a socket or a timer of libcurl's needs it. The wait ends early
    // only when the caller is due to be called.
    const int interval = qMax(1, request.pollIntervalMs);
    QElapsedTimer sincePoll;
    sincePoll.start();
    int running = 1;
    for (;;) {
        if (c->multi_perform(multi.get(), &running) != CURLM_OK) {
            multi.spoil();
            break;
        }
        if (!running)
            break;
        const int wait = request.poll ? int(qBound(qint64(0), interval - sincePoll.elapsed(), qint64(interval))) : kIdleWaitMs;
        if (c->multi_poll(multi.get(), nullptr, 0, wait, nullptr) != CURLM_OK) {
            multi.spoil();
            break;
        }
        if (request.poll && sincePoll.elapsed() >= interval) {
            request.poll();
            sincePoll.restart();
        }
    }
    // No result: libcurl's loop itself failed; nothing says the server
    // answered.
    CURLcode code = CURLE_UNRECOVERABLE_POLL;
    int left = 0;
    while (CURLMsg *message = c->multi_info_read(multi.get(), &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == e)
            code = message->data.result;
    if (c->multi_remove_handle(multi.get(), e) != CURLM_OK)
        multi.spoil();

    if (code != CURLE_OK) {
        HttpResponse r = failure(transfer.tooLarge ? CURLE_WRITE_ERROR : code);
        c->easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
        r.statusLine = transfer.statusLine;
        return r;
    }
    HttpResponse r;
    c->easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
    r.statusLine = transfer.statusLine;
    r.body = std::move(transfer.body);
    return r;
}

QString HttpClient::statusCause(long status)
{
    if (status == 407)
        return QStringLiteral("identifiant du proxy refusé");
    if (status >= 400 && status < 500)
        return QStringLiteral("requête refusée (HTTP %1)").arg(status);
    if (status >= 500 && status < 600)
        return QStringLiteral("erreur HTTP %1 du serveur").arg(status);
    return QStringLiteral("statut HTTP %1 inattendu").arg(status);
}

void HttpClient::simulateMissingLibrary(bool missing) { g_simulatedMissing = missing; }

} // namespace platform

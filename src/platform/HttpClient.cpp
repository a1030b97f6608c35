#include "HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace platform {

namespace {

void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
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
    const QByteArray line = QByteArray(data, qsizetype(bytes)).trimmed();
    // Every response of a redirect chain starts with its status line; the
    // last one is kept.
    if (line.startsWith("HTTP/"))
        transfer->statusLine = line;
    return bytes;
}

struct EasyDeleter {
    void operator()(CURL *easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM *multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

HttpResponse failure(CURLcode code)
{
    HttpResponse r;
    r.curlCode = int(code);
    r.errorText = QString::fromUtf8(curl_easy_strerror(code));
    return r;
}

} // namespace

HttpResponse HttpClient::perform(const HttpRequest &request)
{
    initialiseOnce();
    if (request.deadlineMs <= 0)
        return failure(CURLE_OPERATION_TIMEDOUT);

    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi)
        return failure(CURLE_FAILED_INIT);
    CURL *e = easy.get();

    const QByteArray url = request.url.toUtf8();
    Transfer transfer;
    transfer.maxBytes = request.maxBytes;

    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(qMax(1, request.connectTimeoutMs)));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(request.deadlineMs));
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    if (request.maxRedirects > 0) {
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(request.maxRedirects));
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    if (request.http10)
        curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));

    // Any method; a body goes with it as it is.
    const QByteArray method = request.method.toUpper();
    if (method == "POST" || !request.body.isEmpty()) {
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }
    if (method == "HEAD")
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    else if (method != "GET" && method != "POST")
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.constData());
    else if (method == "GET" && !request.body.isEmpty())
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "GET");

    std::unique_ptr<curl_slist, ListDeleter> headers;
    const auto append = [&headers](const QByteArray &line) {
        curl_slist *next = curl_slist_append(headers.get(), line.constData());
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
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());

    // Credentials for the proxy only: libcurl sends them to a proxy when one
    // is in use, and to nobody otherwise.
    const QByteArray proxyUser = request.proxyUser.toUtf8();
    const QByteArray proxyPassword = request.proxyPassword.toUtf8();
    if (!proxyUser.isEmpty()) {
        curl_easy_setopt(e, CURLOPT_PROXYUSERNAME, proxyUser.constData());
        curl_easy_setopt(e, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        curl_easy_setopt(e, CURLOPT_PROXYAUTH, long(CURLAUTH_ANY));
    }

    if (curl_multi_add_handle(multi.get(), e) != CURLM_OK)
        return failure(CURLE_FAILED_INIT);
    int running = 1;
    while (running) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK)
            break;
        if (!running)
            break;
        curl_multi_poll(multi.get(), nullptr, 0, qMax(1, request.pollIntervalMs), nullptr);
        if (request.poll)
            request.poll();
    }
    CURLcode code = CURLE_RECV_ERROR;
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(multi.get(), &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == e)
            code = message->data.result;
    curl_multi_remove_handle(multi.get(), e);

    if (code != CURLE_OK) {
        HttpResponse r = failure(code);
        if (transfer.tooLarge)
            r.errorText = QStringLiteral("Réponse trop longue");
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
        r.statusLine = transfer.statusLine;
        return r;
    }
    HttpResponse r;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
    r.statusLine = transfer.statusLine;
    r.body = std::move(transfer.body);
    return r;
}

} // namespace platform

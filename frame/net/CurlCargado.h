#pragma once
// libcurl, loaded the first time a transfer needs it rather than when the
// program starts: curl brings some twenty libraries of its own (TLS, LDAP,
// SSH, Kerberos...) that the login window and most sessions never use. The
// names mirror libcurl's own (`Curl::easy_setopt` is `curl_easy_setopt`);
// the types and constants come from <curl/curl.h>.
#include <curl/curl.h>

namespace Curl {
// Every entry point of the library this program calls. Filled once, on the
// first call of Cargada(); throws EZupel, with the reason in Spanish, when
// the library cannot be loaded.
struct TApi {
    CURLcode (*global_init)(long);
    CURL *(*easy_init)();
    CURLcode (*easy_setopt)(CURL *, CURLoption, ...);
    CURLcode (*easy_perform)(CURL *);
    CURLcode (*easy_getinfo)(CURL *, CURLINFO, ...);
    void (*easy_cleanup)(CURL *);
    const char *(*easy_strerror)(CURLcode);
    curl_slist *(*slist_append)(curl_slist *, const char *);
    void (*slist_free_all)(curl_slist *);
    CURLM *(*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM *, CURL *);
    CURLMcode (*multi_remove_handle)(CURLM *, CURL *);
    CURLMcode (*multi_perform)(CURLM *, int *);
    CURLMcode (*multi_poll)(CURLM *, curl_waitfd[], unsigned int, int, int *);
    CURLMsg *(*multi_info_read)(CURLM *, int *);
    CURLMcode (*multi_cleanup)(CURLM *);
    const char *(*multi_strerror)(CURLMcode);
    curl_mime *(*mime_init)(CURL *);
    curl_mimepart *(*mime_addpart)(curl_mime *);
    CURLcode (*mime_data)(curl_mimepart *, const char *, size_t);
    CURLcode (*mime_type)(curl_mimepart *, const char *);
    CURLcode (*mime_encoder)(curl_mimepart *, const char *);
    CURLcode (*mime_filename)(curl_mimepart *, const char *);
    CURLcode (*mime_filedata)(curl_mimepart *, const char *);
    void (*mime_free)(curl_mime *);
};
// The library, loaded and started (curl_global_init) once, whichever thread asks first.
const TApi &Cargada();

inline CURL *easy_init() { return Cargada().easy_init(); }
// The value goes through with its own type, as a direct call would pass it.
template <class T> CURLcode easy_setopt(CURL *c, CURLoption o, T valor) { return Cargada().easy_setopt(c, o, valor); }
inline CURLcode easy_perform(CURL *c) { return Cargada().easy_perform(c); }
template <class T> CURLcode easy_getinfo(CURL *c, CURLINFO i, T destino) { return Cargada().easy_getinfo(c, i, destino); }
inline void easy_cleanup(CURL *c) { Cargada().easy_cleanup(c); }
inline const char *easy_strerror(CURLcode c) { return Cargada().easy_strerror(c); }
inline curl_slist *slist_append(curl_slist *l, const char *s) { return Cargada().slist_append(l, s); }
inline void slist_free_all(curl_slist *l) { Cargada().slist_free_all(l); }
inline CURLM *multi_init() { return Cargada().multi_init(); }
inline CURLMcode multi_add_handle(CURLM *m, CURL *c) { return Cargada().multi_add_handle(m, c); }
inline CURLMcode multi_remove_handle(CURLM *m, CURL *c) { return Cargada().multi_remove_handle(m, c); }
inline CURLMcode multi_perform(CURLM *m, int *activos) { return Cargada().multi_perform(m, activos); }
inline CURLMcode multi_poll(CURLM *m, curl_waitfd extra[], unsigned int n, int ms, int *listos)
{
    return Cargada().multi_poll(m, extra, n, ms, listos);
}
inline CURLMsg *multi_info_read(CURLM *m, int *quedan) { return Cargada().multi_info_read(m, quedan); }
inline CURLMcode multi_cleanup(CURLM *m) { return Cargada().multi_cleanup(m); }
inline const char *multi_strerror(CURLMcode c) { return Cargada().multi_strerror(c); }
inline curl_mime *mime_init(CURL *c) { return Cargada().mime_init(c); }
inline curl_mimepart *mime_addpart(curl_mime *m) { return Cargada().mime_addpart(m); }
inline CURLcode mime_data(curl_mimepart *p, const char *d, size_t n) { return Cargada().mime_data(p, d, n); }
inline CURLcode mime_type(curl_mimepart *p, const char *t) { return Cargada().mime_type(p, t); }
inline CURLcode mime_encoder(curl_mimepart *p, const char *e) { return Cargada().mime_encoder(p, e); }
inline CURLcode mime_filename(curl_mimepart *p, const char *f) { return Cargada().mime_filename(p, f); }
inline CURLcode mime_filedata(curl_mimepart *p, const char *f) { return Cargada().mime_filedata(p, f); }
inline void mime_free(curl_mime *m) { Cargada().mime_free(m); }
}

// CurlLibrary: the functions of libcurl that the HTTP client calls, from the
// library loaded at the first request rather than at start-up: most runs of
// the game (headless ones, a guest's) never send one, and libcurl brings some
// fifty libraries of its own (TLS, LDAP, Kerberos, SSH...) into the process.
// Depends on libcurl's header and SharedLibrary.
#pragma once

#include <curl/curl.h>

// The function-like macros curl.h puts over these two names would take a call
// through a member apart.
#undef curl_easy_setopt
#undef curl_easy_getinfo

// Each function the client calls, by its own name.
#define E2D_CURL_FUNCTIONS(X)                                                                                 \
    X(curl_global_init)                                                                                       \
    X(curl_easy_init)                                                                                         \
    X(curl_easy_setopt)                                                                                       \
    X(curl_easy_perform)                                                                                      \
    X(curl_easy_getinfo)                                                                                      \
    X(curl_easy_cleanup)                                                                                      \
    X(curl_easy_strerror)                                                                                     \
    X(curl_slist_append)                                                                                      \
    X(curl_slist_free_all)                                                                                    \
    X(curl_multi_init)                                                                                        \
    X(curl_multi_add_handle)                                                                                  \
    X(curl_multi_remove_handle)                                                                               \
    X(curl_multi_perform)                                                                                     \
    X(curl_multi_poll)                                                                                        \
    X(curl_multi_wakeup)                                                                                      \
    X(curl_multi_info_read)                                                                                   \
    X(curl_multi_cleanup)                                                                                     \
    X(curl_url)                                                                                               \
    X(curl_url_set)                                                                                           \
    X(curl_url_get)                                                                                           \
    X(curl_url_cleanup)                                                                                       \
    X(curl_free)

namespace e2d {

struct CurlLibrary {
    // Loaded (and curl_global_init run) on the first call, from any thread;
    // nullptr, with the reason logged once, where libcurl cannot be loaded.
    [[nodiscard]] static const CurlLibrary* get();

#define E2D_CURL_POINTER(name) decltype(&::name) name = nullptr;
    E2D_CURL_FUNCTIONS(E2D_CURL_POINTER)
#undef E2D_CURL_POINTER
};

} // namespace e2d

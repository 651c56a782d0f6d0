// CurlLibrary: libcurl loaded once, on first use.
#include "engine/net/CurlLibrary.h"

#include <memory>
#include <mutex>

#include "engine/base/SharedLibrary.h"

namespace e2d {
namespace {

std::unique_ptr<CurlLibrary> load() {
    std::unique_ptr<SharedLibrary> library = SharedLibrary::open({"libcurl.so.4", "libcurl.so"}, "http");
    if (!library) return nullptr;
    auto curl = std::make_unique<CurlLibrary>();
    bool complete = true;
#define E2D_CURL_FIND(name) complete = library->find(#name, curl->name) && complete;
    E2D_CURL_FUNCTIONS(E2D_CURL_FIND)
#undef E2D_CURL_FIND
    if (!complete) return nullptr;
    // Not thread-safe in libcurl: done here, under the once flag, before any
    // request uses the library.
    curl->curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl;
}

} // namespace

// Kept for the whole process and never destroyed: clients held in other
// statics (the HTTP client's instance) still call it while the process exits,
// after statics made later than them are gone.
const CurlLibrary* CurlLibrary::get() {
    static std::once_flag once;
    static const CurlLibrary* library = nullptr;
    std::call_once(once, [] { library = load().release(); });
    return library;
}

} // namespace e2d

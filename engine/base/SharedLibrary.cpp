// SharedLibrary: dlopen and dlsym behind a small face.
#include "engine/base/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/base/Log.h"

namespace e2d {

// Tries each name in order and wraps the first handle that loads, gathering the loader's reasons
// so that total failure gives one log line.
std::unique_ptr<SharedLibrary> SharedLibrary::open(std::initializer_list<const char*> names, const char* tag) {
    std::string tried;
    for (const char* name : names) {
        if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
            // The tag is kept as a bare pointer, so its text must outlive the returned object.
            return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, name, tag));
        }
        // Reading dlerror() also clears it, so the result is held and tested once.
        const char* why = dlerror();
        tried += std::string(tried.empty() ? "" : "; ") + (why ? why : name);
    }
    logTagged(tag, "no library to load (%s)", tried.c_str());
    return nullptr;
}

void* SharedLibrary::symbol(const char* name) const {
    void* found = dlsym(handle_, name);
    if (!found) logTagged(tag_, "%s has no function %s", name_.c_str(), name);
    return found;
}

} // namespace e2d

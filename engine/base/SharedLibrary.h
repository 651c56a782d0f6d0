// SharedLibrary: a library loaded when it is first needed instead of when the
// program starts, and its functions looked up by name. Libraries that only
// some runs use (the HTTP client's, the sound mixer's, with the dozens of
// libraries each of them loads in turn) then cost nothing to a run that does
// not use them. Depends on the dynamic loader and on Log.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace e2d {

class SharedLibrary {
public:
    // The first of `names` that loads; nullptr and a line tagged `tag` when
    // none does. A library opened once stays loaded to the end of the process
    // (libraries that leave exit handlers behind must not be unloaded).
    [[nodiscard]] static std::unique_ptr<SharedLibrary> open(std::initializer_list<const char*> names,
                                                             const char* tag);

    // The named function as `function`'s type; false (and a log line) when the
    // library has no such symbol.
    template <typename Function> [[nodiscard]] bool find(const char* name, Function& function) const {
        function = reinterpret_cast<Function>(symbol(name));
        return function != nullptr;
    }

    const std::string& getName() const { return name_; }

private:
    SharedLibrary(void* handle, std::string name, const char* tag)
        : handle_(handle), name_(std::move(name)), tag_(tag) {}
    void* symbol(const char* name) const;

    void* handle_;
    std::string name_;
    const char* tag_;
};

} // namespace e2d

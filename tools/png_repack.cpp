// skyrift_png_repack: the content build's last step. Repacks every .png under
// the given folder (see PngRepack), on up to four threads, and prints one
// summary line.
//
//   skyrift_png_repack ASSETS_DIR
//
// Exit status: 0 every picture repacked or deliberately left alone, 1 a
// picture could not be read or written, 2 bad arguments.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/PngRepack.h"

namespace {

using kt_game_skyrift::tools::PngRepack;

bool listPictures(const char* root, std::vector<std::string>& paths) {
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(root, error), end;
    for (; !error && it != end; it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".png") paths.push_back(it->path().string());
    }
    if (error) std::fprintf(stderr, "png_repack: cannot read %s: %s\n", root, error.message().c_str());
    std::sort(paths.begin(), paths.end());
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: skyrift_png_repack ASSETS_DIR\n");
        return 2;
    }
    std::vector<std::string> paths;
    if (!listPictures(argv[1], paths)) return 1;
    std::vector<PngRepack::Result> results(paths.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < paths.size(); i = next++)
            results[i] = PngRepack::repackFile(paths[i]);
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back(work);
    for (std::thread& worker : workers)
        worker.join();
    long before = 0, after = 0;
    int failed = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        const PngRepack::Result& result = results[i];
        if (!result.ok) {
            std::fprintf(stderr, "png_repack: %s: %s\n", paths[i].c_str(), result.error.c_str());
            ++failed;
            continue;
        }
        if (result.skipped) std::printf("png_repack: %s left as it is: %s\n", paths[i].c_str(), result.error.c_str());
        before += result.bytesBefore;
        after += result.bytesAfter;
    }
    std::printf("content: %zu pictures repacked, %ld -> %ld bytes\n", paths.size() - failed, before, after);
    return failed == 0 ? 0 : 1;
}
